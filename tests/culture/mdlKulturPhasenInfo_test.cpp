// Loading, saving and deleting the phases of a culture.

#include "culture/mdlKulturPhasenInfo.h"

#include <gtest/gtest.h>

#include <tuple>

#include "culture/mdlKulturPhasenInfo_regeln.h"
#include "culture_fixture.h"
#include "support/tables.h"

namespace tolvar::mdlKulturPhasenInfo {
namespace {

using test::D;

// Adds a builder for grid rows; every test here works on K1023 in the fixture's databases.
class PhasesTest : public test::CultureFixture {
 protected:
  // Only name, start and end are set; the other cells stay empty, which the saver stores as '0'.
  static PhasenZeile Zeile(const std::string& name, const std::string& beginn, const std::string& ende) {
    PhasenZeile z;
    z[kSpalteName] = name;
    z[kSpalteBeginn] = beginn;
    z[kSpalteEnde] = ende;
    return z;
  }
};

// Rows are stored out of order, mixed with one row of K1024 and with numbers 26 and 0, which lie
// outside slots 1 to 25. Only the three K1023 rows numbered 1 to 3 are expected in slots, each in
// the slot of its number.
TEST_F(PhasesTest, LoadsEachRowIntoTheSlotOfItsNumber) {
  PhaseSpeichern("K1023", "3", "Drei", "2024-05-01", "2024-05-31");
  PhaseSpeichern("K1024", "1", "Fremd", "2024-01-01", "2024-01-31");
  PhaseSpeichern("K1023", "1", "Eins", "2024-03-01 08:30:00", "2024-03-31");
  PhaseSpeichern("K1023", "26", "Zu hoch", "2024-06-01", "2024-06-30");
  PhaseSpeichern("K1023", "0", "Null", "2024-06-01", "2024-06-30");
  PhaseSpeichern("K1023", "2", "Zwei", "2024-04-01", "2024-04-30");
  ASSERT_TRUE(KulturPhasenLaden());
  const State& s = state();
  // The loader keeps 26 slots whatever it finds.
  ASSERT_EQ(s.culture.PhasenListe.size(), 26u);
  EXPECT_EQ(s.culture.AnzahlPhasen, 3);
  const char* namen[] = {"Eins", "Zwei", "Drei"};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(s.culture.PhasenListe[n].Phasennamen, namen[n - 1]);
    EXPECT_EQ(s.culture.PhasenListe[n].Phasennummer, std::to_string(n));
    EXPECT_EQ(s.culture.PhasenListe[n].KP_ID, "K1023_" + std::to_string(n));
  }
  // A time of day is dropped.
  EXPECT_EQ(s.culture.PhasenListe[1].Anfang, D(2024, 3, 1));
  // '10' and '11' are the fixed values PhaseSpeichern writes into the area columns.
  EXPECT_EQ(s.culture.PhasenListe[1].Flaeche, "10");
  EXPECT_EQ(s.culture.PhasenListe[1].BruttoFlaeche, "11");
  // '0' in KP_ID marks an empty slot, so neither the number-26 row nor the number-0 row landed in
  // a slot.
  for (int n = 4; n <= 25; ++n) EXPECT_EQ(s.culture.PhasenListe[n].KP_ID, "0") << n;
}

// K1024 is loaded first with five phases. Loading K1023, which has phases 1 and 3, must then clear
// slots 4 and 5 and leave slot 2 empty.
TEST_F(PhasesTest, GapsStayEmptyAndALaterLoadEmptiesOldSlots) {
  for (int n = 1; n <= 5; ++n) PhaseSpeichern("K1024", std::to_string(n), "P", "2024-01-01", "2024-01-02");
  PhaseSpeichern("K1023", "1", "Eins", "2024-03-01", "2024-03-31");
  PhaseSpeichern("K1023", "3", "Drei", "2024-05-01", "2024-05-31");
  state().selection.KulturIndex = 1;
  ASSERT_TRUE(KulturPhasenLaden());
  // This is the count of rows, not the highest number: 5 here, and 2 below even though phase 3
  // exists.
  EXPECT_EQ(state().culture.AnzahlPhasen, 5);
  state().selection.KulturIndex = 0;
  ASSERT_TRUE(KulturPhasenLaden());
  const State& s = state();
  EXPECT_EQ(s.culture.AnzahlPhasen, 2);
  EXPECT_EQ(s.culture.PhasenListe[2].KP_ID, "0");
  // An empty slot holds kZeroDate, unlike an unread date, which loads as kNoDate.
  EXPECT_EQ(s.culture.PhasenListe[2].Anfang, base::kZeroDate);
  for (int n = 4; n <= 5; ++n) EXPECT_EQ(s.culture.PhasenListe[n].KP_ID, "0") << n;
}

TEST_F(PhasesTest, LoadWithoutCultureOrDatabaseGivesEmptySlots) {
  // Index 7 lies past the two cultures in the master list; the load fails but still leaves 26
  // empty slots.
  state().selection.KulturIndex = 7;
  EXPECT_FALSE(KulturPhasenLaden());
  EXPECT_EQ(state().culture.PhasenListe.size(), 26u);
  EXPECT_EQ(state().culture.AnzahlPhasen, 0);
  state().selection.KulturIndex = 0;
  // A path to a file that does not exist makes the load fail as well.
  state().enterprise.TolvarDatenbankPfad = dir.Join("fehlt.Tolvar");
  EXPECT_FALSE(KulturPhasenLaden());
  EXPECT_EQ(state().culture.AnzahlPhasen, 0);
}

// The save replaces every stored row of K1023 and leaves K1024's row alone. Empty number cells
// become '0' and dates are stored as ISO text. With no start typed, the phase gets today
// (2024-05-15 from the fixture clock) and the next day as its end. With only a start, the end is
// the next day, 2024-04-02. The two nameless rows at the end are not stored.
TEST_F(PhasesTest, SaveReplacesTheCulturesRowsAndFillsDefaults) {
  PhaseSpeichern("K1023", "1", "Alt", "2024-01-01", "2024-01-31");
  PhaseSpeichern("K1024", "1", "Fremd", "2024-01-01", "2024-01-31");
  PhasenZeile voll = Zeile("Bewurzelung", "01.03.2024", "31.03.2024");
  voll[kSpalteMenge] = "6000";
  voll[kSpalteFlaeche] = "60";
  voll[kSpalteTT] = "22,5";
  voll[kSpalteBrutto] = "66";
  const std::vector<PhasenZeile> gitter = {voll, Zeile("Ohne Beginn", "", ""), Zeile("Ohne Ende", "01.04.2024", ""),
                                           Zeile("", "", ""), Zeile("", "", "")};
  ASSERT_TRUE(KulturphasenSpeichern(gitter));
  EXPECT_TRUE(meldungen.messages.empty());

  // Ordered by rowid, so the rows are compared in the order they were inserted.
  const auto zeilen = Zeilen(*tolvar,
                             "SELECT \"KP_ID\", \"Phasennummer\", \"Phasennamen\", \"AnzahlPflanzen\", \"Fläche\", "
                             "\"BruttoFläche\", \"Anfang\", \"Ende\", \"TT\", \"NT\" FROM \"KulturPhasen\" "
                             "WHERE \"Kulturnummer\" = 'K1023' ORDER BY rowid");
  const std::vector<std::vector<std::string>> erwartet = {
      {"K1023_1", "1", "Bewurzelung", "6000", "60", "66", "2024-03-01", "2024-03-31", "22,5", "0"},
      {"K1023_2", "2", "Ohne Beginn", "0", "0", "0", "2024-05-15", "2024-05-16", "0", "0"},
      {"K1023_3", "3", "Ohne Ende", "0", "0", "0", "2024-04-01", "2024-04-02", "0", "0"}};
  EXPECT_EQ(zeilen, erwartet);
  EXPECT_EQ(Zeilen(*tolvar, "SELECT \"Phasennamen\" FROM \"KulturPhasen\" WHERE \"Kulturnummer\" = 'K1024'"),
            (std::vector<std::vector<std::string>>{{"Fremd"}}));
  EXPECT_EQ(state().culture.AnzahlPhasen, 3);
  // Slot 4, past the saved phases, holds kNoDate after a save.
  EXPECT_EQ(state().culture.PhasenListe[4].Anfang, base::kNoDate);

  // Saved and loaded again, the phases are the same.
  ASSERT_TRUE(KulturPhasenLaden());
  EXPECT_EQ(state().culture.PhasenListe[1].Ende, D(2024, 3, 31));
  EXPECT_EQ(state().culture.PhasenListe[3].Phasennamen, "Ohne Ende");
}

// The empty middle row is dropped and C takes number 2, so the IDs run K1023_1, K1023_2 without a
// gap.
TEST_F(PhasesTest, ANameGapIsClosedInsteadOfStoringAnEmptyRow) {
  ASSERT_TRUE(KulturphasenSpeichern(
      {Zeile("A", "01.03.2024", "31.03.2024"), Zeile("", "", ""), Zeile("C", "01.04.2024", "30.04.2024")}));
  const auto zeilen =
      Zeilen(*tolvar, "SELECT \"KP_ID\", \"Kulturnummer\", \"Phasennamen\" FROM \"KulturPhasen\" ORDER BY rowid");
  EXPECT_EQ(zeilen, (std::vector<std::vector<std::string>>{{"K1023_1", "K1023", "A"}, {"K1023_2", "K1023", "C"}}));
  EXPECT_EQ(state().culture.AnzahlPhasen, 2);
}

// One case has a start that is no real day, the other an end that is no date. Each save fails with
// one message, and 'Alt' stays stored.
TEST_F(PhasesTest, AnInvalidDateRefusesTheSaveAndKeepsTheStoredRows) {
  PhaseSpeichern("K1023", "1", "Alt", "2024-01-01", "2024-01-31");
  for (const auto& [beginn, ende] :
       std::vector<std::pair<std::string, std::string>>{{"31.02.2024", "01.03.2024"}, {"01.03.2024", "abc"}}) {
    SCOPED_TRACE(beginn + " " + ende);
    meldungen.messages.clear();
    EXPECT_FALSE(KulturphasenSpeichern({Zeile("Neu", beginn, ende)}));
    ASSERT_EQ(meldungen.messages.size(), 1u);
    EXPECT_EQ(Zeilen(*tolvar, "SELECT \"Phasennamen\" FROM \"KulturPhasen\""),
              (std::vector<std::vector<std::string>>{{"Alt"}}));
  }
}

// A stored start or end that is no date, Null or empty loads as "no date" (shown empty), not
// as the zero date, and fails the load. The saver then refuses the phase while its date cell
// is empty, instead of storing today or the day after the start, in every save: a save of the
// grid, and the delete of another phase (whose rows after it take the dates before them).
TEST_F(PhasesTest, AnUnreadableDateIsNoDateUntilOneIsTyped) {
  const std::pair<const char*, db::Value> faelle[] = {{"no date", db::Value("kein Datum")},
                                                      {"impossible", db::Value("31.02.2024")},
                                                      {"empty", db::Value("")},
                                                      {"Null", db::Value::Null()},
                                                      {"the program's no date", db::Value("1900-01-01")},
                                                      {"before it", db::Value("1899-12-30")}};
  // Each case starts from an empty table with phases 1 to 3 and spoils only phase 2's start.
  for (const auto& [name, anfang] : faelle) {
    SCOPED_TRACE(name);
    meldungen.messages.clear();
    Ausfuehren(*tolvar, "DELETE FROM \"KulturPhasen\"");
    PhaseSpeichern("K1023", "1", "Eins", "2024-03-01", "2024-03-31");
    PhaseSpeichern("K1023", "2", "Zwei", "2024-04-01", "2024-04-30");
    PhaseSpeichern("K1023", "3", "Drei", "2024-05-01", "2024-05-31");
    Ausfuehren(*tolvar, "UPDATE \"KulturPhasen\" SET \"Anfang\" = ? WHERE \"KP_ID\" = 'K1023_2'", {anfang});
    // The load reports failure yet fills all three slots, so the grid can still show them.
    EXPECT_FALSE(KulturPhasenLaden());
    const State& s = state();
    ASSERT_EQ(s.culture.AnzahlPhasen, 3);
    EXPECT_EQ(s.culture.PhasenListe[2].Anfang, base::kNoDate);
    EXPECT_EQ(s.culture.PhasenListe[2].Ende, D(2024, 4, 30));
    const std::vector<PhasenZeile> gitter = KulturphasenTabelle(s.culture);
    ASSERT_EQ(gitter.size(), 3u);
    EXPECT_EQ(gitter[1][kSpalteBeginn], "");
    EXPECT_EQ(gitter[1][kSpalteEnde], "30.04.2024");
    // One entry per loaded phase; its flags tell which of start and end could not be read.
    ASSERT_EQ(UnlesbareDaten(s.culture).size(), 3u);
    EXPECT_TRUE(UnlesbareDaten(s.culture)[1].Beginn);
    EXPECT_FALSE(UnlesbareDaten(s.culture)[1].Ende);

    // A byte snapshot of the database file; each refused save or delete below must leave it
    // identical.
    const std::string vorher = test::Datenbankinhalt(state().enterprise.TolvarDatenbankPfad);
    const std::string kein =
        "Beginn oder Ende der Kulturphase \"Zwei\" ist kein gültiges Datum. Die Kulturphasen "
        "wurden nicht gespeichert.";
    std::vector<culture::Zelle> rot;
    // The callback receives the cells to mark red: row 2 (1-based), start column.
    EXPECT_FALSE(KulturphasenSpeichern(gitter, [&](const std::vector<culture::Zelle>& z) { rot = z; }));
    EXPECT_EQ(rot, (std::vector<culture::Zelle>{{2, kSpalteBeginn}}));
    ASSERT_EQ(meldungen.messages.size(), 1u);
    EXPECT_EQ(meldungen.messages[0].text, kein);
    EXPECT_EQ(test::Datenbankinhalt(state().enterprise.TolvarDatenbankPfad), vorher);

    // Deleting the first phase moves no dates: "Zwei" becomes the first row and is refused.
    // Deleting the third moves none either; deleting "Zwei" hands its unread period to "Drei".
    for (int geloescht : {1, 3, 2}) {
      SCOPED_TRACE(geloescht);
      meldungen.messages.clear();
      state().selection.PhasenIndex = geloescht;
      // Each delete works on a fresh copy of the loaded grid, with dates moved before the row is
      // erased.
      std::vector<PhasenZeile> zeilen = gitter;
      PhasenTermineNachruecken(zeilen, state().culture, state().selection);
      zeilen.erase(zeilen.begin() + (geloescht - 1));
      // All three deletes are refused with the 'no valid date' message and change nothing on disk.
      EXPECT_FALSE(KulturphaseLoeschen(zeilen));
      ASSERT_EQ(meldungen.messages.size(), 1u);
      EXPECT_NE(meldungen.messages[0].text.find("ist kein gültiges Datum"), std::string::npos);
      EXPECT_EQ(test::Datenbankinhalt(state().enterprise.TolvarDatenbankPfad), vorher);
    }

    // A typed date is saved.
    meldungen.messages.clear();
    std::vector<PhasenZeile> korrigiert = gitter;
    // Typing a start for phase 2 lets the save through, and a reload then reads 01.04.2024 back.
    korrigiert[1][kSpalteBeginn] = "01.04.2024";
    ASSERT_TRUE(KulturphasenSpeichern(korrigiert));
    EXPECT_TRUE(meldungen.messages.empty());
    // EXPECT_TRUE because the reload now finds no unreadable date.
    EXPECT_TRUE(KulturPhasenLaden());
    EXPECT_EQ(state().culture.PhasenListe[2].Anfang, D(2024, 4, 1));
  }
}

// Every number cell the saver writes and its date cells, in the second of two rows: a refused text turns its
// cell red before its message shows and leaves the database byte for byte as it was, an
// allowed one is stored as it stands ("0" for an empty cell).
TEST_F(PhasesTest, EachNumberAndDateCellIsCheckedByItsRuleBeforeAnythingIsWritten) {
  struct Fall {
    int spalte;
    const char* text;
    const char* gespeichert;  // nullptr: refused
  };
  const std::vector<Fall> faelle = {
      {kSpalteMenge, "abc", nullptr},
      {kSpalteMenge, "1,2,3", nullptr},
      {kSpalteMenge, "-5", nullptr},
      {kSpalteMenge, "1e308", nullptr},
      {kSpalteMenge, "12,5", nullptr},
      {kSpalteMenge, "1000000000001", nullptr},
      {kSpalteMenge, "", "0"},
      {kSpalteMenge, "0", "0"},
      {kSpalteMenge, "1000000000000", "1000000000000"},
      {kSpalteFlaeche, "abc", nullptr},
      {kSpalteFlaeche, "1e308", nullptr},
      {kSpalteFlaeche, "", "0"},
      {kSpalteTT, "1,2,3", nullptr},
      {kSpalteTT, "-5", nullptr},
      {kSpalteTT, "1e308", nullptr},
      {kSpalteTT, "", "0"},
      {kSpalteTT, "50,5", "50,5"},
      {kSpalteNT, "abc", nullptr},
      {kSpalteNT, "0", "0"},
      {kSpalteLicht, "-5", nullptr},
      {kSpalteLicht, "1000000000000", "1000000000000"},
      {kSpalteDauer, "abc", nullptr},
      {kSpalteDauer, "24,5", nullptr},
      {kSpalteDauer, "24", "24"},
      {kSpalteDauer, "", "0"},
      {kSpalteBrutto, "-5", nullptr},
      {kSpalteBrutto, "", "0"},
      // A date cell takes a date after 01.01.1900, the program's "no date", as the loader does.
      {kSpalteBeginn, "01.01.1900", nullptr},
      {kSpalteBeginn, "31.12.1899", nullptr},
      {kSpalteEnde, "01.01.1900", nullptr},
      {kSpalteBeginn, "02.01.1900", "1900-01-02"},
  };
  // Database column for each grid column index, used for the trace label and for reading the
  // stored value; index 0 has no field here.
  const char* const felder[kPhasenSpalten] = {"",   "AnzahlPflanzen", "Fläche", "Anfang",      "Ende", "TT",
                                              "NT", "Intensitaet",    "Dauer",  "BruttoFläche"};
  // A stored K1023 row, so the byte comparison also proves that a refused save removed nothing.
  PhaseSpeichern("K1023", "1", "Alt", "2024-01-01", "2024-01-31");
  const std::string pfad = dir.Join("Betrieb.Tolvar");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(felder[f.spalte]) + " \"" + f.text + "\"");
    meldungen.messages.clear();
    std::vector<PhasenZeile> gitter = {Zeile("Eins", "01.03.2024", "31.03.2024"),
                                       Zeile("Zwei", "01.04.2024", "30.04.2024")};
    // The tested text goes into the second row, after a valid first row, so nothing may be written
    // for row 1 before row 2 is checked.
    gitter[1][static_cast<std::size_t>(f.spalte)] = f.text;
    const std::string vorher = test::Datenbankinhalt(pfad);
    std::vector<culture::Zelle> rot;
    // 99 stays if the red-cell callback is never called; the refused cases expect 0, meaning the
    // cells were painted before any message.
    std::size_t meldungenBeimMalen = 99;
    const bool ok = KulturphasenSpeichern(gitter, [&](const std::vector<culture::Zelle>& zellen) {
      rot = zellen;
      meldungenBeimMalen = meldungen.messages.size();
    });
    if (f.gespeichert == nullptr) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(test::Datenbankinhalt(pfad), vorher);
      // Row 2 is 1-based, that is, the second grid row.
      EXPECT_EQ(rot, (std::vector<culture::Zelle>{{2, f.spalte}}));
      EXPECT_EQ(meldungenBeimMalen, 0u);
      ASSERT_EQ(meldungen.messages.size(), 1u);
      EXPECT_EQ(meldungen.messages[0].style, data::MessageStyle::Critical);
      continue;
    }
    ASSERT_TRUE(ok);
    EXPECT_TRUE(meldungen.messages.empty());
    // The stored text is compared as it stands, so '50,5' keeps its comma.
    EXPECT_EQ(Zeilen(*tolvar, std::string("SELECT \"") + felder[f.spalte] +
                                  "\" FROM \"KulturPhasen\" WHERE \"KP_ID\" = 'K1023_2'"),
              (std::vector<std::vector<std::string>>{{f.gespeichert}}));
  }
}

