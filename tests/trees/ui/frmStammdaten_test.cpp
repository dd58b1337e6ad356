// The master-data window on the sample enterprise: trees, view buttons, pop-ups, help and
// regrouping by drag and drop.
#include "trees/ui/frmStammdaten.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QPushButton>
#include <memory>
#include <source_location>
#include <string>

#include "app/mdiTolvarZentral.h"
#include "data/mdlDatenLaden.h"
#include "data/state.h"
#include "masterdata/ui/frmPersonal.h"
#include "platform/db/database.h"
#include "platform/ui/builders.h"
#include "platform/ui/helpviewer.h"
#include "platform/ui/keyedtree.h"
#include "support/ui_fixture.h"
#include "support/ui_forms.h"
#include "support/ui_input.h"
#include "support/ui_prompts.h"
#include "support/ui_steps.h"
#include "support/writer_runs.h"

namespace tolvar {
namespace {

// Loads the main window and the sample enterprise and turns master-data mode on. It changes the
// site table before the window is taken, so the window's first build already shows Sta1005 as an
// empty group and Sta1012 in Sta1001; then it activates the window.
class StammdatenTest : public test::FensterTest {
 protected:
  void SetUp() override {
    main_ = &HauptfensterLaden();
    MusterbetriebEinsetzen();
    state().enterprise.ModusStammdaten = true;
    // Sta1005 becomes a group of Sta1001 holding nothing; Sta1012 a current house in Sta1001.
    Exec("UPDATE \"Standort\" SET \"Gliederungspunkt\" = -1 WHERE \"StandortNr\" = 'Sta1005'");
    Exec(
        "INSERT INTO \"Standort\" (\"StandortNr\", \"UeberPNr\", \"Standortname\", \"Gliederungspunkt\", "
        "\"Aktuell\") VALUES ('Sta1012', '1001', 'Haus 12', 0, -1)");
    // The window is taken only after the Exec calls, so its trees are built from the changed rows.
    form_ = &frmStammdaten::instanz();
    Activate();
  }

  void Activate() { ui::FormAccess::Activate(*form_); }
  // As in the regrouping tests, each call writes through a connection of its own that is gone when
  // the call returns.
  void Exec(const std::string& sql) {
    auto db = tolvar::test::OpenWritable(state().enterprise.AktuellerBetrieb);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->Execute(sql));
  }
  // Returns the UeberPNr of the first row with this number, or "?" where no row has it, so a
  // missing row fails the comparison instead of the test reading nothing.
  std::string SiteParent(const std::string& nr) {
    auto db = tolvar::test::OpenWritable(state().enterprise.AktuellerBetrieb);
    db::Recordset rs = db->OpenTable("Standort");
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      if (rs.Field("StandortNr").text() == nr) return rs.Field("UeberPNr").text();
    }
    return "?";
  }
  // Counts the rows where `column` equals `wert`, passed as a bound parameter. It gives -1 where
  // the file cannot be opened or the count is not an integer, so an ASSERT_GT(..., 0) fails then
  // too.
  static int Anzahl(const std::string& pfad, const char* table, const char* column, const char* wert) {
    auto db = tolvar::test::OpenWritable(pfad);
    if (!db) return -1;
    return static_cast<int>(db->Scalar("SELECT COUNT(*) FROM " + db::QuoteIdentifier(table) + " WHERE " +
                                           db::QuoteIdentifier(column) + " = ?",
                                       {std::string(wert)})
                                .integerOr(-1));
  }
  // The main window's frame (without its opening sequence) with the window shown in it.
  void Zeigen() {
    // The qualified name runs the base class's Show even where the main window has its own; the
    // drag tests' SetUp calls the plain Show instead.
    main_->ui::MainForm::Show();
    form_->Show();
    ASSERT_TRUE(form_->isVisible());
  }
  // Opens the nodes' groups and brings the tree into view.
  void Erreichbar(ui::KeyedTree* tree, std::initializer_list<const char*> keys) {
    if (!form_->isVisible()) Zeigen();
    // EnsureVisible on each key makes the node reachable, opening the groups above it;
    // MoveIntoView then puts the tree where mouse input reaches it.
    for (const char* key : keys) tree->EnsureVisible(QString::fromLatin1(key));
    ASSERT_TRUE(test::MoveIntoView(tree));
  }
  QString Caption(int i) { return form_->cmbAnzeigen[static_cast<std::size_t>(i)]->text(); }
  // Clicks the view button under tree `i`.
  void Anzeigen(int i) {
    if (!form_->isVisible()) Zeigen();
    ASSERT_TRUE(test::Click(form_->cmbAnzeigen[static_cast<std::size_t>(i)]));
  }
  // The node is made visible and events are handled before NodeRect is read, so the rectangle is
  // the one laid out after expanding and scrolling.
  QPoint Center(ui::KeyedTree* tree, const QString& key) {
    tree->EnsureVisible(key);
    test::ProcessEvents();
    return tree->NodeRect(key).center();
  }
  // A left-button drag of `source` onto `target` (empty: the free space) with the mouse.
  void Drag(ui::KeyedTree* tree, const QString& source, const QString& target) {
    // An unchecked drag, for drops that are refused or move nothing, where no writer run is
    // expected.
    ZiehenVorbereiten(tree, source, target);
    ASSERT_TRUE(test::DragNode(tree, source, tree, target));
  }
  // The same drag, which moves `source` to the group `target`: a run of the tree's writer
  // `befehl` that wrote, or the step fails at the caller's line naming the writer.
  void Verschieben(ui::KeyedTree* tree, const QString& source, const QString& target, const char* befehl,
                   std::source_location where = std::source_location::current()) {
    ZiehenVorbereiten(tree, source, target);
    // StoresThrough is evaluated before the drag happens inside PressFor, so only a writer run
    // that this drag causes counts.
    test::PressFor(
        QStringLiteral("a drag of %1 onto %2 in %3").arg(source, target, tree->objectName()),
        [&] { return test::DragNode(tree, source, tree, target); }, test::StoresThrough(befehl), where);
  }
  void ZiehenVorbereiten(ui::KeyedTree* tree, const QString& source, const QString& target) {
    // With no keys, this only shows the window if needed and brings the tree into view.
    Erreichbar(tree, {});
    tree->EnsureVisible(source);
    // An empty target means the free space, which has no node to make visible.
    if (!target.isEmpty()) tree->EnsureVisible(target);
    test::ProcessEvents();
  }

