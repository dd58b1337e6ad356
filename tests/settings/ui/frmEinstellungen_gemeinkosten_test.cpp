// The overheads tab: the uniform area with its totals, and the distribution per site with
// drops from the site tree, amounts, sums, removal and saving.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "data/state.h"
#include "platform/ui/builders.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/prompts.h"
#include "platform/ui/tabstrip.h"
#include "settings/ui/einstellungen_fixture.h"
#include "settings/ui/frmEinstellungen.h"
#include "support/tables.h"
#include "support/ui_input.h"
#include "support/ui_steps.h"

namespace tolvar::test {
namespace {

// This is the background the grid gives the marked site row in column 0.
const QColor kMarkiert(255, 255, 128);

// Each test gets the settings window opened on the overheads tab (index 4).
class GemeinkostenTest : public EinstellungenTest {
 protected:
  frmEinstellungen& Tab() { return Oeffnen(4); }
  // The overhead type is set to "1" before opening, so the per-site panel shows instead of the
  // uniform one.
  frmEinstellungen& ProStandort() {
    state().enterprise.AktuelleEinstellungen.Gemeinkostentyp = "1";
    return Tab();
  }
  // Drags the node `key` (its group opened) onto the grid.
  static bool Ablegen(frmEinstellungen& f, const QString& key) {
    // The node's group is opened first so that the node can be found for the drag.
    f.trvStandort->EnsureVisible(key);
    return DragNodeTo(f.trvStandort, key, f.dtgStandort);
  }
  // Clicks the amount cell of `zeile` and types `betrag` there.
  static bool Betrag(frmEinstellungen& f, int zeile, const QString& betrag) {
    // Column 1 holds the amount and column 0 the site name.
    return ClickCell(f.dtgStandort, zeile, 1) && Type(betrag);
  }
  static QStringList Spalte0(const frmEinstellungen& f) {
    QStringList namen;
    // Names are read from row 1 (row 0 is the header) up to the first empty name. Blank rows at
    // the end are therefore not counted.
    for (int r = 1; r < f.dtgStandort->Rows() && !f.dtgStandort->TextMatrix(r, 0).isEmpty(); ++r) {
      namen << f.dtgStandort->TextMatrix(r, 0);
    }
    return namen;
  }
};

TEST_F(GemeinkostenTest, OpeningShowsTheSettingsAndTheUniformPanel) {
  // An empty Belegung is shown as 75. Saving it empty stores "75" too (see the saving tests).
  state().enterprise.AktuelleEinstellungen.Belegung = "";
  frmEinstellungen& f = Tab();
  EXPECT_EQ(f.txtGemeinkosten->text(), QStringLiteral("45000"));
  EXPECT_EQ(f.txtBelegung->text(), QStringLiteral("75"));
  EXPECT_TRUE(f.opbGemeinkosten[0]->isChecked());
  EXPECT_FALSE(f.fraFlaeche->isHidden());
  EXPECT_TRUE(f.fraFlaechenSpezifisch->isHidden());
  EXPECT_EQ(f.txtFlaeche->text(), QStringLiteral("1000"));
}

TEST_F(GemeinkostenTest, TheAreaTotalsCountTheCurrentSitesLessTheirPaths) {
  frmEinstellungen& f = Tab();
  // Checking the box totals the current sites: 1600 gross less 116 of paths gives 1484.
  ASSERT_TRUE(Click(f.chbFlaeche[0]));
  EXPECT_EQ(f.txtBrutto->text(), QStringLiteral("1600"));
  EXPECT_EQ(f.txtWege->text(), QStringLiteral("116"));
  EXPECT_EQ(f.txtFlaeche->text(), QStringLiteral("1484"));
  EXPECT_FALSE(f.txtWege->isHidden());
  // Unchecking hides the path total but keeps the net area of 1484.
  ASSERT_TRUE(Click(f.chbFlaeche[0]));
  EXPECT_TRUE(f.txtWege->isHidden());
  EXPECT_EQ(f.txtFlaeche->text(), QStringLiteral("1484"));
}

TEST_F(GemeinkostenTest, DroppingTheRootListsEverySiteOnceAndMarksTheLast) {
  frmEinstellungen& f = ProStandort();
  EXPECT_FALSE(f.fraFlaechenSpezifisch->isHidden());
  // Dropping the root lists all four sites and marks the last row, 4. The marked row and the grid
  // being active are also kept in state().windows.
  ASSERT_TRUE(Ablegen(f, QStringLiteral("Standort")));
  const QStringList alle = {QStringLiteral("Venlo-Haus 1"), QStringLiteral("Venlo-Haus 2"),
                            QStringLiteral("Folienhaus 1"), QStringLiteral("Stellfläche Freiland")};
  EXPECT_EQ(Spalte0(f), alle);
  EXPECT_EQ(f.dtgStandort->CellBackColor(4, 0), kMarkiert);
  EXPECT_EQ(state().windows.StandortTabelleZeile, 4);
  EXPECT_TRUE(state().windows.StandortTabelleAktiv);

  ASSERT_TRUE(Betrag(f, 2, QStringLiteral("300")));
  ASSERT_EQ(f.dtgStandort->TextMatrix(2, 1), QStringLiteral("300"));
  // Sta1003 is the site already in row 2. The drop adds no row and moves the mark to row 2, and
  // row 2's amount is found empty afterwards.
  ASSERT_TRUE(Ablegen(f, QStringLiteral("Sta1003")));
  EXPECT_EQ(Spalte0(f), alle) << "a listed site is not added twice";
  EXPECT_TRUE(f.dtgStandort->TextMatrix(2, 1).isEmpty());
  EXPECT_EQ(f.dtgStandort->CellBackColor(2, 0), kMarkiert);
  EXPECT_NE(f.dtgStandort->CellBackColor(4, 0), kMarkiert);
}

TEST_F(GemeinkostenTest, UnsavedAmountsDoNotSurviveOpeningTheTabAgain) {
  frmEinstellungen& f = ProStandort();
  ASSERT_TRUE(Ablegen(f, QStringLiteral("Standort")));
  // Going to tab 0 and back to tab 4 rebuilds the grid, so dropped sites and typed amounts are
  // gone.
  ASSERT_TRUE(ClickTab(f.regEinstellungen, 0));
  ASSERT_TRUE(ClickTab(f.regEinstellungen, 4));
  EXPECT_TRUE(Spalte0(f).isEmpty());
}

TEST_F(GemeinkostenTest, TypedAmountsAreSummedAndSaved) {
  frmEinstellungen& f = ProStandort();
  ASSERT_TRUE(Ablegen(f, QStringLiteral("Standort")));
  ASSERT_TRUE(TypeInto(f.txtGemeinkosten, QStringLiteral("1000")));
  // The 'x' is dropped by the cell's key filter.
  ASSERT_TRUE(Betrag(f, 1, QStringLiteral("12,5x")));
  EXPECT_EQ(f.dtgStandort->TextMatrix(1, 1), QStringLiteral("12,5"));
  // Enter moves to row 2 and sums: 12,50 is assigned and 1000 − 12,50 leaves 987,50.
  ASSERT_TRUE(PressEnter());
  EXPECT_EQ(f.dtgStandort->Row(), 2);
  EXPECT_EQ(f.txtGemeinkostenFlache->text(), QStringLiteral("12,50"));
  EXPECT_EQ(f.txtGemeinkostenRest->text(), QStringLiteral("987,50"));

  // An empty year is stored as "0" and an empty Belegung as "75".
  ASSERT_TRUE(TypeInto(f.txtJahr, QString()));
  ASSERT_TRUE(TypeInto(f.txtBelegung, QString()));
  GemeinkostenSpeichern(f, kJeStandortSpeichern);
  const EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
  EXPECT_EQ(e.Jahr, "0");
  EXPECT_EQ(e.Belegung, "75");
  EXPECT_EQ(e.Gemeinkostentyp, "1");
  // The amount is stored as typed, "12,5", not in its summed form "12,50".
  EXPECT_EQ(Spalte(Tolvar(), "Vantel", "Gemeinkosten").front(), "12,5");
}

// Each box of the tab, typed and saved: a refused value takes nothing over, stores nothing,
// keeps its text and gets the focus.
TEST_F(GemeinkostenTest, SaveRefusesValuesOutsideTheirBoxRule) {
  const QString pruefen = QStringLiteral("Überprüfen Sie bitte Ihre Werte");
  const QString fehlen = QStringLiteral("Sie haben nicht alle notwendigen Werte eingegeben");
  struct Fall {
    // Member pointers let one loop cover every box and the settings field it fills. The per-site
    // area box txtAktuelleFlaeche is only used under type "1".
    ui::NumberBox* frmEinstellungen::*box;
    const char* typ;
    const char* getippt;
    const QString* meldung;  // null: taken over
    std::string EinstellungenSatz::*feld;
    const char* gespeichert;
  };
  using F = frmEinstellungen;
  using E = EinstellungenSatz;
  std::vector<Fall> faelle;
  // Each of the four wrong texts is tried in each of the four boxes.
  for (const char* falsch : {"abc", "1,2,3", "-5", "1e308"}) {
    faelle.push_back({&F::txtGemeinkosten, "0", falsch, &pruefen, nullptr, ""});
    faelle.push_back({&F::txtBelegung, "0", falsch, &pruefen, nullptr, ""});
    faelle.push_back({&F::txtFlaeche, "0", falsch, &pruefen, nullptr, ""});
    faelle.push_back({&F::txtAktuelleFlaeche, "1", falsch, &pruefen, nullptr, ""});
  }
  // Boundary cases: a Belegung of 0 or 100,5 and an area of 0 are refused. An empty Belegung falls
  // back to 75, while an empty overhead or area is a missing value.
  faelle.insert(faelle.end(), {
                                  {&F::txtGemeinkosten, "0", "", &fehlen, nullptr, ""},
                                  {&F::txtGemeinkosten, "0", "40000", nullptr, &E::Gemeinkosten, "40000"},
                                  {&F::txtBelegung, "0", "0", &pruefen, nullptr, ""},
                                  {&F::txtBelegung, "0", "100,5", &pruefen, nullptr, ""},
                                  {&F::txtBelegung, "0", "", nullptr, &E::Belegung, "75"},
                                  {&F::txtBelegung, "0", "80", nullptr, &E::Belegung, "80"},
                                  {&F::txtFlaeche, "0", "0", &pruefen, nullptr, ""},
                                  {&F::txtFlaeche, "0", "", &fehlen, nullptr, ""},
                                  {&F::txtFlaeche, "0", "1200", nullptr, &E::Flaeche, "1200"},
                                  {&F::txtAktuelleFlaeche, "1", "0", &pruefen, nullptr, ""},
                                  {&F::txtAktuelleFlaeche, "1", "", &fehlen, nullptr, ""},
                                  {&F::txtAktuelleFlaeche, "1", "1300", nullptr, &E::Flaeche, "1300"},
                              });
  // The snapshot joins the settings fields with both tables, so a refusal can be shown to have
  // changed none of them.
  auto einstellungen = [this] {
    const E& e = state().enterprise.AktuelleEinstellungen;
    return e.Gemeinkosten + "|" + e.Belegung + "|" + e.Flaeche + "|" + e.Gemeinkostentyp + "|" + e.Jahr + "\n" +
           Tabelleninhalt(Tolvar(), "BetriebEinstellungen") + Tabelleninhalt(Tolvar(), "Vantel");
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.typ) + " \"" + f.getippt + "\"");
    ui::Forms::UnloadAllExcept();
    state().enterprise.AktuelleEinstellungen.Gemeinkostentyp = f.typ;
    frmEinstellungen& fenster = Tab();
    QLineEdit* box = fenster.*f.box;
    SCOPED_TRACE(ui::S(box->objectName()));
    ASSERT_TRUE(TypeInto(box, QString::fromUtf8(f.getippt)));
    const std::string vorher = einstellungen();
    const std::size_t gezeigt = Meldungen().size();
    if (f.meldung != nullptr) prompts->AnswerMsgBox(ui::msgbox::Ok);
    // The writer that runs depends on the overhead type.
    const char* schreiber = std::string(f.typ) == "1" ? kJeStandortSpeichern : kGleichmaessigSpeichern;
    if (f.meldung != nullptr) {
      ClickFor(fenster.cmbGemeikostenSpeichern, ShowsAMessage(*prompts));
    } else if (state().enterprise.AktuelleEinstellungen.*f.feld != f.gespeichert) {
      GemeinkostenSpeichern(fenster, schreiber);
    } else {
      ASSERT_TRUE(Click(fenster.cmbGemeikostenSpeichern));  // the settings as stored: nothing to write
    }
    if (f.meldung == nullptr) {
      EXPECT_EQ(Meldungen().size(), gezeigt);
      EXPECT_EQ(state().enterprise.AktuelleEinstellungen.*f.feld, f.gespeichert);
      continue;
    }
    ASSERT_EQ(Meldungen().size(), gezeigt + 1);
    EXPECT_EQ(Meldungen().back(), *f.meldung);
    EXPECT_EQ(einstellungen(), vorher);
    EXPECT_EQ(box->text(), QString::fromUtf8(f.getippt));
    EXPECT_EQ(FocusWidget(), box);
  }
}

