// Tab "Sachkosten": the marketing share, and the activity material-cost editor on the tab
// and in the stand-alone frmArbeitMaterial.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <fstream>
#include <source_location>

#include "data/state.h"
#include "platform/ui/builders.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/placement.h"
#include "platform/ui/prompts.h"
#include "platform/ui/tabstrip.h"
#include "settings/ui/activity_material_editor.h"
#include "settings/ui/einstellungen_fixture.h"
#include "settings/ui/frmArbeitMaterial.h"
#include "settings/ui/frmEinstellungen.h"
#include "support/tables.h"
#include "support/ui_input.h"
#include "support/ui_steps.h"

namespace tolvar::test {
namespace {

// The writers behind the tab's "Speichern" of the marketing share and the material-cost
// editor's "Speichern" and "Löschen".
constexpr const char* kVermarktungSpeichern = "Einstellungen, Sachkosten: Speichern (Vermarktungskosten)";
constexpr const char* kKostenSpeichern = "Einstellungen, Sachkosten: Speichern (Materialkosten der Tätigkeiten)";
constexpr const char* kKostenLoeschen = "Einstellungen, Sachkosten: Löschen (Materialkosten der Tätigkeiten)";

// Fixture for tab 5 of the settings window. Its helpers drag tree nodes onto a material-cost grid,
// save the grid through its writer and read back the activity names the grid lists.
class SachkostenTest : public EinstellungenTest {
 protected:
  // Opens the settings window on tab 5, the Sachkosten tab. The same index is clicked again in the
  // stand-alone test.
  frmEinstellungen& Tab() { return Oeffnen(5); }
  // Drags the activity `key` (its group opened) onto the grid.
  static bool Ablegen(settings::ui::ArbeitMaterialEditor& e, const QString& key) { return Ablegen(e, key, e); }
  // The same onto the grid of the editor `ziel`.
  static bool Ablegen(settings::ui::ArbeitMaterialEditor& e, const QString& key,
                      settings::ui::ArbeitMaterialEditor& ziel) {
    // The node is made visible first (its group opened) so the drag can start from it.
    e.trvTaetigkeit->EnsureVisible(key);
    return DragNodeTo(e.trvTaetigkeit, key, ziel.dtgArbeitMaterial);
  }
  // Stores the material costs of the activities by a click on the editor's "Speichern"
  // (cmbArbeitMaterialSpeichern): a run of its writer that wrote, or the step fails at the
  // caller's line naming the writer.
  static void KostenSpeichern(settings::ui::ArbeitMaterialEditor& e,
                              std::source_location where = std::source_location::current()) {
    // Passes the writer name to StoresThrough, so a save that did not run that writer fails at the
    // caller's line.
    ClickFor(e.cmbArbeitMaterialSpeichern, StoresThrough(kKostenSpeichern), where);
  }
  // Row 0 is the header (its column 1 reads "€/Stunde"), so names are read from row 1 down to the
  // first empty name cell. The cap of 100 rows ends the loop even on a grid with no empty row.
  static QStringList Namen(const settings::ui::ArbeitMaterialEditor& e) {
    QStringList namen;
    for (int r = 1; r <= 100 && !e.dtgArbeitMaterial->TextMatrix(r, 0).isEmpty(); ++r) {
      namen << e.dtgArbeitMaterial->TextMatrix(r, 0);
    }
    return namen;
  }
};

// The calculator's share is costs ÷ turnover × 100, shown with a decimal comma. For example, 1500
// / 30000 gives 5, 1000 / 8000 gives 12,5, and 0 costs give 0. Confirming writes only the share
// box; the stored share keeps its starting "8".
TEST_F(SachkostenTest, TurnoverAndMarketingCostsGiveTheShare) {
  frmEinstellungen& f = Tab();
  EXPECT_EQ(f.txtVermarktung->text(), QStringLiteral("8"));
  EXPECT_TRUE(f.fraUmsatz->isHidden());
  struct Fall {
    QString umsatz, kosten, anteil;
  };
  const std::vector<Fall> faelle = {{QStringLiteral("30000"), QStringLiteral("1500"), QStringLiteral("5")},
                                    {QStringLiteral("8000"), QStringLiteral("1000"), QStringLiteral("12,5")},
                                    {QStringLiteral("30000"), QStringLiteral("0"), QStringLiteral("0")}};
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(ui::S(fall.umsatz));
    // Option 0 opens the turnover frame. It shows an empty turnover each time, even after an
    // earlier calculation.
    ASSERT_TRUE(Click(f.opbVermarktung[0]));
    EXPECT_FALSE(f.fraUmsatz->isHidden());
    EXPECT_TRUE(f.txtUmsatz->text().isEmpty());
    ASSERT_TRUE(TypeInto(f.txtUmsatz, fall.umsatz));
    ASSERT_TRUE(TypeInto(f.txtVermarktungskosten, fall.kosten));
    ASSERT_TRUE(Click(f.cmbUmsatzOK));
    EXPECT_EQ(f.txtVermarktung->text(), fall.anteil);
    EXPECT_TRUE(f.fraUmsatz->isHidden());
    // Confirming also clears option 0, so the next case can open the frame again with the same
    // click.
    EXPECT_FALSE(f.opbVermarktung[0]->isChecked());
  }
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Vermarktungskosten, "8") << "OK stores nothing";
}

