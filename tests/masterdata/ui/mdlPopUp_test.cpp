// The pop-up dispatch into the material editors: the caption from the right-clicked node of the
// material tree and the reuse box of the general-material editor.
#include "masterdata/ui/mdlPopUp.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWidget>
#include <string>

#include "data/mdlDatenLaden.h"
#include "data/state.h"
#include "door/write_key.h"
#include "masterdata/ui/frmMaterial4opt.h"
#include "platform/db/database.h"
#include "platform/ui/controls.h"
#include "platform/ui/helpviewer.h"
#include "platform/ui/keyedtree.h"
#include "support/ui_fixture.h"
#include "support/ui_forms.h"
#include "support/ui_input.h"
#include "support/ui_prompts.h"
#include "support/ui_steps.h"
#include "trees/ui/frmStammdaten.h"
#include "trees/ui/mdlFormen.h"

namespace tolvar {
namespace {

// Fixture that loads the main window and the sample enterprise, then the materials, the
// master-data form and the current materials. Each test starts with a filled material tree.
class PopUpDispatchTest : public test::FensterTest {
 protected:
  void SetUp() override {
    HauptfensterLaden();
    MusterbetriebEinsetzen();
    // These tests do not use every prompt they set up, so the check that all were used is turned
    // off.
    prompts->SetExpectAllUsed(false);
    mdlDatenLaden::MaterialienLaden();
    frmStammdaten::instanz();
    mdlFormen::AktuelleMaterialienAnzeigen();
  }
};

TEST_F(PopUpDispatchTest, CaptionIsTheGroupsNameExceptForAChangedReusableMaterial) {
  struct Fall {
    const char* nr;
    const char* befehl;
    QString caption;
    std::string thema;
  };
  // Each case is a node, a pop-up command, the expected caption and the help topic. Topic 5.3.5
  // marks the reusable-material editor, the only one whose reuse box is shown.
  const Fall faelle[] = {
      {"M1002", "mnuPopUp2Neu", QStringLiteral("Allgemeines Material"), "5.3.4"},
      {"M1020", "mnuPopUp3Aendern", QStringLiteral("Allgemeines Material"), "5.3.4"},
      {"M1003", "mnuPopUp2Neu", QStringLiteral("Mehrfach verwendbares Material"), "5.3.5"},
      {"M1023", "mnuPopUp3Aendern", QStringLiteral("Palettentray 6er"), "5.3.5"},
  };
  test::MainWindowShown();
  frmStammdaten& stamm = frmStammdaten::instanz();
  stamm.Show();
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.nr);
    ASSERT_TRUE(test::PopUpCommand(stamm.trvMaterial, QString::fromLatin1(fall.nr), QString::fromLatin1(fall.befehl)));
    ASSERT_TRUE(frmMaterial4opt::IsLoaded());
    // Only changing an existing reusable material (M1023) shows that material's own name; every
    // other case shows the group's name.
    EXPECT_EQ(frmMaterial4opt::instanz().Caption(), fall.caption);
    EXPECT_EQ(state().windows.HilfeThema, fall.thema);
    // The mode follows from the command name: "mnuPopUp2Neu" contains "Neu", so "Neu" is expected;
    // "mnuPopUp3Aendern" does not, so "Aendern" is expected.
    EXPECT_EQ(state().selection.Bearbeitungsmodus,
              std::string(fall.befehl).find("Neu") != std::string::npos ? "Neu" : "Aendern");
    // The check runs only if the editor has a txtWdh control.
    if (auto* wdh = ui::FindControl<QWidget>(&frmMaterial4opt::instanz(), QStringLiteral("txtWdh"))) {
      EXPECT_EQ(wdh->isVisible(), fall.thema == "5.3.5");
    }
    // Unloading between cases makes the next command open a new editor rather than bring this one
    // forward.
    frmMaterial4opt::instanz().Unload();
    test::ProcessEvents();
  }
}

