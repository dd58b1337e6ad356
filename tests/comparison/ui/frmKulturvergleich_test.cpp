// The comparison window on result databases built in code: the lists, "OK" with the worked
// culture, the margin units and their fallback, the gauges and the three pop-ups.
#include "comparison/ui/frmKulturvergleich.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "comparison/ui/frmSachkostenInfo.h"
#include "comparison/ui/frmTQM.h"
#include "comparison/ui/frmVergleichInfo.h"
#include "comparison/ui/vergleich_fenster_fixture.h"
#include "door/write_key.h"
#include "platform/db/database.h"
#include "platform/sys/files.h"
#include "platform/ui/builders.h"
#include "platform/ui/optiongroup.h"
#include "platform/ui/prompts.h"
#include "support/file_faults.h"
#include "support/ui_input.h"
#include "support/ui_steps.h"

namespace tolvar::test {
namespace {

using Anzeige = frmKulturvergleich::Anzeige;

// Tests the culture comparison window against result databases filled in code, checking the two
// culture lists, the boxes "OK" fills, the margin units and their fallback, the gauges, the error
// messages and the three info pop-ups. Sichtbar turns a gauge into a comma list of its lit
// segments, counted from 1 up to kSegmente with index 0 never read, so segments 5 and 6 give "5,6"
// and none gives an empty string. The fixture's Oeffnen shows the window returned by instanz(),
// and Vergleichen picks a list position in each column and presses the first "OK" button. Each
// test inserts rows first, then opens the window, because the lists are filled at opening.
std::string Sichtbar(const comparison::Balken& b) {
  std::string text;
  for (int k = 1; k <= comparison::kSegmente; ++k) {
    if (b[static_cast<std::size_t>(k)]) text += (text.empty() ? "" : ",") + std::to_string(k);
  }
  return text;
}

class KulturvergleichTest : public VergleichFensterTest {
 protected:
  // Shows the window on every call; a test that opens it twice calls Unload in between.
  frmKulturvergleich& Oeffnen() {
    frmKulturvergleich& f = frmKulturvergleich::instanz();
    f.Show();
    return f;
  }
  // Chooses list positions and presses "OK".
  void Vergleichen(frmKulturvergleich& f, int links, int rechts) {
    // A failing ASSERT here returns only from this helper, so the calling test goes on with
    // whatever the window then shows.
    ASSERT_TRUE(test::ChooseEntry(f.comKultur[0], links));
    ASSERT_TRUE(test::ChooseEntry(f.comKultur[1], rechts));
    ASSERT_TRUE(test::Click(f.cmbOK[0]));
  }
};

// Both lists hold the same two rows in insertion order with the first chosen. Before any
// comparison no margin unit is selected, yet the unit label already reads per 1000 plants, and
// each gauge lights only segment 6.
TEST_F(KulturvergleichTest, OpeningListsTheStoredCulturesAndShowsNothingYet) {
  ZeileEinfuegen(eigene, Beispielkultur(0, "Cyclamen"));
  ZeileEinfuegen(eigene, Beispielkultur(1, "Primel"));
  frmKulturvergleich& f = Oeffnen();
  for (QComboBox* liste : f.comKultur) {
    ASSERT_EQ(liste->count(), 2);
    EXPECT_EQ(liste->itemText(1), QStringLiteral("Primel"));
    EXPECT_EQ(liste->currentIndex(), 0);
  }
  EXPECT_TRUE(f.txtMenge[0]->text().isEmpty());
  EXPECT_EQ(f.opbDKFL->Selected(), -1);
  EXPECT_EQ(f.lblDKFLEinheit->text(), QStringLiteral("€/1000Stk."));
  EXPECT_EQ(f.DQHeizung[0]->text(), QString());
  for (Anzeige a : {Anzeige::Preis, Anzeige::DKFL, Anzeige::EKFL, Anzeige::Gewinn}) {
    EXPECT_EQ(Sichtbar(f.Sichtbar(a)), "6");
  }
}

// The same culture on both sides, so both columns match and every gauge lights only segment 6, the
// mark for equality with the base. DKFL option 1 (per m² and year) is the unit "OK" selects.
TEST_F(KulturvergleichTest, WorkedCultureInBothColumns) {
  ZeileEinfuegen(eigene, Beispielkultur(0));
  frmKulturvergleich& f = Oeffnen();
  Vergleichen(f, 0, 0);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f.txtMenge[i]->text(), QStringLiteral("800"));
    EXPECT_EQ(f.txtPreis[i]->text(), QStringLiteral("0,90"));
    EXPECT_EQ(f.txtSachkosten[i]->text(), QStringLiteral("100,00"));
    EXPECT_EQ(f.txtGewinnPflanze[i]->text(), QStringLiteral("100,00"));
    EXPECT_EQ(f.txtGewinnKultur[i]->text(), QStringLiteral("80,00"));
    EXPECT_EQ(f.txtDKFL[i]->text(), QStringLiteral("140,00"));
    EXPECT_EQ(f.txtEKFL[i]->text(), QStringLiteral("80,00"));
  }
  EXPECT_EQ(f.opbDKFL->Selected(), 1);
  EXPECT_EQ(f.lblEKFLEinheit->text(), QStringLiteral("€/BJm²"));
  // The star strings come straight from the stored culture; the heating column shows the same
  // stars in both columns.
  EXPECT_EQ(f.DQHeizung[1]->text(), QStringLiteral("* * *"));
  EXPECT_EQ(f.DQMaterial[0]->text(), QStringLiteral("* * "));
  EXPECT_EQ(f.DQGemein[0]->text(), QStringLiteral("*"));
  EXPECT_EQ(Sichtbar(f.Sichtbar(Anzeige::Heizkosten)), "6");
  EXPECT_EQ(Sichtbar(f.Sichtbar(Anzeige::DKFL)), "6");