TEST_F(SachkostenTest, AZeroTurnoverIsRefusedAndAnEmptyShareIsStoredAsZero) {
  frmEinstellungen& f = Tab();
  ASSERT_TRUE(Click(f.opbVermarktung[0]));
  ASSERT_TRUE(TypeInto(f.txtUmsatz, QStringLiteral("0,00")));
  ASSERT_TRUE(TypeInto(f.txtVermarktungskosten, QStringLiteral("10")));
  // The Ok answer is queued before the click, so the message box it raises is answered rather than
  // left waiting.
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  ClickFor(f.cmbUmsatzOK, ShowsAMessage(*prompts));
  EXPECT_EQ(Meldungen(), std::vector<QString>{QStringLiteral("Überprüfen Sie bitte Ihre Werte")});
  EXPECT_FALSE(f.fraUmsatz->isHidden());

  // Option 1 clears the share box. Saving the empty share then stores "0", and Reset brings back
  // that stored "0" over the typed 9.
  ASSERT_TRUE(Click(f.opbVermarktung[1]));
  EXPECT_TRUE(f.txtVermarktung->text().isEmpty());
  ClickFor(f.cmbVermarktungskostenSpeichern, StoresThrough(kVermarktungSpeichern));
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Vermarktungskosten, "0");
  ASSERT_TRUE(TypeInto(f.txtVermarktung, QStringLiteral("9")));
  ASSERT_TRUE(Click(f.cmbReset));
  EXPECT_EQ(f.txtVermarktung->text(), QStringLiteral("0"));
}

