/*
 * Builds and loads the machine-cost info window. A two-tab strip puts the material database path
 * above the base class's comparison frame on the origin tab, and a grid of the culture's machine
 * rows on the second tab. Form_Load runs after construction. Only when the calculation state marks
 * the machine cost origin as Errechnet does it load the materials, compute the machine cost per
 * plant into the shared culture state and fill the grid from that result. The take-over button
 * comes from the base class, and its click hands off to VergleichswertUebernehmen.
 */
#include "calculation/ui/frmMaschinenInfo.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/mdlMauszeiger.h"
#include "calculation/cost_breakdown.h"
#include "calculation/mdlBerrechnung_kosten.h"
#include "calculation/ui/frmKalkulation.h"
#include "data/databases.h"
#include "data/mdlDatenLaden.h"
#include "data/state.h"
#include "platform/ui/builders.h"
#include "platform/ui/grid.h"
#include "platform/ui/tabstrip.h"

namespace tolvar {

frmMaschinenInfo::frmMaschinenInfo()
    : FensterOf(QStringLiteral("Maschinenkosten"), {.art = kArt,
                                                    .wertText = "Maschinenkosten:",
                                                    .einheitText = "€/ 1000 Stk.",
                                                    .uebernahmeName = "cmbOK",
                                                    .uebernahmeText = "Maschinenkosten übernehmen"}) {
  // Sizes are given in twips and converted to pixels; the Make and Place helpers below take twips
  // in the same way.
  resize(sys::TwipsToPixels(13335), sys::TwipsToPixels(7230));
  regMaschinenkosten = new ui::TabStrip(this);
  regMaschinenkosten->setObjectName(QStringLiteral("regMaschinenkosten"));
  ui::PlaceTwips(regMaschinenkosten, 120, 120, 13095, 6300);
  regMaschinenkosten->AddTab(QStringLiteral("Datenherkunft"));
  regMaschinenkosten->AddTab(QStringLiteral("Maschinenkosten-Information"));
  QWidget* herkunft = regMaschinenkosten->Page(0);

  // The material database above, the comparison frame below it, so neither covers the other.
  fraMaschinen = ui::MakeGroup(herkunft, QStringLiteral("fraMaschinen"), QString(), 240, 240, 12000, 840);
  fraMaschinen->hide();
  lblMaschinen = ui::MakeLabel(fraMaschinen, QStringLiteral("lblMaschinen"), QStringLiteral("Materialdatenbank:"), 120,
                               360, 1800, 285);
  txtMaschinenPfad =
      ui::MakeTextBox(fraMaschinen, QStringLiteral("txtMaschinenPfad"), ui::FreeText(), 1980, 300, 9800, 315);
  txtMaschinenPfad->setReadOnly(true);
  // fraVergleich is created by the base window and is only reparented onto the origin page here.
  // Moving it to 1260 twips puts it below fraMaschinen, which ends at 240 + 840 = 1080.
  fraVergleich->setParent(herkunft);
  fraVergleich->hide();
  fraVergleich->move(sys::TwipsToPixels(240), sys::TwipsToPixels(1260));

  dtgMaschinen = ui::MakeGrid(regMaschinenkosten->Page(1), QStringLiteral("dtgMaschinen"), 240, 240, 12300, 5400);

  cmbBeenden = ui::MakeButton(this, QStringLiteral("cmbBeenden"), QStringLiteral("Beenden"), 11880, 6600, 1215, 435);
  connect(cmbBeenden, &QPushButton::clicked, this, [this] { Beenden_Click(); });
  // The base class builds the take-over button from uebernahmeName and uebernahmeText; only its
  // click is wired here.
  cmbOK = RahmenUebernahme();
  connect(cmbOK, &QPushButton::clicked, this, [this] { cmbOK_Click(); });
}

void frmMaschinenInfo::Form_Load() {
  DeclareDatabases({ui::Closes(data::Datenbank::Morvin5), ui::Closes(data::Datenbank::Tolvar),
                    ui::Closes(data::Datenbank::Material)});
  SetStartPosition(ui::StartPosition::SystemDefault);  // where the platform puts a new window
  // The path comes from the current enterprise settings and is shown with the platform's native
  // separators.
  const QString pfad = QDir::toNativeSeparators(ui::Q(state().enterprise.AktuelleEinstellungen.MaterialPfad));
  fraMaschinen->show();
  txtMaschinenPfad->setText(pfad);
  mdlMauszeiger::MauszeigerSetzen(*this);
  // Opened for a comparison the grid's tab is switched off, and the culture's data may be
  // incomplete.
  if (state().calculation.HerkunftMaschinen() == Herkunft::Errechnet) {
    // Order matters: the materials must be loaded before the per-plant machine cost is computed
    // into state().culture, and the grid is built from that result.
    mdlDatenLaden::MaterialienLaden();
    mdlBerrechnung::MaschinenkostenJePflanzeBerechnen(state().culture, state().masters);
    MaschinenTabelleAufbauen();
  }
  // Tab 1 is selected whether or not the grid was filled.
  regMaschinenkosten->SetTab(1);
}

void frmMaschinenInfo::MaschinenTabelleAufbauen() {
  const tolvar::State& s = state();
  // This pointer is null when the calculation window is not loaded; the grid then gets an empty
  // text instead of the machine value box's content.
  const frmKalkulation* kalkulation = GeladeneKalkulation();
  // Seven columns; the rows come from calculation::MaschinenZeilen over the used slots of the
  // culture's material list, together with its phases and the master data.
  TabelleFuellen(
      *dtgMaschinen,
      {{.kopf = "Maschinen", .breite = 2000, .links = true, .kopfFett = true, .fett = true},
       {.kopf = "Einheiten", .breite = 1500},
       {.kopf = "Preis in €/Einheit", .breite = 2000},
       {.kopf = "Datum", .breite = 1500, .kopfFett = true},
       {.kopf = "Kulturphase", .breite = 2000, .fett = true},
       {.kopf = "Anzahl Pflanzen", .breite = 1500},
       {.kopf = "€/1000Pfl.", .breite = 1500, .fett = true}},
      calculation::MaschinenZeilen(UsedSlots(s.culture.KulturMaterialListe, s.culture.AnzahlKulturMaterialien),
                                   s.culture.PhasenListe, s.culture.AnzahlPhasen, s.masters),
      kalkulation ? kalkulation->txtMaschinen()->text() : QString());
}

void frmMaschinenInfo::cmbOK_Click() { VergleichswertUebernehmen(); }

}  // namespace tolvar
