// A comparison column loaded from a result database built in code: derived values, what the
// boxes show, and the margins in their three units, with the worked culture as the oracle.
#include "comparison/comparison_column.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/values.h"
#include "comparison/ergebnis_fixture.h"
#include "support/fixtures.h"
#include "support/writer_runs.h"

namespace tolvar::comparison {
namespace {

// Each test gets a temporary result database that holds the worked sample culture under number 0.
class SpalteTest : public testing::Test {
 protected:
  void SetUp() override {
    test::ErgebnisdatenbankAnlegen(pfad);
    test::ZeileEinfuegen(pfad, test::Beispielkultur(0));
  }
  // Resets a fresh record, sets its number and loads it; EXPECT lets a failed load still return
  // the reset record.
  VergleichsspalteSatz Geladen(const std::string& nr) {
    VergleichsspalteSatz s;
    SpalteZuruecksetzen(s);
    s.Nr = nr;
    EXPECT_TRUE(SpalteLaden(pfad, s));
    return s;
  }
  // `dir` is declared before `pfad`, and members start in the order they are declared, so `dir`
  // already exists when `pfad` calls its Join.
  test::TempDir dir;
  std::string pfad = dir.Join("Ergebnisse.mdb");
};

TEST_F(SpalteTest, WorkedCultureGivesItsDerivedValuesAndBoxes) {
  // The worked culture: 800 plants at 0,90 give 720 in revenue, and 100 profit per 1000 plants on
  // 800 plants gives 80 for the culture.
  const VergleichsspalteSatz s = Geladen("0");
  EXPECT_EQ(s.Sachkosten, "100");
  EXPECT_EQ(s.Gewinn1000, "100");
  EXPECT_EQ(s.GewinnKultur, "80");
  EXPECT_EQ(s.Erloes, "720");
  EXPECT_EQ(s.Bemerkungen, "Bemerkung Cyclamen");
  EXPECT_EQ(s.Grade[KostenIndex(Kostenart::Material)], "2");
  // The boxes show amounts with two decimals and a comma, the quantity without decimals and the
  // start as day.month.year.
  const SpaltenAnzeige a = SpalteAnzeigen(s);
  EXPECT_EQ(a.Menge, "800");
  EXPECT_EQ(a.Preis, "0,90");
  EXPECT_EQ(a.Sachkosten, "100,00");
  EXPECT_EQ(a.GewinnPflanze, "100,00");
  EXPECT_EQ(a.GewinnKultur, "80,00");
  EXPECT_EQ(a.Gemeinkosten, "100,00");
  EXPECT_EQ(a.Beginn, "01.03.2024");
}

// Every row of the cost-type table reaches the comparison: its cost and grade land in its
// slots; 10 more of the cost lowers the profit by 10, raises the "Sachkosten" bar only for a
// type that shares it, and lowers each margin only when the type is deducted before it; a
// stored text that is no number is named by the type's name and empties the profit.
TEST_F(SpalteTest, EachCostTypeOfTheTableReachesSlotsSumsAndMargins) {
  const VergleichsspalteSatz vorher = Geladen("0");
  // A text that does not parse becomes -1e9, so a missing number shows up as a far-off value and
  // not as an empty optional.
  const auto zahl = [](const std::string& text) { return base::ParseNumber(text).value_or(-1e9); };
  const auto marge = [](const VergleichsspalteSatz& s, Marge m) { return MargeJe1000(s, m).value_or(-1e9); };
  // Each row goes in under its cost index + 1, so it never clashes with the worked culture's
  // number 0.
  for (const KostenartDaten& d : kKostenartTabelle) {
    SCOPED_TRACE(std::string(d.name));
    const std::size_t i = KostenIndex(d.art);
    const int nr = static_cast<int>(i) + 1;
    test::Spalten z = test::Beispielkultur(nr);
    // This row's cost is the worked culture's cost plus 10, and its grade is 7.
    z[std::string(d.kostenSpalte)] = base::NumberText(zahl(vorher.Kosten[i]) + 10);
    z[std::string(d.gradSpalte)] = 7;
    test::ZeileEinfuegen(pfad, z);
    const VergleichsspalteSatz s = Geladen(std::to_string(nr));

    EXPECT_DOUBLE_EQ(zahl(s.Kosten[i]), zahl(vorher.Kosten[i]) + 10);
    EXPECT_EQ(s.Grade[i], "7");
    const bool sachkosten = d.vergleichsbalken == Vergleichsbalken::Sachkosten;
    EXPECT_DOUBLE_EQ(zahl(s.Sachkosten), zahl(vorher.Sachkosten) + (sachkosten ? 10 : 0));
    EXPECT_DOUBLE_EQ(zahl(s.Gewinn1000), zahl(vorher.Gewinn1000) - 10);
    // DKFL drops by 10 only for types at the Sachkosten stage; EKFL drops for every type except
    // those at the Gemeinkosten stage.
    EXPECT_DOUBLE_EQ(marge(s, Marge::DKFL), marge(vorher, Marge::DKFL) - (d.stufe == Kostenstufe::Sachkosten ? 10 : 0));
    EXPECT_DOUBLE_EQ(marge(s, Marge::EKFL),
                     marge(vorher, Marge::EKFL) - (d.stufe != Kostenstufe::Gemeinkosten ? 10 : 0));

    // A copy with "viel" in this type's slot must name only this type's comparison name, empty the
    // profit, and empty the Sachkosten sum exactly when the type belongs to that bar.
    VergleichsspalteSatz kaputt = s;
    kaputt.Kosten[i] = "viel";
    EXPECT_EQ(UngueltigeZahlen(kaputt), std::vector<std::string>{std::string(d.vergleichsname)});
    AbgeleiteteWerteBerechnen(kaputt);
    EXPECT_EQ(kaputt.Gewinn1000, "");
    EXPECT_EQ(kaputt.Sachkosten.empty(), sachkosten);
  }
}

TEST_F(SpalteTest, WorkedMarginsInAllThreeUnits) {
  const VergleichsspalteSatz s = Geladen("0");
  struct Fall {
    Marge marge;
    Einheit einheit;
    const char* text;
  };
  // For both margins the per-BJm2 value is the per-1000 value divided by 2.5 and the per-Akh value
  // is it divided by 50: 350 gives 140 and 7, and 200 gives 80 and 4.
  for (const Fall& f :
       {Fall{Marge::DKFL, Einheit::Je1000Stueck, "350,00"}, Fall{Marge::DKFL, Einheit::JeBJm2, "140,00"},
        Fall{Marge::DKFL, Einheit::JeAkh, "7,00"}, Fall{Marge::EKFL, Einheit::Je1000Stueck, "200,00"},
        Fall{Marge::EKFL, Einheit::JeBJm2, "80,00"}, Fall{Marge::EKFL, Einheit::JeAkh, "4,00"}}) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(MargeUmrechnen(s, f.marge, f.einheit), f.text);
  }
}

TEST_F(SpalteTest, ConversionStartsFromTheMarginRoundedToCents) {
  VergleichsspalteSatz s;
  SpalteZuruecksetzen(s);
  // DKFL per 1000 plants 12.3456 -> converted from 12.35: 1000 * 12.35 / (365 / 365) / 1000.
  s.Preis = "0,0123456";
  s.Menge = "1000";
  s.TQM = "365";
  // With a TQM of 365 the area factor is 1, so both units show the rounded 12,35 and not 12,3456.
  EXPECT_EQ(MargeUmrechnen(s, Marge::DKFL, Einheit::Je1000Stueck), "12,35");
  EXPECT_EQ(MargeUmrechnen(s, Marge::DKFL, Einheit::JeBJm2), "12,35");
}

TEST_F(SpalteTest, ConversionFailsWithoutAUsableBase) {
  VergleichsspalteSatz s = Geladen("0");
  // Zero, empty and text bases each fail the area and hour conversions, while the per-1000 margin
  // needs neither base and keeps 200,00.
  for (const char* basis : {"0", "", "abc"}) {
    SCOPED_TRACE(basis);
    s.TQM = basis;
    s.Akh = basis;
    EXPECT_EQ(MargeUmrechnen(s, Marge::DKFL, Einheit::JeBJm2), std::nullopt);
    EXPECT_EQ(MargeUmrechnen(s, Marge::EKFL, Einheit::JeAkh), std::nullopt);
    EXPECT_EQ(MargeUmrechnen(s, Marge::EKFL, Einheit::Je1000Stueck), "200,00");
  }
}

TEST_F(SpalteTest, ZeroOverheadsLeaveTheProfitsAndEmptyTheirBoxes) {
  // Both a zero and a tiny overhead empty the overhead and profit boxes.
  for (const char* gemein : {"0", "0,001"}) {
    SCOPED_TRACE(gemein);
    test::Spalten z = test::Beispielkultur(1);
    z["Gemeinkosten"] = gemein;
    test::ZeileEinfuegen(pfad, z);
    const VergleichsspalteSatz s = Geladen("1");
    const SpaltenAnzeige a = SpalteAnzeigen(s);
    EXPECT_EQ(a.Gemeinkosten, "");
    EXPECT_EQ(a.GewinnPflanze, "");
    EXPECT_EQ(a.GewinnKultur, "");
    // Tiny overheads are still worked into the profit; only the boxes are emptied.
    EXPECT_EQ(s.Gewinn1000 == "0", std::string(gemein) == "0");
    auto datenbank = tolvar::test::OpenWritable(pfad);
    // Deleting the row lets the next case insert number 1 again without leaving two rows under
    // that number.
    ASSERT_TRUE(datenbank->Execute("DELETE FROM \"Vergleichskulturen\" WHERE \"Nr\" = 1"));
  }
}

TEST_F(SpalteTest, NoMatchingRowKeepsTheResetValues) {
  // Neither -1 nor 7 exists in the database, so every value stays at its reset text "0", the
  // heating box shows 0,00 and the overhead box stays empty.
  for (const char* nr : {"-1", "7"}) {
    SCOPED_TRACE(nr);
    const VergleichsspalteSatz s = Geladen(nr);
    EXPECT_EQ(s.Kultur, "0");
    EXPECT_EQ(s.Menge, "0");
    const SpaltenAnzeige a = SpalteAnzeigen(s);
    EXPECT_EQ(a.Beginn, "0");
    EXPECT_EQ(a.Menge, "0");
    EXPECT_EQ(a.Heizkosten, "0,00");
    EXPECT_EQ(a.Gemeinkosten, "");
  }
}

TEST_F(SpalteTest, SeveralRowsWithTheNumberLetTheLastOneWin) {
  test::ZeileEinfuegen(pfad, test::Beispielkultur(0, "Zweite"));
  // A second row under number 0 named "Zweite" is the one loaded.
  EXPECT_EQ(Geladen("0").Kultur, "Zweite");
}

TEST_F(SpalteTest, NothingOfThePreviousCultureRemainsWhereAValueIsMissing) {
  test::ZeileEinfuegen(pfad, {{"Nr", 1},
                              {"Kultur", "Leer"},
                              {"Preis", "1"},
                              {"Menge", "10"},
                              {"Heizung", "0"},
                              {"Material", "0"},
                              {"PSM", "0"},
                              {"Strom", "0"},
                              {"Maschinen", "0"},
                              {"Vermarktung", "0"},
                              {"Arbeit", "0"},
                              {"Gemeinkosten", "0"}});
  // Loads culture 0 first, then resets the record and loads row 1, which has no Bemerkungen, TQM
  // or Akh.
  VergleichsspalteSatz s = Geladen("0");
  s.Nr = "1";
  SpalteZuruecksetzen(s);
  ASSERT_TRUE(SpalteLaden(pfad, s));
  EXPECT_EQ(s.Kultur, "Leer");
  EXPECT_EQ(s.Bemerkungen, "");
  EXPECT_EQ(s.TQM, "0");
  EXPECT_EQ(s.Akh, "0");
  // With TQM still at its reset "0", the area conversion has no base.
  EXPECT_EQ(MargeUmrechnen(s, Marge::DKFL, Einheit::JeBJm2), std::nullopt);
}

TEST_F(SpalteTest, ImportFlagIsReadAsABoolean) {
  test::Spalten z = test::Beispielkultur(1);
  // A stored -1 is read as -1, and a row without the column is read as 0.
  z["Import"] = -1;
  test::ZeileEinfuegen(pfad, z);
  EXPECT_EQ(Geladen("1").Import, -1);
  EXPECT_EQ(Geladen("0").Import, 0);
}

TEST_F(SpalteTest, UnreadableDatabaseFailsAndKeepsTheResetValues) {
  VergleichsspalteSatz s;
  SpalteZuruecksetzen(s);
  s.Nr = "0";
  std::string fehler;
  // Loading a file that does not exist returns false, fills the error text and keeps the reset
  // values.
  EXPECT_FALSE(SpalteLaden(dir.Join("fehlt.mdb"), s, &fehler));
  EXPECT_FALSE(fehler.empty());
  EXPECT_EQ(s.Kultur, "0");
}

// A stored text that is no number (a row no box checked) shows empty, and so does every
// figure made from it; one message names the culture.
TEST_F(SpalteTest, ColumnsThatAreNoNumbersShowEmptyAndNameTheCulture) {
  // The invalid PSM text is named "Material[Std]", and valid columns such as heating (150,00)
  // still show.
  test::Spalten z = test::Beispielkultur(1, "Importiert");
  z["PSM"] = "viel";
  test::ZeileEinfuegen(pfad, z);
  const VergleichsspalteSatz s = Geladen("1");
  EXPECT_EQ(s.Sachkosten, "");
  EXPECT_EQ(s.Gewinn1000, "");
  EXPECT_EQ(s.GewinnKultur, "");
  const SpaltenAnzeige a = SpalteAnzeigen(s);
  EXPECT_EQ(a.Sachkosten, "");
  EXPECT_EQ(a.GewinnPflanze, "");
  EXPECT_EQ(a.GewinnKultur, "");
  EXPECT_EQ(a.Heizkosten, "150,00");
  EXPECT_EQ(MargeUmrechnen(s, Marge::DKFL, Einheit::Je1000Stueck), std::nullopt);
  EXPECT_EQ(MargeUmrechnen(s, Marge::EKFL, Einheit::Je1000Stueck), std::nullopt);
  EXPECT_EQ(UngueltigeZahlen(s), std::vector<std::string>{"Material[Std]"});
  // The message names only the culture with invalid values; for a single valid column it is
  // nullopt.
  const std::array<VergleichsspalteSatz, 2> paar = {Geladen("0"), s};
  EXPECT_EQ(UngueltigeZahlenMeldung(paar),
            "Die gespeicherten Werte der Vergleichskultur \"Importiert\" sind nicht alle Zahlen. Diese Werte und was "
            "aus ihnen berechnet wird, bleiben leer.");
  EXPECT_EQ(UngueltigeZahlenMeldung(std::array<VergleichsspalteSatz, 1>{Geladen("0")}), std::nullopt);
}

}  // namespace
}  // namespace tolvar::comparison