// The turnover calculator and the share, typed and confirmed: a refused value writes no
// share, stores nothing, keeps its text and gets the focus; negative amounts and shares above
// 100 are taken.
TEST_F(SachkostenTest, RefusedValuesWriteAndStoreNothing) {
  const QString pruefen = QStringLiteral("Überprüfen Sie bitte Ihre Werte");
  const QString fehlen = QStringLiteral("Sie haben nicht alle notwendigen Werte eingegeben");
  struct Fall {
    // Member pointer to one of the three number boxes, so a single loop can drive each of them.
    ui::NumberBox* frmEinstellungen::*box;
    const char* getippt;
    const QString* meldung;  // null: taken
    const char* anteil;      // the share shown (calculator) or stored (share box) when taken
  };
  using F = frmEinstellungen;
  std::vector<Fall> faelle;
  // Each of the three boxes is fed three texts that are no amount. Every one of them must be
  // refused with "Überprüfen Sie bitte Ihre Werte".
  for (ui::NumberBox* F::*box : {&F::txtUmsatz, &F::txtVermarktungskosten, &F::txtVermarktung}) {
    for (const char* falsch : {"abc", "1,2,3", "1e308"}) faelle.push_back({box, falsch, &pruefen, ""});
  }
  // Taken calculator cases start from a turnover of 10000 and costs of 500, and only the typed box
  // changes. For example, a turnover of 20000 gives 500/20000×100 = 2,5; costs of 3000 give 30; a
  // turnover of -5000 gives -10; costs of 40000 give 400.
  faelle.insert(faelle.end(), {{&F::txtUmsatz, "", &fehlen, ""},
                               {&F::txtUmsatz, "0", &pruefen, ""},
                               {&F::txtUmsatz, "20000", nullptr, "2,5"},
                               {&F::txtVermarktungskosten, "", &fehlen, ""},
                               {&F::txtVermarktungskosten, "3000", nullptr, "30"},
                               // Negative amounts and any share are taken.
                               {&F::txtUmsatz, "-5000", nullptr, "-10"},
                               {&F::txtVermarktungskosten, "-300", nullptr, "-3"},
                               {&F::txtVermarktungskosten, "40000", nullptr, "400"},
                               {&F::txtVermarktung, "-1", nullptr, "-1"},
                               {&F::txtVermarktung, "133,333333333333", nullptr, "133,333333333333"},
                               {&F::txtVermarktung, "", nullptr, "0"},
                               {&F::txtVermarktung, "12,5", nullptr, "12,5"}});
  for (const Fall& fall : faelle) {
    // Every other form is unloaded so each case starts from a freshly opened window.
    ui::Forms::UnloadAllExcept();
    frmEinstellungen& f = Tab();
    QLineEdit* box = f.*fall.box;
    SCOPED_TRACE(ui::S(box->objectName()) + " \"" + fall.getippt + "\"");
    // The turnover and costs boxes belong to the calculator, confirmed by cmbUmsatzOK. The share
    // box is saved by cmbVermarktungskostenSpeichern.
    const bool rechner = box != f.txtVermarktung;
    if (rechner) {
      ASSERT_TRUE(Click(f.opbVermarktung[0]));
      // Valid values are seeded in both calculator boxes, so only the box under test can cause a
      // refusal.
      ASSERT_TRUE(TypeInto(f.txtUmsatz, QStringLiteral("10000")));
      ASSERT_TRUE(TypeInto(f.txtVermarktungskosten, QStringLiteral("500")));
    }
    ASSERT_TRUE(TypeInto(box, QString::fromUtf8(fall.getippt)));
    // Snapshot of the stored share and the whole settings table, compared after a refusal to prove
    // nothing was written.
    const std::string vorher = state().enterprise.AktuelleEinstellungen.Vermarktungskosten + "\n" +
                               Tabelleninhalt(Tolvar(), "BetriebEinstellungen");
    // The count of messages shown so far, so that only messages raised by this case are checked.
    const std::size_t gezeigt = Meldungen().size();
    if (fall.meldung != nullptr) {
      prompts->AnswerMsgBox(ui::msgbox::Ok);
      ClickFor(rechner ? f.cmbUmsatzOK : f.cmbVermarktungskostenSpeichern, ShowsAMessage(*prompts));
    } else if (rechner) {
      // Works out the share and closes the turnover frame; stores nothing.
      ClickFor(f.cmbUmsatzOK, {QStringLiteral("took no turnover"), [&f] { return f.fraUmsatz->isHidden(); }});
    } else {
      ClickFor(f.cmbVermarktungskostenSpeichern, StoresThrough(kVermarktungSpeichern));
    }
    if (fall.meldung == nullptr) {
      EXPECT_EQ(Meldungen().size(), gezeigt);
      // A taken case compares the calculator's shown share, or, for the share box, the stored
      // share.
      EXPECT_EQ(rechner ? ui::S(f.txtVermarktung) : state().enterprise.AktuelleEinstellungen.Vermarktungskosten,
                fall.anteil);
      continue;
    }
    ASSERT_EQ(Meldungen().size(), gezeigt + 1);
    EXPECT_EQ(Meldungen().back(), *fall.meldung);
    EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Vermarktungskosten + "\n" +
                  Tabelleninhalt(Tolvar(), "BetriebEinstellungen"),
              vorher);
    // A refused value keeps its text and gets the focus. The share box still shows the starting 8
    // because no share was written.
    EXPECT_EQ(box->text(), QString::fromUtf8(fall.getippt));
    EXPECT_EQ(FocusWidget(), box);
    if (rechner) {
      EXPECT_EQ(f.txtVermarktung->text(), QStringLiteral("8"));
    }
  }
}