  mdiTolvarZentral* main_ = nullptr;
  frmStammdaten* form_ = nullptr;
};

TEST_F(StammdatenTest, FiveTreesInTheCurrentView) {
  const char* roots[] = {"Kultur", "Standort", "Material", "Personal", "Taetigkeit"};
  // Every tree starts in the reduced view: the root expanded with the closed picture, and the
  // button offering "Alles anzeigen".
  for (int i = 0; i < frmStammdaten::AnzahlBaeume; ++i) {
    SCOPED_TRACE(i);
    ui::KeyedTree* tree = form_->Baum(i);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->KeyAt(1), QString::fromLatin1(roots[i]));
    EXPECT_TRUE(tree->Expanded(tree->KeyAt(1)));
    EXPECT_EQ(tree->Image(tree->KeyAt(1)), QStringLiteral("closed"));
    EXPECT_EQ(Caption(i), QStringLiteral("Alles anzeigen"));
  }
  EXPECT_EQ(form_->trvPersonal->Text(QStringLiteral("P1001")), QStringLiteral("Stammpersonal"));
  EXPECT_EQ(form_->trvPersonal->Text(QStringLiteral("P1003")), QStringLiteral("Huber, Anna"));
  EXPECT_FALSE(form_->trvKulturen->Has(QStringLiteral("K1007")));  // not current
  EXPECT_FALSE(form_->trvKulturen->Has(QStringLiteral("K1000")));  // top record
  EXPECT_EQ(form_->trvStandort->ParentKey(QStringLiteral("Sta1012")), QStringLiteral("Sta1001"));
  // The site root sorts its children, while the material root keeps table order, so M1001 comes
  // first.
  EXPECT_TRUE(form_->trvStandort->Sorted(QStringLiteral("Standort")));
  EXPECT_FALSE(form_->trvMaterial->Sorted(QStringLiteral("Material")));
  EXPECT_EQ(form_->trvMaterial->Children(QStringLiteral("Material")).first(), QStringLiteral("M1001"));
  EXPECT_EQ(state().selection.StandortIndex, static_cast<int>(state().masters.StandortListe.size()) + 1);
}

