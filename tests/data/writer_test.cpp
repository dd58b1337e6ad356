// The runner every write goes through: one transaction, the take-over into memory only after the
// commit, one message with the writer's text, the file and the cause, and a record of each run.

#include "data/writer.h"

#include <string>

#include "data/data_fixture.h"
#include "data/messages.h"
#include "data/state.h"
#include "door/write_key.h"
#include "platform/db/database.h"
#include "platform/sys/files.h"
#include "support/file_faults.h"
#include "support/tables.h"
#include "support/write_lock.h"

namespace tolvar::test {
namespace {

const data::Schreiber& kProbe = data::Deklarieren({.befehl = "Probe: Speichern",
                                                   .datei = data::Datenbank::Tolvar,
                                                   .fehlertext = "Die Probe wurde nicht gespeichert."});
const data::Schreiber& kPaar = data::Deklarieren({.befehl = "Probe: beide Dateien",
                                                  .datei = data::Datenbank::Morvin5,
                                                  .angehaengt = data::Datenbank::Tolvar,
                                                  .fehlertext = "Das Paar wurde nicht gespeichert."});

class WriterTest : public DataTest {
 public:
  void SetUp() override {
    DataTest::SetUp();
    state().enterprise.TolvarDatenbankPfad = Path("Betriebe/Probe.Tolvar");
    state().enterprise.AktuellerBetrieb = Path("Betriebe/Probe.mdb");
    Make(state().enterprise.TolvarDatenbankPfad, kTolvarSchema);
    Make(state().enterprise.AktuellerBetrieb, kMorvin5Schema);
    data::SchreiblaeufeVergessen();
  }
  // A step that adds a wage row to the Tolvar-Datenbank.
  static bool LohnAnfuegen(db::Database& database) {
    return database.Execute("INSERT INTO \"Tarif\" (\"Lohngruppe\", \"Lohn\") VALUES (9, '12,00')");
  }
};

TEST_F(WriterTest, ACommittedRunTakesOverAndIsRecorded) {
  bool uebernommen = false;
  EXPECT_TRUE(data::Schreiben(
      kProbe, [](data::Schreibvorgang& v) { return LohnAnfuegen(v.Datenbank()) || v.Fehler(); },
      [&] { uebernommen = true; }));
  EXPECT_TRUE(uebernommen);
  EXPECT_EQ(Tabelleninhalt(state().enterprise.TolvarDatenbankPfad, "Tarif").empty(), false);
  ASSERT_EQ(data::Schreiblaeufe().size(), 1u);
  EXPECT_EQ(data::Schreiblaeufe()[0].befehl, "Probe: Speichern");
  EXPECT_EQ(data::Schreiblaeufe()[0].pfad, state().enterprise.TolvarDatenbankPfad);
  EXPECT_TRUE(data::Schreiblaeufe()[0].geschrieben);
  EXPECT_TRUE(Messages().empty());
}

// A busy file: nothing written, nothing taken over, one message with the writer's text, an
// empty line, the file and the cause; the same with the message handed back instead.
TEST_F(WriterTest, AFailedRunSaysItOnceWithTheFileAndTheCauseAndTakesNothingOver) {
  const std::string& pfad = state().enterprise.TolvarDatenbankPfad;
  const std::string vorher = Datenbankinhalt(pfad);
  const std::string erwartet = "Die Probe wurde nicht gespeichert.\n\nTolvar-Datenbank: " + pfad +
                               "\nDie Datei wird von einem anderen Programm verwendet.";
  bool uebernommen = false;
  std::string meldung;
  {
    ScopedWriteLock sperre(pfad);
    ASSERT_TRUE(sperre.Held());
    const auto schritte = [](data::Schreibvorgang& v) { return LohnAnfuegen(v.Datenbank()) || v.Fehler(); };
    EXPECT_FALSE(data::Schreiben(kProbe, schritte, [&] { uebernommen = true; }));
    EXPECT_FALSE(data::Schreiben(
        kProbe, schritte, [&] { uebernommen = true; }, {}, &meldung));
  }
  EXPECT_FALSE(uebernommen);
  EXPECT_EQ(Datenbankinhalt(pfad), vorher);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, erwartet);
  EXPECT_EQ(meldung, erwartet);
  ASSERT_EQ(data::Schreiblaeufe().size(), 2u);
  EXPECT_FALSE(data::Schreiblaeufe()[0].geschrieben);
}

// A file found damaged is not opened again in the run: every run on it says the same message,
// its damage and what to do, whether the damage was met by this writer or said before by a
// read; put in place anew from a sound copy, it is written again.
TEST_F(WriterTest, EachRunOnAFileFoundDamagedSaysTheSame) {
  const std::string& pfad = state().enterprise.TolvarDatenbankPfad;
  const std::string gesund = Path("Betriebe/Gesund.Tolvar");
  ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), pfad, gesund, true));
  const std::string erwartet = "Die Probe wurde nicht gespeichert.\n\nTolvar-Datenbank: " + pfad +
                               "\nDie Datenbank ist beschädigt. Sie wird in dieser Sitzung nicht mehr geöffnet; bitte "
                               "stellen Sie eine Sicherung wieder her.";
  const auto schritte = [](data::Schreibvorgang& v) { return LohnAnfuegen(v.Datenbank()) || v.Fehler(); };
  for (const bool gelesen : {false, true}) {
    SCOPED_TRACE(gelesen ? "said by a read" : "met by the writer");
    ASSERT_TRUE(Beschaedigen(pfad, Schaden::LetzteSeite));
    std::size_t gesagt = Messages().size();
    if (gelesen) {
      EXPECT_EQ(OpenDatabase(pfad), nullptr);
      ASSERT_EQ(Messages().size(), gesagt + 1);
      EXPECT_FALSE(data::GesagteBeschaedigung(pfad).empty());
      ++gesagt;
    }
    EXPECT_FALSE(data::Schreiben(kProbe, schritte));
    EXPECT_FALSE(data::Schreiben(kProbe, schritte));
    ASSERT_EQ(Messages().size(), gesagt + 2);
    EXPECT_EQ(Messages()[gesagt].text, erwartet);
    EXPECT_EQ(Messages()[gesagt + 1].text, erwartet);

    ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), gesund, pfad, true));
    data::DateiErneuert(pfad);
    EXPECT_TRUE(data::GesagteBeschaedigung(pfad).empty());
    EXPECT_TRUE(data::Schreiben(kProbe, schritte));
    EXPECT_EQ(Messages().size(), gesagt + 2);
  }
}

