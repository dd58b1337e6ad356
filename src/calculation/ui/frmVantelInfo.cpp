/*
 * Fills the heating cost breakdown: one row per site occupancy of the culture, giving the site's
 * area, heating days, the phase the occupancy begins in, plant density, fuel and cost per m², and
 * the cost per 1000 plants. The constructor builds the tab strip, the grid, and a hidden frame on
 * tab 0 that holds three path boxes with the comparison frame inside it. Form_Load declares which
 * databases close, fills the path boxes from the enterprise settings, loads the sites, fills the
 * grid and switches to tab 1. Filling the grid also writes s.selection.PhasenIndex.
 */
#include "calculation/ui/frmVantelInfo.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/mdlMauszeiger.h"
#include "base/values.h"
#include "calculation/mdlKalkulation.h"
#include "calculation/ui/frmKalkulation.h"
#include "data/databases.h"
#include "data/mdlDatenLaden.h"
#include "data/state.h"
#include "platform/ui/builders.h"
#include "platform/ui/grid.h"
#include "platform/ui/tabstrip.h"

namespace tolvar {

namespace {

using sys::TwipsToPixels;
using ui::Q;

// The comparison frame on the origin tab, below the database boxes.
const KostenInfoFenster::Gestalt kVergleich = Aufschluesselungsfenster::Vergleichsgestalt({
    .datenbankOben = 480,
    .listeBreite = 2895,
    .wert = {.links = 5520, .oben = 2040, .breite = 1200, .hoehe = 285},
    .kosten = {.links = 6840, .oben = 1920, .breite = 1455, .hoehe = 375},
    .einheit = {.links = 8400, .oben = 2040, .breite = 1380, .hoehe = 285},
    .qualitaet = {.links = 9840, .oben = 2040, .breite = 1500, .hoehe = 285},
});

}  // namespace

frmVantelInfo::frmVantelInfo()
    : FensterOf(QStringLiteral("Heizkosten"), {.art = kArt,
                                               .wertText = "Heizkosten:",
                                               .einheitText = "€/ 1000 Stk",
                                               .uebernahmeName = "cmbOk",
                                               .uebernahmeText = "Heizkosten übernehmen",
                                               .jedeAuswahlZeigen = true,
                                               .gestalt = &kVergleich,
                                               .imFensterBauen = true}) {
  resize(TwipsToPixels(13365), TwipsToPixels(7230));
  BeendenKnopfBauen();
  regHeizkosten = ReiterBauen("regHeizkosten", QStringLiteral("Heizkosten-Information"));
  QWidget* herkunft = regHeizkosten->Page(0);

  dtgVantel = AufschluesselungBauen("dtgVantel", 12900, 8);

  fraVantel = ui::MakeFrame(herkunft, QStringLiteral("fraVantel"), 240, 720, 12735, 2535);
  lblVantel[0] = ui::MakeLabel(fraVantel, QStringLiteral("lblVantel(0)"), QStringLiteral("Vantel-Materialdatenbank:"),
                               120, 480, 3000, 285);
  txtMaterialPfad = ui::MakeTextBox(fraVantel, QStringLiteral("txtMaterialPfad"), ui::FreeText(), 3120, 360, 9015, 375);
  lblVantel[1] = ui::MakeLabel(fraVantel, QStringLiteral("lblVantel(1)"), QStringLiteral("Vantel-Wetterdatenbank:"),
                               120, 1200, 3000, 285);
  txtWetterdatenbank =
      ui::MakeTextBox(fraVantel, QStringLiteral("txtWetterdatenbank"), ui::FreeText(), 3120, 1080, 9015, 375);
  lblVantel[2] =
      ui::MakeLabel(fraVantel, QStringLiteral("lblVantel(2)"), QStringLiteral("Wetterstation:"), 120, 1920, 3000, 285);
  txtWetterstation =
      ui::MakeTextBox(fraVantel, QStringLiteral("txtWetterstation"), ui::FreeText(), 3120, 1800, 2655, 375);
  // Stays hidden until Form_Load shows it.
  fraVantel->hide();

  // The comparison frame is placed inside fraVantel, so it is visible only while fraVantel is.
  VergleichsrahmenBauen(fraVantel, 120, 360);
}
void frmVantelInfo::Form_Load() {
  // Opened for a take-over the window shows rows of the result database alone: another heating
  // model or weather database leaves the user's pick. The breakdown shows their figures.
  if (ZurUebernahme()) {
    DeclareDatabases({ui::Closes(data::Datenbank::Morvin5), ui::Closes(data::Datenbank::Tolvar)});
  } else {
    DeclareDatabases({ui::Closes(data::Datenbank::Morvin5), ui::Closes(data::Datenbank::Tolvar),
                      ui::Closes(data::Datenbank::Vantel), ui::Closes(data::Datenbank::Wetter)});
  }
  mdlMauszeiger::MauszeigerSetzen(*this);
  const EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
  fraVantel->show();
  txtWetterdatenbank->setText(Q(e.KlimaPfad));
  txtWetterstation->setText(Q(e.Wetterstation));
  txtMaterialPfad->setText(Q(e.VantelPfad));
  // Runs before TabelleFuellen, whose site lookup reads s.masters.StandortListe.
  mdlDatenLaden::StandorteLaden();
  TabelleFuellen();
  // Opens on tab 1, the grid, rather than on the origin tab.
  regHeizkosten->SetTab(1);
}

void frmVantelInfo::TabelleFuellen() {
  tolvar::State& s = state();
  Aufschluesselung tabelle(
      *dtgVantel, {
                      {.kopf = "Standort", .breite = 1500, .ausrichtung = ui::kAlignLeftCenter, .fett = true},
                      {.kopf = "GWH-Fläche in Bm²", .breite = 1500, .ausrichtung = ui::kAlignCenterCenter},
                      {.kopf = "Dauer in Tagen", .breite = 1500, .ausrichtung = ui::kAlignCenterCenter},
                      {.kopf = "Kulturphase", .breite = 2000, .ausrichtung = ui::kAlignLeftCenter, .fett = true},
                      {.kopf = "Pfl/Nm²", .breite = 1000, .ausrichtung = ui::kAlignCenterCenter},
                      {.kopf = "Brennstoffbedarf in l(m³/t)", .breite = 2000, .ausrichtung = ui::kAlignCenterCenter},
                      {.kopf = "Kosten in €/Bm²", .breite = 1500, .ausrichtung = ui::kAlignCenterCenter},
                      {.kopf = "€/1000Pfl.", .breite = 1500, .ausrichtung = ui::kAlignCenterCenter, .fett = true},
                  });

  // An occupancy whose site name is "0" ends the listing: no later slot gets a row, even within
  // AnzahlKulturStandorte.
  for (const KulturStandortSatz& b : UsedSlots(s.culture.KulturStandortListe, s.culture.AnzahlKulturStandorte)) {
    if (b.StandortName == "0") break;
    // The phase in which the occupancy begins (the later one when two phases meet that day).
    const PhasenSatz* phase = nullptr;
    // Phases are searched from index 1 up to AnzahlPhasen and never past the list's end, so index
    // 0 is never a candidate. The index of the phase finally chosen is left in
    // s.selection.PhasenIndex, which keeps its old value when no phase matches.
    for (int p = 1; p <= s.culture.AnzahlPhasen && p < static_cast<int>(s.culture.PhasenListe.size()); ++p) {
      const PhasenSatz& kandidat = s.culture.PhasenListe[p];
      if (kandidat.Anfang <= b.Beginn && kandidat.Ende >= b.Beginn) {
        phase = &kandidat;
        s.selection.PhasenIndex = p;
      }
    }
    const StandortSatz* standort = nullptr;
    // The first site with the occupancy's number is used; if none has it, standort stays null.
    for (int i = 0; i < static_cast<int>(s.masters.StandortListe.size()); ++i) {
      if (s.masters.StandortListe[i].StandortNr == b.StandortNr) {
        standort = &s.masters.StandortListe[i];
        break;
      }
    }
    // A missing phase or site leaves its cells empty rather than repeating the previous row's.
    std::optional<double> dichte;
    if (phase) {
      const auto pflanzen = base::ParseNumber(phase->AnzahlPflanzen);
      const auto flaeche = base::ParseNumber(phase->Flaeche);
      // Plants per area of the phase: for example, 5000 plants on 250 give 20.0. A zero or
      // non-numeric count or area leaves the value empty instead of dividing by zero.
      if (pflanzen && flaeche && *flaeche != 0 && *pflanzen != 0) dichte = *pflanzen / *flaeche;
    }
    // An occupancy the heating run could not compute has no figures to show.
    const bool ergebnis = !b.HeizdatenFehlen;
    // Per 1000 plants of the phase, on the occupancy's own area as the calculation counts it:
    // the phase's area is that of all its occupancies together.
    std::optional<double> je1000;
    const auto wege = base::ParseNumber(b.Wege);
    const auto belegt = base::ParseNumber(b.Flaeche);
    // No phase, or a plant count that is no number, counts as none: nothing to divide by.
    const double pflanzen = phase ? base::ParseNumber(phase->AnzahlPflanzen).value_or(0.0) : 0.0;
    if (ergebnis && wege && belegt && pflanzen != 0) {
      // Worked example: 2.00 €/m² on an occupied area of 100, with 10000 plants in the phase and
      // Wege 20, gives 2.00 × 100 / 10000 × 1.2 × 1000 = 24.00. Wege is added as a percentage on
      // top of the area cost.
      je1000 = b.HeizkostenJeQm * *belegt / pflanzen * (*wege / 100.0 + 1.0) * 1000.0;
    }

    // Days, fuel and cost per m² are left empty for an occupancy without heating data. The
    // per-1000 cell is filled only when je1000 was computed.
    tabelle.Zeile({Q(b.StandortName), standort ? Zahltext(base::ParseNumber(standort->Flaeche), "0") : QString(),
                   ergebnis ? Zahltext(b.Heiztage, "0") : QString(), phase ? Q(phase->Phasennamen) : QString(),
                   Zahltext(dichte, "0.0"), ergebnis ? Zahltext(b.BrennstoffJeQm, "0.00") : QString(),
                   ergebnis ? Zahltext(b.HeizkostenJeQm, "0.00") : QString(), Zahltext(je1000, "0.00")});
  }
  // The calculation window's heating box is passed only when that window is loaded; otherwise an
  // empty text is passed.
  tabelle.Abschliessen(4, frmKalkulation::IsLoaded() ? frmKalkulation::instanz().txtHeizung()->text() : QString());
}

}  // namespace tolvar
