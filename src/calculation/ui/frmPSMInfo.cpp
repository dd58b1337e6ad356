/*
 * Shows the cost of the materials assigned through activities, or the comparison frame instead,
 * depending on where the calculation's PSM cost comes from. The constructor builds a hidden grid,
 * two close buttons and the take-over button. Form_Load reads HerkunftPSM and either shows the
 * grid and fills it through PSMTabelleAufbauen, or shows fraVergleich. The take-over button hands
 * over to VergleichswertUebernehmen, and HerkunftNachUebernahme gives the origin that results from
 * a culture's grade.
 */
#include "calculation/ui/frmPSMInfo.h"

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
#include "settings/mdlMaterial.h"

namespace tolvar {

frmPSMInfo::frmPSMInfo()
    : FensterOf(QStringLiteral("Über Taetigkeiten zugewiesene Materialien"),
                {.art = kArt,
                 .wertText = "Materialkosten:",
                 .einheitText = "€/ 1000 Stk",
                 .uebernahmeName = "cmbOK",
                 .uebernahmeText = "Materialkosten übernehmen",
                 .beendenImRahmen = true}) {
  resize(sys::TwipsToPixels(12960), sys::TwipsToPixels(6420));
  dtgArbeitMaterial = ui::MakeGrid(this, QStringLiteral("dtgArbeitMaterial"), 240, 240, 10200, 5400);
  dtgArbeitMaterial->hide();
  cmbBeenden[0] = ui::MakeButton(this, ui::ControlName(QStringLiteral("cmbBeenden"), 0), QStringLiteral("Beenden"),
                                 11520, 5820, 1215, 435);
  connect(cmbBeenden[0], &QPushButton::clicked, this, [this] { Beenden_Click(); });
  cmbBeenden[1] = RahmenBeenden();
  cmbOK = RahmenUebernahme();
  connect(cmbOK, &QPushButton::clicked, this, [this] { cmbOK_Click(); });
  fraVergleich->move(sys::TwipsToPixels(240), sys::TwipsToPixels(240));
}

void frmPSMInfo::Form_Load() {
  DeclareDatabases({ui::Closes(data::Datenbank::Morvin5), ui::Closes(data::Datenbank::Tolvar)});
  SetStartPosition(ui::StartPosition::SystemDefault);  // where the platform puts a new window
  const int16_t herkunft = state().calculation.HerkunftPSM();
  // Any other origin leaves both the grid and the comparison frame hidden.
  if (herkunft == Herkunft::Errechnet) {
    dtgArbeitMaterial->show();
    PSMTabelleAufbauen();
  } else if (herkunft == Herkunft::Vergleichskultur) {
    fraVergleich->show();
  }
}

void frmPSMInfo::PSMTabelleAufbauen() {
  // These loads run before the state is read below, where PSMZeilen takes the activity,
  // activity-material and phase lists.
  mdlKulturPhasenInfo::KulturPhasenLaden();
  mdlKulturArbeiten::KulturArbeitenLaden();
  mdlMaterial::ArbeitMaterialLaden();
  mdlMauszeiger::MauszeigerSetzen(*this);
  const tolvar::State& s = state();
  // With no calculation window loaded, the table's last argument is an empty text instead of that
  // window's PSM box.
  const frmKalkulation* kalkulation = GeladeneKalkulation();
  TabelleFuellen(*dtgArbeitMaterial,
                 {{.kopf = "Tätigkeit", .breite = 2000, .links = true, .kopfFett = true, .fett = true},
                  {.kopf = "Kulturphase", .breite = 2000, .links = true, .kopfFett = true, .fett = true},
                  {.kopf = "Datum", .breite = 1500},
                  {.kopf = "€ je Std.", .breite = 1500},
                  {.kopf = "Dauer in Std", .breite = 1500},
                  {.kopf = "€/1000Pfl.", .breite = 1500, .kopfFett = true, .fett = true}},
                 calculation::PSMZeilen(s.calculation.KulturArbeitListe, s.settings.ArbeitMaterialListe,
                                        s.culture.PhasenListe, s.culture.AnzahlPhasen),
                 kalkulation ? kalkulation->txtPSM()->text() : QString());
}

// The grade is compared as text, not as a number: "1" or "2" give Vergleichskultur, "3" gives
// Eingegeben, and "4" keeps the origin passed in as bisher. Because the comparison is textual,
// "10" sorts before "3" and also gives Vergleichskultur.
int16_t frmPSMInfo::HerkunftNachUebernahme(std::string_view grad, int16_t bisher) const {
  if (grad < std::string_view("3")) return Herkunft::Vergleichskultur;
  if (grad == "3") return Herkunft::Eingegeben;
  return bisher;
}

void frmPSMInfo::cmbOK_Click() { VergleichswertUebernehmen(); }

}  // namespace tolvar