TEST_F(SachkostenTest, TheGridShowsTheStoredCostsOfTheActivitiesInTheTree) {
  settings::ui::ArbeitMaterialEditor& e = *Tab().arbeitMaterial;
  // These are the four activities stored for the test data, in grid order. Row 1 holds Topfen's
  // cost of 1,50.
  EXPECT_EQ(Namen(e), (QStringList{QStringLiteral("Topfen"), QStringLiteral("Gießen"), QStringLiteral("Pflanzenschutz"),
                                   QStringLiteral("Vermarktung")}));
  EXPECT_EQ(e.dtgArbeitMaterial->TextMatrix(1, 1), QStringLiteral("1,50"));
  EXPECT_EQ(e.dtgArbeitMaterial->TextMatrix(0, 1), QStringLiteral("€/Stunde"));
}

TEST_F(SachkostenTest, DropsAddActivitiesToFreeRowsAndADoubleIsRefusedOnSaving) {
  settings::ui::ArbeitMaterialEditor& e = *Tab().arbeitMaterial;
  // StdT1006 is the only member of its group and is already listed as Vermarktung. The drop still
  // adds a fifth row, and saving then refuses the duplicate.
  ASSERT_TRUE(Ablegen(e, QStringLiteral("StdT1006")));
  EXPECT_EQ(Namen(e).size(), 5) << "the group's one member, listed already, is added again";
  EXPECT_EQ(Namen(e).back(), QStringLiteral("Vermarktung"));
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  ClickFor(e.cmbArbeitMaterialSpeichern, ShowsAMessage(*prompts));
  EXPECT_EQ(Meldungen(),
            std::vector<QString>{QStringLiteral("Sie können nicht einer Tätigkeit mehrere Kosten zuweisen.")});
  // The refused save leaves the table at its four rows.
  EXPECT_EQ(Spalte(Tolvar(), "ArbeitMaterial", "TaetigkeitNr").size(), 4u);
}

TEST_F(SachkostenTest, TypedCostsAreStoredAndAMarkedRowIsDeleted) {
  settings::ui::ArbeitMaterialEditor& e = *Tab().arbeitMaterial;
  // The dropped activity takes row 5, the first free row, and later reads "Stecken".
  ASSERT_TRUE(Ablegen(e, QStringLiteral("StdT1008")));
  ui::Grid& g = *e.dtgArbeitMaterial;
  ASSERT_TRUE(ClickCell(&g, 5, 0));
  // Enter in the name column moves to the cost column. After the cost is typed, Enter moves to
  // column 0 of the next row.
  ASSERT_TRUE(PressEnter());
  EXPECT_EQ(g.Col(), 1);
  // The key filter drops "/" and "a", so "2,7" is what gets saved.
  ASSERT_TRUE(Type(QStringLiteral("2,7/a")));
  ASSERT_TRUE(PressEnter());
  EXPECT_EQ(g.Row(), 6);
  EXPECT_EQ(g.Col(), 0);
  KostenSpeichern(e);
  EXPECT_EQ(Spalte(Tolvar(), "ArbeitMaterial", "Kosten je Stunde").back(), "2,7");

  ASSERT_TRUE(Click(e.cmbArbeitMaterialLoeschen));
  EXPECT_EQ(Spalte(Tolvar(), "ArbeitMaterial", "TaetigkeitNr").size(), 5u) << "nothing marked, nothing deleted";
  // A double-click marks row 2 (Gießen). Only a marked row is deleted, leaving the four names
  // below.
  ASSERT_TRUE(DoubleClickCell(&g, 2, 0));
  ClickFor(e.cmbArbeitMaterialLoeschen, StoresThrough(kKostenLoeschen));
  EXPECT_EQ(Namen(e), (QStringList{QStringLiteral("Topfen"), QStringLiteral("Pflanzenschutz"),
                                   QStringLiteral("Vermarktung"), QStringLiteral("Stecken")}));
}