// A list element of a group no editor belongs to: no tree shows one, the dispatch opens nothing.
TEST_F(PopUpDispatchTest, UnknownGroupOpensNothingButSetsModeAndTopic) {
  tolvar::State& s = state();
  s.selection.AktuellerBaum = "Material";
  // Appends a list entry of group "1010", selected below as the last index, so the dispatch works
  // from state alone with no tree node.
  s.masters.MaterialListe.push_back(MaterialSatz{});
  s.masters.MaterialListe.back().MaterialNr = "M1010";
  s.masters.MaterialListe.back().UeberPNr = "1010";
  s.selection.MaterialIndex = static_cast<int>(s.masters.MaterialListe.size()) - 1;
  mdlPopUp::PopUpNeu();
  EXPECT_EQ(s.selection.Bearbeitungsmodus, "Neu");
  // With no editor for the group, the help topic falls back to the general section.
  EXPECT_EQ(s.windows.HilfeThema, "5.3");
  mdlPopUp::PopUpAendern();
  EXPECT_EQ(s.selection.Bearbeitungsmodus, "Aendern");
  EXPECT_FALSE(frmMaterial4opt::IsLoaded());
}

// An open editor keeps the group, caption and help topic it was opened with: "new" on a
// second group only brings it to the front.
TEST_F(PopUpDispatchTest, NewOnASecondGroupBringsTheOpenEditorForwardUnchanged) {
  test::MainWindowShown();
  frmStammdaten& stamm = frmStammdaten::instanz();
  stamm.Show();
  ASSERT_TRUE(test::ActivateWindowOf(&stamm));
  const auto neu = [&](const char* gruppe) {
    ASSERT_TRUE(test::PopUpCommand(stamm.trvMaterial, QString::fromLatin1(gruppe), QStringLiteral("mnuPopUp2Neu")));
  };
  neu("M1004");  // Spritzmittel
  ASSERT_TRUE(frmMaterial4opt::IsLoaded());
  frmMaterial4opt& f = frmMaterial4opt::instanz();
  ASSERT_EQ(f.Caption(), QStringLiteral("Spritzmittel"));
  ASSERT_TRUE(test::TypeInto(f.txtName, QStringLiteral("Netzmittel Spezial")));
  ASSERT_TRUE(test::TypeInto(f.txtMenge, QStringLiteral("2")));
  ASSERT_TRUE(test::TypeInto(f.txtPreis, QStringLiteral("3")));

  // A second "new" arrives while the editor is open; the checks below expect its caption, quantity
  // box and typed name unchanged.
  neu("M1005");  // Sonstiges Material 1
  EXPECT_EQ(f.Caption(), QStringLiteral("Spritzmittel"));
  EXPECT_TRUE(f.cmbAufwandMenge->isVisibleTo(&f));
  EXPECT_EQ(f.txtName->text(), QStringLiteral("Netzmittel Spezial"));
  ASSERT_TRUE(test::PressIn(f.txtName, Qt::Key_F1));
  // The help page comes from the topic set when the editor opened for M1004, not from the M1005
  // node.
  EXPECT_EQ(ui::HelpViewer::Instance().CurrentPage(), QStringLiteral("Abschnitt5.3.6.htm"));

  test::ClickFor(f.cmbSpeichern, test::StoresThrough("Material bearbeiten: Speichern"));
  test::ProcessEvents();
  EXPECT_FALSE(frmMaterial4opt::IsLoaded());
  auto db = test::OpenDatabase(state().enterprise.AktuelleEinstellungen.MaterialPfad);
  ASSERT_TRUE(db);
  // The stored row carries group 1004, from the first "new", which shows that the editor kept the
  // group it was opened with.
  EXPECT_EQ(db->Scalar("SELECT UeberPNr FROM Material WHERE Materialname = 'Netzmittel Spezial'").text(), "1004");
}

}  // namespace
}  // namespace tolvar
