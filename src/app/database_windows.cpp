#include "app/database_windows.h"

#include <QWidget>

#include "calculation/ui/cost_info.h"
#include "comparison/comparison_cultures.h"
#include "comparison/ui/frmKulturVergleichBearbeiten.h"
#include "comparison/ui/frmKulturvergleich.h"
#include "comparison/ui/frmSachkostenInfo.h"
#include "comparison/ui/frmTQM.h"
#include "comparison/ui/frmVergleichInfo.h"
#include "data/state.h"
#include "platform/ui/forms.h"

namespace tolvar::app {

namespace {

// Closes the loaded window of class W, if any.
template <class W>
void Schliessen() {
  if (W::IsLoaded()) W::instanz().Unload();
}

// Closes the loaded window of class W and, when it was shown, opens it afresh: its loading
// reads the database in use now, as the menu command that opens it does.
template <class W>
void NeuOeffnen() {
  if (!W::IsLoaded()) return;
  W& alt = W::instanz();
  const bool gezeigt = alt.isVisible();
  if (!alt.Unload() || !gezeigt) return;
  W::instanz().Show();
}

bool Gewechselt(const std::string& vorher, const std::string& jetzt) {
  return vorher != jetzt && !comparison::GleicheDatei(vorher, jetzt);
}

// The windows that list the rows of the result database: the comparison window with its
// pop-ups, which show a column of the database it was opened on, the comparison-culture
// editor, and the comparison frame of a calculation's detail window.
void ErgebnisdatenbankFolgen() {
  Schliessen<frmVergleichInfo>();
  Schliessen<frmSachkostenInfo>();
  Schliessen<frmTQM>();
  NeuOeffnen<frmKulturvergleich>();
  NeuOeffnen<frmKulturVergleichBearbeiten>();
  for (ui::Form* fenster : ui::Forms::Loaded()) {
    auto* kosten = qobject_cast<KostenInfoFenster*>(fenster);
    if (kosten != nullptr && kosten->fraVergleich != nullptr && !kosten->fraVergleich->isHidden()) {
      kosten->VergleichskulturenLaden();
    }
  }
}

}  // namespace

Datenbankstand Datenbankstand::Jetzt() {
  const EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
  return {.ergebnis = e.Ergebnisdatenbank, .material = e.MaterialPfad};
}

void FensterFolgen(const Datenbankstand& vorher) {
  const Datenbankstand jetzt = Datenbankstand::Jetzt();
  if (Gewechselt(vorher.ergebnis, jetzt.ergebnis)) ErgebnisdatenbankFolgen();
}

}  // namespace tolvar::app