// A cost typed into the grid of either editor (digits and the comma pass its key filter):
// a save refuses what is no amount ("1,2,3", a lone comma) and stores nothing; an emptied
// cost is stored as the empty text.
TEST_F(SachkostenTest, CostsThatAreNoAmountAreRefusedAndAnEmptiedCostIsStoredEmpty) {
  struct Fall {
    const char* getippt;
    const char* angezeigt;
    bool abgelehnt;
  };
  // The shown text is what passes the key filter: "-5" becomes "5" and "1e308" becomes "1308".
  // Only "1,2,3" and a lone comma reach the save as non-amounts and are refused.
  const Fall faelle[] = {{"abc", "", false}, {"1,2,3", "1,2,3", true}, {"-5", "5", false}, {"1e308", "1308", false},
                         {"", "", false},    {"2,7", "2,7", false},    {",", ",", true}};
  // Each case runs once in the tab's editor and once in the stand-alone window's editor.
  for (const bool eigenstaendig : {false, true}) {
    for (const Fall& fall : faelle) {
      SCOPED_TRACE(std::string(eigenstaendig ? "frmArbeitMaterial " : "tab ") + fall.getippt);
      ui::Forms::UnloadAllExcept();
      settings::ui::ArbeitMaterialEditor* e = nullptr;
      if (eigenstaendig) {
        frmArbeitMaterial& w = frmArbeitMaterial::instanz();
        w.Show();
        ASSERT_TRUE(ActivateWindowOf(&w));
        e = w.editor;
      } else {
        e = Tab().arbeitMaterial;
      }
      ui::Grid& g = *e->dtgArbeitMaterial;
      ASSERT_EQ(g.TextMatrix(1, 0), QStringLiteral("Topfen"));
      // Column 2 holds the row's activity number, used to query its stored cost.
      const std::string nr = ui::S(g.TextMatrix(1, 2));
      ASSERT_TRUE(ClickCell(&g, 1, 1));
      // Eight backspaces are more than enough to clear the stored "1,50" before typing.
      for (int i = 0; i < 8; ++i) ASSERT_TRUE(Press(Qt::Key_Backspace));
      ASSERT_TRUE(Type(QString::fromUtf8(fall.getippt)));
      ASSERT_EQ(g.TextMatrix(1, 1), QString::fromUtf8(fall.angezeigt));
      const std::string vorher = Tabelleninhalt(Tolvar(), "ArbeitMaterial");
      // Raw copy of the database file, written back after a successful save so every case starts
      // from the same stored costs.
      const std::string datei = FileContents(Tolvar());
      const std::size_t gezeigt = Meldungen().size();
      if (fall.abgelehnt) {
        prompts->AnswerMsgBox(ui::msgbox::Ok);
        ClickFor(e->cmbArbeitMaterialSpeichern, ShowsAMessage(*prompts));
      } else {
        KostenSpeichern(*e);
      }
      const auto gespeichert =
          Abfragezeilen(Tolvar(), "SELECT \"Kosten je Stunde\" FROM ArbeitMaterial WHERE TaetigkeitNr = '" + nr + "'");
      if (!fall.abgelehnt) {
        EXPECT_EQ(Meldungen().size(), gezeigt);
        // An emptied cost is stored as the empty text, not as zero.
        EXPECT_EQ(gespeichert, std::vector<std::string>{fall.angezeigt});
        ui::Forms::UnloadAllExcept();
        std::ofstream(Tolvar(), std::ios::binary | std::ios::trunc) << datei;  // as before, for the next case
        continue;
      }
      ASSERT_EQ(Meldungen().size(), gezeigt + 1);
      EXPECT_EQ(Meldungen().back(), QStringLiteral("Überprüfen Sie bitte Ihre Werte"));
      EXPECT_EQ(Tabelleninhalt(Tolvar(), "ArbeitMaterial"), vorher);
      EXPECT_EQ(g.TextMatrix(1, 1), QString::fromUtf8(fall.angezeigt));
      // After a refusal, the focus and the current cell return to the cost that was refused.
      EXPECT_TRUE(g.isAncestorOf(FocusWidget())) << "the grid has the focus";
      EXPECT_EQ(g.Row(), 1);
      EXPECT_EQ(g.Col(), 1);
    }
  }
}

