// The culture-number indexes: in every shipped file under the names the opening looks for,
// and added to a pair made without them in one commit, holding no data and changing no row.

#include "data/culture_indexes.h"

#include <algorithm>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "data/data_fixture.h"
#include "data/writer.h"
#include "platform/sys/files.h"
#include "support/file_faults.h"
#include "support/tables.h"
#include "support/writer_runs.h"

namespace tolvar::test {
namespace {

// "<table>(<column>)" of each index the database at `pfad` has, in name order.
std::vector<std::string> Indizes(const std::string& pfad) {
  return Abfragezeilen(pfad,
                       "SELECT m.name, m.tbl_name, i.name FROM sqlite_master m, pragma_index_info(m.name) i "
                       "WHERE m.type = 'index' ORDER BY m.name");
}

std::vector<std::string> Erwartet(std::span<const data::Kulturindex> indizes) {
  std::vector<std::string> zeilen;
  for (const data::Kulturindex& i : indizes) {
    zeilen.push_back(std::string(i.name) + "|" + std::string(i.tabelle) + "|" + std::string(i.spalte));
  }
  std::sort(zeilen.begin(), zeilen.end());
  return zeilen;
}

class KulturindexTest : public DataTest {};

TEST_F(KulturindexTest, EveryShippedEnterpriseFileHasTheIndexesTheOpeningLooksFor) {
  const std::string tree = ShippedTreeForTests();
  struct Fall {
    const char* datei;
    std::span<const data::Kulturindex> indizes;
  };
  for (const Fall& f : {Fall{"Betriebe/Mustergärtnerei.mdb", data::Morvin5Indizes()},
                        Fall{"Betriebe/Mustergärtnerei.Tolvar", data::TolvarIndizes()},
                        Fall{"Tolvar_DB/Vorlage.Tolvar", data::TolvarIndizes()}}) {
    EXPECT_EQ(Indizes(sys::JoinPath(tree, f.datei)), Erwartet(f.indizes)) << f.datei;
  }
}

class KulturindexPaarTest : public KulturindexTest {
 public:
  // The open enterprise: a pair made without the indexes, with culture rows in both files.
  void SetUp() override {
    KulturindexTest::SetUp();
    for (const auto& [pfad, schema, tabelle] :
         {std::tuple{mdb, &kMorvin5Schema, "Taetigkeiten"}, std::tuple{tolvar, &kTolvarSchema, "Material"}}) {
      auto database = Make(pfad, *schema);
      Insert(*database, tabelle, {{"KulturNr", "K1001"}});
      Insert(*database, tabelle, {{"KulturNr", db::Value()}});
      Insert(*database, tabelle, {{"KulturNr", "K1000"}});
    }
    state().enterprise.AktuellerBetrieb = mdb;
    state().enterprise.TolvarDatenbankPfad = tolvar;
  }
  std::string Abbild() const { return FileContents(mdb) + FileContents(tolvar); }

  const std::string mdb = Path("Betriebe/Alt.mdb");
  const std::string tolvar = Path("Betriebe/Alt.Tolvar");
};

// A pair made without the indexes gets them in one commit with its rows unchanged. While
// either file is write-protected neither gets any, and the message is handed back, not shown;
// a pair that has them all runs nothing, and a protected file that lacks none keeps nothing
// from the other.
TEST_F(KulturindexPaarTest, APairWithoutThemGetsThemInOneCommitAndNoRowChanges) {
  const std::string inhalt = Datenbankinhalt(mdb) + Datenbankinhalt(tolvar);
  ASSERT_TRUE(Indizes(mdb).empty() && Indizes(tolvar).empty());

  for (const std::string* geschuetzt : {&mdb, &tolvar}) {
    SCOPED_TRACE(*geschuetzt);
    const std::string vorher = Abbild();
    ScopedWriteProtection schutz(*geschuetzt);
    if (!schutz.Available()) continue;
    std::string meldung;
    EXPECT_FALSE(data::KulturIndizesAnlegen(&meldung));
    EXPECT_NE(meldung.find(*geschuetzt), std::string::npos) << meldung;
    EXPECT_NE(meldung.find("schreibgeschützt"), std::string::npos) << meldung;
    EXPECT_TRUE(Abbild() == vorher);
  }

  std::string meldung;
  EXPECT_TRUE(data::KulturIndizesAnlegen(&meldung)) << meldung;
  EXPECT_EQ(Indizes(mdb), Erwartet(data::Morvin5Indizes()));
  EXPECT_EQ(Indizes(tolvar), Erwartet(data::TolvarIndizes()));
  EXPECT_EQ(Datenbankinhalt(mdb) + Datenbankinhalt(tolvar), inhalt);

  const std::string mitIndizes = Abbild();
  data::SchreiblaeufeVergessen();
  EXPECT_TRUE(data::KulturIndizesAnlegen());
  EXPECT_TRUE(Abbild() == mitIndizes);
  EXPECT_TRUE(data::Schreiblaeufe().empty());

  ASSERT_TRUE(test::OpenWritable(mdb)->Execute("DROP INDEX \"Taetigkeiten_KulturNr\""));
  {
    ScopedWriteProtection schutz(tolvar);
    EXPECT_TRUE(data::KulturIndizesAnlegen());
  }
  EXPECT_EQ(Indizes(mdb), Erwartet(data::Morvin5Indizes()));
  EXPECT_TRUE(Messages().empty());
}

// Where one index cannot be made, none is: the commit over both files leaves the pair as it
// was.
TEST_F(KulturindexPaarTest, AnIndexThatCannotBeMadeLeavesThePairWithoutAny) {
  ASSERT_TRUE(test::OpenWritable(mdb)->Execute("CREATE TABLE \"KulturStandorte_KulturNr\" (\"x\" TEXT)"));
  const std::string vorher = Abbild();
  std::string meldung;
  EXPECT_FALSE(data::KulturIndizesAnlegen(&meldung));
  EXPECT_NE(meldung.find(mdb), std::string::npos) << meldung;
  EXPECT_TRUE(Indizes(mdb).empty() && Indizes(tolvar).empty());
  EXPECT_TRUE(Abbild() == vorher);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace tolvar::test