TEST_F(StammdatenTest, ViewButtonTogglesAndActivationKeepsTheView) {
  const QString alt = QStringLiteral("Sta1007");  // not current
  EXPECT_FALSE(form_->trvStandort->Has(alt));
  // The first click switches the sites to the full view, showing the not-current Sta1007.
  // Activation keeps that view for sites, while cultures stay reduced; the second click goes back.
  Anzeigen(1);
  EXPECT_EQ(Caption(1), QStringLiteral("Anzeige reduzieren"));
  EXPECT_TRUE(form_->trvStandort->Has(alt));
  Activate();
  EXPECT_TRUE(form_->trvStandort->Has(alt));
  EXPECT_FALSE(form_->trvKulturen->Has(QStringLiteral("K1007")));
  Anzeigen(1);
  EXPECT_EQ(Caption(1), QStringLiteral("Alles anzeigen"));
  EXPECT_FALSE(form_->trvStandort->Has(alt));
}

TEST_F(StammdatenTest, ActivationOutsideMasterDataModeLeavesTheCultureTree) {
  state().enterprise.ModusStammdaten = false;
  // With master-data mode off, activation leaves the culture tree as built, so K1007, now current,
  // stays hidden until an activation in master-data mode rebuilds it.
  Exec("UPDATE \"Kulturen\" SET \"Aktuell\" = -1 WHERE \"KulturNr\" = 'K1007'");
  Activate();
  EXPECT_FALSE(form_->trvKulturen->Has(QStringLiteral("K1007")));
  state().enterprise.ModusStammdaten = true;
  Activate();
  EXPECT_TRUE(form_->trvKulturen->Has(QStringLiteral("K1007")));
}

TEST_F(StammdatenTest, ExpandedGroupsSurviveRebuildAndSwitchPictures) {
  ui::KeyedTree* tree = form_->trvStandort;
  const QString group = QStringLiteral("Sta1001");
  tree->SetExpanded(group, true);
  EXPECT_EQ(tree->Image(group), QStringLiteral("open"));
  // Switching the view rebuilds the tree. Sta1001 stays expanded but gets the build's picture, and
  // Sta1004, never expanded, stays collapsed. A group collapsed by hand stays collapsed across an
  // activation, while the root stays expanded.
  Anzeigen(1);
  EXPECT_TRUE(tree->Expanded(group));
  EXPECT_FALSE(tree->Expanded(QStringLiteral("Sta1004")));
  EXPECT_EQ(tree->Image(group), QStringLiteral("closed"));  // the build's picture
  tree->SetExpanded(group, false);
  EXPECT_EQ(tree->Image(group), QStringLiteral("closed"));
  Activate();
  EXPECT_FALSE(tree->Expanded(group));
  EXPECT_TRUE(tree->Expanded(QStringLiteral("Standort")));
}