TEST_F(SachkostenTest, StandAloneResetButtonSwitchesBetweenResetAndClose) {
  frmEinstellungen& f = Tab();
  settings::ui::ArbeitMaterialEditor& andere = *f.arbeitMaterial;
  frmArbeitMaterial& w = frmArbeitMaterial::instanz();
  w.Show();
  ASSERT_TRUE(ActivateWindowOf(&w));
  settings::ui::ArbeitMaterialEditor& e = *w.editor;
  // The reset button reads "Beenden" while the list is unchanged and becomes "Zurücksetzen" once
  // it changes.
  EXPECT_EQ(e.cmbArbeitMaterialReset->text(), QStringLiteral("Beenden"));
  // A drop from the activity tree of the settings window, the two windows side by side as far
  // as the screen allows (on 1024 x 768 the editor overlaps the settings window's right edge,
  // clear of its tree, and its own grid stands clear of the settings window): it adds nothing,
  // yet the list counts as changed. The settings window shows its first tab again when it
  // becomes active, so its tab is chosen anew.
  f.move(0, 0);
  // The editor is placed 8 pixels right of the settings window but pulled back so it fits the
  // screen. For example, on a 1024-wide screen with a 500-wide editor, x is at most 1023 + 1 − 500
  // = 524.
  w.move(std::min(f.frameGeometry().right() + 8, ui::AvailableArea().right() + 1 - w.frameGeometry().width()), 0);
  Settle();
  ASSERT_TRUE(ClickTab(f.regEinstellungen, 5));
  ASSERT_TRUE(Ablegen(andere, QStringLiteral("StdT1006"), e));
  // A drop from the other editor's tree adds no row, yet it switches the button to "Zurücksetzen".
  EXPECT_EQ(Namen(e).size(), 4) << "a drop from another control adds nothing";
  EXPECT_EQ(e.cmbArbeitMaterialReset->text(), QStringLiteral("Zurücksetzen"));
  ASSERT_TRUE(Ablegen(e, QStringLiteral("Taetigkeit")));
  // Dropping the group node "Taetigkeit" adds its six activities to the four rows already listed.
  EXPECT_EQ(Namen(e).size(), 4 + 6);
  // Reset reloads the four stored rows and turns the button back to "Beenden". A second click then
  // closes the window.
  ASSERT_TRUE(Click(e.cmbArbeitMaterialReset));
  EXPECT_EQ(Namen(e).size(), 4);
  EXPECT_EQ(e.cmbArbeitMaterialReset->text(), QStringLiteral("Beenden"));
  ASSERT_TRUE(Click(e.cmbArbeitMaterialReset));
  // Pending events are processed so the close is handled before IsLoaded is checked.
  ProcessEvents();
  EXPECT_FALSE(frmArbeitMaterial::IsLoaded());
}

}  // namespace
}  // namespace tolvar::test