  // Switching a unit recomputes the boxes in place. This culture has DKFL 350,00 and EKFL 200,00
  // per 1000 plants (see the fallback test), so per m² and year divides both by 2.5 (140,00,
  // 80,00) and per labour hour by 50 (7,00).
  ASSERT_TRUE(test::Click(f.opbDKFL->Button(2)));
  EXPECT_EQ(f.txtDKFL[0]->text(), QStringLiteral("7,00"));
  EXPECT_EQ(f.lblDKFLEinheit->text(), QStringLiteral("€/Akh"));
  ASSERT_TRUE(test::Click(f.opbEKFL->Button(0)));
  EXPECT_EQ(f.txtEKFL[1]->text(), QStringLiteral("200,00"));
  EXPECT_EQ(f.lblEKFLEinheit->text(), QStringLiteral("€/1000Stk."));

  // A second "OK" gives the same boxes, per m² and year again.
  Vergleichen(f, 0, 0);
  EXPECT_EQ(f.txtDKFL[0]->text(), QStringLiteral("140,00"));
  EXPECT_EQ(f.txtEKFL[0]->text(), QStringLiteral("80,00"));
}

// Heating 165 at 110 % gives a base of 150, and material 294 at 98 % gives 300. Above the base the
// lit segments run up from 6, and below it they run down from 6.
TEST_F(KulturvergleichTest, GaugesShowTheLeftColumnAgainstTheBase) {
  Spalten links = Beispielkultur(0, "Links");
  links["Heizung"] = "165";   // 110 %
  links["Material"] = "294";  // 98 %
  links["Gemeinkosten"] = "0";
  ZeileEinfuegen(eigene, links);
  ZeileEinfuegen(eigene, Beispielkultur(1, "Basis"));
  frmKulturvergleich& f = Oeffnen();
  Vergleichen(f, 0, 1);
  EXPECT_EQ(Sichtbar(f.Sichtbar(Anzeige::Heizkosten)), "6,7,8,9,10,11");
  EXPECT_EQ(Sichtbar(f.Sichtbar(Anzeige::Materialkosten)), "5,6");
  EXPECT_EQ(Sichtbar(f.Sichtbar(Anzeige::Preis)), "6");
  // No overheads on the left: no profit either, so neither gauge shows a segment.
  EXPECT_EQ(Sichtbar(f.Sichtbar(Anzeige::Gemeinkosten)), "");
  EXPECT_EQ(Sichtbar(f.Sichtbar(Anzeige::Gewinn)), "");
  EXPECT_EQ(f.txtGemeinkosten[0]->text(), QString());
  EXPECT_EQ(f.txtGewinnKultur[0]->text(), QString());
  // DKFL 341,00 against 350,00 per 1000 plants (the same ratio per m² and year): 97.4 %.
  EXPECT_EQ(Sichtbar(f.Sichtbar(Anzeige::DKFL)), "5,6");
}

