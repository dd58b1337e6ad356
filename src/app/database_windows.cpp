#include "app/database_windows.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "calculation/ui/cost_info.h"
#include "comparison/comparison_cultures.h"
#include "comparison/ui/frmKulturVergleichBearbeiten.h"
#include "comparison/ui/frmKulturvergleich.h"
#include "comparison/ui/frmSachkostenInfo.h"
#include "comparison/ui/frmTQM.h"
#include "comparison/ui/frmVergleichInfo.h"
#include "culture/ui/frmBewegungsdaten.h"
#include "data/database_binding.h"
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
void NeuOeffnen(std::set<const ui::Form*>& gefolgt) {
  if (!W::IsLoaded()) return;
  W& alt = W::instanz();
  const bool gezeigt = alt.isVisible();
  if (!alt.Unload() || !gezeigt) return;
  W::instanz().Show();
  gefolgt.insert(&W::instanz());
}

bool Gewechselt(const std::string& vorher, const std::string& jetzt) {
  return vorher != jetzt && !comparison::GleicheDatei(vorher, jetzt);
}

// The windows that list the rows of the result database: the comparison window with its
// pop-ups, which show a column of the database it was opened on, the comparison-culture
// editor, and the comparison frame of a calculation's detail window.
void ErgebnisdatenbankFolgen(std::set<const ui::Form*>& gefolgt) {
  Schliessen<frmVergleichInfo>();
  Schliessen<frmSachkostenInfo>();
  Schliessen<frmTQM>();
  NeuOeffnen<frmKulturvergleich>(gefolgt);
  NeuOeffnen<frmKulturVergleichBearbeiten>(gefolgt);
  for (ui::Form* fenster : ui::Forms::Loaded()) {
    auto* kosten = qobject_cast<KostenInfoFenster*>(fenster);
    if (kosten == nullptr) continue;
    if (kosten->fraVergleich != nullptr && !kosten->fraVergleich->isHidden()) kosten->VergleichskulturenLaden();
    // The detail window reads its comparison list afresh whenever it shows it.
    gefolgt.insert(kosten);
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

// The state before a database in use was put in place anew outside a command that follows by
// itself, while its follow waits in the event loop.
std::optional<Datenbankstand>& Vorgemerkt() {
  static std::optional<Datenbankstand> vorher;
  return vorher;
}

bool InGebrauch(const Datenbankstand& stand, const std::string& pfad) {
  for (const std::string* datenbank : {&stand.ergebnis, &stand.material, &stand.heizmodell}) {
    if (!datenbank->empty() && comparison::GleicheDatei(*datenbank, pfad)) return true;
  }
  return false;
}

bool GleichePfade(const Datenbankstand& a, const Datenbankstand& b) {
  return a.ergebnis == b.ergebnis && a.material == b.material && a.heizmodell == b.heizmodell;
}

// The follow waiting in the event loop: the windows follow what changed since the state noted,
// unless another command has made them follow since or another enterprise is open.
void VorgemerktFolgen() {
  const std::optional<Datenbankstand> vorher = std::exchange(Vorgemerkt(), std::nullopt);
  if (!vorher) return;
  const Datenbankstand jetzt = Datenbankstand::Jetzt();
  if (GleichePfade(*vorher, jetzt)) FensterFolgen(*vorher);
}

// Told of each file put in place anew, before it is counted: notes the state the windows show
// and has them follow once control is back in the event loop, never in the middle of the
// reading that met the damage.
void Erneuert(const std::string& pfad) {
  if (QCoreApplication::instance() == nullptr) return;
  const Datenbankstand jetzt = Datenbankstand::Jetzt();
  // A follow already waiting keeps the earlier state.
  if (!InGebrauch(jetzt, pfad) || (Vorgemerkt() && GleichePfade(*Vorgemerkt(), jetzt))) return;
  Vorgemerkt() = jetzt;
  QMetaObject::invokeMethod(QCoreApplication::instance(), &VorgemerktFolgen, Qt::QueuedConnection);
}

}  // namespace

Datenbankstand Datenbankstand::Jetzt() {
  const EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
  return {.ergebnis = e.Ergebnisdatenbank,
          .material = e.MaterialPfad,
          .heizmodell = e.VantelPfad,
          .ergebnisStand = data::DateiStand(e.Ergebnisdatenbank),
          .materialStand = data::DateiStand(e.MaterialPfad),
          .heizmodellStand = data::DateiStand(e.VantelPfad)};
}

void FensterFolgen(const Datenbankstand& vorher) {
  // The windows follow now: a follow waiting in the event loop has nothing left to do.
  Vorgemerkt().reset();
  const Datenbankstand jetzt = Datenbankstand::Jetzt();
  std::set<const ui::Form*> gefolgt;
  std::vector<std::string_view> geaendert;
  if (Gewechselt(vorher.ergebnis, jetzt.ergebnis) || vorher.ergebnisStand != jetzt.ergebnisStand) {
    ErgebnisdatenbankFolgen(gefolgt);
    geaendert.push_back(data::kErgebnisdatenbank);
  }
  if (Gewechselt(vorher.material, jetzt.material) || vorher.materialStand != jetzt.materialStand) {
    MaterialdatenbankFolgen();
    geaendert.push_back(data::kMaterialdatenbank);
  }
  if (Gewechselt(vorher.heizmodell, jetzt.heizmodell) || vorher.heizmodellStand != jetzt.heizmodellStand) {
    geaendert.push_back(data::kHeizmodell);
  }
  // Every other window that declared a changed database when it loaded shows rows of the
  // former one: it closes.
  for (ui::Form* fenster : ui::Forms::Loaded()) {
    if (gefolgt.contains(fenster)) continue;
    const bool gebunden = std::any_of(geaendert.begin(), geaendert.end(), [fenster](std::string_view name) {
      return fenster->DeclaredDatabases().contains(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    });
    if (gebunden) fenster->Unload();
  }
}

void ErneuerungenFolgen() { data::SetErneuertHandler(&Erneuert); }

}  // namespace tolvar::app
