/*
 * Handles the settings window's frame and its database, colour and result-database tabs. The
 * constructor adds the seven tabs and has the Seite* builders fill each page. Form_Load sets the
 * pointers and the tree pictures, and Form_Activate refills the path boxes and goes back to tab 0.
 * Switching tabs reloads just that tab's data through regEinstellungen_Click. The three
 * Durchsuchen buttons share one file dialog, show what settings::DatenbankGewaehlt returns and
 * then refresh the hint lines. Saving colours may reload the main window, which unloads this one
 * too.
 */
#include "settings/ui/frmEinstellungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "app/mdiTolvarZentral.h"
#include "app/mdlGroesse_farben.h"
#include "app/mdlHilfe.h"
#include "data/state.h"
#include "platform/sys/dataroot.h"
#include "platform/ui/builders.h"
#include "platform/ui/grid.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/prompts.h"
#include "platform/ui/tabstrip.h"
#include "settings/settings_logic.h"
#include "settings/ui/activity_material_editor.h"
#include "settings/ui/frmEinstellungen_hilfen.h"
#include "settings/ui/frmLandkarte.h"
#include "settings/ui/vantel_editors.h"

namespace tolvar {

using settings::ui::kTitel;
using settings::ui::Zeiger;
using ui::Q;
using ui::S;

namespace {

// The chosen database file, or nothing when the dialog was cancelled.
std::optional<std::string> DatenbankWaehlen() {
  const std::optional<QString> datei = ui::OpenFileDialog(QString(), QString(), QStringLiteral(".mdb|*.mdb|"));
  // An empty name counts as a cancel, so the three Durchsuchen handlers never pass an empty path
  // to settings::DatenbankGewaehlt.
  if (!datei || datei->isEmpty()) return std::nullopt;
  return S(*datei);
}

// Index of the first selected option, or nothing when none is.
std::optional<int> GewaehlteFarbe(const std::array<QRadioButton*, 6>& optionen) {
  // Null entries are skipped, and if more than one option were checked the lowest index would win;
  // the result feeds settings::FarbeinstellungSpeichern.
  for (std::size_t i = 0; i < optionen.size(); ++i) {
    if (optionen[i] != nullptr && optionen[i]->isChecked()) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace

frmEinstellungen::frmEinstellungen() : FormOf(QStringLiteral("frmEinstellungen"), ui::FormKind::Window) {
  setCaption(QStringLiteral("Tolvar-Einstellungen"));
  auto* layout = new QVBoxLayout(this);
  regEinstellungen = new ui::TabStrip(this);
  regEinstellungen->setObjectName(QStringLiteral("regEinstellungen"));
  layout->addWidget(regEinstellungen);
  // The order of these captions fixes the tab indexes used by the Page calls below, by
  // regEinstellungen_Click and by the help lookup; inserting a tab shifts all of them.
  for (const char* titel : {"Datenbanken", "Lohngruppen", "Energie/GWH Material", "Tolvar-System", "Gemeinkosten",
                            "Sachkosten", "Kulturvergleich"}) {
    regEinstellungen->AddTab(Q(titel));
  }
  // Each builder stores its controls in the members that Form_Load and Form_Activate later use, so
  // the builders have to run here first.
  SeiteDatenbanken(regEinstellungen->Page(0));
  SeiteLohngruppen(regEinstellungen->Page(1));
  SeiteEnergie(regEinstellungen->Page(2));
  SeiteFarben(regEinstellungen->Page(3));
  SeiteGemeinkosten(regEinstellungen->Page(4));
  SeiteSachkosten(regEinstellungen->Page(5));
  SeiteKulturvergleich(regEinstellungen->Page(6));
  cmbAbbruch = ui::MakeButton(this, QStringLiteral("cmbAbbruch"), QStringLiteral("Abbrechen"));
  layout->addWidget(cmbAbbruch, 0, Qt::AlignRight);

  // The index sent by Click is dropped; regEinstellungen_Click reads the current tab itself.
  connect(regEinstellungen, &ui::TabStrip::Click, this, [this](int) { regEinstellungen_Click(); });
  connect(cmbAbbruch, &QPushButton::clicked, this, &frmEinstellungen::cmbAbbruch_Click);
}

void frmEinstellungen::Form_Load() {
  Zeiger(this, "Zeiger_");
  // Options and check boxes show the hand, all in the own windows' colour.
  for (QRadioButton* option : opbMorvin) Zeiger(option, "Hand_");
  for (QRadioButton* option : opbTolvar) Zeiger(option, "Hand_");
  // Only entries 1 to 5 of the covering editor's chbDach get the hand pointer; entry 0 is left
  // alone.
  for (std::size_t i = 1; i <= 5; ++i) Zeiger(eindeckung->chbDach[i], "Hand_");
  for (QRadioButton* option : opbGemeinkosten) Zeiger(option, "Hand_");
  Zeiger(opbLohngruppeBearbeiten, "Hand_");
  Zeiger(opbNeueLohngruppe, "Hand_");
  for (QRadioButton* option : opbVermarktung) Zeiger(option, "Hand_");
  for (QCheckBox* box : chbFlaeche) Zeiger(box, "Hand_");

  // The site tree has no "closed" picture: its groups show none.
  const QString bilder = Q(sys::DataPath("\\Bilder\\"));
  imlStandort->Add(QStringLiteral("open"), bilder + QStringLiteral("open.png"));
  imlStandort->Add(QStringLiteral("drag-standort"), bilder + QStringLiteral("drag-standort.png"));
  // The activity-material editor's pictures are loaded once here; switching to tab 5 only calls
  // its Anzeigen.
  arbeitMaterial->BilderLaden();
}

void frmEinstellungen::Form_Activate() {
  // Each activation overwrites the station and both path boxes from the settings, so text that was
  // typed but not saved is replaced.
  txtStation->setText(Q(settings::StationAnzeige()));
  txtMaterialPfad->setText(Q(settings::PfadAnzeige(base::Datenbank::Material)));
  txtVantelPfad->setText(Q(settings::PfadAnzeige(base::Datenbank::Vantel)));
  BelegtZeilenZeigen();
  LohngruppenAktivieren();
  // Activation always lands on tab 0, whichever tab was open before.
  regEinstellungen->SetTab(0);
}

void frmEinstellungen::Form_KeyDown(int key, int /*shift*/) {
  if (key != Qt::Key_F1) return;
  tolvar::State& s = state();
  // The topic is looked up from the open tab and stored in the shared state before help opens with
  // it.
  s.windows.HilfeThema = settings::HilfethemaDesTabs(regEinstellungen->Tab());
  mdlHilfe::HilfeAufrufen(s.windows.HilfeThema);
}

void frmEinstellungen::regEinstellungen_Click() {
  const tolvar::State& s = state();
  switch (regEinstellungen->Tab()) {
    // Tab 2 always opens on the fuel editor: the covering frame is hidden, the switch button gets
    // back its covering caption and the fuel list starts over, whatever was shown when the tab was
    // left.
    case 2:
      ElektrischeEnergieLaden();
      fraHeizung->setVisible(true);
      fraEindeckung->setVisible(false);
      cmbWechsel->setText(QStringLiteral("GWH-Materialverwaltung"));
      brennstoff->VonVorn();
      break;
    case 3:
      // The stored colour index picks the option in each array; when At yields nothing for it,
      // this step checks no option.
      if (QRadioButton* const* option = At(opbMorvin, s.windows.FarbeMorvin)) (*option)->setChecked(true);
      if (QRadioButton* const* option = At(opbTolvar, s.windows.FarbeTolvar)) (*option)->setChecked(true);
      break;
    case 4:
      GemeinkostenAnzeigen();
      break;
    case 5:
      VermarktungAnzeigen();
      arbeitMaterial->Anzeigen();
      break;
    case 6:
      // The result-database path is loaded only when tab 6 is opened, unlike the two other paths,
      // which Form_Activate fills.
      txtErgebnisdatenbank->setText(Q(settings::PfadAnzeige(base::Datenbank::Ergebnis)));
      BelegtZeilenZeigen();
      break;
    // Tabs 0 and 1 reload nothing here; Form_Activate fills them.
    default:
      break;
  }
}

void frmEinstellungen::cmbAbbruch_Click() { Unload(); }

void frmEinstellungen::cmbDurchsuchen_Click() {
  const std::optional<std::string> datei = DatenbankWaehlen();
  if (!datei) return;
  // The box shows what settings::DatenbankGewaehlt returns for the chosen file, not the picked
  // name itself.
  txtMaterialPfad->setText(Q(settings::DatenbankGewaehlt(base::Datenbank::Material, *datei)));
  BelegtZeilenZeigen();
}

void frmEinstellungen::cmbVantelDurchsuchen_Click() {
  const std::optional<std::string> datei = DatenbankWaehlen();
  if (!datei) return;
  txtVantelPfad->setText(Q(settings::DatenbankGewaehlt(base::Datenbank::Vantel, *datei)));
  BelegtZeilenZeigen();
}

void frmEinstellungen::cmbErgebnisdatenbank_Click() {
  const std::optional<std::string> datei = DatenbankWaehlen();
  if (!datei) return;
  txtErgebnisdatenbank->setText(Q(settings::DatenbankGewaehlt(base::Datenbank::Ergebnis, *datei)));
  BelegtZeilenZeigen();
}

void frmEinstellungen::BelegtZeilenZeigen() {
  // Each hint label is paired with its database; an empty hint hides the label, so a line shows
  // only while settings::BelegtHinweis has something to report.
  for (const auto& [zeile, datenbank] :
       {std::pair{lblMaterialBelegt, base::Datenbank::Material}, std::pair{lblVantelBelegt, base::Datenbank::Vantel},
        std::pair{lblErgebnisBelegt, base::Datenbank::Ergebnis}}) {
    const QString text = Q(settings::BelegtHinweis(datenbank));
    zeile->setText(text);
    zeile->setVisible(!text.isEmpty());
  }
}

void frmEinstellungen::cmbVantel_Click() {
  // The standard climate path is set and the hint lines are refreshed before the map opens.
  settings::StandardKlimapfadSetzen();
  BelegtZeilenZeigen();
  frmLandkarte& karte = frmLandkarte::instanz();
  // The map belongs to this window: it stays in front of it and goes down and back with it,
  // never with the main window.
  karte.SetOwner(this);
  // The map starts with the weather station stored in the enterprise's current settings.
  karte.txtAuswahl->setText(Q(state().enterprise.AktuelleEinstellungen.Wetterstation));
  karte.Show();
}

void frmEinstellungen::cmbOK_Click() {
  const settings::DatenbankenSpeicherStatus ergebnis =
      settings::DatenbankenSpeichern(S(txtStation), S(txtMaterialPfad), S(txtVantelPfad));
  // Any status other than Gespeichert keeps the window open and refreshes the hint lines; only a
  // full save closes it.
  if (ergebnis != settings::DatenbankenSpeicherStatus::Gespeichert) return BelegtZeilenZeigen();
  Unload();
}

void frmEinstellungen::cmbFarbeOK_Click() {
  // A save that failed has said so; there is nothing to restart for.
  if (!settings::FarbeinstellungSpeichern(GewaehlteFarbe(opbTolvar), GewaehlteFarbe(opbMorvin))) return;
  // Colour names are worked out again after a successful save, before the restart question.
  mdlGroesse::FarbnamenErmitteln();
  const int antwort = ui::MsgBox(Q(settings::NeustartFrage()), ui::msgbox::YesNo, kTitel);
  // Answering No leaves the main window as it is; the colours stay saved.
  if (antwort == ui::msgbox::No) return;
  // Unloads this window too: nothing of it is touched afterwards.
  mdiTolvarZentral::HauptfensterNeuLaden();
}

}  // namespace tolvar