// Option 0 is per 1000 plants, 1 per m² and year, and 2 per labour hour. A column with a null TQM
// cannot use option 1.
TEST_F(KulturvergleichTest, MissingAreaDaysFallBackToPer1000Plants) {
  ZeileEinfuegen(eigene, Beispielkultur(0));
  Spalten ohne = Beispielkultur(1, "Ohne Fläche");
  ohne["TQM"] = db::Value::Null();
  ZeileEinfuegen(eigene, ohne);
  frmKulturvergleich& f = Oeffnen();
  // The left column first loads a culture with area-days; the right one has none.
  Vergleichen(f, 0, 0);
  Vergleichen(f, 0, 1);
  // The right column has no area-days, so the load itself moves DKFL to option 0 and both columns
  // show per 1000 plants.
  EXPECT_EQ(f.opbDKFL->Selected(), 0);
  EXPECT_EQ(f.txtDKFL[0]->text(), QStringLiteral("350,00"));
  EXPECT_EQ(f.txtDKFL[1]->text(), QStringLiteral("350,00"));
  EXPECT_EQ(f.lblDKFLEinheit->text(), QStringLiteral("€/1000Stk."));
  // Labour hours are there: per labour hour works for EKFL.
  ASSERT_TRUE(test::Click(f.opbEKFL->Button(2)));
  EXPECT_EQ(f.txtEKFL[1]->text(), QStringLiteral("4,00"));
  // With option 1 already selected the loading itself falls back.
  ASSERT_TRUE(test::Click(f.opbDKFL->Button(1)));
  // Picking per m² and year while a column lacks area-days falls straight back to option 0.
  EXPECT_EQ(f.opbDKFL->Selected(), 0);
  // "OK" selects option 1 for EKFL again, and the load falls back to 0 as it did for DKFL.
  Vergleichen(f, 0, 1);
  EXPECT_EQ(f.opbEKFL->Selected(), 0);
  EXPECT_EQ(f.txtEKFL[0]->text(), QStringLiteral("200,00"));
}

// A stored cost that is no number (a row no box checked) shows empty, and so do the margins
// and the profit made from it, never 0,00; one message names the culture.
TEST_F(KulturvergleichTest, AStoredTextThatIsNoNumberShowsEmptyAndNamesTheCulture) {
  // Only heating is no number, so material stays filled. Everything derived from heating is empty
  // in the left column, while the right column keeps its values.
  Spalten alt = Beispielkultur(0, "Altbestand");
  alt["Heizung"] = "abc";
  ZeileEinfuegen(eigene, alt);
  ZeileEinfuegen(eigene, Beispielkultur(1, "Basis"));
  frmKulturvergleich& f = Oeffnen();
  // The answer is queued before "OK" so the message box returns at once; exactly one box is
  // expected even though several values go empty.
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  Vergleichen(f, 0, 1);
  ASSERT_EQ(prompts->messageBoxes().size(), 1u);
  EXPECT_EQ(prompts->messageBoxes()[0].text,
            QStringLiteral("Die gespeicherten Werte der Vergleichskultur \"Altbestand\" sind nicht alle Zahlen. Diese "
                           "Werte und was aus ihnen berechnet wird, bleiben leer."));
  for (QLineEdit* box : {f.txtHeizkosten[0], f.txtDKFL[0], f.txtEKFL[0], f.txtGewinnPflanze[0], f.txtGewinnKultur[0]}) {
    EXPECT_EQ(box->text(), QString()) << ui::S(box->objectName());
  }
  EXPECT_EQ(f.txtMaterialkosten[0]->text(), QStringLiteral("300,00"));
  EXPECT_EQ(f.txtDKFL[1]->text(), QStringLiteral("350,00"));  // per 1000 plants, as the left one cannot be converted
  EXPECT_EQ(f.txtGewinnPflanze[1]->text(), QStringLiteral("100,00"));
}

