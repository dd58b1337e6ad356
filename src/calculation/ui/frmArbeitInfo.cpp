/*
 * Shows the labour cost breakdown of the selected culture as a grid, or a list of comparison
 * cultures whose labour cost can be taken over. The constructor lays out the grid, a Beenden
 * button in the window, one in the comparison frame, and the take-over button. Form_Load fills the
 * grid only when the labour cost's origin is computed; frmArbeitskostenMenu hides the grid and
 * shows the comparison frame instead.
 */
#include "calculation/ui/frmArbeitInfo.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/mdlMauszeiger.h"
#include "calculation/cost_breakdown.h"
#include "calculation/mdlKulturArbeiten.h"
#include "calculation/ui/frmKalkulation.h"
#include "culture/mdlKulturPhasenInfo.h"
#include "data/databases.h"
#include "data/state.h"
#include "platform/ui/builders.h"
#include "platform/ui/grid.h"
#include "settings/mdlTarif.h"

namespace tolvar {

frmArbeitInfo::frmArbeitInfo()
    : FensterOf(QStringLiteral("Arbeitskosten"), {.art = kArt,
                                                  .wertText = "Arbeitskosten:",
                                                  .einheitText = "€/ 1000 Stk.",
                                                  .uebernahmeName = "cmbOK",
                                                  .uebernahmeText = "Arbeitskosten übernehmen",
                                                  .beendenImRahmen = true,
                                                  .berechnenBeimSchliessen = true}) {
  resize(sys::TwipsToPixels(12855), sys::TwipsToPixels(5835));
  dtgArbeit = ui::MakeGrid(this, QStringLiteral("dtgArbeit"), 240, 240, 12100, 4800);
  cmbBeenden[0] = ui::MakeButton(this, ui::ControlName(QStringLiteral("cmbBeenden"), 0), QStringLiteral("Beenden"),
                                 11400, 5220, 1215, 435);
  connect(cmbBeenden[0], &QPushButton::clicked, this, [this] { Beenden_Click(); });
  // Index 1 is the comparison frame's own Beenden button; index 0 belongs to the window itself.
  cmbBeenden[1] = RahmenBeenden();
  cmbOK = RahmenUebernahme();
  connect(cmbOK, &QPushButton::clicked, this, [this] { cmbOK_Click(); });
  // The comparison frame takes the grid's place at 240, 240 twips, so only one of the two is shown
  // at a time.
  fraVergleich->move(sys::TwipsToPixels(240), sys::TwipsToPixels(240));
}

void frmArbeitInfo::Form_Load() {
  DeclareDatabases({ui::Closes(data::Datenbank::Morvin5), ui::Closes(data::Datenbank::Tolvar)});
  SetStartPosition(ui::StartPosition::SystemDefault);  // where the platform puts a new window
  mdlMauszeiger::MauszeigerSetzen(*this);
  // Opened for a comparison the grid is not shown, and the culture's data may be incomplete.
  if (state().calculation.HerkunftArbeit() == Herkunft::Errechnet) ArbeitTabelleAufbauen();
}

// ArbeitZeilen builds its rows from the state that these loads fill, so the loads must run first.
// The calculation window's labour text is passed with the rows; without that window it is empty.
void frmArbeitInfo::ArbeitTabelleAufbauen() {
  // The grid reflects the databases as they are now.
  mdlKulturPhasenInfo::KulturPhasenLaden();
  mdlTarif::TarifLaden();
  mdlTarif::PersonalLohngruppenLaden();
  mdlKulturArbeiten::KulturArbeitenLaden();
  const tolvar::State& s = state();
  const frmKalkulation* kalkulation = GeladeneKalkulation();
  TabelleFuellen(
      *dtgArbeit,
      {{.kopf = "Kulturphase", .breite = 2000, .links = true, .kopfFett = true, .fett = true},
       {.kopf = "Anzahl Pflanzen", .breite = 1800},
       {.kopf = "Fläche in Bm²", .breite = 1200},
       {.kopf = "Mitarbeiter", .breite = 1200},
       {.kopf = "Tätigkeit", .breite = 2800, .links = true, .kopfFett = true, .fett = true},
       {.kopf = "Dauer in Std.", .breite = 1500},
       {.kopf = "€/1000Pfl.", .breite = 1500, .kopfFett = true, .fett = true}},
      calculation::ArbeitZeilen(s.culture.PhasenListe, s.culture.AnzahlPhasen, s.calculation.KulturArbeitListe,
                                s.settings.LohneinteilungListe, s.settings.AnzahlLohneinteilungen),
      kalkulation ? kalkulation->txtArbeit()->text() : QString());
}

// Takes over the chosen comparison culture's value through the shared info window.
void frmArbeitInfo::cmbOK_Click() { VergleichswertUebernehmen(); }

}  // namespace tolvar
