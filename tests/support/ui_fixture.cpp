/*
 * Test fixture for the program's windows: construction clears leftover windows and program state
 * and sets the databases' follows; TearDown unloads windows, then the destructor resets state
 * again. Helpers fill the state with the sample enterprise's paths under the data root and load
 * its settings and lists. The free functions drive the main window singleton: showing it at a
 * fixed large size, and choosing a tree node's pop-up command.
 */
#include "support/ui_fixture.h"

#include <gtest/gtest.h>

#include <QMenu>

#include "app/database_windows.h"
#include "app/mdiTolvarZentral.h"
#include "data/mdlDatenLaden.h"
#include "data/mdlDatenbank.h"
#include "data/settings_row.h"
#include "data/state.h"
#include "platform/ui/builders.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyedtree.h"
#include "support/steps.h"
#include "support/ui_desktop.h"
#include "support/ui_input.h"

namespace tolvar::test {

FensterTest::FensterTest() {
  // Windows go before the state is reset, so none of them is left holding the previous test's
  // data.
  UnloadAllWindows();
  ResetState();
  // The windows follow the databases they show, as the main window's loading sets up.
  app::ErneuerungenFolgen();
}

// gtest runs TearDown before the destructor, so the windows are already unloaded when the state is
// reset here.
FensterTest::~FensterTest() { ResetState(); }

void FensterTest::TearDown() { UnloadAllWindows(); }

mdiTolvarZentral& FensterTest::HauptfensterLaden() {
  mdiTolvarZentral& haupt = mdiTolvarZentral::instanz();
  ui::Forms::UnloadAllExcept();
  // Runs the deferred deletions of the unloaded windows before the state is reset.
  ProcessEvents();
  ResetState();
  return haupt;
}

void FensterTest::MusterbetriebEinsetzen() {
  State& s = state();
  s.enterprise.Programmpfad = root.Path();
  s.enterprise.AktuellerBetrieb = root.Join("Betriebe/Mustergärtnerei.mdb");
  s.enterprise.TolvarDatenbankPfad = data::Zwillingspfad(s.enterprise.AktuellerBetrieb, ".Tolvar");
  s.enterprise.AktuelleEinstellungen.MaterialPfad = root.Join("Tolvar_DB/Material.mdb");
  s.enterprise.BetriebOffen = true;
}

void FensterTest::EinstellungenLaden() {
  // A failing ASSERT_TRUE returns only from this helper; the calling test goes on unless it checks
  // for a fatal failure.
  ASSERT_TRUE(mdlDatenLaden::BetriebEinstellungenLaden());
  state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank = root.Join("Tolvar_DB/Ergebnisse.mdb");
}

void FensterTest::ListenLaden() {
  ASSERT_TRUE(mdlDatenLaden::KulturenLaden());
  ASSERT_TRUE(mdlDatenLaden::StandorteLaden());
  ASSERT_TRUE(mdlDatenLaden::MaterialienLaden());
  ASSERT_TRUE(mdlDatenLaden::PersonalLaden());
  ASSERT_TRUE(mdlDatenLaden::TaetigkeitenLaden());
}

std::string FensterTest::Morvin() const { return state().enterprise.AktuellerBetrieb; }
std::string FensterTest::Tolvar() const { return state().enterprise.TolvarDatenbankPfad; }

std::vector<QString> FensterTest::Meldungen() const {
  std::vector<QString> texte;
  for (const ShownPrompt& shown : prompts->messageBoxes()) texte.push_back(shown.text);
  return texte;
}

void MainWindowShown() {
  mdiTolvarZentral& main = mdiTolvarZentral::instanz();
  main.Show();
  // Its own placement first, so it does not undo the size given here when it appears.
  WaitUntilPlaced(&main);
  // Leaves a maximised or minimised state first, which would otherwise keep the geometry below
  // from applying.
  main.showNormal();
  main.setGeometry(0, 0, 2400, 1800);
  ProcessEvents();
}

bool PopUpCommand(ui::KeyedTree* tree, const QString& key, const QString& command) {
  tree->EnsureVisible(key);  // its group opened
  if (!MoveIntoView(tree)) return false;
  if (!RightClickNode(tree, key)) return false;
  mdiTolvarZentral& main = mdiTolvarZentral::instanz();
  QMenu* menu = main.LetztesPopUp();
  // No menu, or one not shown, means the right press opened no pop-up for this node.
  if (menu == nullptr || !menu->isVisible()) {
    TOLVAR_STEP_FAILED() << "pop-up: no menu shown for " << ui::S(key);
    return false;
  }
  const bool triggered = TriggerCommand(&main, command);
  // Closed explicitly in case choosing the command left it open, and Settle lets the window
  // manager finish before the next step.
  menu->hide();
  Settle();
  return triggered;
}

}  // namespace tolvar::test