// With an empty database the lists are empty. Pressing the second "OK" on typed text fills both
// columns with the reset values, with zeros as text and the derived profit boxes empty, and stores
// "-1" as the right column's Nr.
TEST_F(KulturvergleichTest, TypedTextAndEmptyDatabaseShowTheResetValues) {
  frmKulturvergleich& f = Oeffnen();
  EXPECT_EQ(f.comKultur[0]->count(), 0);
  f.comKultur[1]->setEditText(QStringLiteral("getippt"));
  ASSERT_TRUE(test::Click(f.cmbOK[1]));
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(f.txtBeginn[i]->text(), QStringLiteral("0"));
    EXPECT_EQ(f.txtMenge[i]->text(), QStringLiteral("0"));
    EXPECT_EQ(f.txtHeizkosten[i]->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.txtGemeinkosten[i]->text(), QString());
    EXPECT_EQ(f.txtGewinnPflanze[i]->text(), QString());
  }
  EXPECT_EQ(state().comparison.VergleichsspalteListe[1].Nr, "-1");
}

// A damaged result database is said in the program's one form: the sentence, an empty line,
// "Ergebnisdatenbank: <path>" and the cause, the file named once; at the next opening, the
// file no longer opened, in the same form with the damage said before.
TEST_F(KulturvergleichTest, ADamagedResultDatabaseIsSaidInTheOneForm) {
  // Each damage kind starts from a freshly created file with one row, so the two cases do not
  // affect each other.
  struct Fall {
    const char* name;
    Schaden schaden;
  };
  const Fall faelle[] = {
      {"Seite der Tabelle überschrieben", Schaden::Tabellenseite},
      {"um ein Byte gekürzt", Schaden::EinByte},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    ASSERT_TRUE(sys::DeleteFile(FileKeyForTests(), eigene));
    ErgebnisdatenbankAnlegen(eigene);
    ZeileEinfuegen(eigene, Beispielkultur(0));
    ASSERT_TRUE(Beschaedigen(eigene, fall.schaden));
    // The first opening reports the read failure. The second finds the file blocked for the
    // session and repeats the same form, so each opening adds exactly one box.
    for (int oeffnung = 1; oeffnung <= 2; ++oeffnung) {
      SCOPED_TRACE(oeffnung);
      const std::size_t gezeigt = prompts->messageBoxes().size();
      prompts->AnswerMsgBox(ui::msgbox::Ok);
      frmKulturvergleich& f = Oeffnen();
      ASSERT_EQ(prompts->messageBoxes().size(), gezeigt + 1);
      const std::string text = ui::S(prompts->messageBoxes().back().text);
      // rfind with start 0 can only match at position 0, so this checks that the text begins with
      // the sentence, the empty line and the path line.
      EXPECT_EQ(text.rfind("Die Vergleichskulturen der Ergebnisdatenbank konnten nicht gelesen werden.\n\n"
                           "Ergebnisdatenbank: " +
                               eigene + "\n",
                           0),
                0u)
          << text;
      EXPECT_NE(text.find("Sie wird in dieser Sitzung nicht mehr geöffnet"), std::string::npos) << text;
      // The first and last occurrences of the path coincide, so the path appears exactly once in
      // the message.
      EXPECT_EQ(text.find(eigene), text.rfind(eigene)) << text;
      EXPECT_EQ(f.comKultur[0]->count(), 0);
      f.Unload();
    }
    // Unblocking lets the next case open its newly built file.
    db::UnblockAllFiles();
  }
}

