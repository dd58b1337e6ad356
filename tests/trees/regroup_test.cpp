// Regrouping master records in the sample enterprise's databases.
#include "trees/regroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/mdlDatenLaden.h"
#include "data/state.h"
#include "platform/db/database.h"
#include "support/fixtures.h"
#include "support/writer_runs.h"

namespace tolvar::trees {
namespace {

// Each test gets a fresh data root and a reset program state. It then points the enterprise and
// material paths at the sample databases, changes the site table, and loads sites and materials
// into state().masters, which Regroup reads.
class RegroupTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    state().enterprise.AktuellerBetrieb = root_.Join("Betriebe/Mustergärtnerei.mdb");
    state().enterprise.AktuelleEinstellungen.MaterialPfad = root_.Join("Tolvar_DB/Material.mdb");
    // Sta1005 becomes a group of Sta1001; Sta1012 a house in Sta1001, twice in the table.
    Exec("UPDATE \"Standort\" SET \"Gliederungspunkt\" = -1 WHERE \"StandortNr\" = 'Sta1005'");
    Exec(
        "INSERT INTO \"Standort\" (\"StandortNr\", \"UeberPNr\", \"Standortname\", \"Gliederungspunkt\", "
        "\"Aktuell\") VALUES ('Sta1012', '1001', 'Haus 12', 0, -1), ('Sta1012', '1001', 'Doppelt', 0, -1)");
    // The lists are loaded after the changes, so the in-memory site list has Sta1005 as a group
    // and both Sta1012 rows.
    ASSERT_TRUE(mdlDatenLaden::StandorteLaden());
    ASSERT_TRUE(mdlDatenLaden::MaterialienLaden());
  }
  void TearDown() override { ResetState(); }

  // Each call opens its own writable connection, destroyed at the end of the call, so the
  // fixture's writes are done before the program opens the file.
  void Exec(const std::string& sql) {
    auto db = tolvar::test::OpenWritable(state().enterprise.AktuellerBetrieb);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->Execute(sql));
  }
  // UeberPNr of every row with this number, in table order.
  static std::vector<std::string> Parents(const std::string& path, const char* table, const char* column,
                                          const std::string& nr) {
    // The whole table is walked instead of queried, so duplicate numbers give one entry each, in
    // table order, and the tests can see which of two rows was rewritten.
    std::vector<std::string> parents;
    auto db = tolvar::test::OpenWritable(path);
    db::Recordset rs = db->OpenTable(table);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      if (rs.Field(column).text() == nr) parents.push_back(rs.Field("UeberPNr").text());
    }
    return parents;
  }
  std::vector<std::string> SiteParents(const std::string& nr) {
    return Parents(state().enterprise.AktuellerBetrieb, "Standort", "StandortNr", nr);
  }

  test::FreshDataRoot root_;
};