// 300 + 300 = 600 is more than the 500 of overheads, which leaves a negative rest.
TEST_F(GemeinkostenTest, AmountsAboveTheOverheadsAreReportedAndNotSaved) {
  frmEinstellungen& f = ProStandort();
  ASSERT_TRUE(Ablegen(f, QStringLiteral("Standort")));
  ASSERT_TRUE(TypeInto(f.txtGemeinkosten, QStringLiteral("500")));
  ASSERT_TRUE(Betrag(f, 1, QStringLiteral("300")));
  ASSERT_TRUE(Betrag(f, 2, QStringLiteral("300")));
  // The press on "Speichern" leaves the grid, which sums (and reports) the amounts; the release
  // comes while the message is shown, so the button is not clicked. The next click saves, and
  // the save refuses the negative rest.
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  ClickFor(f.cmbGemeikostenSpeichern, ShowsAMessage(*prompts));
  ASSERT_EQ(Meldungen().size(), 1u);
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  ClickFor(f.cmbGemeikostenSpeichern, ShowsAMessage(*prompts));
  ASSERT_EQ(Meldungen().size(), 2u);
  // Both runs report the same message, once from the summing and once from the save.
  EXPECT_EQ(Meldungen()[0], Meldungen()[1]);
  EXPECT_TRUE(Meldungen()[1].startsWith(QStringLiteral("Die einzelnen Flächen zugewiesenen Gemeinkosten")));
  // Nothing is written: the first stored amount stays empty.
  EXPECT_EQ(Spalte(Tolvar(), "Vantel", "Gemeinkosten").front(), "");
}

