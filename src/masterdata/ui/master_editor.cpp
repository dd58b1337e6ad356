/*
 * Gives every master-data editor its caption, a help button shown by F1 or a click, and on closing
 * a reload and rebuild of its master-data tree. Morvinfenster builds the two options, the record
 * and group frames, the hidden number box, the tab order and the row of buttons. Switching options
 * swaps the frames and proposes a barcode from the window's table. The mode and the parent number
 * are taken when the window opens and go into each save's context. After a save, the short names
 * are shown, the mode is written back to the shared selection, and a refusal moves the focus to
 * the box it names.
 */
#include "masterdata/ui/master_editor.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

#include "app/mdlHilfe.h"
#include "app/mdlMauszeiger.h"
#include "data/databases.h"
#include "data/records_material.h"
#include "data/state.h"
#include "masterdata/mdlMorvin5_nummern.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/datecontrols.h"
#include "platform/ui/prompts.h"

namespace tolvar::masterdata::ui {

namespace {

// Drops every key of a barcode box with a beep, on pressing and on releasing it. Focus keys
// (Tab, Backtab) pass so the user can still leave the box.
class BarcodeFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returning true swallows the event, so the read-only box never sees the key; non-key events
  // pass with false. Tab and Backtab pass so focus navigation still works.
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;
    tolvar::ui::Beep();
    return true;
  }
};

// Puts the focus on the box a refused save names. A refusal that names none (a database error,
// a refused number) leaves the focus where it was: an empty name would match any child.
void FokusAufFeld(QWidget& fenster, const std::string& name) {
  if (name.empty()) return;
  if (auto* fokus = tolvar::ui::FindControl<QWidget>(&fenster, tolvar::ui::Q(name))) fokus->setFocus();
}

}  // namespace

Stammdatenfenster::Stammdatenfenster(const QString& name, int baum, std::string thema)
    : tolvar::ui::Form(name, tolvar::ui::FormKind::Window), m_baum(baum), m_thema(std::move(thema)) {
  setCaption(name);
  // An editor of a material, pot, substrate or combination shows a row of the material
  // database and saves into it: on another one it closes with what was typed, and says so.
  if (baum == Materialien) DeclareDatabases({tolvar::ui::ClosesEditor(data::Datenbank::Material)});
  // An editor of a person or an activity shows a row of the Morvin5-Datenbank and its next free
  // barcode, and saves into it: on another one, or the same one put in place anew, it closes
  // with what was typed, and says so.
  if (baum == Personal || baum == Taetigkeiten) DeclareDatabases({tolvar::ui::ClosesEditor(data::Datenbank::Morvin5)});
  // Every editor gets this button here; KnopfzeileBauen later puts it first in the row.
  cmbHilfe = tolvar::ui::MakeButton(this, QStringLiteral("cmbHilfe"), QStringLiteral("Hilfe"));
  connect(cmbHilfe, &QPushButton::clicked, this, [this] { cmbHilfe_Click(); });
}

void Stammdatenfenster::cmbHilfe_Click() { mdlHilfe::HilfeAufrufen(Hilfethema()); }

std::string Stammdatenfenster::Hilfethema() const { return m_thema; }

// The cancel flag is never set, so closing is never stopped here, and the tree of m_baum is always
// rebuilt.
void Stammdatenfenster::Form_Unload(bool& /*cancel*/) { ReloadAndRebuildMasterTree(m_baum); }

// Only F1 is handled and shift is ignored, so Shift+F1 opens the help too.
void Stammdatenfenster::Form_KeyDown(int key, int /*shift*/) {
  if (key == Qt::Key_F1) cmbHilfe_Click();
}

Morvinfenster::Morvinfenster(const QString& name, int baum, std::string thema, const char* tabelle)
    : Stammdatenfenster(name, baum, std::move(thema)), m_tabelle(tabelle) {}

