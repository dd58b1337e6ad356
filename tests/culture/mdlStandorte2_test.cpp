// Site occupancies: loading clipped to the phase range, the grid rows, the check, the save.

#include "culture/mdlStandorte2.h"

#include <gtest/gtest.h>

#include "culture/mdlKulturPhasenInfo_regeln.h"
#include "culture_fixture.h"
#include "support/tables.h"

namespace tolvar::mdlStandorte2 {
namespace {

using test::D;
using Tabelle = std::vector<std::vector<std::string>>;

// Fixture for the occupancy tests. Each test starts with two phases covering March and April 2024,
// two named sites, and a path share for Sta1002 only. The site master list in memory matches the
// Standort table, because the check and the save look up site names there.
class OccupanciesTest : public test::CultureFixture {
 protected:
  // Sta1002 gets two path-share rows, "15" and "99". The load test expects "15" on every kept
  // occupancy, so that is the value the loader must use.
  void SetUp() override {
    CultureFixture::SetUp();
    // Phases from 1 March to 30 April 2024.
    PhasenSetzen({{D(2024, 3, 1), D(2024, 3, 31)}, {D(2024, 4, 1), D(2024, 4, 30)}});
    // The numbers Sta1002 and Sta1003 are the only sites in Standort. Sta1009 is left out on
    // purpose, so the ordering test can show how an unlisted site is handled.
    Ausfuehren(*morvin, "INSERT INTO \"Standort\" (\"StandortNr\", \"Standortname\") VALUES ('Sta1002', 'Haus 1')");
    Ausfuehren(*morvin, "INSERT INTO \"Standort\" (\"StandortNr\", \"Standortname\") VALUES ('Sta1003', 'Haus 2')");
    Ausfuehren(*tolvar, "INSERT INTO \"Vantel\" (\"StandortNr\", \"Wege\") VALUES ('Sta1002', '15')");
    Ausfuehren(*tolvar, "INSERT INTO \"Vantel\" (\"StandortNr\", \"Wege\") VALUES ('Sta1002', '99')");
    // These records mirror the inserted rows. The check and the save resolve a grid row's name
    // such as "Haus 2" to Sta1003 through this list, not through the database.
    StandortSatz s1;
    s1.StandortNr = "Sta1002";
    s1.Standortname = "Haus 1";
    StandortSatz s2;
    s2.StandortNr = "Sta1003";
    s2.Standortname = "Haus 2";
    state().masters.StandortListe = {s1, s2};
  }

  // Writes a raw occupancy row in the table's column order: culture, site, start, end, area. The
  // dates are db::Value, so a case can store NULL for a missing start or end.
  void Belegung(const std::string& kultur, const std::string& standort, db::Value beginn, db::Value ende,
                const std::string& flaeche = "100") {
    Ausfuehren(*morvin, "INSERT INTO \"KulturStandorte\" VALUES (?, ?, ?, ?, ?)",
               {db::Value(kultur), db::Value(standort), beginn, ende, db::Value(flaeche)});
  }

  // The site save with the phase grid of the phases in memory.
  bool Speichern(const std::vector<StandortZeile>& zeilen) {
    // The phase grid is rebuilt from the phases in memory on every call, so it always follows the
    // last PhasenSetzen.
    return KulturStandorteSpeichern(zeilen, mdlKulturPhasenInfo::KulturphasenTabelle(state().culture));
  }