TEST_F(StammdatenTest, RightClickSetsContextAndShowsPopUp) {
  struct Case {
    int tree;
    const char* node;  // empty: no selected node
    // Pointer to the menu member the case expects; nullptr means no pop-up may appear. `ueber`
    // nullptr means AktuelleUeberPNr must keep the marker.
    QMenu* mdiTolvarZentral::*menu;
    const char* caption;
    const char* baum;
    const char* ueber;
  };
  // The material root and the materials' free space show no pop-up, while the sites' free space
  // shows pop-up 1 and sets "0".
  const Case cases[] = {
      {0, "Kultur", &mdiTolvarZentral::mnuPopUp1, "Neue Gruppe/ Kultur eingeben", "Kulturen", nullptr},
      {0, "K1001", &mdiTolvarZentral::mnuPopUp2, "Neue Kultur/Gruppe", "Kulturen", "0"},
      {0, "K1003", &mdiTolvarZentral::mnuPopUp3, nullptr, "Kulturen", "1001"},
      {1, "Standort", &mdiTolvarZentral::mnuPopUp1, "Neue Gruppe/ Standort eingeben", "Standort", nullptr},
      {1, "Sta1001", &mdiTolvarZentral::mnuPopUp2, "Neue Standort/Gruppe", "Standort", "0"},
      {1, "", &mdiTolvarZentral::mnuPopUp1, "Neue Gruppe/ Standort eingeben", "Standort", "0"},
      {2, "Material", nullptr, nullptr, "Material", nullptr},
      {2, "", nullptr, nullptr, "Material", "0"},
      {2, "M1007", &mdiTolvarZentral::mnuPopUp2, "Neues Material eingeben", "Material", "0"},
      {2, "M1010", &mdiTolvarZentral::mnuPopUp3, nullptr, "Material", "1007"},
      {3, "Personal", &mdiTolvarZentral::mnuPopUp1, "Neue Gruppe/ Personal eingeben", "Personal", nullptr},
      {3, "P1001", &mdiTolvarZentral::mnuPopUp2, "Neue Personal/Gruppe", "Personal", "0"},
      {4, "Taetigkeit", &mdiTolvarZentral::mnuPopUp1, "Neue Gruppe/ Tätigkeit eingeben", "StdTaetigkeiten", nullptr},
      {4, "StdT1001", &mdiTolvarZentral::mnuPopUp2, "Neue Tätigkeit/Gruppe", "StdTaetigkeiten", "0"},
      {4, "StdT1002", &mdiTolvarZentral::mnuPopUp3, nullptr, "StdTaetigkeiten", "1001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tree << " " << c.node);
    ui::KeyedTree* tree = form_->Baum(c.tree);
    const QString node = ui::Q(c.node);
    Erreichbar(tree, {c.node});
    QMenu* before = main_->LetztesPopUp();
    // A marker value tells a case that must leave AktuelleUeberPNr alone from one that sets it.
    state().selection.AktuelleUeberPNr = "unverändert";
    if (node.isEmpty()) {
      tree->Select(QString());                  // nothing selected: a right press on the free space
      // A left click comes first and must show no pop-up, so any pop-up afterwards comes from the
      // right press.
      ASSERT_TRUE(test::ClickTreeSpace(tree));  // left button: nothing
      EXPECT_EQ(main_->LetztesPopUp(), before);
      ASSERT_TRUE(test::ClickTreeSpace(tree, Qt::RightButton));
    } else {
      ASSERT_TRUE(test::ClickNode(tree, node));  // left button: nothing
      EXPECT_EQ(main_->LetztesPopUp(), before);
      ASSERT_TRUE(test::RightClickNode(tree, node));
    }
    EXPECT_EQ(state().selection.AktuellerBaum, c.baum);
    EXPECT_EQ(state().selection.AktuelleUeberPNr, c.ueber ? c.ueber : "unverändert");
    if (c.menu == nullptr) {
      EXPECT_EQ(main_->LetztesPopUp(), before);
    } else {
      // `main_->*c.menu` reads the member the case names, such as mnuPopUp2 for a group.
      EXPECT_EQ(main_->LetztesPopUp(), main_->*c.menu);
      if (c.menu == &mdiTolvarZentral::mnuPopUp1) {
        EXPECT_EQ(main_->mnuPopUp1Neu->text(), ui::Q(c.caption));
      }
      if (c.menu == &mdiTolvarZentral::mnuPopUp2) {
        EXPECT_EQ(main_->mnuPopUp2Neu->text(), ui::Q(c.caption));
      }
    }
    // The pop-up is hidden so it is not left open over the next case's clicks.
    if (QMenu* shown = main_->LetztesPopUp()) shown->hide();
  }
}

// A right press on a node selects it before the pop-up is chosen, in each of the five trees:
// the pop-up and its commands act on the node under the mouse, never on the one selected
// before (on a fresh window, none). A right press on free space keeps the selection.
TEST_F(StammdatenTest, RightPressSelectsTheNodeThePopUpActsOn) {
  struct Case {
    int tree;
    const char* first;
    const char* group;
    const char* leaf;
  };
  const Case cases[] = {
      {0, "K1003", "K1001", "K1004"}, {1, "Sta1002", "Sta1001", "Sta1003"},    {2, "M1010", "M1007", "M1011"},
      {3, "P1003", "P1001", "P1004"}, {4, "StdT1002", "StdT1001", "StdT1003"},
  };
  Zeigen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leaf);
    ui::KeyedTree* tree = form_->Baum(c.tree);
    Erreichbar(tree, {c.first, c.leaf});
    const QString first = QLatin1String(c.first), group = QLatin1String(c.group), leaf = QLatin1String(c.leaf);
    // Right-pressing the group selects it and gives pop-up 2. After a left click on `first`,
    // right-pressing the leaf moves the selection and highlight to it and gives pop-up 3. A right
    // press on free space keeps the leaf selected, clears the highlight and starts no drag.
    ASSERT_TRUE(test::RightClickNode(tree, group));
    EXPECT_EQ(tree->SelectedItem(), group);
    EXPECT_EQ(main_->LetztesPopUp(), main_->mnuPopUp2);
    // Escape closes the open pop-up so that the next click reaches the tree.
    ASSERT_TRUE(test::PressEscape());  // closes the pop-up
    ASSERT_TRUE(test::ClickNode(tree, first));
    ASSERT_TRUE(test::RightClickNode(tree, leaf));
    EXPECT_EQ(tree->SelectedItem(), leaf);
    EXPECT_EQ(tree->DropHighlight(), leaf);  // a press marks its node, as for a drag
    EXPECT_EQ(main_->LetztesPopUp(), main_->mnuPopUp3);
    ASSERT_TRUE(test::PressEscape());
    ASSERT_TRUE(test::ClickTreeSpace(tree, Qt::RightButton));
    EXPECT_EQ(tree->SelectedItem(), leaf);
    EXPECT_TRUE(tree->DropHighlight().isEmpty());
    EXPECT_FALSE(ui::DragController::Active());
    if (QMenu* shown = main_->LetztesPopUp()) shown->hide();
  }
  // The delete command of the site pop-up would take the site pressed last.
  const tolvar::State& s = state();
  // The site case is the second one, with Sta1003 as its leaf. After the later trees' cases, the
  // site index must still name it. The ASSERT guards the index before it is used on the list.
  ASSERT_LT(s.selection.StandortIndex, static_cast<int>(s.masters.StandortListe.size()));
  EXPECT_EQ(s.masters.StandortListe[static_cast<std::size_t>(s.selection.StandortIndex)].StandortNr, "Sta1003");
}