// Each message names the column's label, the phase and the allowed range; '6.000' gets an extra
// hint that points are not taken as thousands separators.
TEST_F(PhasesTest, ARefusalNamesTheColumnThePhaseAndTheRange) {
  PhasenZeile z = Zeile("Topfen", "01.03.2024", "31.03.2024");
  for (const auto& [spalte, text, meldung] : std::vector<std::tuple<int, std::string, std::string>>{
           {kSpalteMenge, "abc",
            "Der Wert für \"Menge\" der Kulturphase \"Topfen\" muss eine ganze Zahl von 0 bis "
            "1.000.000.000.000 sein. Die Kulturphasen wurden nicht gespeichert."},
           {kSpalteDauer, "25",
            "Der Wert für \"Zusatzbelichtung (h)\" der Kulturphase \"Topfen\" muss eine Zahl von 0 bis 24 sein. Die "
            "Kulturphasen wurden nicht gespeichert."},
           // A point is never read as a thousands point, and the message says so.
           {kSpalteMenge, "6.000",
            "Der Wert für \"Menge\" der Kulturphase \"Topfen\" muss eine ganze Zahl von 0 bis "
            "1.000.000.000.000 sein. Bitte geben Sie Dezimalstellen mit Komma und die Zahl ohne Tausenderpunkte ein. "
            "Die Kulturphasen wurden "
            "nicht gespeichert."}}) {
    meldungen.messages.clear();
    PhasenZeile falsch = z;
    falsch[static_cast<std::size_t>(spalte)] = text;
    // PhasenzeilenPruefen returns the first refused cell as {1-based row, column} and shows its
    // message.
    EXPECT_EQ(PhasenzeilenPruefen({falsch}), (culture::Zelle{1, spalte}));
    ASSERT_EQ(meldungen.messages.size(), 1u);
    EXPECT_EQ(meldungen.messages[0].text, meldung);
  }
  // Rows without a name are not stored and not checked.
  PhasenZeile ohneName = Zeile("", "", "");
  ohneName[kSpalteMenge] = "abc";
  // A nameless row with an invalid Menge yields no refused cell, because such rows are skipped.
  EXPECT_EQ(PhasenzeilenPruefen({z, ohneName}), std::nullopt);
}