  // Rows come back ordered by rowid, which is insertion order. This lets a test see that kept rows
  // stay ahead of newly written ones.
  Tabelle Gespeichert(const std::string& kultur = "K1023") {
    return Zeilen(*morvin,
                  "SELECT \"StandortNr\", \"Beginn\", \"Ende\", \"Flaeche\" FROM \"KulturStandorte\" "
                  "WHERE \"KulturNr\" = ? ORDER BY rowid",
                  {db::Value(kultur)});
  }
};

// One stored row per case, clipped to 1 March to 30 April. For example, 15 Feb to 20 May becomes 1
// March to 30 April. A row lying wholly before or after that range is dropped, and so is a row
// with no dates. A start on 30 April gives a one-day occupancy, and a missing end stays kNoDate.
TEST_F(OccupanciesTest, LoadClipsToThePhaseRange) {
  struct Fall {
    const char* name;
    db::Value beginn, ende;
    bool geladen;
    base::Date erwBeginn, erwEnde;
  };
  const std::vector<Fall> faelle = {
      {"läuft über das Ende", "2024-03-10", "2024-05-20", true, D(2024, 3, 10), D(2024, 4, 30)},
      {"beginnt davor", "2024-02-15", "2024-04-20", true, D(2024, 3, 1), D(2024, 4, 20)},
      {"umspannt", "2024-02-15", "2024-05-20", true, D(2024, 3, 1), D(2024, 4, 30)},
      {"danach", "2024-05-01", "2024-05-10", false, 0, 0},
      {"davor", "2024-02-01", "2024-02-28", false, 0, 0},
      {"genau", "2024-03-01", "2024-04-30", true, D(2024, 3, 1), D(2024, 4, 30)},
      {"am letzten Tag", "2024-04-30", "2024-05-31", true, D(2024, 4, 30), D(2024, 4, 30)},
      {"ohne Ende", "2024-03-05", db::Value(), true, D(2024, 3, 5), base::kNoDate},
      {"ohne Daten", db::Value(), db::Value(), false, 0, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // The table is emptied for each case so the loader sees only that case's row.
    Ausfuehren(*morvin, "DELETE FROM \"KulturStandorte\"");
    Belegung("K1023", "Sta1002", f.beginn, f.ende);
    ASSERT_TRUE(KulturStandorteLaden());
    const State& s = state();
    ASSERT_EQ(s.culture.AnzahlKulturStandorte, f.geladen ? 1 : 0);
    // The list always holds one entry more than the count. The extra trailing entry carries site
    // name "0" and the culture number, even when nothing was loaded.
    ASSERT_EQ(s.culture.KulturStandortListe.size(), static_cast<std::size_t>(s.culture.AnzahlKulturStandorte + 1));
    EXPECT_EQ(s.culture.KulturStandortListe.back().StandortName, "0");
    EXPECT_EQ(s.culture.KulturStandortListe.back().KulturNr, "K1023");
    if (!f.geladen) continue;
    const KulturStandortSatz& k = s.culture.KulturStandortListe[0];
    EXPECT_EQ(k.Beginn, f.erwBeginn);
    EXPECT_EQ(k.Ende, f.erwEnde);
    EXPECT_EQ(k.StandortName, "Haus 1");
    // Every kept occupancy has its site's path share, clipped at the start or not.
    EXPECT_EQ(k.Wege, "15");
  }
}

// Five rows are stored. The K1024 row belongs to another culture and the row with site "0" has no
// site, so the loader skips both. The three that remain come back sorted by start: 1 March
// (Sta1002), 15 March (Sta1009), 1 April (Sta1003).
TEST_F(OccupanciesTest, LoadOrdersByBeginAndPassesOverForeignAndNumberlessRows) {
  Belegung("K1023", "Sta1003", "2024-04-01", "2024-04-30", "70");
  Belegung("K1024", "Sta1002", "2024-03-01", "2024-04-30");
  Belegung("K1023", "0", "2024-03-01", "2024-03-31");
  Belegung("K1023", "Sta1009", "2024-03-15", "2024-03-31", "5");
  Belegung("K1023", "Sta1002", "2024-03-01", "2024-03-31", "30");
  ASSERT_TRUE(KulturStandorteLaden());
  EXPECT_EQ(state().culture.AnzahlKulturStandorte, 3);
  const auto zeilen = KulturStandorteTabelle(state().culture);
  ASSERT_EQ(zeilen.size(), 3u);
  // A site missing from table Standort shows its number and stays in the grid.
  EXPECT_EQ(zeilen[0].StandortName, "Haus 1");
  // The grid shows dates as day, month and year separated by spaces.
  EXPECT_EQ(zeilen[0].Beginn, "01 03 2024");
  // Sta1009 has no row in Standort, so its number takes the place of the name.
  EXPECT_EQ(zeilen[1].StandortName, "Sta1009");
  EXPECT_EQ(zeilen[1].StandortNr, "Sta1009");
  EXPECT_EQ(zeilen[2].StandortName, "Haus 2");
  EXPECT_EQ(zeilen[2].Flaeche, "70");
  // Index 1 is Sta1009 after sorting. It has no Vantel row, so its path share reads "0".
  EXPECT_EQ(state().culture.KulturStandortListe[1].Wege, "0");
}

// A first start or last end that could not be read bounds nothing: the culture's occupancies
// are loaded and shown, on that side as they are stored, and the save replaces those rows.
TEST_F(OccupanciesTest, AnUnreadFirstStartOrLastEndHidesNoOccupancy) {
  // Both stored rows reach past the phases: one starts before 1 March and the other ends after 30
  // April.
  Belegung("K1023", "Sta1002", "2024-02-15", "2024-03-20", "30");
  Belegung("K1023", "Sta1003", "2024-04-01", "2024-05-20", "70");
  struct Fall {
    const char* name;
    base::Date anfang, ende;
    std::vector<std::string> gezeigt;  // Beginn - Ende of each grid row
  };
  // When the first start is unknown, the 15 February start is shown as stored, while the end is
  // still clipped to 30 April. When the last end is unknown, the start is clipped to 1 March and
  // 20 May is shown as stored.
  const std::vector<Fall> faelle = {
      {"first start", base::kNoDate, D(2024, 4, 30), {"15 02 2024 - 20 03 2024", "01 04 2024 - 30 04 2024"}},
      {"last end", D(2024, 3, 1), base::kNoDate, {"01 03 2024 - 20 03 2024", "01 04 2024 - 20 05 2024"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // The phases are replaced before each load, and the loader reads the bounds from them again.
    PhasenSetzen({{f.anfang, D(2024, 3, 31)}, {D(2024, 4, 1), f.ende}});
    ASSERT_TRUE(KulturStandorteLaden());
    std::vector<std::string> gezeigt;
    for (const StandortZeile& z : KulturStandorteTabelle(state().culture)) gezeigt.push_back(z.Beginn + " - " + z.Ende);
    EXPECT_EQ(gezeigt, f.gezeigt);
  }
}

// With no phases at all the load still succeeds, but it keeps no occupancy.
TEST_F(OccupanciesTest, ACultureWithoutPhasesLoadsNothing) {
  Belegung("K1023", "Sta1002", "2024-03-01", "2024-03-31");
  PhasenSetzen({});
  EXPECT_TRUE(KulturStandorteLaden());
  EXPECT_EQ(state().culture.AnzahlKulturStandorte, 0);
  EXPECT_TRUE(KulturStandorteTabelle(state().culture).empty());
}

// Each case checks one filled row followed by an empty trailing row. Red cells are given as {1,
// column}: column 0 is the site name, 1 the area, 2 the start, 3 the end. Dates may use dots or
// spaces. The area accepts 0, a decimal comma and up to 1000000000000. It rejects twenty nines,
// 1e308, negatives and "1/2". Equal start and end days mark both date cells.
TEST_F(OccupanciesTest, Check) {
  struct Fall {
    const char* name;
    StandortZeile zeile;
    std::vector<culture::Zelle> rot;
  };
  const std::vector<Fall> faelle = {
      {"gut", {"Haus 1", "", "100", "01.03.2024", "31.03.2024"}, {}},
      {"Leerzeichen-Daten", {"Haus 1", "Sta1002", "100", "01 03 2024", "30 04 2024"}, {}},
      {"ohne Fläche", {"Haus 1", "", "", "01.03.2024", "31.03.2024"}, {{1, 1}}},
      {"ohne Beginn", {"Haus 1", "", "100", "", "31.03.2024"}, {{1, 2}}},
      {"ohne Ende", {"Haus 1", "", "100", "01.03.2024", ""}, {{1, 3}}},
      {"gleiche Tage", {"Haus 1", "", "100", "10.03.2024", "10.03.2024"}, {{1, 2}, {1, 3}}},
      {"vor der ersten Phase", {"Haus 1", "", "100", "28.02.2024", "31.03.2024"}, {{1, 2}}},
      {"nach der letzten Phase", {"Haus 1", "", "100", "01.03.2024", "01.05.2024"}, {{1, 3}}},
      {"kein Datum", {"Haus 1", "", "100", "32.03.2024", "31.03.2024"}, {{1, 2}}},
      {"Fläche keine Zahl", {"Haus 1", "", "1/2", "01.03.2024", "31.03.2024"}, {{1, 1}}},
      {"Fläche 0", {"Haus 1", "", "0", "01.03.2024", "31.03.2024"}, {}},
      {"Fläche mit Komma", {"Haus 1", "", "120,9", "01.03.2024", "31.03.2024"}, {}},
      {"Fläche 1.000.000.000.000", {"Haus 1", "", "1000000000000", "01.03.2024", "31.03.2024"}, {}},
      {"Fläche zwanzig Neunen", {"Haus 1", "", "99999999999999999999", "01.03.2024", "31.03.2024"}, {{1, 1}}},
      {"Fläche 1e308", {"Haus 1", "", "1e308", "01.03.2024", "31.03.2024"}, {{1, 1}}},
      {"Fläche negativ", {"Haus 1", "", "-5", "01.03.2024", "31.03.2024"}, {{1, 1}}},
      {"unbekannter Standort", {"Haus 9", "", "100", "01.03.2024", "31.03.2024"}, {{1, 0}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Messages are cleared so that each case counts only the messages its own check raises.
    meldungen.messages.clear();
    const auto e = KulturStandorteGitterPruefen({f.zeile, StandortZeile{}}, state().culture, state().masters);
    EXPECT_EQ(e.Ok, f.rot.empty());
    // Besides returning its result, the check stores it in the culture state as GitterOk.
    EXPECT_EQ(state().culture.GitterOk, f.rot.empty());
    EXPECT_EQ(e.RoteZellen, f.rot);
    // A failed check raises a single message, however many cells it marks.
    EXPECT_EQ(meldungen.messages.size(), f.rot.empty() ? 0u : 1u);
  }
  // The last row here has no area and no dates, yet the grid passes. The row in that position is
  // not checked, just as with the empty trailing row in the cases above.
  EXPECT_TRUE(
      KulturStandorteGitterPruefen({StandortZeile{}, {"Haus 1", "", "", "", ""}}, state().culture, state().masters).Ok);
}

// The load shows only the March row of Sta1002. The 2023 row lies outside the phases, and the row
// with site "0" is not loaded, so the save keeps both and writes the grid's rows after them. The
// K1024 row is not touched.
TEST_F(OccupanciesTest, SaveReplacesOnlyTheRowsTheGridShowed) {
  Belegung("K1023", "Sta1002", "2024-03-01", "2024-03-31", "30");
  Belegung("K1023", "Sta1002", "2023-01-01", "2023-02-01", "5");  // outside the phases: kept
  Belegung("K1024", "Sta1003", "2024-03-01", "2024-03-31", "40");
  Belegung("K1023", "0", "2024-03-01", "2024-03-31", "1");  // without a site: kept
  ASSERT_TRUE(KulturStandorteLaden());
  auto zeilen = KulturStandorteTabelle(state().culture);
  ASSERT_EQ(zeilen.size(), 1u);
  // The new row has no site number, so the save takes Sta1003 from the name "Haus 2".
  zeilen.push_back({"Haus 2", "", "70", "01.04.2024", "30.04.2024"});
  ASSERT_TRUE(Speichern(zeilen));
  EXPECT_EQ(Gespeichert(), (Tabelle{{"Sta1002", "2023-01-01", "2023-02-01", "5"},
                                    {"0", "2024-03-01", "2024-03-31", "1"},
                                    {"Sta1002", "2024-03-01", "2024-03-31", "30"},
                                    {"Sta1003", "2024-04-01", "2024-04-30", "70"}}));
  EXPECT_EQ(Gespeichert("K1024"), (Tabelle{{"Sta1003", "2024-03-01", "2024-03-31", "40"}}));
  // After the save, the count in memory matches the two grid rows just written.
  EXPECT_EQ(state().culture.AnzahlKulturStandorte, 2);

  // Loading and saving again stores the same dates.
  ASSERT_TRUE(KulturStandorteLaden());
  // Loading and saving again changes no dates: still four rows, with the April row unchanged.
  ASSERT_TRUE(Speichern(KulturStandorteTabelle(state().culture)));
  EXPECT_EQ(Gespeichert().size(), 4u);
  EXPECT_EQ(Gespeichert()[3], (std::vector<std::string>{"Sta1003", "2024-04-01", "2024-04-30", "70"}));

  // An empty grid removes the shown rows only.
  ASSERT_TRUE(Speichern({StandortZeile{}}));
  EXPECT_EQ(Gespeichert().size(), 2u);
}

// A second master record named "Haus 1" points to Sta1003. The saved row still gets Sta1002, so a
// number the row already carries wins over the name lookup. An unknown name with no number is
// refused with one message, and the row saved before stays as it was.
TEST_F(OccupanciesTest, SaveKeepsTheSiteNumberOfEachRowAndRefusesUnknownSites) {
  StandortSatz doppelt;
  doppelt.StandortNr = "Sta1003";
  doppelt.Standortname = "Haus 1";  // a second site with the same name
  state().masters.StandortListe.push_back(doppelt);
  ASSERT_TRUE(Speichern({{"Haus 1", "Sta1002", "10", "01.03.2024", "31.03.2024"}}));
  EXPECT_EQ(Gespeichert()[0][0], "Sta1002");
  EXPECT_FALSE(Speichern({{"Haus 9", "", "10", "01.03.2024", "31.03.2024"}}));
  EXPECT_EQ(meldungen.messages.size(), 1u);
  EXPECT_EQ(Gespeichert().size(), 1u);
}

// The saver holds the area rule itself: a refused area writes nothing, "0" is stored.
TEST_F(OccupanciesTest, SaveRefusesAnAreaBeyondItsRuleWhole) {
  Belegung("K1023", "Sta1002", "2024-03-01", "2024-03-31", "30");
  // The snapshot holds the whole database file, so the comparison afterwards catches any change at
  // all, not just changes to the rows.
  const std::string vorher = test::Datenbankinhalt(dir.Join("Betrieb.mdb"));
  EXPECT_FALSE(Speichern({{"Haus 1", "Sta1002", "10", "01.03.2024", "31.03.2024"},
                          {"Haus 2", "Sta1003", "99999999999999999999", "01.04.2024", "30.04.2024"}}));
  ASSERT_EQ(meldungen.messages.size(), 1u);
  EXPECT_EQ(meldungen.messages[0].text,
            "Die Fläche des Standorts \"Haus 2\" muss eine Zahl von 0 bis 1.000.000.000.000 Nm² sein. Die Standorte "
            "wurden nicht gespeichert.");
  EXPECT_EQ(test::Datenbankinhalt(dir.Join("Betrieb.mdb")), vorher);
  ASSERT_TRUE(Speichern({{"Haus 1", "Sta1002", "0", "01.03.2024", "31.03.2024"}}));
  EXPECT_EQ(Gespeichert(), (Tabelle{{"Sta1002", "2024-03-01", "2024-03-31", "0"}}));
}

// The site save writes both tables: an occupancy's area under its rule, and the phase areas it
// gives under the phase columns' rules, which the phase save applies to the same columns. One
// table of texts through both writers; a refusal leaves both databases byte for byte as they
// were, and the next save goes through.
TEST_F(OccupanciesTest, EveryWriterOfTheAreasFollowsTheColumnsRule) {
  // Each text goes through the site save as an occupancy area and through the phase save as a
  // typed phase area. Each optional holds the value stored, or nullopt where that save refuses the
  // text.
  struct Fall {
    const char* text;
    std::optional<std::string> belegung;  // the stored occupancy area; nullopt: refused
    std::optional<std::string> phase;     // the phase area the site save stores
    std::optional<std::string> getippt;   // the phase area the phase save stores for the typed text
  };
  const std::optional<std::string> nein;
  // The outcomes differ by text. "1,5" is stored as "1,5" on the occupancy, while the site save
  // gives the phase "1". An empty text is refused as an occupancy area but stored as "0" by the
  // phase save. "1.500" and 1000000000000,5 are refused by both saves.
  const Fall faelle[] = {
      {"1e308", nein, nein, nein},
      {"-5", nein, nein, nein},
      {"1,5", "1,5", "1", "1,5"},
      {"", nein, nein, "0"},  // an occupancy needs its area; an empty phase cell stores "0"
      {"0", "0", "0", "0"},
      {"1000000000000", "1000000000000", "1000000000000", "1000000000000"},
      {"1000000000000,5", nein, nein, nein},
      {"1.500", nein, nein, nein},
  };
  // Reads the stored area of the first phase, or "-" when that row is missing.
  const auto phasenflaeche = [&] {
    const Tabelle t = Zeilen(*tolvar, "SELECT \"Fläche\" FROM \"KulturPhasen\" WHERE \"KP_ID\" = 'K1023_1'");
    return t.empty() ? std::string("-") : t[0][0];
  };
  const auto unveraendert = [&](const std::string& m, const std::string& t) {
    EXPECT_EQ(test::Datenbankinhalt(dir.Join("Betrieb.mdb")), m);
    EXPECT_EQ(test::Datenbankinhalt(dir.Join("Betrieb.Tolvar")), t);
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string("\"") + f.text + "\"");
    // Both database files are captured before each save, so a refusal can be checked as leaving
    // them byte for byte unchanged.
    const std::string m = test::Datenbankinhalt(dir.Join("Betrieb.mdb"));
    const std::string t = test::Datenbankinhalt(dir.Join("Betrieb.Tolvar"));
    // Haus 2 has no path share: the gross area equals the net area.
    const bool gespeichert = Speichern({{"Haus 2", "Sta1003", f.text, "01.03.2024", "31.03.2024"}});
    EXPECT_EQ(gespeichert, f.belegung.has_value());
    if (gespeichert) {
      EXPECT_EQ(Gespeichert(), (Tabelle{{"Sta1003", "2024-03-01", "2024-03-31", *f.belegung}}));
      EXPECT_EQ(phasenflaeche(), *f.phase);
    } else {
      unveraendert(m, t);
    }

    auto phasen = mdlKulturPhasenInfo::KulturphasenTabelle(state().culture);
    // The typed text goes into the area cell of the first phase row, and the phase save then
    // writes that grid.
    phasen[0][mdlKulturPhasenInfo::kSpalteFlaeche] = f.text;
    const std::string m2 = test::Datenbankinhalt(dir.Join("Betrieb.mdb"));
    const std::string t2 = test::Datenbankinhalt(dir.Join("Betrieb.Tolvar"));
    EXPECT_EQ(mdlKulturPhasenInfo::KulturphasenSpeichern(phasen), f.getippt.has_value());
    if (f.getippt) {
      EXPECT_EQ(phasenflaeche(), *f.getippt);
    } else {
      unveraendert(m2, t2);
    }
  }

  // An area each occupancy may take can still give a phase a gross area beyond the bound (Haus
  // 1 has 15 % paths): refused naming the phase, nothing written; a smaller area is stored.
  const std::string m = test::Datenbankinhalt(dir.Join("Betrieb.mdb"));
  const std::string t = test::Datenbankinhalt(dir.Join("Betrieb.Tolvar"));
  const std::size_t vorher = meldungen.messages.size();
  // Haus 1 has a path share of 15, so an area of 1000000000000 would give a gross phase area of
  // 1150000000000. That is beyond the bound, so the save is refused.
  EXPECT_FALSE(Speichern({{"Haus 1", "Sta1002", "1000000000000", "01.03.2024", "31.03.2024"}}));
  ASSERT_EQ(meldungen.messages.size(), vorher + 1);
  EXPECT_EQ(meldungen.messages.back().text,
            "Die Bruttofläche der Kulturphase \"Phase 1\", die sich aus den Standorten ergibt, muss eine Zahl von 0 "
            "bis 1.000.000.000.000 Nm² sein. Die Standorte und Kulturphasen wurden nicht gespeichert.");
  unveraendert(m, t);
  // An area of 100 with 15 % paths gives the March phase a gross area of 115. The April phase has
  // no occupancy, so both of its areas are 0.
  ASSERT_TRUE(Speichern({{"Haus 1", "Sta1002", "100", "01.03.2024", "31.03.2024"}}));
  EXPECT_EQ(Zeilen(*tolvar, "SELECT \"Fläche\", \"BruttoFläche\" FROM \"KulturPhasen\" ORDER BY \"KP_ID\""),
            (Tabelle{{"100", "115"}, {"0", "0"}}));
}

// A write that fails in either table leaves both databases as they were.
TEST_F(OccupanciesTest, AFailingWriteChangesNothing) {
  // One stored row serves as the baseline, and it must survive both failed saves.
  Belegung("K1023", "Sta1002", "2024-03-01", "2024-03-31", "30");
  struct Fall {
    db::Database* datenbank;
    const char* tabelle;
  };
  // Each case blocks inserts into one table with a trigger. The save writes to both databases, so
  // a block on either side must undo the whole save.
  for (const Fall& f : {Fall{morvin.get(), "KulturStandorte"}, Fall{tolvar.get(), "KulturPhasen"}}) {
    SCOPED_TRACE(f.tabelle);
    Ausfuehren(*f.datenbank, std::string("CREATE TRIGGER sperre BEFORE INSERT ON \"") + f.tabelle +
                                 "\" BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    const std::string m = test::Datenbankinhalt(dir.Join("Betrieb.mdb"));
    const std::string t = test::Datenbankinhalt(dir.Join("Betrieb.Tolvar"));
    const std::size_t vorher = meldungen.messages.size();
    EXPECT_FALSE(Speichern({{"Haus 2", "", "70", "01.04.2024", "30.04.2024"}}));
    EXPECT_EQ(meldungen.messages.size(), vorher + 1);
    EXPECT_EQ(test::Datenbankinhalt(dir.Join("Betrieb.mdb")), m);
    EXPECT_EQ(test::Datenbankinhalt(dir.Join("Betrieb.Tolvar")), t);
    // The trigger is dropped so the next case fails only on its own table.
    Ausfuehren(*f.datenbank, "DROP TRIGGER sperre");
  }
  // After both failed saves the original row is the only one stored.
  EXPECT_EQ(Gespeichert(), (Tabelle{{"Sta1002", "2024-03-01", "2024-03-31", "30"}}));
}

}  // namespace
}  // namespace tolvar::mdlStandorte2