TEST_F(GemeinkostenTest, RemovingTheMarkedRowStoresZeroAtOnce) {
  frmEinstellungen& f = ProStandort();
  ASSERT_TRUE(Ablegen(f, QStringLiteral("Standort")));
  ASSERT_TRUE(Betrag(f, 1, QStringLiteral("100")));
  GemeinkostenSpeichern(f, kJeStandortSpeichern);
  // The row count is taken before removal; removing a site does not shrink the grid.
  const int zeilen = f.dtgStandort->Rows();
  // The double-click on row 1 leaves its amount cell empty.
  ASSERT_TRUE(DoubleClickCell(f.dtgStandort, 1, 1));
  EXPECT_TRUE(f.dtgStandort->TextMatrix(1, 1).isEmpty());
  ClickFor(f.cmbFlaecheLoeschen, StoresThrough("Einstellungen, Gemeinkosten: Auswahl löschen"));
  // Removal shifts the following sites up, so Venlo-Haus 2 is now in row 1 and the row count is
  // unchanged. Zero is written at once, without Speichern.
  EXPECT_EQ(f.dtgStandort->Rows(), zeilen);
  EXPECT_EQ(f.dtgStandort->TextMatrix(1, 0), QStringLiteral("Venlo-Haus 2"));
  EXPECT_EQ(Spalte(Tolvar(), "Vantel", "Gemeinkosten").front(), "0");
}

