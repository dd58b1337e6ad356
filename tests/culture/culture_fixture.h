/*
 * Test base for the culture tests. SetUp wipes the global state, makes base::Clock return a fixed
 * moment and creates two empty databases in a temporary directory from the named schema tables. It
 * then points the enterprise paths in state at those two files and puts cultures K1023 and K1024
 * in the master list with K1023 selected. Code under test opens the databases by those paths,
 * while a test can read and write them directly through morvin and tolvar. PhaseSpeichern,
 * PhasenSetzen and Zeilen put phase rows on disk or in memory and read query results back as text,
 * and TearDown unhooks the clock and resets the state again.
 */
#pragma once
// A culture K1023 with small fixture databases: the enterprise's labour-time database
// (KulturStandorte, Standort) and its own database (KulturPhasen, Material, Vantel).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/values.h"
#include "data/messages.h"
#include "data/state.h"
#include "door/write_key.h"
#include "platform/db/database.h"
#include "support/fixtures.h"
#include "support/messages.h"
#include "support/schema.h"

namespace tolvar::test {

// Unwraps base::MakeDate without checking it, so only real calendar days may be passed; impossible
// days are tested as text instead.
inline base::Date D(int y, int m, int d) { return *base::MakeDate(y, m, d); }

// A clock standing still at 15.05.2024 10:00.
class StehendeUhr : public base::Clock {
 public:
  // Every read of the current time gets 15.05.2024, which is why a saved phase without a start is
  // expected to get 2024-05-15.
  base::Date Now() const override { return base::MakeDateTime(2024, 5, 15, 10, 0, 0); }
  // Fixed, so any code drawing a random digit gives the same result in each run.
  int RandomDigit() override { return 0; }
};

class CultureFixture : public testing::Test {
 protected:
  TempDir dir;
  // Records every message raised during a test; tests clear it and inspect its messages.
  test::ScopedRecordingSink meldungen;
  StehendeUhr uhr;
  // morvin holds the sites tables in Betrieb.mdb, tolvar the phase, material and Vantel tables in
  // Betrieb.Tolvar.
  std::unique_ptr<db::Database> morvin;
  std::unique_ptr<db::Database> tolvar;

  void SetUp() override {
    // Cleared first so that masters, selection and culture data left by another test cannot leak
    // into this one.
    ResetState();
    base::SetClock(&uhr);
    morvin = db::Database::Create(test::WriteKeyForTests(), dir.Join("Betrieb.mdb"));
    // A fatal failure here stops SetUp, and gtest then skips the test body.
    ASSERT_TRUE(morvin && morvin->ExecuteScript(SchemaOf({"KulturStandorte", "Standort"})));
    tolvar = db::Database::Create(test::WriteKeyForTests(), dir.Join("Betrieb.Tolvar"));
    ASSERT_TRUE(tolvar && tolvar->ExecuteScript(SchemaOf({"KulturPhasen", "tolvar_schema.Material", "Vantel"})));
    State& s = state();
    // These paths name the files just created, so the loaders and savers under test open these
    // same databases themselves.
    s.enterprise.AktuellerBetrieb = dir.Join("Betrieb.mdb");
    s.enterprise.TolvarDatenbankPfad = dir.Join("Betrieb.Tolvar");
    KulturSatz k;
    k.KulturNr = "K1023";
    KulturSatz andere;
    andere.KulturNr = "K1024";
    s.masters.KulturListe = {k, andere};
    // Index 0 selects K1023; a test sets 1 to work on K1024's rows.
    s.selection.KulturIndex = 0;
  }

  void TearDown() override {
    // The clock is a member of the fixture, so it is unhooked here before the fixture goes away.
    base::SetClock(nullptr);
    ResetState();
  }

  // An ASSERT inside this helper returns only from the helper, so the calling test goes on after a
  // failed statement, with the database error in the report.
  void Ausfuehren(db::Database& datenbank, const std::string& sql, const std::vector<db::Value>& werte = {}) {
    ASSERT_TRUE(datenbank.Execute(sql, werte)) << datenbank.LastError();
  }

  // A stored phase row with the dates as ISO text.
  void PhaseSpeichern(const std::string& kultur, const std::string& nummer, const std::string& name,
                      const std::string& anfang, const std::string& ende) {
    // Values go in by column position: the id as culture_number, then culture, number and name,
    // fixed texts, start and end, more fixed texts. The fixed '10' and '11' are what the loader
    // test reads back as Flaeche and BruttoFlaeche.
    Ausfuehren(*tolvar,
               "INSERT INTO \"KulturPhasen\" VALUES (?, ?, ?, ?, '100', '10', '11', ?, ?, '20', '18', '0', '0')",
               {db::Value(kultur + "_" + nummer), db::Value(kultur), db::Value(nummer), db::Value(name),
                db::Value(anfang), db::Value(ende)});
  }

  // Phases in memory: slot n gets the n-th period.
  void PhasenSetzen(const std::vector<std::pair<base::Date, base::Date>>& perioden) {
    State& s = state();
    // Replaces all 26 slots with defaults, so phases from an earlier call disappear; phase n sits
    // in slot n and slot 0 is not filled.
    s.culture.PhasenListe.assign(26, PhasenSatz{});
    for (std::size_t i = 0; i < perioden.size(); ++i) {
      PhasenSatz& p = s.culture.PhasenListe[i + 1];
      p.KP_ID = "K1023_" + std::to_string(i + 1);
      p.Phasennummer = std::to_string(i + 1);
      p.Phasennamen = "Phase " + std::to_string(i + 1);
      p.Anfang = perioden[i].first;
      p.Ende = perioden[i].second;
    }
    s.culture.AnzahlPhasen = static_cast<int>(perioden.size());
  }

  std::vector<std::vector<std::string>> Zeilen(db::Database& datenbank, const std::string& sql,
                                               const std::vector<db::Value>& werte = {}) {
    std::vector<std::vector<std::string>> zeilen;
    db::Rows rs = datenbank.Query(sql, werte);
    // EXPECT, not ASSERT: a failed query is reported, but the helper still returns and the test
    // goes on.
    EXPECT_TRUE(rs.ok()) << rs.error();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      std::vector<std::string> z;
      // Every column is read as text, so tests compare stored dates as '2024-03-01' and numbers as
      // '22,5'.
      for (int i = 0; i < static_cast<int>(rs.ColumnNames().size()); ++i) z.push_back(rs.Field(i).text());
      zeilen.push_back(z);
    }
    return zeilen;
  }
};

}  // namespace tolvar::test