// Left click on one record, right press on another: the pop-up's command takes the one pressed.
TEST_F(StammdatenTest, PopUpCommandsActOnTheRightPressedRecord) {
  struct Case {
    int tree;
    const char* first;
    const char* pressed;
    const char* table;  // rows of the pressed record that "Löschen" deletes
    const char* column;
    bool material;       // in the material database, else in the enterprise's own
    const char* writer;  // that deletes those rows
  };
  // Staff are left out because their delete command is not checked here; they are checked below
  // through "Ändern".
  const Case cases[] = {
      {0, "K1003", "K1004", "KulturPhasen", "Kulturnummer", false,
       "Stammdaten, Kulturen: Löschen (Kulturphasen und Material der Kultur)"},
      {1, "Sta1002", "Sta1003", "Vantel", "StandortNr", false,
       "Stammdaten, Standorte: Löschen (Heizungsdaten des Standorts)"},
      {2, "M1020", "M1021", "Material", "MaterialNr", true,
       "Stammdaten, Material: Löschen (Material, Gefäße und Kombinationen)"},
      {4, "StdT1004", "StdT1002", "ArbeitMaterial", "TaetigkeitNr", false,
       "Stammdaten, Tätigkeiten: Löschen (Materialkosten der Tätigkeit)"},
  };
  Zeigen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressed);
    // Materials live in the material database, and the other records in the enterprise's own file.
    const std::string pfad =
        c.material ? state().enterprise.AktuelleEinstellungen.MaterialPfad : state().enterprise.TolvarDatenbankPfad;
    // Both records must have rows before the delete, so deleting the wrong one shows as a changed
    // count.
    ASSERT_GT(Anzahl(pfad, c.table, c.column, c.first), 0);
    ASSERT_GT(Anzahl(pfad, c.table, c.column, c.pressed), 0);
    ui::KeyedTree* tree = form_->Baum(c.tree);
    Erreichbar(tree, {c.first, c.pressed});
    ASSERT_TRUE(test::ClickNode(tree, QString::fromLatin1(c.first)));
    ASSERT_TRUE(test::RightClickNode(tree, QString::fromLatin1(c.pressed)));
    // The delete asks first; the Yes is queued before the command so that the scripted box answers
    // it.
    prompts->AnswerMsgBox(ui::msgbox::Yes);
    test::CommandFor(main_, QStringLiteral("Löschen"), test::StoresThrough(c.writer));
    // The rows of the right-pressed record are gone, while the left-clicked record keeps its rows.
    EXPECT_EQ(Anzahl(pfad, c.table, c.column, c.pressed), 0);
    EXPECT_GT(Anzahl(pfad, c.table, c.column, c.first), 0);
  }
  // Staff keep their rows: "Ändern" shows the person pressed.
  Erreichbar(form_->trvPersonal, {"P1003", "P1004"});
  ASSERT_TRUE(test::ClickNode(form_->trvPersonal, QStringLiteral("P1003")));
  ASSERT_TRUE(test::RightClickNode(form_->trvPersonal, QStringLiteral("P1004")));
  // The command is found by its object name. The person form must then show the first name of
  // P1004, the person pressed, not P1003.
  ASSERT_TRUE(test::TriggerCommand(main_, QStringLiteral("mnuPopUp3Aendern")));
  ASSERT_TRUE(frmPersonal::IsLoaded());
  EXPECT_EQ(frmPersonal::instanz().txtVorname->text(), QStringLiteral("Josef"));
}