// Amounts above the overheads are reported once each time the sums run (Enter in the grid,
// leaving the grid): the message box taking the focus is no loss of the grid's focus.
TEST_F(GemeinkostenTest, TooHighAmountsAreReportedOnceByEnterAndOnceByLeavingTheGrid) {
  frmEinstellungen& f = ProStandort();
  ASSERT_TRUE(Ablegen(f, QStringLiteral("Standort")));
  ASSERT_TRUE(TypeInto(f.txtGemeinkosten, QStringLiteral("500")));
  ASSERT_TRUE(Betrag(f, 1, QStringLiteral("300")));
  ASSERT_TRUE(Betrag(f, 2, QStringLiteral("300")));
  // Typing the amounts alone neither sums nor reports.
  Settle();
  ASSERT_TRUE(Meldungen().empty());

  prompts->AnswerMsgBox(ui::msgbox::Ok);
  ASSERT_TRUE(PressEnter());
  Settle();
  ASSERT_EQ(Meldungen().size(), 1u);
  EXPECT_TRUE(Meldungen()[0].startsWith(QStringLiteral("Die einzelnen Flächen zugewiesenen Gemeinkosten")));
  EXPECT_TRUE(f.dtgStandort->isAncestorOf(FocusWidget())) << "the grid keeps the focus";

  prompts->AnswerMsgBox(ui::msgbox::Ok);
  // Leaving the grid by clicking txtJahr runs the sums again. The second message follows, and the
  // focus ends on txtJahr.
  ASSERT_TRUE(FocusByClick(f.txtJahr));
  Settle();
  EXPECT_EQ(Meldungen().size(), 2u);
  EXPECT_EQ(FocusWidget(), f.txtJahr);
}

}  // namespace
}  // namespace tolvar::test