// The toggled signal fires on unchecking as well, hence the check. Each switch to the group
// proposes anew, overwriting the group barcode box whenever a barcode is found.
void Morvinfenster::opbGruppe_Click() {
  if (!opbGruppe->isChecked()) return;
  fraGruppe->show();
  m_fraSatz->hide();
  BarcodeVorschlagen(txtGruCode, m_tabelle);
}

void Morvinfenster::cmbAbbrechen_Click() { Unload(); }

// This must run before OptionenVerbinden, TabfolgeSetzen, Zuruecksetzen and GespeichertZeigen,
// which all dereference both options.
QRadioButton* Morvinfenster::OptionenBauen(QBoxLayout* layout, const char* name, const QString& text) {
  m_opbSatz = tolvar::ui::MakeOptionButton(this, QString::fromLatin1(name), text);
  opbGruppe = tolvar::ui::MakeOptionButton(this, QStringLiteral("opbGruppe"), QStringLiteral("Neue Gruppe anlegen"));
  auto* optionen = new QHBoxLayout;
  optionen->addWidget(m_opbSatz);
  optionen->addWidget(opbGruppe);
  layout->addLayout(optionen);
  return m_opbSatz;
}

QGroupBox* Morvinfenster::SatzrahmenBauen(const char* name, const QString& titel) {
  m_fraSatz = tolvar::ui::MakeGroup(this, QString::fromLatin1(name), titel);
  return m_fraSatz;
}

// The remarks box is private, so it is returned for the window to use; the bemerkung text becomes
// its object name.
QPlainTextEdit* Morvinfenster::GruppenrahmenBauen(QBoxLayout* layout, const Gruppentexte& texte) {
  fraGruppe = tolvar::ui::MakeGroup(this, QStringLiteral("fraGruppe"), QStringLiteral("Gruppendaten"));
  auto* g = new QFormLayout(fraGruppe);
  txtGruName = tolvar::ui::MakeTextBox(fraGruppe, QStringLiteral("txtGruName"), tolvar::ui::FreeText());
  txtGruKuerzel = tolvar::ui::MakeTextBox(fraGruppe, QStringLiteral("txtGruKuerzel"), tolvar::ui::FreeText(), 10);
  txtGruCode = tolvar::ui::MakeTextBox(fraGruppe, QStringLiteral("txtGruCode"), tolvar::ui::FreeText(), 6);
  m_gruBemerkung = tolvar::ui::MakeMultiLineBox(fraGruppe, QLatin1String(texte.bemerkung));
  chbGruAktuell =
      tolvar::ui::MakeCheckBox(fraGruppe, QStringLiteral("chbGruAktuell"), QStringLiteral("Aktueller Datensatz"));
  g->addRow(tolvar::ui::Q(texte.name), txtGruName);
  tolvar::ui::AddFormRow(g, tolvar::ui::Q(texte.kuerzel), txtGruKuerzel, QStringLiteral("(max. 10 Zeichen)"));
  tolvar::ui::AddFormRow(g, QStringLiteral("Barcode:"), txtGruCode, tolvar::ui::Q(texte.barcode));
  g->addRow(QStringLiteral("Bemerkungen:"), m_gruBemerkung);
  g->addRow(chbGruAktuell);
  layout->addWidget(fraGruppe);
  return m_gruBemerkung;
}

// The window must have built txtCode, and GruppenrahmenBauen txtGruCode, before this call, or
// BarcodeFeldSperren is handed a null box.
void Morvinfenster::NummerBauen() {
  txtNr = tolvar::ui::MakeTextBox(this, QStringLiteral("txtNr"), tolvar::ui::FreeText());
  txtNr->hide();
  BarcodeFeldSperren(txtCode);
  BarcodeFeldSperren(txtGruCode);
}

// Example: satz {txtName, txtKuerzel} and danach {x} give txtName, txtKuerzel, txtGruName,
// txtGruKuerzel, txtGruCode, remarks, chbGruAktuell, x, record option, opbGruppe, cmbHilfe,
// erster, zweiter. The buttons are missing unless KnopfzeileBauen ran first.
void Morvinfenster::TabfolgeSetzen(std::vector<QWidget*> satz, std::initializer_list<QWidget*> danach) {
  satz.insert(satz.end(), {txtGruName, txtGruKuerzel, txtGruCode, m_gruBemerkung, chbGruAktuell});
  satz.insert(satz.end(), danach.begin(), danach.end());
  satz.insert(satz.end(), {m_opbSatz, opbGruppe});
  satz.insert(satz.end(), m_knoepfe.begin(), m_knoepfe.end());
  SetTabOrder(satz);
}