// The culture tree knows its root by the text: a group named "Kulturen" gets the root menu.
TEST_F(StammdatenTest, CultureRootFoundByItsText) {
  // Renaming K1002 to "Kulturen" makes a right press on it give the root pop-up and set the
  // culture index to 2.
  Exec("UPDATE \"Kulturen\" SET \"Kulturname\" = 'Kulturen' WHERE \"KulturNr\" = 'K1002'");
  Activate();
  Erreichbar(form_->trvKulturen, {"K1002"});
  ASSERT_TRUE(test::RightClickNode(form_->trvKulturen, QStringLiteral("K1002")));
  EXPECT_EQ(main_->LetztesPopUp(), main_->mnuPopUp1);
  EXPECT_EQ(state().selection.KulturIndex, 2);
  main_->mnuPopUp1->hide();
}

TEST_F(StammdatenTest, F1ShowsTopicFive) {
  Erreichbar(form_->trvStandort, {});
  // F1 pressed in the site tree must open this window's help page.
  ASSERT_TRUE(test::PressIn(form_->trvStandort, Qt::Key_F1));
  EXPECT_EQ(ui::HelpViewer::Instance().CurrentPage(), QStringLiteral("Abschnitt5.htm"));
}

class StammdatenDragTest : public StammdatenTest {
 protected:
  // The drag tests show the main window and the form and handle events, so the trees are laid out
  // before any mouse drag.
  void SetUp() override {
    StammdatenTest::SetUp();
    main_->Show();
    form_->Show();
    test::ProcessEvents();
  }
};

// The command the site writer is declared with; a drop that moves a site must produce a run of it
// that wrote.
constexpr const char* kStandortVerschoben = "Stammdaten, Standorte: Standort oder Gruppe im Baum verschoben";

TEST_F(StammdatenDragTest, DropOnGroupWritesItsNumberAndRebuildsInTheViewShown) {
  // The full view is chosen first, so the checks below show that the rebuild after the drop keeps
  // it (Sta1007 still present).
  Anzeigen(1);  // all records
  Verschieben(form_->trvStandort, QStringLiteral("Sta1012"), QStringLiteral("Sta1005"), kStandortVerschoben);
  EXPECT_EQ(SiteParent("Sta1012"), "1005");
  EXPECT_EQ(form_->trvStandort->ParentKey(QStringLiteral("Sta1012")), QStringLiteral("Sta1005"));
  EXPECT_TRUE(form_->trvStandort->Has(QStringLiteral("Sta1007")));  // still the full view
  EXPECT_TRUE(state().windows.ZiehenAktiv);
  // A move that was carried out shows no message at all.
  EXPECT_TRUE(prompts->shown().empty());

  // The second drag, onto the root, writes "0" as the parent.
  Verschieben(form_->trvStandort, QStringLiteral("Sta1012"), QStringLiteral("Standort"), kStandortVerschoben);
  EXPECT_EQ(SiteParent("Sta1012"), "0");
  EXPECT_EQ(form_->trvStandort->ParentKey(QStringLiteral("Sta1012")), QStringLiteral("Standort"));
}