// A run of both enterprise files whose second step fails names the Tolvar-Datenbank and leaves
// the first file's write undone; steps that call the run off roll back without a message.
TEST_F(WriterTest, BothEnterpriseFilesInOneCommitOrNeither) {
  const std::string morvin = Datenbankinhalt(state().enterprise.AktuellerBetrieb);
  EXPECT_FALSE(data::Schreiben(kPaar, [](data::Schreibvorgang& v) {
    return v.Datenbank().Execute("INSERT INTO \"Lohn\" (\"Tarif\") VALUES ('Probe')") &&
           (v.Tolvar().Execute("INSERT INTO \"KeineTabelle\" VALUES (1)") || v.TolvarFehler());
  }));
  EXPECT_EQ(Datenbankinhalt(state().enterprise.AktuellerBetrieb), morvin);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(
      Messages()[0].text.rfind(
          "Das Paar wurde nicht gespeichert.\n\nTolvar-Datenbank: " + state().enterprise.TolvarDatenbankPfad + "\n", 0),
      0u)
      << Messages()[0].text;

  EXPECT_FALSE(data::Schreiben(kPaar, [](data::Schreibvorgang& v) {
    v.Datenbank().Execute("INSERT INTO \"Lohn\" (\"Tarif\") VALUES ('Probe')");
    return v.Abbrechen();
  }));
  EXPECT_EQ(Datenbankinhalt(state().enterprise.AktuellerBetrieb), morvin);
  EXPECT_EQ(Messages().size(), 1u);
}

}  // namespace
}  // namespace tolvar::test