void Morvinfenster::KnopfzeileBauen(QBoxLayout* layout, QPushButton* erster, QPushButton* zweiter) {
  m_knoepfe = {cmbHilfe, erster, zweiter};
  auto* knoepfe = new QHBoxLayout;
  for (QPushButton* knopf : m_knoepfe) knoepfe->addWidget(knopf);
  layout->addLayout(knoepfe);
}

// The handlers hang on toggled, so setChecked from code runs them unless the signal is blocked, as
// Zuruecksetzen and GespeichertZeigen do.
void Morvinfenster::OptionenVerbinden() {
  connect(m_opbSatz, &QRadioButton::toggled, this, [this](bool an) {
    if (an) SatzoptionGewaehlt();
  });
  connect(opbGruppe, &QRadioButton::toggled, this, [this](bool an) {
    if (an) opbGruppe_Click();
  });
  tolvar::ui::MarkAsCancel(cmbAbbrechen);
  connect(cmbAbbrechen, &QPushButton::clicked, this, [this] { cmbAbbrechen_Click(); });
}

void Morvinfenster::SatzoptionGewaehlt() {
  if (!m_opbSatz->isChecked()) return;
  m_fraSatz->show();
  fraGruppe->hide();
  BarcodeVorschlagen(txtCode, m_tabelle);
}

// For "Neu", the zero-delay timer reads the parent number on the next pass of the event loop,
// after the opening command has set it. A number already taken is kept. Until then, and for every
// other mode, Speicherkontext falls back to the current selection.
void Morvinfenster::ModusUebernehmen() {
  m_modus = state().selection.Bearbeitungsmodus;
  m_ueberPNr.reset();
  if (m_modus == "Neu") {
    QTimer::singleShot(0, this, [this] {
      if (!m_ueberPNr) m_ueberPNr = state().selection.AktuelleUeberPNr;
    });
  }
}

// For a new record, call this before NeuVorbereiten: the clearing below would otherwise wipe the
// barcode just proposed.
void Morvinfenster::Zuruecksetzen() {
  m_opbSatz->setEnabled(true);
  opbGruppe->setEnabled(true);
  {
    // The proposal its handler would make follows later, once the boxes are cleared.
    const QSignalBlocker sperre(m_opbSatz);
    m_opbSatz->setChecked(true);
  }
  m_fraSatz->show();
  fraGruppe->hide();
  for (QLineEdit* box : {txtName, txtGruName, txtCode, txtGruCode, txtKuerzel, txtGruKuerzel}) box->clear();
  txtBemerkungen->clear();
  m_gruBemerkung->clear();
  chbAktuell->setChecked(true);
  chbGruAktuell->setChecked(true);
}

// Only the record barcode is proposed here; the group barcode is proposed when the group option is
// chosen.
void Morvinfenster::NeuVorbereiten() {
  BarcodeVorschlagen(txtCode, m_tabelle);
  NummerVorschlagen(txtNr, m_tabelle);
  MausbildSetzen(m_opbSatz, "Hand_", true);
  MausbildSetzen(opbGruppe, "Hand_", true);
}

