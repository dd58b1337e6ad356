// The pot list: rebuilt from table Gefaesse with the names of the current material list.

#include "data/mdlTopfSubstrate.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_fixture.h"
#include "door/write_key.h"
#include "platform/db/database.h"
#include "platform/sys/files.h"

namespace tolvar::test {
namespace {

// The fixture every test here builds on; SetUp makes the material database path point below the
// test data root before any test body runs.
class PotListTest : public DataTest {
 public:
  void SetUp() override {
    DataTest::SetUp();
    state().enterprise.AktuelleEinstellungen.MaterialPfad = Path("Tolvar_DB/Material.mdb");
  }
  // Creates the database at the current MaterialPfad with kMaterialSchema, then adds one Gefaesse
  // row per pair in the given order. The volume is a db::Value so a test can store text, a number
  // or an empty value.
  void MakePots(const std::vector<std::pair<const char*, db::Value>>& pots) {
    auto database = Make(state().enterprise.AktuelleEinstellungen.MaterialPfad, kMaterialSchema);
    for (const auto& [nr, volume] : pots) {
      Insert(*database, "Gefaesse", {{"MaterialNr", nr}, {"Volumen", volume}});
    }
  }
  // Replaces MaterialListe as a whole; duplicate numbers are kept in the given order, which the
  // first test relies on.
  void SetMaterials(const std::vector<std::pair<const char*, const char*>>& materials) {
    state().masters.MaterialListe.clear();
    for (const auto& [nr, name] : materials) {
      MaterialSatz m;
      m.MaterialNr = nr;
      m.Materialname = name;
      state().masters.MaterialListe.push_back(m);
    }
  }
};

TEST_F(PotListTest, PotsInTableOrderNamedFromTheMaterialList) {
  // The four rows are a text volume, the real number 1.5, a number with no material, and an empty
  // volume.
  MakePots({{"M1702", "0,5"}, {"M1701", 1.5}, {"M1799", "2"}, {"M1703", db::Value()}});
  // M1702 is listed twice, with "Topf 12 cm" first, so the test shows which name the pot takes.
  SetMaterials({{"M1701", "Topf 9 cm"}, {"M1702", "Topf 12 cm"}, {"M1702", "Doppelt"}, {"M1703", "Schale"}});
  ASSERT_TRUE(mdlTopfSubstrate::GefaesseLaden());
  const std::vector<GefaessSatz>& list = state().masters.GefaessListe;
  // No row is dropped or merged: M1799 has no material and still stays in the list.
  ASSERT_EQ(list.size(), 4u);
  struct Expected {
    const char* nr;
    const char* name;
    const char* volume;
  };
  // Traced from the rows above: 1.5 comes back as "1,5", the empty value comes back as "", and
  // table order is kept rather than MaterialNr order.
  const std::vector<Expected> expected = {{"M1702", "Topf 12 cm", "0,5"},  // first match wins
                                          {"M1701", "Topf 9 cm", "1,5"},
                                          {"M1799", "", "2"},  // no such material
                                          {"M1703", "Schale", ""}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list[i].MaterialNr, expected[i].nr);
    EXPECT_EQ(list[i].Materialname, expected[i].name);
    EXPECT_EQ(list[i].Volumen, expected[i].volume);
  }
}

TEST_F(PotListTest, ReloadStartsFromScratch) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, db::Value>> pots;
    int count;
  };
  // 200 identical rows of M1701, so every one of them must carry the new name.
  std::vector<std::pair<const char*, db::Value>> many(200, {"M1701", "1"});
  const std::vector<Case> cases = {
      {"leere Tabelle", {}, 0},
      {"ein Topf ohne Material", {{"M1788", "3"}}, 1},
      {"mehr als 151 Töpfe", many, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ResetState also clears MaterialPfad, so the next line sets it again.
    ResetState();
    state().enterprise.AktuelleEinstellungen.MaterialPfad = Path("Tolvar_DB/Material.mdb");
    MakePots({{"M1701", "1"}, {"M1702", "2"}, {"M1703", "3"}});
    SetMaterials({{"M1701", "Alt 1"}, {"M1788", "Alt 88"}});
    ASSERT_TRUE(mdlTopfSubstrate::GefaesseLaden());
    // Three pots from the first load show that there is something stale for the second load to
    // drop.
    ASSERT_EQ(state().masters.GefaessListe.size(), 3u);
    // Deleting the file makes the next MakePots start from an empty file instead of adding to
    // these three rows.
    sys::DeleteFile(FileKeyForTests(), state().enterprise.AktuelleEinstellungen.MaterialPfad);

    MakePots(c.pots);
    // M1788 is no longer named here, so the pot "M1788" in the second case must get an empty name.
    SetMaterials({{"M1701", "Neu 1"}});
    ASSERT_TRUE(mdlTopfSubstrate::GefaesseLaden());
    // The count equals the size of c.pots: for the empty table this is 0, not the 3 pots loaded
    // before.
    ASSERT_EQ(state().masters.GefaessListe.size(), static_cast<std::size_t>(c.count));
    for (const GefaessSatz& g : state().masters.GefaessListe) {
      EXPECT_EQ(g.Materialname, g.MaterialNr == "M1701" ? "Neu 1" : "");
    }
    // Removed again so that the next case starts from no file.
    sys::DeleteFile(FileKeyForTests(), state().enterprise.AktuelleEinstellungen.MaterialPfad);
  }
}

TEST_F(PotListTest, UnusableDatabaseLeavesTheListEmpty) {
  // A file chosen elsewhere: the default in its shipped place would be restored and read again
  // (tests/data/reader_test.cpp).
  state().enterprise.AktuelleEinstellungen.MaterialPfad = Path("Gewählt/Material.mdb");
  struct Case {
    const char* name;
    std::function<void(PotListTest*)> make;
  };
  const std::vector<Case> cases = {
      {"Datei fehlt", [](PotListTest*) {}},
      {"keine Datenbank",
       [](PotListTest* t) { t->MakeGarbage(state().enterprise.AktuelleEinstellungen.MaterialPfad); }},
      {"Tabelle fehlt",
       [](PotListTest* t) {
         t->Make(state().enterprise.AktuelleEinstellungen.MaterialPfad, "CREATE TABLE \"Material\" (x);");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three stale entries are put in first, so the test shows that a failed load empties the list
    // instead of leaving it as it was.
    state().masters.GefaessListe.assign(3, GefaessSatz{"M1701", "Alt", "1"});
    // Leaves no file, writes a file that is not a database, or creates a database whose only table
    // is Material, so Gefaesse is missing.
    c.make(this);
    EXPECT_FALSE(mdlTopfSubstrate::GefaesseLaden());
    EXPECT_TRUE(state().masters.GefaessListe.empty());
    // A file that is no database is damage met during the run, said once; nothing else is.
    const bool beschaedigt = std::string_view(c.name) == "keine Datenbank";
    ASSERT_EQ(Messages().size(), beschaedigt ? 1u : 0u);
    if (beschaedigt) {
      EXPECT_NE(Messages()[0].text.find("kann nicht vollständig gelesen werden"), std::string::npos);
    }
    // The "Datei fehlt" case leaves no file to delete.
    if (sys::FileExists(state().enterprise.AktuelleEinstellungen.MaterialPfad)) {
      sys::DeleteFile(FileKeyForTests(), state().enterprise.AktuelleEinstellungen.MaterialPfad);
    }
    // Forgets this case's message and lifts the session block on the damaged file, so the next
    // case starts with no messages and can open the path.
    sink_.messages.clear();
    db::UnblockAllFiles();
  }
}

}  // namespace
}  // namespace tolvar::test
