#include "data/messages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "data/state.h"
#include "door/write_key.h"
#include "platform/db/database.h"
#include "support/fixtures.h"
#include "support/messages.h"
#include "support/writer_runs.h"

namespace tolvar {
namespace {

// Shows one message and returns early when `leaveEarly`, as an assertion would.
void MessageInScope(bool leaveEarly) {
  test::ScopedRecordingSink inner;
  data::ShowCritical("innen");
  EXPECT_EQ(&data::CurrentMessageSink(), &inner);
  if (leaveEarly) return;
  data::ShowCritical("noch innen");
  EXPECT_EQ(inner.messages.size(), 2u);
}

// Scoped sinks are in use while they live and put back the one before, nested and on an early
// return alike; messages reach only the sink in use.
TEST(ScopedMessageSinkTest, PutsBackThePreviousSinkWhenItGoes) {
  data::MessageSink* const vorTest = &data::CurrentMessageSink();
  {
    test::ScopedRecordingSink outer;
    EXPECT_EQ(&data::CurrentMessageSink(), &outer);
    for (const bool leaveEarly : {true, false}) {
      MessageInScope(leaveEarly);
      EXPECT_EQ(&data::CurrentMessageSink(), &outer) << leaveEarly;
    }
    data::ShowCritical("außen");
    ASSERT_EQ(outer.messages.size(), 1u);
    EXPECT_EQ(outer.messages[0].text, "außen");
  }
  EXPECT_EQ(&data::CurrentMessageSink(), vorTest);
}

// A database at `pfad` whose table "t" has a page that does not read: the file opens, the
// rows of "t" fail.
void BeschaedigteDatenbank(const std::string& pfad) {
  int64_t seite = 0;
  {
    auto datenbank = db::Database::Create(test::WriteKeyForTests(), pfad);
    ASSERT_TRUE(datenbank);
    ASSERT_TRUE(datenbank->Execute("CREATE TABLE a (x)"));
    ASSERT_TRUE(datenbank->Execute("CREATE TABLE t (x)"));
    ASSERT_TRUE(datenbank->Execute("INSERT INTO t VALUES (1)"));
    seite = datenbank->Scalar("SELECT rootpage FROM sqlite_master WHERE name = 't'").integerOr(0);
  }
  ASSERT_GT(seite, 1);
  std::string inhalt = test::FileContents(pfad);
  const std::size_t seitengroesse = 4096;
  ASSERT_GE(inhalt.size(), static_cast<std::size_t>(seite) * seitengroesse);
  inhalt[static_cast<std::size_t>(seite - 1) * seitengroesse] = static_cast<char>(0x7f);
  std::ofstream(pfad, std::ios::binary | std::ios::trunc) << inhalt;
}

// Rows of "t" read from `pfad`; false when they fail.
bool Lesen(const std::string& pfad) {
  auto datenbank = tolvar::test::OpenWritable(pfad);
  return datenbank && datenbank->Query("SELECT * FROM t").ok();
}

// While a collector lives, damaged files are blocked at once but said only once: the one its
// owner takes is said in the owner's message, the others when the collector goes; without
// one, at once.
TEST(DamageCollectorTest, HoldsTheMessagesTheOwnerSaysAndShowsTheRestWhenItGoes) {
  test::TempDir dir;
  test::ScopedRecordingSink meldungen;
  const std::string genommen = dir.Join("genommen.db");
  const std::string uebrig = dir.Join("uebrig.db");
  const std::string ohne = dir.Join("ohne.db");
  for (const std::string& pfad : {genommen, uebrig, ohne}) BeschaedigteDatenbank(pfad);
  {
    data::BeschaedigungenSammeln sammler;
    EXPECT_FALSE(Lesen(genommen));
    EXPECT_FALSE(Lesen(uebrig));
    EXPECT_TRUE(meldungen.messages.empty());
    EXPECT_EQ(tolvar::test::OpenWritable(genommen), nullptr);
    EXPECT_EQ(sammler.Nehmen(genommen),
              "Die Datenbank ist beschädigt. Sie wird in dieser Sitzung nicht mehr geöffnet.");
    EXPECT_EQ(sammler.Nehmen(genommen), "");
    EXPECT_EQ(sammler.Nehmen(ohne), "");
  }
  ASSERT_EQ(meldungen.messages.size(), 1u);
  EXPECT_EQ(
      meldungen.messages[0].text.rfind("Die Datenbank \"" + uebrig + "\" kann nicht vollständig gelesen werden.", 0),
      0u)
      << meldungen.messages[0].text;
  EXPECT_FALSE(Lesen(ohne));
  EXPECT_EQ(meldungen.messages.size(), 2u);
  for (const std::string& pfad : {genommen, uebrig, ohne}) db::UnblockFile(pfad);
  ResetState();
}

// What the message of a damaged file tells the user to do follows the file's kind: the backup
// holds only the enterprise's pair; the result, material and heating-model databases are
// chosen in the settings; any other file is only said.
TEST(DamageCollectorTest, TheMessageEndsWithWhatToDoForTheKindOfFile) {
  test::TempDir dir;
  test::ScopedRecordingSink meldungen;
  const std::string sicherung = "; bitte stellen Sie eine Sicherung wieder her.";
  const std::string einstellungen = "; bitte wählen Sie in den Einstellungen unter \"Datenbanken\" eine andere.";
  struct Fall {
    std::string EnterpriseState::*pfad;
    std::string EinstellungenSatz::*einstellung;
    std::string ende;
  };
  const Fall faelle[] = {
      {&EnterpriseState::AktuellerBetrieb, nullptr, sicherung},
      {&EnterpriseState::TolvarDatenbankPfad, nullptr, sicherung},
      {nullptr, &EinstellungenSatz::Ergebnisdatenbank,
       "; bitte wählen Sie in den Einstellungen eine andere Ergebnisdatenbank oder legen Sie mit \"Neue "
       "Ergebnisdatenbank anlegen\" eine neue an."},
      {nullptr, &EinstellungenSatz::MaterialPfad, einstellungen},
      {nullptr, &EinstellungenSatz::VantelPfad, einstellungen},
      {nullptr, nullptr, "."},
  };
  for (std::size_t i = 0; i < std::size(faelle); ++i) {
    const Fall& f = faelle[i];
    SCOPED_TRACE(f.ende);
    ResetState();
    const std::string pfad = dir.Join("datei" + std::to_string(i) + ".db");
    BeschaedigteDatenbank(pfad);
    EnterpriseState& e = state().enterprise;
    if (f.pfad != nullptr) e.*f.pfad = pfad;
    if (f.einstellung != nullptr) e.AktuelleEinstellungen.*f.einstellung = pfad;
    {
      data::BeschaedigungenSammeln sammler;
      EXPECT_FALSE(Lesen(pfad));
      EXPECT_EQ(sammler.Nehmen(pfad),
                "Die Datenbank ist beschädigt. Sie wird in dieser Sitzung nicht mehr geöffnet" + f.ende);
    }
    // Said on its own, the same words stand before the cause.
    data::DateiErneuert(pfad);
    EXPECT_FALSE(Lesen(pfad));
    ASSERT_EQ(meldungen.messages.size(), 1u);
    EXPECT_NE(meldungen.messages[0].text.find("kann nicht vollständig gelesen werden. Sie wird in dieser Sitzung nicht "
                                              "mehr geöffnet" +
                                              f.ende + "\n\nDie Datenbank ist beschädigt."),
              std::string::npos)
        << meldungen.messages[0].text;
    meldungen.messages.clear();
    db::UnblockFile(pfad);
  }
  ResetState();
}

}  // namespace
}  // namespace tolvar
