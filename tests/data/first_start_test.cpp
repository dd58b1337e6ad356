// First start: the data root is seeded from the shipped tree once and never overwritten.

#include "data/first_start.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/data_fixture.h"
#include "data/mdlDatenbank_systeminfo.h"
#include "data/paths.h"
#include "door/write_key.h"
#include "platform/db/database.h"
#include "platform/sys/dataroot.h"
#include "platform/sys/files.h"
#include "support/file_guard.h"
#include "support/tables.h"
#include "support/writer_runs.h"

namespace tolvar::test {
namespace {

using Ausgang = data::Ersteinrichtung::Ausgang;

// The shipped tree lives under "share" and the data root under "daten", both inside the fixture
// folder, so seeding copies between two places the test controls.
class FirstStartTest : public DataTest {
 public:
  // A small shipped tree: the system database naming no enterprise, the sample enterprise,
  // a material database and an empty backup folder.
  void SetUp() override {
    // Base SetUp runs first so the data root and clock are set before any file is made.
    DataTest::SetUp();
    auto system = Make(Shipped("Tolvar_DB/SystemInfo.mdb"), kSystemInfoSchema);
    // The marker "KeinAktuellerBetrieb" is what seeding replaces with the sample's path, and the
    // colour value 2 checks that other fields are carried over unchanged.
    Insert(*system, "SystemInfo", {{"AktuellerBetrieb", "KeinAktuellerBetrieb"}, {"FarbeTolvar", 2}});
    // The system database is closed before seeding copies it.
    system.reset();
    Make(Shipped("Betriebe/Mustergärtnerei.mdb"), kMorvin5Schema);
    auto material = Make(Shipped("Tolvar_DB/Material.mdb"), kMaterialSchema);
    // This row's name is what later tests overwrite in the root to check that the user's material
    // survives a new seeding.
    Insert(*material, "Material", {{"MaterialNr", "M1001"}, {"Materialname", "ausgeliefert"}});
    // An empty backup folder shows that folders without files are copied as well.
    sys::CreateFolder(Shipped("Sicherungsdateien"));
  }
  std::string Shipped(const std::string& relative) const { return Path("share/" + relative); }
  std::string Root(const std::string& relative = "") const {
    return relative.empty() ? Path("daten") : Path("daten/" + relative);
  }
  data::Ersteinrichtung Seed() { return data::DatenwurzelEinrichten(Path("share"), Root()); }
  // Reads the column of the first row as text; a file that cannot be opened yields an empty
  // Recordset.
  std::string Column(const std::string& path, const char* table, const char* column) {
    return FirstRow(path, table).Field(column).text();
  }
};

TEST_F(FirstStartTest, SeedsAMissingRootAndNamesTheSample) {
  const data::Ersteinrichtung e = Seed();
  ASSERT_EQ(e.ausgang, Ausgang::Angelegt) << e.fehler;
  EXPECT_TRUE(sys::FileExists(Root("Betriebe/Mustergärtnerei.mdb")));
  EXPECT_TRUE(sys::FileExists(Root("Tolvar_DB/Material.mdb")));
  EXPECT_TRUE(sys::FolderExists(Root("Sicherungsdateien")));
  // The marker in the shipped row becomes the sample's path below the data root, not below the
  // shipped tree.
  EXPECT_EQ(Column(Root("Tolvar_DB/SystemInfo.mdb"), "SystemInfo", "AktuellerBetrieb"),
            Root("Betriebe/Mustergärtnerei.mdb"));
  EXPECT_EQ(Column(Root("Tolvar_DB/SystemInfo.mdb"), "SystemInfo", "FarbeTolvar"), "2");
  // The shipped tree itself is not changed.
  EXPECT_EQ(Column(Shipped("Tolvar_DB/SystemInfo.mdb"), "SystemInfo", "AktuellerBetrieb"), "KeinAktuellerBetrieb");
  EXPECT_FALSE(sys::FileExists(Root("Tolvar_DB/SystemInfo.mdb.neu")));
}

// A system database shipped without its SystemInfo row gets one naming the sample enterprise,
// in the commit that puts the file in place; without the sample it stays without a row.
TEST_F(FirstStartTest, AShippedSystemInfoWithoutARowGetsOneNamingTheSample) {
  // The row is deleted in the shipped copy, so every case below seeds from a system database
  // without any row.
  ASSERT_TRUE(test::OpenWritable(Shipped("Tolvar_DB/SystemInfo.mdb"))->Execute(R"(DELETE FROM "SystemInfo")"));
  struct Fall {
    const char* name;
    bool muster;
    std::vector<std::string> zeilen;
  };
  const Fall faelle[] = {{"with the sample", true, {Root("Betriebe/Mustergärtnerei.mdb")}},
                         {"without the sample", false, {}}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    {
      // The root is removed between cases, so each seeding starts with no data root at all.
      const ScopedFileChange aenderung;
      std::filesystem::remove_all(Root());
    }
    // Deleting the sample lasts for later cases, so the case with the sample has to come first.
    if (!f.muster) sys::DeleteFile(FileKeyForTests(), Shipped("Betriebe/Mustergärtnerei.mdb"));
    const data::Ersteinrichtung e = Seed();
    ASSERT_EQ(e.ausgang, Ausgang::Angelegt) << e.fehler;
    EXPECT_EQ(Abfragezeilen(Root("Tolvar_DB/SystemInfo.mdb"), R"(SELECT "AktuellerBetrieb" FROM "SystemInfo")"),
              f.zeilen);
  }
}

TEST_F(FirstStartTest, LaterStartsKeepTheUsersData) {
  ASSERT_EQ(Seed().ausgang, Ausgang::Angelegt);
  {
    auto system = tolvar::test::OpenWritable(Root("Tolvar_DB/SystemInfo.mdb"));
    // User edits made after the first seeding must still be there after the second call returns
    // SchonVorhanden.
    ASSERT_TRUE(system->Execute(R"(UPDATE "SystemInfo" SET "AktuellerBetrieb" = '/home/anna/Betrieb.mdb')"));
    auto material = tolvar::test::OpenWritable(Root("Tolvar_DB/Material.mdb"));
    ASSERT_TRUE(material->Execute(R"(UPDATE "Material" SET "Materialname" = 'geändert')"));
  }
  EXPECT_EQ(Seed().ausgang, Ausgang::SchonVorhanden);
  EXPECT_EQ(Column(Root("Tolvar_DB/SystemInfo.mdb"), "SystemInfo", "AktuellerBetrieb"), "/home/anna/Betrieb.mdb");
  EXPECT_EQ(Column(Root("Tolvar_DB/Material.mdb"), "Material", "Materialname"), "geändert");
}

TEST_F(FirstStartTest, RootWithoutSystemDatabaseIsCompletedWithoutOverwriting) {
  // An earlier seeding stopped before the system database was in place.
  auto material = Make(Root("Tolvar_DB/Material.mdb"), kMaterialSchema);
  Insert(*material, "Material", {{"MaterialNr", "M1001"}, {"Materialname", "eigenes"}});
  material.reset();
  const data::Ersteinrichtung e = Seed();
  ASSERT_EQ(e.ausgang, Ausgang::Angelegt) << e.fehler;
  EXPECT_EQ(Column(Root("Tolvar_DB/Material.mdb"), "Material", "Materialname"), "eigenes");
  EXPECT_TRUE(sys::FileExists(Root("Betriebe/Mustergärtnerei.mdb")));
  EXPECT_TRUE(sys::FileExists(Root("Tolvar_DB/SystemInfo.mdb")));
}

TEST_F(FirstStartTest, WithoutTheSampleNoEnterpriseIsNamed) {
  sys::DeleteFile(FileKeyForTests(), Shipped("Betriebe/Mustergärtnerei.mdb"));
  ASSERT_EQ(Seed().ausgang, Ausgang::Angelegt);
  // With no sample to name, the shipped marker is kept as it was.
  EXPECT_EQ(Column(Root("Tolvar_DB/SystemInfo.mdb"), "SystemInfo", "AktuellerBetrieb"), "KeinAktuellerBetrieb");
}

TEST_F(FirstStartTest, FailuresGiveAReasonAndLeaveNoSystemDatabase) {
  struct Case {
    const char* name;
    std::string shipped;
    std::string root;
  };
  // A plain file stands where the data root should be, for the second case.
  MakeGarbage(Path("eine Datei"));
  const std::vector<Case> cases = {
      {"keine Auslieferung", Path("fehlt"), Root()},
      {"Datenwurzel ist eine Datei", Path("share"), Path("eine Datei")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const data::Ersteinrichtung e = data::DatenwurzelEinrichten(c.shipped, c.root);
    EXPECT_EQ(e.ausgang, Ausgang::Fehlgeschlagen);
    EXPECT_FALSE(e.fehler.empty());
    EXPECT_FALSE(sys::FileExists(sys::JoinPath(c.root, "Tolvar_DB/SystemInfo.mdb")));
  }
  // Neither failing case creates the real data root.
  EXPECT_FALSE(sys::FolderExists(Root()));
}

TEST_F(FirstStartTest, TheShippedTreeOpensOnTheSampleEnterprise) {
  const data::Ersteinrichtung e = data::DatenwurzelEinrichten(ShippedTreeForTests(), Root());
  ASSERT_EQ(e.ausgang, Ausgang::Angelegt) << e.fehler;
  // Points the data root at the seeded copy so that SystemInfoLesen reads it and not the fixture's
  // own folder.
  sys::SetDataRoot(Root());
  EXPECT_TRUE(mdlDatenbank::SystemInfoLesen());
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, Root("Betriebe/Mustergärtnerei.mdb"));
  EXPECT_TRUE(sys::FileExists(state().enterprise.AktuellerBetrieb));
  EXPECT_EQ(data::DatenwurzelEinrichten(ShippedTreeForTests(), Root()).ausgang, Ausgang::SchonVorhanden);
}

// An empty or unreadable system database is restored from the shipped tree on the next
// start; the damaged file is kept beside it and the user's other files stay.
TEST_F(FirstStartTest, ADamagedSystemDatabaseIsRestored) {
  ASSERT_EQ(Seed().ausgang, Ausgang::Angelegt);
  {
    auto material = tolvar::test::OpenWritable(Root("Tolvar_DB/Material.mdb"));
    ASSERT_TRUE(material->Execute(R"(UPDATE "Material" SET "Materialname" = 'geändert')"));
  }
  // Two kinds of damage: a file of zero length and a file of plain text.
  for (const char* art : {"leer", "Zufall"}) {
    SCOPED_TRACE(art);
    if (std::string(art) == "leer") {
      const ScopedFileChange aenderung;
      // The truncating stream leaves the system database empty without deleting it.
      std::ofstream(Root("Tolvar_DB/SystemInfo.mdb"), std::ios::trunc);
    } else {
      MakeGarbage(Root("Tolvar_DB/SystemInfo.mdb"));
    }
    const data::Ersteinrichtung e = Seed();
    EXPECT_EQ(e.ausgang, Ausgang::Wiederhergestellt) << e.fehler;
    EXPECT_EQ(Column(Root("Tolvar_DB/SystemInfo.mdb"), "SystemInfo", "AktuellerBetrieb"),
              Root("Betriebe/Mustergärtnerei.mdb"));
    // The damaged file stays beside the restored one under the suffix ".beschädigt".
    EXPECT_TRUE(sys::FileExists(Root("Tolvar_DB/SystemInfo.mdb.beschädigt")));
    EXPECT_EQ(Column(Root("Tolvar_DB/Material.mdb"), "Material", "Materialname"), "geändert");
    EXPECT_NE(data::Einrichtungsmeldung(e).find("wiederhergestellt"), std::string::npos);
  }
  // Without the shipped tree the restore fails and says so.
  MakeGarbage(Root("Tolvar_DB/SystemInfo.mdb"));
  // Without the shipped tree there is nothing to restore from, so the outcome is
  // NichtWiederhergestellt and the message points the user to "Betrieb öffnen".
  const data::Ersteinrichtung e = data::DatenwurzelEinrichten(Path("fehlt"), Root());
  EXPECT_EQ(e.ausgang, Ausgang::NichtWiederhergestellt);
  EXPECT_NE(data::Einrichtungsmeldung(e).find("Betrieb öffnen"), std::string::npos);
  // That message alone names it: opening it again in this run says nothing more.
  EXPECT_EQ(tolvar::test::OpenWritable(Root("Tolvar_DB/SystemInfo.mdb")), nullptr);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace tolvar::test
