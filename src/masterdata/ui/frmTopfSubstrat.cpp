/*
 * Edits one pot-substrate combination: a name, a short code, a barcode, remarks, a current flag,
 * one pot and one substrate, and the price that results. Form_Load fixes the material context and
 * fills the boxes when a stored record is changed. The first showing queues Form_Activate, which
 * proposes a barcode for a new record, refills both lists, selects the kept or stored pot and
 * substrate and then recomputes the price. Closing a pot or substrate editor opened from here runs
 * Form_Activate again, so edits made there reach the lists. The save copies every box into a
 * TopfsubstratMaske, which TopfsubstratSpeichern checks and may change before it is shown again.
 */
#include "masterdata/ui/frmTopfSubstrat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

#include "data/mdlTopfSubstrate.h"
#include "data/state.h"
#include "masterdata/material_row.h"
#include "masterdata/mdlMorvin5_nummern.h"
#include "masterdata/pot_substrate.h"
#include "masterdata/ui/frmSubstrat.h"
#include "masterdata/ui/frmTopf.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/keyfilters.h"

namespace tolvar {

using ui::MakeButton;
using ui::Q;
using ui::S;

namespace {

// The number is the item data that Fuellen stores behind each name; a list with no current entry
// gives an invalid variant, and so an empty string.
std::string GewaehlteNr(const QComboBox* liste) { return S(liste->currentData().toString()); }

// Refills a list with its partners, the material number behind each name.
void Fuellen(QComboBox* liste, const std::vector<KombinationsPartner>& partner) {
  // Blocks currentIndexChanged while the list is cleared and refilled, so no price is recomputed
  // for the passing indexes; the block ends when sperre leaves scope.
  const QSignalBlocker sperre(liste);
  liste->clear();
  for (const KombinationsPartner& p : partner) liste->addItem(Q(p.Materialname), Q(p.MaterialNr));
  // The first entry is selected while signals are still blocked, so this selection does not fire
  // comTopf_Click or comSubstrat_Click either.
  liste->setCurrentIndex(liste->count() > 0 ? 0 : -1);
}

// Selects the entry of number `nr`; false when the list has none.
bool Waehlen(QComboBox* liste, const std::string& nr) {
  // An empty number selects nothing, so Form_Activate falls back to the stored pair on the first
  // activation, when no earlier choice exists.
  if (nr.empty()) return false;
  // Searches the item data, not the shown names, so two materials with the same name are still
  // told apart.
  const int index = liste->findData(Q(nr));
  if (index < 0) return false;
  liste->setCurrentIndex(index);
  return true;
}

// The element of MaterialListe with number `nr`, -1 when there is none.
int ListenIndex(const std::string& nr) {
  // An empty number never matches, so the editor's selection stays as it was.
  if (nr.empty()) return -1;
  const auto index = MaterialIndexMitNummer(state().masters, nr);
  return index ? static_cast<int>(*index) : -1;
}

}  // namespace

frmTopfSubstrat::frmTopfSubstrat()
    : Stammdateneditor(QStringLiteral("frmTopfSubstrat"), masterdata::ui::Materialien, "5.3.3") {
  setCaption(QStringLiteral("Kulturgefäße und Substrate"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  txtName = ui::MakeTextBox(this, QStringLiteral("txtName"), ui::FreeText());
  txtKuerzel = ui::MakeTextBox(this, QStringLiteral("txtKuerzel"), ui::FreeText(), 10);
  txtCode = ui::MakeTextBox(this, QStringLiteral("txtCode"), ui::FreeText());
  txtBemerkung = ui::MakeMultiLineBox(this, QStringLiteral("txtBemerkung"));
  chbAktuell = ui::MakeCheckBox(this, QStringLiteral("chbAktuell"), QStringLiteral("Aktueller Datensatz"));
  comTopf = ui::MakeComboBox(this, QStringLiteral("comTopf"));
  comSubstrat = ui::MakeComboBox(this, QStringLiteral("comSubstrat"));
  cmbTopf = MakeButton(this, QStringLiteral("cmbTopf"), QStringLiteral("Gefäße"));
  cmbErde = MakeButton(this, QStringLiteral("cmbErde"), QStringLiteral("Substrate"));

  // The index of each text gives the label its name lblBezeichnung0 to lblBezeichnung5.
  const char* texte[6] = {"Bezeichnung:", "Kürzel:", "Barcode:", "Bemerkungen:", "Gefäß:", "Substrat:"};
  std::array<QLabel*, 6> bez{};
  for (int i = 0; i < 6; ++i) {
    bez[static_cast<std::size_t>(i)] =
        ui::MakeLabel(this, ui::ControlName(QStringLiteral("lblBezeichnung"), i), Q(texte[i]));
  }
  auto* anm0 =
      ui::MakeLabel(this, ui::ControlName(QStringLiteral("lblAnmerkung"), 0), QStringLiteral("(max. 10 Zeichen)"));
  auto* anm1 = ui::MakeLabel(this, ui::ControlName(QStringLiteral("lblAnmerkung"), 1), QStringLiteral("(6*****)"));
  form->addRow(bez[0], txtName);
  form->addRow(bez[1], ui::SideBySide(txtKuerzel, anm0));
  form->addRow(bez[2], ui::SideBySide(txtCode, anm1));
  form->addRow(bez[3], txtBemerkung);
  form->addRow(chbAktuell);
  auto* topf = new QHBoxLayout;
  topf->addWidget(comTopf, 1);
  topf->addWidget(cmbTopf);
  form->addRow(bez[4], topf);
  auto* substrat = new QHBoxLayout;
  substrat->addWidget(comSubstrat, 1);
  substrat->addWidget(cmbErde);
  form->addRow(bez[5], substrat);
  layout->addLayout(form);

  // This group is shown when a stored record is changed and hidden for a new one; the save shows
  // it again when it refuses the price.
  fraInfo = ui::MakeGroup(this, QStringLiteral("fraInfo"), QStringLiteral(" Kalkulationsinfo"));
  auto* info = new QVBoxLayout(fraInfo);
  const char* infotexte[3] = {"Gesamtkosten (Gefäß + Substrat)", "€/ Einheit", "Kalkulationsinfo"};
  for (int i = 0; i < 3; ++i) {
    lblInfo[static_cast<std::size_t>(i)] =
        ui::MakeLabel(fraInfo, ui::ControlName(QStringLiteral("lblInfo"), i), Q(infotexte[i]));
  }
  // The price the pot and substrate give can be typed over; the save takes only a number.
  txtPreis = ui::MakeNumberBox(fraInfo, masterdata::kPreis, ui::TypedKeys::RuleEnterMovesOn);
  // Element 0 stays null, so the index of a button equals its reference code, 1 or 2, as Form_Load
  // and KalkulationsinfoAktualisieren use it.
  opbBezug[1] = new QRadioButton(QStringLiteral("Einheiten je Pflanze"), fraInfo);
  opbBezug[2] = new QRadioButton(QStringLiteral("Einheiten je 1000 Pflanzen"), fraInfo);
  opbBezug[1]->setObjectName(ui::ControlName(QStringLiteral("opbBezug"), 1));
  opbBezug[2]->setObjectName(ui::ControlName(QStringLiteral("opbBezug"), 2));
  auto* linie = new QFrame(fraInfo);
  linie->setObjectName(QStringLiteral("Line1"));
  linie->setFrameShape(QFrame::HLine);
  info->addWidget(lblInfo[2]);
  info->addWidget(linie);
  auto* preis = new QHBoxLayout;
  preis->addWidget(lblInfo[0]);
  preis->addWidget(txtPreis);
  preis->addWidget(lblInfo[1]);
  info->addLayout(preis);
  info->addWidget(opbBezug[1]);
  info->addWidget(opbBezug[2]);
  layout->addWidget(fraInfo);

  cmbSpeichern = MakeButton(this, QStringLiteral("cmbSpeichern"), QStringLiteral("Speichern"));
  cmbAbbruch = MakeButton(this, QStringLiteral("cmbAbbruch"), QStringLiteral("Abbrechen"));
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(cmbHilfe);
  knoepfe->addStretch();
  knoepfe->addWidget(cmbAbbruch);
  knoepfe->addWidget(cmbSpeichern);
  layout->addLayout(knoepfe);

  SetTabOrder({txtName, txtKuerzel, txtCode, txtBemerkung, chbAktuell, comTopf, cmbTopf, comSubstrat, cmbErde, txtPreis,
               opbBezug[1], opbBezug[2], cmbHilfe, cmbAbbruch, cmbSpeichern});
  masterdata::ui::BarcodeFeldSperren(txtCode);
  // Waehlen changes the index without blocking signals; comTopf_Click and comSubstrat_Click
  // recompute only once KombinationGeladen is set.
  connect(comTopf, &QComboBox::currentIndexChanged, this, [this] { comTopf_Click(); });
  connect(comSubstrat, &QComboBox::currentIndexChanged, this, [this] { comSubstrat_Click(); });
  connect(cmbTopf, &QPushButton::clicked, this, [this] { cmbTopf_Click(); });
  connect(cmbErde, &QPushButton::clicked, this, [this] { cmbErde_Click(); });
  connect(cmbSpeichern, &QPushButton::clicked, this, [this] { cmbSpeichern_Click(); });
  connect(cmbAbbruch, &QPushButton::clicked, this, [this] { cmbAbbruch_Click(); });
}

// Both lists start with their first entry selected; the selection that follows is left to
// Form_Activate.
void frmTopfSubstrat::ListenFuellen() {
  Fuellen(comTopf, masterdata::TopfListe(state().masters));
  Fuellen(comSubstrat, masterdata::SubstratListe(state().masters));
}

void frmTopfSubstrat::Form_Load() {
  // The material database is declared by the editors' base (master_editor.cpp).
  tolvar::State& s = state();
  // The material number stays empty unless a stored record is changed; an empty number means that
  // Form_Activate looks up no stored pair.
  m_kontext = MaterialKontext{s.selection.Bearbeitungsmodus, std::string(), "1001"};
  // Where no material is found at the selected index, the window is cleared as for a new record,
  // although the context keeps the mode from the selection.
  const MaterialSatz* gewaehlt = masterdata::ui::MaterialAn(s.selection.MaterialIndex);
  if (m_kontext.Bearbeitungsmodus == "Aendern" && gewaehlt != nullptr) {
    const MaterialSatz& satz = *gewaehlt;
    m_kontext.MaterialNr = satz.MaterialNr;
    txtName->setText(Q(satz.Materialname));
    txtKuerzel->setText(Q(satz.Kuerzel));
    // The barcode is held as a number and shown as its decimal text.
    txtCode->setText(QString::number(static_cast<qlonglong>(satz.Barcode)));
    txtBemerkung->setPlainText(Q(satz.Bemerkungen));
    chbAktuell->setChecked(satz.Aktuell);
    fraInfo->show();
    // Price and reference are loaded only for codes 1 and 2; with any other code,
    // KalkulationsinfoAktualisieren fills them on activation.
    if (satz.Bezug == 1 || satz.Bezug == 2) {
      opbBezug[static_cast<std::size_t>(satz.Bezug)]->setChecked(true);
      txtPreis->setText(Q(satz.Preis));
    }
  } else {
    txtName->clear();
    txtKuerzel->clear();
    txtBemerkung->clear();
    chbAktuell->setChecked(true);
    fraInfo->hide();
  }
  // The vessels are loaded before the lists are filled.
  mdlTopfSubstrate::GefaesseLaden();
  ListenFuellen();
}

void frmTopfSubstrat::showEvent(QShowEvent* event) {
  Stammdateneditor::showEvent(event);
  // The activation step runs at the first showing even where the platform reports none. It
  // runs once the window is on the screen: a message of the barcode proposal then stands over
  // the window it is about, not over one that is still to appear.
  if (!m_aktiviert) {
    // The queued call runs after the show has finished; the flag is tested again inside it because
    // a platform activation may have run Form_Activate in the meantime.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (!m_aktiviert) Form_Activate();
        },
        Qt::QueuedConnection);
  }
}

void frmTopfSubstrat::Form_Activate() {
  // An activation that arrives after the window was unloaded, for example from a closed editor,
  // changes nothing.
  if (IsUnloaded()) return;
  // Cleared while the lists are refilled and selected, so that each Waehlen call does not
  // recompute the price with a pair that is only half selected.
  KombinationGeladen = false;
  masterdata::ui::MausbildSetzen(this, "Zeiger_", false);
  masterdata::ui::MausbildSetzen(chbAktuell, "Hand_", false);
  // Proposes only for a new record, never while a proposal is running, because its message box
  // activates the window again, and never after one has failed.
  if (m_kontext.Bearbeitungsmodus == "Neu" && !m_schlaegtVor && !m_vorschlagBeimSpeichern) {
    m_schlaegtVor = true;
    const std::optional<std::string> code = mdlMorvin5::MaterialBarcodeErmitteln("M1001");
    if (code) txtCode->setText(Q(*code));
    // A failed proposal leaves the barcode to the save, and later activations stay silent.
    m_vorschlagBeimSpeichern = !code;
    m_schlaegtVor = false;
  }
  // Later activations keep the pot and substrate the user has chosen; the stored pair is
  // selected when the window is first shown, or when a chosen entry is gone.
  const std::string topfVorher = m_aktiviert ? GewaehlteNr(comTopf) : std::string();
  const std::string substratVorher = m_aktiviert ? GewaehlteNr(comSubstrat) : std::string();
  mdlTopfSubstrate::GefaesseLaden();
  ListenFuellen();
  const masterdata::Kombinationspaar paar = m_kontext.MaterialNr.empty()
                                                ? masterdata::Kombinationspaar{}
                                                : masterdata::GespeichertesPaar(m_kontext.MaterialNr);
  // When the earlier pot is gone from the list, the stored pot is tried; when that is missing too,
  // the first entry that Fuellen selected stays.
  if (!Waehlen(comTopf, topfVorher)) Waehlen(comTopf, paar.TopfNr);
  if (!Waehlen(comSubstrat, substratVorher)) Waehlen(comSubstrat, paar.SubstratNr);
  m_aktiviert = true;
  KombinationGeladen = true;
  // Computed once, after both lists hold their final selection.
  KalkulationsinfoAktualisieren();
}

void frmTopfSubstrat::KalkulationsinfoAktualisieren() {
  // Option 0 is passed when neither button is checked, as with a new record.
  const int option = opbBezug[1]->isChecked() ? 1 : opbBezug[2]->isChecked() ? 2 : 0;
  const auto info =
      masterdata::KalkulationsinfoBerechnen(state().masters, GewaehlteNr(comTopf), GewaehlteNr(comSubstrat), option);
  // A price or volume that is no number keeps the previous price.
  if (!info) return;
  // The computed price replaces any price typed into the box.
  txtPreis->setText(Q(info->txtPreis));
  // A computed reference other than 1 or 2 leaves the buttons as they are.
  if (info->opbBezug == 1 || info->opbBezug == 2) opbBezug[static_cast<std::size_t>(info->opbBezug)]->setChecked(true);
}

void frmTopfSubstrat::comTopf_Click() {
  if (KombinationGeladen) KalkulationsinfoAktualisieren();
}

void frmTopfSubstrat::comSubstrat_Click() {
  if (KombinationGeladen) KalkulationsinfoAktualisieren();
}

void frmTopfSubstrat::BeimSchliessenAktualisieren(QWidget* editor) {
  // Slot 0 watches the pot editor and slot 1 watches any other editor, here the substrate editor.
  QPointer<QWidget>& beobachtet = m_beobachtet[editor->objectName() == QStringLiteral("frmTopf") ? 0 : 1];
  // The same live editor is connected only once, so a single close runs Form_Activate once; after
  // it is destroyed, QPointer turns null and a new instance is connected again.
  if (beobachtet == editor) return;
  beobachtet = editor;
  connect(editor, &QObject::destroyed, this, [this] { Form_Activate(); });
}

void frmTopfSubstrat::cmbTopf_Click() {
  tolvar::State& s = state();
  // When the chosen pot is found in the material list, the pot editor opens on it in change mode;
  // otherwise the selection is left as it was.
  const int index = ListenIndex(GewaehlteNr(comTopf));
  if (index >= 0) {
    s.selection.TopfIndex = index;
    s.selection.BearbeitungsmodusTopf = "Aendern";
  }
  frmTopf& editor = frmTopf::instanz();
  // The pot editor is shown with its Neu button, so a new pot can be made from there.
  editor.cmbNeu->show();
  BeimSchliessenAktualisieren(&editor);
  editor.Show();
}

void frmTopfSubstrat::cmbErde_Click() {
  tolvar::State& s = state();
  // Works like cmbTopf_Click, with the substrate selection and the substrate editor.
  const int index = ListenIndex(GewaehlteNr(comSubstrat));
  if (index >= 0) {
    s.selection.SubstratIndex = index;
    s.selection.BearbeitungsmodusSubstrat = "Aendern";
  }
  frmSubstrat& editor = frmSubstrat::instanz();
  editor.cmbNeu->show();
  BeimSchliessenAktualisieren(&editor);
  editor.Show();
}

void frmTopfSubstrat::cmbSpeichern_Click() {
  TopfsubstratMaske e;
  e.txtName = S(txtName);
  e.txtKuerzel = S(txtKuerzel);
  e.txtCode = S(txtCode);
  e.txtBemerkung = S(txtBemerkung->toPlainText());
  e.txtPreis = S(txtPreis);
  e.chbAktuell = chbAktuell->isChecked();
  // With neither button checked, the save uses reference 1, per plant.
  e.opbBezug = opbBezug[2]->isChecked() ? 2 : 1;
  e.TopfNr = GewaehlteNr(comTopf);
  e.SubstratNr = GewaehlteNr(comSubstrat);
  // The save may rewrite fields of e, such as the short code and the barcode, so these are copied
  // back into the boxes.
  const MaterialSpeicherergebnis ergebnis = masterdata::TopfsubstratSpeichern(m_kontext, &e);
  txtKuerzel->setText(Q(e.txtKuerzel));
  // A barcode proposed at the save shows.
  txtCode->setText(Q(e.txtCode));
  // A new combination shows its price only once it is refused: the message names the box, which
  // then shows and takes the focus.
  if (ergebnis.fokus == "txtPreis") fraInfo->show();
  // The result, including any field to focus, goes on to NachDemSpeichern.
  masterdata::ui::NachDemSpeichern(*this, ergebnis);
}

void frmTopfSubstrat::cmbAbbruch_Click() { Unload(); }

}  // namespace tolvar