TEST_F(RegroupTest, SitesMoveIntoGroupsOrToTheTop) {
  struct Case {
    const char* name;
    std::string target;
    std::string source;
    // The keys above the target, nearest first: {"Sta1001", "Standort"} for Sta1005, and empty for
    // the root.
    std::vector<std::string> ancestors;
    RegroupOutcome outcome;
    std::string message;
    std::vector<std::string> sta1012;  // UeberPNr of the two Sta1012 rows afterwards
    std::vector<std::string> sta1001;
  };
  // In "into a group", only the first Sta1012 row is rewritten ({"1005", "1001"}); the duplicate
  // keeps 1001. "into its own subgroup" is refused because Sta1001, the source, is among the
  // target's ancestors.
  const std::vector<Case> cases = {
      {"into a group",
       "Sta1005",
       "Sta1012",
       {"Sta1001", "Standort"},
       RegroupOutcome::Written,
       "",
       {"1005", "1001"},
       {"0"}},
      {"onto the root", "Standort", "Sta1012", {}, RegroupOutcome::Written, "", {"0", "1001"}, {"0"}},
      {"into its own subgroup",
       "Sta1005",
       "Sta1001",
       {"Sta1001", "Standort"},
       RegroupOutcome::Refused,
       kSubtreeMessage,
       {"1001", "1001"},
       {"0"}},
      {"onto a house",
       "Sta1002",
       "Sta1012",
       {"Sta1001", "Standort"},
       RegroupOutcome::Refused,
       "Sie können Gruppen oder Standorte nur in andere Standort-Gruppen verschieben.",
       {"1001", "1001"},
       {"0"}},
      {"onto itself",
       "Sta1012",
       "Sta1012",
       {"Sta1001", "Standort"},
       RegroupOutcome::Nothing,
       "",
       {"1001", "1001"},
       {"0"}},
      {"no selected node",
       "Sta1005",
       "",
       {"Sta1001", "Standort"},
       RegroupOutcome::Nothing,
       "",
       {"1001", "1001"},
       {"0"}},
      {"record not in the list",
       "Sta1005",
       "Sta1999",
       {"Sta1001", "Standort"},
       RegroupOutcome::Nothing,
       "",
       {"1001", "1001"},
       {"0"}},
      {"group onto its own parent",
       "Sta1001",
       "Sta1005",
       {"Standort"},
       RegroupOutcome::Written,
       "",
       {"1001", "1001"},
       {"0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both parents are reset to 1001 before every case, so no case sees the writes of the one
    // before it.
    Exec("UPDATE \"Standort\" SET \"UeberPNr\" = '1001' WHERE \"StandortNr\" IN ('Sta1012', 'Sta1005')");
    const RegroupResult r =
        Regroup(Kind::Standorte, c.target, c.source, c.ancestors, state().masters, state().enterprise);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(SiteParents("Sta1012"), c.sta1012);
    EXPECT_EQ(SiteParents("Sta1001"), c.sta1001);
  }
}

TEST_F(RegroupTest, MaterialsOnTheRootOnlyAsGroups) {
  const std::string path = state().enterprise.AktuelleEinstellungen.MaterialPfad;
  RegroupResult r = Regroup(Kind::Materialien, "Material", "M1010", {}, state().masters, state().enterprise);
  // A material dropped on the root is refused, and its parent stays 1007.
  EXPECT_EQ(r.outcome, RegroupOutcome::Refused);
  EXPECT_EQ(r.message, kMaterialTopMessage);
  EXPECT_EQ(Parents(path, "Material", "MaterialNr", "M1010"), std::vector<std::string>{"1007"});

  // With {"Material"} as ancestors, the group M1002 is a valid target, and M1010's parent becomes
  // 1002.
  r = Regroup(Kind::Materialien, "M1002", "M1010", {"Material"}, state().masters, state().enterprise);
  EXPECT_EQ(r.outcome, RegroupOutcome::Written);
  EXPECT_EQ(Parents(path, "Material", "MaterialNr", "M1010"), std::vector<std::string>{"1002"});
}

TEST_F(RegroupTest, DatabaseThatCannotBeOpenedWritesNothingAndSaysSo) {
  // The enterprise path names a file that is not there, so Regroup cannot open it; it reports
  // Failed with a message to show.
  state().enterprise.AktuellerBetrieb = root_.Join("Betriebe/fehlt.mdb");
  const RegroupResult r = Regroup(Kind::Standorte, "Standort", "Sta1012", {}, state().masters, state().enterprise);
  EXPECT_EQ(r.outcome, RegroupOutcome::Failed);
  EXPECT_FALSE(r.message.empty());
}

TEST_F(RegroupTest, DropOnRootNeedsTheTopRecord) {
  // Erasing the first list entry removes the top record; a drop on the root then writes nothing,
  // and both Sta1012 rows keep 1001.
  state().masters.StandortListe.erase(state().masters.StandortListe.begin());  // Sta1000
  const RegroupResult r = Regroup(Kind::Standorte, "Standort", "Sta1012", {}, state().masters, state().enterprise);
  EXPECT_EQ(r.outcome, RegroupOutcome::Nothing);
  EXPECT_EQ(SiteParents("Sta1012"), (std::vector<std::string>{"1001", "1001"}));
}

}  // namespace
}  // namespace tolvar::trees