// The options are hidden, so a stored record cannot be turned into a group or back.
void Morvinfenster::GespeichertZeigen(const Gespeichert& satz) {
  {
    // The options are set without their handlers: a stored record proposes no barcode.
    const QSignalBlocker sperreS(m_opbSatz);
    const QSignalBlocker sperreG(opbGruppe);
    opbGruppe->setChecked(satz.gruppe);
    m_opbSatz->setChecked(!satz.gruppe);
  }
  fraGruppe->setVisible(satz.gruppe);
  m_fraSatz->setVisible(!satz.gruppe);
  m_opbSatz->hide();
  opbGruppe->hide();
  // The double is truncated to an integer so it shows without decimals, e.g. 6000123.0 becomes
  // "6000123".
  const QString code = QString::number(static_cast<qlonglong>(satz.barcode));
  txtNr->setText(tolvar::ui::Q(satz.nr));
  if (satz.gruppe) {
    txtGruName->setText(tolvar::ui::Q(satz.name));
    txtGruKuerzel->setText(tolvar::ui::Q(satz.kuerzel));
    txtGruCode->setText(code);
    m_gruBemerkung->setPlainText(tolvar::ui::Q(satz.bemerkungen));
    chbGruAktuell->setChecked(satz.aktuell);
  } else {
    txtName->setText(tolvar::ui::Q(satz.name));
    txtKuerzel->setText(tolvar::ui::Q(satz.kuerzel));
    txtCode->setText(code);
    txtBemerkungen->setPlainText(tolvar::ui::Q(satz.bemerkungen));
    chbAktuell->setChecked(satz.aktuell);
  }
}

// Takes the enterprise from the shared state at each save, not when the window opens.
masterdata::SpeicherKontext Morvinfenster::Speicherkontext() const {
  const tolvar::State& s = state();
  return {s.enterprise.AktuellerBetrieb, m_modus, m_ueberPNr.value_or(s.selection.AktuelleUeberPNr)};
}

// The save may change kontext, so its mode, not the one the window opened with, is kept here and
// in the shared selection. The short names are shown even after a refusal.
void Morvinfenster::SpeichernAbschliessen(const masterdata::SpeicherKontext& kontext,
                                          const masterdata::StammdatenSpeicherergebnis& ergebnis,
                                          const std::string& kuerzel, const std::string& gruKuerzel) {
  // The short-name default stays visible in the window.
  txtKuerzel->setText(tolvar::ui::Q(kuerzel));
  txtGruKuerzel->setText(tolvar::ui::Q(gruKuerzel));
  m_modus = kontext.Bearbeitungsmodus;
  state().selection.Bearbeitungsmodus = m_modus;
  if (ergebnis.abgelehnt()) FokusAufFeld(*this, ergebnis.fokus);
}

const MaterialSatz* MaterialAn(int index) { return At(state().masters.MaterialListe, index); }

// Returning right after Unload keeps the focus call away from a closing window.
void NachDemSpeichern(tolvar::ui::Form& fenster, const MaterialSpeicherergebnis& ergebnis) {
  if (ergebnis.gespeichert) {
    fenster.Unload();
    return;
  }
  FokusAufFeld(fenster, ergebnis.fokus);
}

// The filter is parented to the box and goes with it. Read-only alone would refuse typing
// silently; the filter adds the beep.
void BarcodeFeldSperren(QLineEdit* box) {
  box->setReadOnly(true);
  box->setAlignment(Qt::AlignRight);
  box->installEventFilter(new BarcodeFilter(box));
}

// The picture name is art plus the colour name, e.g. "Hand_" followed by FarbnameMorvin for
// morvin. A null control is ignored.
void MausbildSetzen(QWidget* control, const char* art, bool morvin) {
  if (control == nullptr) return;
  const std::string& farbe = morvin ? state().windows.FarbnameMorvin : state().windows.FarbnameTolvar;
  mdlMauszeiger::MausbildSetzen(*control, QString::fromLatin1(art) + tolvar::ui::Q(farbe));
}

// An empty result keeps whatever the box already shows.
void BarcodeVorschlagen(QLineEdit* box, const char* tabelle) {
  if (auto code = mdlMorvin5::NaechstenBarcodeErmitteln(tabelle)) box->setText(tolvar::ui::Q(*code));
}

void NummerVorschlagen(QLineEdit* box, const char* tabelle) {
  if (auto nummer = mdlMorvin5::NaechsteNummerErmitteln(tabelle)) box->setText(tolvar::ui::Q(*nummer));
}

}  // namespace tolvar::masterdata::ui