TEST_F(KulturvergleichTest, InfoPopUpsShowTheColumnTheyBelongTo) {
  // The smallest screen the program supports holds the pop-ups where the columns put them.
  test::ScopedScreen bildschirm(1024, 768);
  ZeileEinfuegen(eigene, Beispielkultur(0, "Eigen"));
  Spalten fremd = Beispielkultur(1, "Fremd");
  // Import -1 shows as a checked box, and Strom "12,345" is shown rounded to two places as 12,35.
  fremd["Import"] = -1;
  fremd["Strom"] = "12,345";
  ZeileEinfuegen(eigene, fremd);
  frmKulturvergleich& f = Oeffnen();
  Vergleichen(f, 0, 1);

  // The first press opens the pop-up, and the second press, on the left column's button, refills
  // the same instance with that column's values and position.
  test::ClickFor(f.cmbKulturInfo[1], test::Opens(QStringLiteral("frmVergleichInfo")));
  frmVergleichInfo& info = frmVergleichInfo::instanz();
  EXPECT_EQ(info.Caption(), QStringLiteral("KulturInfo - Fremd"));
  EXPECT_EQ(info.txtBemerkung->toPlainText(), QStringLiteral("Bemerkung Fremd"));
  EXPECT_TRUE(info.chbImport->isChecked());
  EXPECT_FALSE(info.chbBetrieb->isChecked());
  EXPECT_EQ(info.Frame()->x(), 600);
  ASSERT_TRUE(test::Click(f.cmbKulturInfo[0]));
  EXPECT_FALSE(info.chbImport->isChecked());
  EXPECT_TRUE(info.chbBetrieb->isChecked());
  EXPECT_EQ(info.Frame()->x(), 33);

  test::ClickFor(f.cmbSachkostenInfo[1], test::Opens(QStringLiteral("frmSachkostenInfo")));
  frmSachkostenInfo& sach = frmSachkostenInfo::instanz();
  EXPECT_EQ(sach.txtStrom->text(), QStringLiteral("12,35"));
  EXPECT_EQ(sach.txtArbeitMaterial->text(), QStringLiteral("10,00"));
  EXPECT_EQ(sach.DQArbeitMaterial->text(), QStringLiteral("* * "));
  EXPECT_EQ(sach.DQVermarktung->text(), QStringLiteral("*"));

  // The instance is taken before the clicks, and the following checks read the instance that the
  // buttons fill.
  frmTQM& tqm = frmTQM::instanz();
  // Buttons 2 and 3 fill the pop-up with the same area-days, labour hours and start, here 730 and
  // 40.
  ASSERT_TRUE(test::Click(f.cmbTQM[2]));
  const QString ersteAnzeige = tqm.txtTQM->text() + tqm.txtAkh->text() + tqm.txtBeginn->text();
  ASSERT_TRUE(test::Click(f.cmbTQM[3]));
  EXPECT_EQ(tqm.txtTQM->text() + tqm.txtAkh->text() + tqm.txtBeginn->text(), ersteAnzeige);
  EXPECT_EQ(tqm.txtTQM->text(), QStringLiteral("730"));
  EXPECT_EQ(tqm.txtAkh->text(), QStringLiteral("40"));
  ASSERT_TRUE(test::Click(tqm.cmbEnde));
  // Events are processed first so the close triggered by cmbEnde has been handled before IsLoaded
  // is checked.
  ProcessEvents();
  EXPECT_FALSE(frmTQM::IsLoaded());
}

// Before any "OK", the pop-ups show the reset values: costs 0,00, empty star strings and start 0.
TEST_F(KulturvergleichTest, PopUpsBeforeTheFirstComparisonShowTheResetValues) {
  frmKulturvergleich& f = Oeffnen();
  ASSERT_TRUE(test::Click(f.cmbSachkostenInfo[0]));
  EXPECT_EQ(frmSachkostenInfo::instanz().txtMaschinen->text(), QStringLiteral("0,00"));
  EXPECT_EQ(frmSachkostenInfo::instanz().DQStrom->text(), QString());
  ASSERT_TRUE(test::Click(f.cmbTQM[0]));
  EXPECT_EQ(frmTQM::instanz().txtBeginn->text(), QStringLiteral("0"));
}

}  // namespace
}  // namespace tolvar::test