TEST_F(StammdatenDragTest, RefusedDropsShowTheirMessageAndWriteNothing) {
  struct Case {
    const char* source;
    const char* target;
    const char* message;
  };
  // The first case drags a group into its own subgroup; the second drops a house onto another
  // house.
  const Case cases[] = {
      {"Sta1001", "Sta1005", "Sie können eine Gruppe nicht in sich selbst verschieben."},
      {"Sta1012", "Sta1002", "Sie können Gruppen oder Standorte nur in andere Standort-Gruppen verschieben."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // One Ok is queued per case, before the drag, for the refusal box.
    prompts->AnswerMsgBox(ui::msgbox::Ok);
    Drag(form_->trvStandort, QString::fromLatin1(c.source), QString::fromLatin1(c.target));
    ASSERT_FALSE(prompts->shown().empty());
    EXPECT_EQ(prompts->shown().back().text, ui::Q(c.message));
    EXPECT_EQ(prompts->shown().back().style, 16);
    EXPECT_EQ(prompts->shown().back().title, QStringLiteral("Tolvar-Information"));
  }
  // Neither refused drop wrote: both parents are as the fixture set them.
  EXPECT_EQ(SiteParent("Sta1001"), "0");
  EXPECT_EQ(SiteParent("Sta1012"), "1001");
}

// A tree of the same name in another window is another control: its drop moves nothing.
TEST_F(StammdatenDragTest, DropFromAnotherWindowsTreeIsRefused) {
  // `other` owns `fremd` and deletes it when the test ends; the foreign tree shares the real
  // tree's object name.
  QWidget other;
  auto* fremd = new ui::KeyedTree(&other);
  fremd->setObjectName(QStringLiteral("trvStandort"));
  ui::KeyedTree* tree = form_->trvStandort;
  tree->Select(QStringLiteral("Sta1012"));
  const QPoint to = Center(tree, QStringLiteral("Sta1005"));
  // The state is set up as if Sta1012 were being dragged onto Sta1005; the drag then begins in the
  // foreign tree and is dropped on the real one.
  state().windows.ZiehKnoten = "Sta1012";
  state().windows.ZiehenAktiv = true;
  tree->SetDropHighlight(QStringLiteral("Sta1005"));
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  ui::DragController::Begin(fremd);
  ui::DragController::Drop(tree, to);
  // The refusal shows exactly one message and writes nothing, and the highlight and the drag flag
  // stay as they were.
  ASSERT_EQ(prompts->shown().size(), 1U);
  EXPECT_EQ(prompts->shown()[0].text, QStringLiteral("Zu verschiebende Daten sind keine Standorte."));
  EXPECT_EQ(SiteParent("Sta1012"), "1001");
  EXPECT_EQ(tree->DropHighlight(), QStringLiteral("Sta1005"));
  EXPECT_TRUE(state().windows.ZiehenAktiv);
}

// The root is never dragged; a press on the free space marks nothing; a drop on the free
// space moves nothing and ends the drag.
TEST_F(StammdatenDragTest, RootAndFreeSpaceMoveNothing) {
  ui::KeyedTree* tree = form_->trvStandort;
  // Dragging the root starts no drag, so nothing is moved.
  Drag(tree, QStringLiteral("Standort"), QStringLiteral("Sta1001"));
  EXPECT_FALSE(ui::DragController::Active());
  EXPECT_FALSE(state().windows.ZiehenAktiv);
  EXPECT_EQ(SiteParent("Sta1001"), "0");
  // A left click on free space clears the highlight and the dragged node.
  ASSERT_TRUE(test::ClickTreeSpace(tree));
  EXPECT_TRUE(tree->DropHighlight().isEmpty());
  EXPECT_TRUE(state().windows.ZiehKnoten.empty());
  // A drop on free space ends the drag, writes nothing and shows no message.
  Drag(tree, QStringLiteral("Sta1012"), QString());
  EXPECT_FALSE(state().windows.ZiehenAktiv);
  EXPECT_EQ(SiteParent("Sta1012"), "1001");
  EXPECT_TRUE(prompts->shown().empty());
}

TEST_F(StammdatenDragTest, MaterialDropReloadsMaterialsThenPots) {
  // The pot list is cleared before the drop, so a filled list afterwards shows that the drop
  // reloaded it.
  state().masters.GefaessListe.clear();
  Verschieben(form_->trvMaterial, QStringLiteral("M1010"), QStringLiteral("M1002"),
              "Stammdaten, Material: Material oder Gruppe im Baum verschoben");
  EXPECT_FALSE(state().masters.GefaessListe.empty());
  EXPECT_EQ(form_->trvMaterial->ParentKey(QStringLiteral("M1010")), QStringLiteral("M1002"));
}

}  // namespace
}  // namespace tolvar
