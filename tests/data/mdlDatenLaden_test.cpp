// The master-list loaders: reading rules per field kind, order, reload and failure states.

#include "data/mdlDatenLaden.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/data_fixture.h"
#include "data/paths.h"
#include "door/write_key.h"
#include "platform/db/database.h"
#include "platform/sys/dataroot.h"
#include "platform/sys/files.h"
#include "support/writer_runs.h"

namespace tolvar::test {
namespace {

// B, D and N turn a bool, a date and a number into text, so every case in the table below compares
// one string with one expected string; B writes "True" or "False".
std::string B(bool b) { return b ? "True" : "False"; }
std::string D(base::Date d) { return base::GeneralDateText(d); }
std::string N(double d) { return base::NumberText(d); }

// Names the five master lists, so the tests can loop over them and let Info pick each list's
// table, loader and size.
enum class Liste { Kulturen, Standorte, Materialien, Personal, Taetigkeiten };

// One list's table name, its loader and a getter for its current length, so a test can load any
// list and count it the same way.
struct ListInfo {
  const char* table;
  bool (*load)();
  // Called only after the load, so it counts the list as the loader left it; a size taken before
  // the call would be stale.
  std::function<int()> size;
};

// Maps each list to the table the loader reads (materials from "Material", locations from
// "Standort"); the final return after the switch yields an empty ListInfo.
ListInfo Info(Liste l) {
  State& s = state();
  switch (l) {
    case Liste::Kulturen:
      return {"Kulturen", mdlDatenLaden::KulturenLaden, [&] { return static_cast<int>(s.masters.KulturListe.size()); }};
    case Liste::Standorte:
      return {"Standort", mdlDatenLaden::StandorteLaden,
              [&] { return static_cast<int>(s.masters.StandortListe.size()); }};
    case Liste::Materialien:
      return {"Material", mdlDatenLaden::MaterialienLaden,
              [&] { return static_cast<int>(s.masters.MaterialListe.size()); }};
    case Liste::Personal:
      return {"Personal", mdlDatenLaden::PersonalLaden,
              [&] { return static_cast<int>(s.masters.PersonalListe.size()); }};
    case Liste::Taetigkeiten:
      return {"StdTaetigkeiten", mdlDatenLaden::TaetigkeitenLaden,
              [&] { return static_cast<int>(s.masters.StdTaetigkeitListe.size()); }};
  }
  return {};
}

// Materials are read from their own file (MaterialPfad), and the other four lists from the
// enterprise file (AktuellerBetrieb), so the fixture sets both paths before every test.
class LoadersTest : public DataTest {
 public:
  void SetUp() override {
    DataTest::SetUp();
    SetPaths();
  }
  // Kept apart from SetUp because the reading-rules loop calls ResetState for each case, which
  // clears these paths; they must be set again before the next load.
  void SetPaths() {
    state().enterprise.AktuellerBetrieb = Path("Betriebe/Muster.mdb");
    state().enterprise.AktuelleEinstellungen.MaterialPfad = Path("Tolvar_DB/Material.mdb");
  }
  // The file a list is loaded from: the material file for Materialien, the enterprise file for all
  // other lists.
  std::string PathOf(Liste l) {
    return l == Liste::Materialien ? state().enterprise.AktuelleEinstellungen.MaterialPfad
                                   : state().enterprise.AktuellerBetrieb;
  }
  // Creates that file with the matching schema, the material schema or the enterprise schema, so
  // the loader finds the table it expects.
  std::unique_ptr<db::Database> MakeFor(Liste l) {
    return Make(PathOf(l), l == Liste::Materialien ? kMaterialSchema : kMorvin5Schema);
  }
};

// Each case stores one row with a single column set and reads back one field of element 0; the
// comparison shows how the loader turns Null, "0" and real values into fields.
TEST_F(LoadersTest, ReadingRulesPerFieldKind) {
  struct Case {
    Liste list;
    const char* column;
    db::Value stored;
    std::function<std::string()> field;  // the field of element 0, as text
    std::string expected;
  };
  // Each getter returns element 0 through at(); it is only called after the size is asserted to be
  // 1.
  auto k = [] { return state().masters.KulturListe.at(0); };
  auto s = [] { return state().masters.StandortListe.at(0); };
  auto m = [] { return state().masters.MaterialListe.at(0); };
  auto p = [] { return state().masters.PersonalListe.at(0); };
  auto t = [] { return state().masters.StdTaetigkeitListe.at(0); };
  // The date a missing Arbeitsbeginn or Arbeitsende falls back to: the test clock's day with its
  // time at zero. An Arbeitsende stored as "1899-12-30" also reads as this day.
  const std::string today = "10.12.2024 00:00:00";
  // Worked examples: for Kulturname, Null, "0" and "0,0" all read as ""; for UeberPNr, Null reads
  // as "0" but "" stays ""; for Wdh, Null and "0" read as "1". Arbeitsbeginn drops the time (14:30
  // becomes 00:00:00), a missing LetzteAenderung gives 30.12.1899, Gliederungspunkt -1 is True,
  // and a missing Geburtstag gives 01.01.1900 while a stored one keeps its time.
  const std::vector<Case> cases = {
      // Rule A, text fields: Null and text reading as 0 are missing, the empty text is not.
      {Liste::Kulturen, "Kulturname", db::Value(), [&] { return k().Kulturname; }, ""},
      {Liste::Kulturen, "Kulturname", "0", [&] { return k().Kulturname; }, ""},
      {Liste::Kulturen, "Kulturname", "0,0", [&] { return k().Kulturname; }, ""},
      {Liste::Kulturen, "Kulturname", "Primel", [&] { return k().Kulturname; }, "Primel"},
      {Liste::Kulturen, "UeberPNr", db::Value(), [&] { return k().UeberPNr; }, "0"},
      {Liste::Kulturen, "UeberPNr", "", [&] { return k().UeberPNr; }, ""},
      {Liste::Kulturen, "UeberPNr", "1002", [&] { return k().UeberPNr; }, "1002"},
      {Liste::Standorte, "Standortname", "0", [&] { return s().Standortname; }, ""},
      {Liste::Standorte, "Fläche", db::Value(), [&] { return s().Flaeche; }, "0"},
      {Liste::Standorte, "Fläche", 12.5, [&] { return s().Flaeche; }, "12,5"},
      {Liste::Materialien, "Materialname", db::Value(), [&] { return m().Materialname; }, ""},
      {Liste::Materialien, "Einheit", db::Value(), [&] { return m().Einheit; }, "0"},
      {Liste::Materialien, "Preis", db::Value(), [&] { return m().Preis; }, "0"},
      {Liste::Materialien, "Preis", 0.15, [&] { return m().Preis; }, "0,15"},
      {Liste::Materialien, "Wdh", db::Value(), [&] { return m().Wdh; }, "1"},
      {Liste::Materialien, "Wdh", "0", [&] { return m().Wdh; }, "1"},
      {Liste::Materialien, "Wdh", "", [&] { return m().Wdh; }, ""},
      {Liste::Materialien, "Wdh", "3", [&] { return m().Wdh; }, "3"},
      {Liste::Personal, "Name", "0", [&] { return p().Name; }, ""},
      {Liste::Personal, "Vorname", db::Value(), [&] { return p().Vorname; }, ""},
      {Liste::Personal, "Postleitzahl", db::Value(), [&] { return p().Postleitzahl; }, "0"},
      {Liste::Personal, "Ort", db::Value(), [&] { return p().Ort; }, ""},
      {Liste::Personal, "Strasse", db::Value(), [&] { return p().Strasse; }, "0"},
      {Liste::Personal, "Telefon", db::Value(), [&] { return p().Telefon; }, "0"},
      {Liste::Taetigkeiten, "Tätigkeiten", db::Value(), [&] { return t().Taetigkeit; }, ""},
      {Liste::Taetigkeiten, "Tätigkeiten", "Topfen", [&] { return t().Taetigkeit; }, "Topfen"},
      // Rule A, numbers.
      {Liste::Kulturen, "Barcode", db::Value(), [&] { return N(k().Barcode); }, "0"},
      {Liste::Kulturen, "Barcode", 16777217, [&] { return N(k().Barcode); }, "16777217"},
      {Liste::Materialien, "Bezug", db::Value(), [&] { return std::to_string(m().Bezug); }, "0"},
      {Liste::Materialien, "Bezug", 2, [&] { return std::to_string(m().Bezug); }, "2"},
      // Rule A, dates.
      {Liste::Kulturen, "Arbeitsbeginn", "2024-03-05 14:30:00", [&] { return D(k().Arbeitsbeginn); },
       "05.03.2024 00:00:00"},
      {Liste::Kulturen, "Arbeitsbeginn", db::Value(), [&] { return D(k().Arbeitsbeginn); }, today},
      {Liste::Kulturen, "Arbeitsende", db::Value(), [&] { return D(k().Arbeitsende); }, today},
      {Liste::Kulturen, "Arbeitsende", "1899-12-30", [&] { return D(k().Arbeitsende); }, today},
      {Liste::Kulturen, "Arbeitsende", "01.01.1900", [&] { return D(k().Arbeitsende); }, "01.01.1900 00:00:00"},
      {Liste::Kulturen, "LetzteAenderung", db::Value(), [&] { return D(k().LetzteAenderung); }, "30.12.1899 00:00:00"},
      {Liste::Standorte, "LetzteAenderung", "10.12.2024 14:05:09", [&] { return D(s().LetzteAenderung); },
       "10.12.2024 14:05:09"},
      // Rule B.
      {Liste::Kulturen, "Gliederungspunkt", db::Value(), [&] { return B(k().Gliederungspunkt); }, "False"},
      {Liste::Kulturen, "Gliederungspunkt", -1, [&] { return B(k().Gliederungspunkt); }, "True"},
      {Liste::Kulturen, "Aktuell", 0, [&] { return B(k().Aktuell); }, "False"},
      {Liste::Materialien, "Aktuell", 1, [&] { return B(m().Aktuell); }, "True"},
      // Rule C.
      {Liste::Personal, "Geburtstag", db::Value(), [&] { return D(p().Geburtstag); }, "01.01.1900 00:00:00"},
      {Liste::Personal, "Geburtstag", "1980-05-17 08:15:00", [&] { return D(p().Geburtstag); }, "17.05.1980 08:15:00"},
  };
  for (const Case& c : cases) {
    // Names the table, column and stored text; "(Null)" is added because Null and the empty text
    // print alike.
    SCOPED_TRACE(std::string(Info(c.list).table) + "." + c.column + " = '" + c.stored.text() + "'" +
                 (c.stored.isNull() ? " (Null)" : ""));
    // Each case starts from an empty state, so nothing from the case before is left in the list.
    ResetState();
    SetPaths();
    {
      auto database = MakeFor(c.list);
      // Only the case's column is given a value; all other columns of the row are left as the
      // schema makes them.
      Insert(*database, Info(c.list).table, {{c.column, c.stored}});
    }
    ASSERT_TRUE(Info(c.list).load());
    // Exactly one element, so a field read from element 0 comes from this row alone.
    ASSERT_EQ(Info(c.list).size(), 1);
    EXPECT_EQ(c.field(), c.expected);
    // Deleted so that the next case's MakeFor creates a fresh file holding only its own row.
    sys::DeleteFile(FileKeyForTests(), PathOf(c.list));
  }
}

// Rows are inserted out of barcode order. The two rows with equal barcodes come back M1201 then
// M1202, which is both their insert order and their number order, so this test does not tell which
// of the two breaks the tie.
TEST_F(LoadersTest, MaterialsComeInBarcodeOrder) {
  {
    auto database = MakeFor(Liste::Materialien);
    for (auto [nr, barcode] : std::vector<std::pair<const char*, int>>{
             {"M1300", 60300}, {"M1100", 60100}, {"M1201", 60200}, {"M1202", 60200}}) {
      Insert(*database, "Material", {{"MaterialNr", nr}, {"Barcode", barcode}});
    }
  }
  ASSERT_TRUE(mdlDatenLaden::MaterialienLaden());
  std::vector<std::string> order;
  for (const MaterialSatz& m : state().masters.MaterialListe) order.push_back(m.MaterialNr);
  EXPECT_EQ(order, (std::vector<std::string>{"M1100", "M1201", "M1202", "M1300"}));
}

TEST_F(LoadersTest, ReloadClearsTreeMarksAndKeepsSelection) {
  {
    auto database = MakeFor(Liste::Kulturen);
    for (const char* nr : {"K1000", "K1001", "K1002"}) Insert(*database, "Kulturen", {{"KulturNr", nr}});
  }
  ASSERT_TRUE(mdlDatenLaden::KulturenLaden());
  // Every tree mark is set first, so the reload has to clear them itself.
  for (KulturSatz& k : state().masters.KulturListe) k.ImBaum = k.Aufgeklappt = true;
  // Index 2 is still in range after the reload of three rows, so it is expected to survive
  // unchanged.
  state().selection.KulturIndex = 2;
  ASSERT_TRUE(mdlDatenLaden::KulturenLaden());
  ASSERT_EQ(state().masters.KulturListe.size(), 3u);
  for (const KulturSatz& k : state().masters.KulturListe) {
    EXPECT_FALSE(k.ImBaum);
    EXPECT_FALSE(k.Aufgeklappt);
  }
  EXPECT_EQ(state().selection.KulturIndex, 2);
}

// A list whose source cannot be used is empty afterwards: never the previous enterprise's.
TEST_F(LoadersTest, UnusableSourceLeavesTheListEmpty) {
  // make turns the list's source into one kind of unusable file; loads is what the loader is
  // expected to return afterwards.
  struct Failure {
    const char* name;
    std::function<void(LoadersTest*, Liste)> make;
    bool loads;
    // Damage met during the run: said once, and the file is not opened again in this run.
    bool beschaedigt = false;
  };
  // Only the empty table loads with true; it still leaves 0 elements. A missing file, a missing
  // table and a missing column all fail without a message. Only a file that is not a database at
  // all raises the message and blocks the file.
  const std::vector<Failure> failures = {
      {"leere Tabelle", [](LoadersTest* t, Liste l) { t->MakeFor(l); }, true},
      {"Datei fehlt", [](LoadersTest*, Liste) {}, false},
      {"keine Datenbank", [](LoadersTest* t, Liste l) { t->MakeGarbage(t->PathOf(l)); }, false, true},
      {"Tabelle fehlt", [](LoadersTest* t, Liste l) { t->Make(t->PathOf(l), "CREATE TABLE x (y);"); }, false},
      {"Spalte fehlt",
       [](LoadersTest* t, Liste l) {
         // The table holds only the UeberPNr column, with one row, so the loader meets a row in
         // which its other columns are missing.
         auto database =
             t->Make(t->PathOf(l), std::string("CREATE TABLE \"") + Info(l).table + "\" (\"UeberPNr\" TEXT);");
         t->Insert(*database, Info(l).table, {{"UeberPNr", "0"}});
       },
       false},
  };
  // A material database of the user's: the program's own in its place would be restored from
  // the shipped tree instead (TheDefaultMaterialDatabaseFoundDamagedWhileReadIsRestoredAndRead).
  state().enterprise.AktuelleEinstellungen.MaterialPfad = Path("Betriebe/Material.mdb");
  // Each list first loads two good rows. An empty list after the failure then shows that the old
  // content was dropped and not kept.
  for (Liste l : {Liste::Kulturen, Liste::Standorte, Liste::Materialien, Liste::Personal, Liste::Taetigkeiten}) {
    for (const Failure& f : failures) {
      SCOPED_TRACE(std::string(Info(l).table) + ": " + f.name);
      {
        auto database = MakeFor(l);
        Insert(*database, Info(l).table, {{"UeberPNr", "0"}});
        Insert(*database, Info(l).table, {{"UeberPNr", "1000"}});
      }
      ASSERT_TRUE(Info(l).load());
      ASSERT_EQ(Info(l).size(), 2);
      // The good file is removed, so the failure that make builds is the only file at that path.
      sys::DeleteFile(FileKeyForTests(), PathOf(l));

      f.make(this, l);
      EXPECT_EQ(Info(l).load(), f.loads);
      EXPECT_EQ(Info(l).size(), 0);
      // Only damage raises a message; the other failures stay silent.
      ASSERT_EQ(Messages().size(), f.beschaedigt ? 1u : 0u);
      if (f.beschaedigt) {
        EXPECT_NE(Messages()[0].text.find("\"" + PathOf(l) +
                                          "\" kann nicht vollständig gelesen werden. Sie wird in "
                                          "dieser Sitzung nicht mehr geöffnet"),
                  std::string::npos)
            << Messages()[0].text;
        // A second load of the blocked file fails again and adds no message, because the file is
        // not opened again in this run.
        EXPECT_FALSE(Info(l).load());
        EXPECT_EQ(Messages().size(), 1u);
      }
      // Cleanup between cases. Four lists share the enterprise file, so the block, the messages
      // and the record of reported read errors must all be cleared, or the next case would find
      // the file still blocked and its message already given.
      if (sys::FileExists(PathOf(l))) sys::DeleteFile(FileKeyForTests(), PathOf(l));
      sink_.messages.clear();
      db::UnblockAllFiles();
      state().enterprise.GemeldeteLesefehler.clear();
    }
  }
}

// The middle row stores "abc" in Barcode, a value that does not convert to a number. The load
// returns false but keeps the list at three elements, with the rows after the failure left at
// their defaults.
TEST_F(LoadersTest, ValueThatDoesNotConvertEndsTheLoadAtThatRow) {
  {
    auto database = MakeFor(Liste::Kulturen);
    Insert(*database, "Kulturen", {{"KulturNr", "K1001"}, {"Kulturname", "Erste"}, {"Barcode", 1}});
    // Written through Execute with bound values, so the text "abc" is stored in the Barcode column
    // as it stands.
    ASSERT_TRUE(
        database->Execute("INSERT INTO \"Kulturen\" (\"KulturNr\", \"Kulturname\", \"Barcode\") VALUES (?, ?, ?)",
                          {"K1002", "Zweite", "abc"}));
    Insert(*database, "Kulturen", {{"KulturNr", "K1003"}, {"Kulturname", "Dritte"}});
  }
  EXPECT_FALSE(mdlDatenLaden::KulturenLaden());
  const State& s = state();
  ASSERT_EQ(s.masters.KulturListe.size(), 3u);
  EXPECT_EQ(s.masters.KulturListe[0].KulturNr, "K1001");
  // K1001 stored no Arbeitsende, and a Null Arbeitsende reads as today.
  EXPECT_EQ(s.masters.KulturListe[0].Arbeitsende, base::Today());
  EXPECT_EQ(s.masters.KulturListe[1].Kulturname, "Zweite");  // filled up to the failing column
  // ID is still empty because the read of this row stopped at Barcode, before ID was filled.
  EXPECT_EQ(s.masters.KulturListe[1].ID, "");
  // The third row is never read, so even its KulturNr keeps the default "".
  EXPECT_EQ(s.masters.KulturListe[2].KulturNr, "");
}

// The default material database whose rows fail to read is restored from the shipped tree as
// that is said, and the list is read from the restored file at once: complete, not empty.
TEST_F(LoadersTest, TheDefaultMaterialDatabaseFoundDamagedWhileReadIsRestoredAndRead) {
  // The program's own default material database at its install path, copied from the shipped tree
  // so the loader can restore it from there.
  const std::string pfad = data::InstallPath(data::kStandardMaterialdatenbank);
  state().enterprise.AktuelleEinstellungen.MaterialPfad = pfad;
  ASSERT_TRUE(sys::CreateFolder(sys::FolderOf(pfad)));
  ASSERT_TRUE(sys::SafeCopy(FileKeyForTests(),
                            sys::JoinPath(sys::ShippedTree(), std::string(data::kStandardMaterialdatenbank)), pfad));
  int64_t seite = 0;
  {
    auto datenbank = tolvar::test::OpenWritable(pfad);
    ASSERT_TRUE(datenbank);
    // rootpage is the page number of the Material table. A value above 1 means the damage below
    // leaves page 1, which holds the schema, intact.
    seite = datenbank->Scalar("SELECT rootpage FROM sqlite_master WHERE name = 'Material'").integerOr(0);
    ASSERT_GT(seite, 1);
  }
  {
    // The page's first byte no page type: the file opens, the table's rows do not read.
    std::fstream datei(pfad, std::ios::binary | std::ios::in | std::ios::out);
    // sqlite_master counts pages from 1, hence the minus one.
    datei.seekp((seite - 1) * 4096);
    datei.put(static_cast<char>(0x7f));
  }
  // True because the loader restores the file and reads it again in the same call.
  EXPECT_TRUE(mdlDatenLaden::MaterialienLaden());
  EXPECT_TRUE(state().masters.MaterialListeGelesen);
  EXPECT_FALSE(state().masters.MaterialListe.empty());
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].text.find("Sie wurde aus den ausgelieferten Daten wiederhergestellt; die beschädigte Datei "
                                    "liegt als \"Material.mdb.beschädigt\" daneben."),
            std::string::npos)
      << Messages()[0].text;
  // The damaged file is kept beside the restored one, under its name with ".beschädigt" added.
  EXPECT_TRUE(sys::FileExists(pfad + ".beschädigt"));
}

}  // namespace
}  // namespace tolvar::test