// The delete checks the rows that stay before it removes the stored phase.
TEST_F(PhasesTest, ARefusedRemainingRowKeepsTheDeletedPhase) {
  // P1 is deleted (PhasenIndex 1) while the remaining P2 carries an invalid TT. The delete fails,
  // raises one message and leaves the file, P1 included, byte for byte as it was.
  PhaseSpeichern("K1023", "1", "P1", "2024-01-01", "2024-01-20");
  PhaseSpeichern("K1023", "2", "P2", "2024-02-01", "2024-02-20");
  ASSERT_TRUE(KulturPhasenLaden());
  state().selection.PhasenIndex = 1;
  const std::string pfad = dir.Join("Betrieb.Tolvar");
  const std::string vorher = test::Datenbankinhalt(pfad);
  PhasenZeile bleibt = Zeile("P2", "01.02.2024", "20.02.2024");
  bleibt[kSpalteTT] = "1,2,3";
  EXPECT_FALSE(KulturphaseLoeschen({bleibt}));
  EXPECT_EQ(meldungen.messages.size(), 1u);
  EXPECT_EQ(test::Datenbankinhalt(pfad), vorher);
}

TEST_F(PhasesTest, AFailingWriteLeavesTheStoredRowsAndReportsIt) {
  PhaseSpeichern("K1023", "1", "Alt", "2024-01-01", "2024-01-31");
  // Inserts fail from the second row on; the deletion before them must be undone.
  Ausfuehren(*tolvar,
             "CREATE TRIGGER sperre BEFORE INSERT ON \"KulturPhasen\" WHEN NEW.\"Phasennummer\" = '2' "
             "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
  // The trigger aborts any insert of phase number 2, so A's insert succeeds and B's fails.
  EXPECT_FALSE(KulturphasenSpeichern({Zeile("A", "01.03.2024", "31.03.2024"), Zeile("B", "01.04.2024", "30.04.2024")}));
  ASSERT_EQ(meldungen.messages.size(), 1u);
  EXPECT_EQ(meldungen.messages[0].style, data::MessageStyle::Critical);
  // Only 'Alt' is expected afterwards: neither the deletion nor A's insert remains.
  EXPECT_EQ(Zeilen(*tolvar, "SELECT \"Phasennamen\" FROM \"KulturPhasen\""),
            (std::vector<std::vector<std::string>>{{"Alt"}}));
}

TEST_F(PhasesTest, DeletingPhaseTwoOfFourAndSavingRenumbersTheRest) {
  for (int n = 1; n <= 4; ++n) {
    PhaseSpeichern("K1023", std::to_string(n), "P" + std::to_string(n), "2024-0" + std::to_string(n) + "-01",
                   "2024-0" + std::to_string(n) + "-20");
  }
  ASSERT_TRUE(KulturPhasenLaden());
  // PhasenIndex 2 names the deleted phase. The rows passed are those that remain, and they are
  // stored renumbered 1 to 3 in their order.
  state().selection.PhasenIndex = 2;
  ASSERT_TRUE(KulturphaseLoeschen({Zeile("P1", "01.01.2024", "20.01.2024"), Zeile("P3", "01.03.2024", "20.03.2024"),
                                   Zeile("P4", "01.04.2024", "20.04.2024")}));
  EXPECT_EQ(Zeilen(*tolvar, "SELECT \"KP_ID\", \"Phasennamen\" FROM \"KulturPhasen\" ORDER BY rowid"),
            (std::vector<std::vector<std::string>>{{"K1023_1", "P1"}, {"K1023_2", "P3"}, {"K1023_3", "P4"}}));
}

TEST_F(PhasesTest, DeleteOutsideTheSlotsOnlyStores) {
  PhaseSpeichern("K1023", "1", "Eins", "2024-01-01", "2024-01-31");
  ASSERT_TRUE(KulturPhasenLaden());
  // Indexes -1, 0, 2 (past the one phase), 26 and 1000 name no loaded phase. Each call just stores
  // the given row, and the table keeps one row.
  for (int index : {-1, 0, 2, 26, 1000}) {
    SCOPED_TRACE(index);
    state().selection.PhasenIndex = index;
    EXPECT_TRUE(KulturphaseLoeschen({Zeile("Eins", "01.01.2024", "31.01.2024")}));
    EXPECT_EQ(Zeilen(*tolvar, "SELECT count(*) FROM \"KulturPhasen\"")[0][0], "1");
  }
}

}  // namespace
}  // namespace tolvar::mdlKulturPhasenInfo
