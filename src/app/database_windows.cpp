#include "app/database_windows.h"

#include <QWidget>

#include "calculation/ui/cost_info.h"
#include "comparison/comparison_cultures.h"
#include "comparison/ui/frmKulturVergleichBearbeiten.h"
#include "comparison/ui/frmKulturvergleich.h"
#include "comparison/ui/frmSachkostenInfo.h"
#include "comparison/ui/frmTQM.h"
#include "comparison/ui/frmVergleichInfo.h"
#include "culture/ui/frmBewegungsdaten.h"
#include "data/messages.h"
#include "data/state.h"
#include "masterdata/ui/frmVolumen.h"
#include "masterdata/ui/master_editor.h"
#include "masterdata/ui/master_tree_rebuild.h"
#include "platform/ui/forms.h"
#include "trees/ui/mdlFormen.h"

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

// The windows that show the materials of the material database: an editor of a material,
// pot, substrate or combination shows a row of the former database and would save it into the
// new one, so it is closed; its closing reloads the material list from the database in use and
// rebuilds the master-data tree. The pick tree of the culture data window is rebuilt from the
// reloaded list.
void MaterialdatenbankFolgen() {
  for (ui::Form* fenster : ui::Forms::Loaded()) {
    auto* editor = dynamic_cast<masterdata::ui::Stammdatenfenster*>(fenster);
    if (editor != nullptr && editor->Baum() == masterdata::ui::Materialien) editor->Unload();
  }
  // "Standardvolumen" lists the sizes of the material database and adds to it.
  Schliessen<frmVolumen>();
  masterdata::ui::ReloadAndRebuildMasterTree(masterdata::ui::Materialien);
  if (frmBewegungsdaten::IsLoaded()) mdlFormen::BewegungsdatenMaterialienAnzeigen();
}

}  // namespace

Datenbankstand Datenbankstand::Jetzt() {
  const EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
  return {.ergebnis = e.Ergebnisdatenbank,
          .material = e.MaterialPfad,
          .ergebnisStand = data::DateiStand(e.Ergebnisdatenbank),
          .materialStand = data::DateiStand(e.MaterialPfad)};
}

void FensterFolgen(const Datenbankstand& vorher) {
  const Datenbankstand jetzt = Datenbankstand::Jetzt();
  if (Gewechselt(vorher.ergebnis, jetzt.ergebnis) || vorher.ergebnisStand != jetzt.ergebnisStand) {
    ErgebnisdatenbankFolgen();
  }
  if (Gewechselt(vorher.material, jetzt.material) || vorher.materialStand != jetzt.materialStand) {
    MaterialdatenbankFolgen();
  }
}

}  // namespace tolvar::app
