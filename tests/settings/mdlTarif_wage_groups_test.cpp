// Wage groups, their hourly wages and the staff's wage history: loaders, removal and the
// editors' create / change / remove.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "settings/mdlTarif.h"
#include "settings/settings_fixture.h"
#include "support/file_faults.h"
#include "support/tables.h"
#include "support/write_lock.h"

namespace tolvar::test {
namespace {

// Fixture helpers that add rows to the fixture's databases: groups to "Lohn" and periods to
// "Lohneinteilung" in the Morvin file, wages to "Tarif" in the Tolvar file. Each call opens its
// own writable connection through Morvin() or Tolvar().
class WageGroupsTest : public SettingsTest {
 public:
  // One group row. Its ID is "G" plus the number, so a test can tell fixture rows from rows the
  // code writes, which get an ID of their own. "Beispiel" and "LetzteAenderung" are fixed so
  // loaded values can be compared.
  void Gruppe(int id, const std::string& name) {
    Insert(*Morvin(), "Lohn",
           {{"LohngruppenID", id},
            {"Tarif", name},
            {"Beispiel", 1},
            {"ID", "G" + std::to_string(id)},
            {"LetzteAenderung", "2025-03-01 08:00:00"}});
  }
  // One wage row, keyed only by group number. The wage is text with a decimal comma and is loaded
  // back as the same text.
  void Wage(int gruppe, const std::string& lohn) {
    Insert(*Tolvar(), "Tarif", {{"Lohngruppe", gruppe}, {"Lohn", lohn}});
  }
  // The loaded groups as "number|name|wage|ID".
  static std::vector<std::string> Geladen() {
    // Reads the in-memory list, not the database, so comparing its result before and after a
    // failed write shows whether the loaded list was touched.
    std::vector<std::string> gruppen;
    for (const LohngruppeSatz& g : UsedSlots(state().settings.LohngruppeListe, state().settings.AnzahlLohngruppen)) {
      gruppen.push_back(std::to_string(g.LohngruppenID) + "|" + g.Tarif + "|" + g.Lohn + "|" + g.ID);
    }
    return gruppen;
  }
  // One wage assignment of a person to a group from a start date. Its ID is "E" plus the person
  // number, so each person in a test has at most one period.
  void Periode(const std::string& person, int gruppe, const std::string& ab) {
    Insert(*Morvin(), "Lohneinteilung",
           {{"PersonalNr", person}, {"LohngruppenID", gruppe}, {"DatumAb", ab}, {"ID", "E" + person}});
  }
};

// Three groups and only two wages. The loader fills a list of fixed size in group order. The group
// without a Tarif row gets an empty wage, and the element after the last group is cleared: number
// 0, empty name and today's date.
TEST_F(WageGroupsTest, ThreeGroupsTwoWagesAndTheClearedElementAfterThem) {
  Gruppe(1, "Gärtner");
  Gruppe(2, "Meister");
  Gruppe(3, "Saison");
  Wage(1, "16,50");
  Wage(2, "19,80");
  ASSERT_TRUE(mdlTarif::TarifLaden());
  const State& st = state();
  EXPECT_EQ(st.settings.AnzahlLohngruppen, 3);
  // With 3 groups the list still has 51 elements. It does not shrink to the count.
  ASSERT_EQ(st.settings.LohngruppeListe.size(), 51u);
  EXPECT_EQ(st.settings.LohngruppeListe[0].Lohn, "16,50");
  EXPECT_EQ(st.settings.LohngruppeListe[1].Tarif, "Meister");
  EXPECT_EQ(st.settings.LohngruppeListe[2].Tarif, "Saison");
  // "Saison" has no Tarif row, so its wage is empty rather than "0".
  EXPECT_EQ(st.settings.LohngruppeListe[2].Lohn, "");
  EXPECT_EQ(st.settings.LohngruppeListe[2].Beispiel, 1);
  EXPECT_EQ(st.settings.LohngruppeListe[3].LohngruppenID, 0);
  EXPECT_EQ(st.settings.LohngruppeListe[3].Tarif, "");
  // The cleared element is stamped with today from the clock that SetUp installs, not with a
  // stored date.
  EXPECT_EQ(st.settings.LohngruppeListe[3].LetzteAenderung, base::Today());
}

// Two wage rows for one group, traced: the group list keeps the last one read ("11,00") and the
// period list the first ("10,50").
TEST_F(WageGroupsTest, SurplusWageRowsLastForGroupsFirstForPeriods) {
  Gruppe(1, "Gärtner");
  Wage(1, "10,50");
  Wage(1, "11,00");
  Periode("P1", 1, "2020-01-01");
  ASSERT_TRUE(mdlTarif::TarifLaden());
  ASSERT_TRUE(mdlTarif::PersonalLohngruppenLaden());
  EXPECT_EQ(state().settings.LohngruppeListe[0].Lohn, "11,00");
  EXPECT_EQ(state().settings.LohneinteilungListe[0].Lohn, "10,50");
  EXPECT_EQ(state().settings.LohneinteilungListe[0].Tarif, "Gärtner");
  // The date text stored in "DatumAb" comes back as a date value.
  EXPECT_EQ(state().settings.LohneinteilungListe[0].DatumAb, *base::MakeDate(2020, 1, 1));
}

// Periods load even when their group is gone from "Lohn". Group 2 still finds its wage by number
// in "Tarif", but its name is empty. Group 9 has neither, so both are empty. The element after the
// two periods is cleared, with kNoDate.
TEST_F(WageGroupsTest, PeriodsOfMissingGroupsAndTheEndElement) {
  Gruppe(1, "Gärtner");
  Wage(2, "12,00");  // group 2 removed from Lohn, its wage row left
  Periode("P1", 2, "2021-05-01");
  Periode("P2", 9, "2022-01-01");
  // TarifLaden is not called first, yet the wage "12,00" is found, so the period loader reads the
  // Tarif table itself.
  ASSERT_TRUE(mdlTarif::PersonalLohngruppenLaden());
  const State& st = state();
  EXPECT_EQ(st.settings.AnzahlLohneinteilungen, 2);
  EXPECT_EQ(st.settings.LohneinteilungListe[0].Tarif, "");
  EXPECT_EQ(st.settings.LohneinteilungListe[0].Lohn, "12,00");
  EXPECT_EQ(st.settings.LohneinteilungListe[1].Tarif, "");
  EXPECT_EQ(st.settings.LohneinteilungListe[1].Lohn, "");
  EXPECT_EQ(st.settings.LohneinteilungListe[2].PersonalNr, "");
  EXPECT_EQ(st.settings.LohneinteilungListe[2].DatumAb, base::kNoDate);
}

// With empty tables both counts are 0, but the lists keep their fixed sizes of 51 and 101.
TEST_F(WageGroupsTest, EmptyTablesGiveEmptyLists) {
  ASSERT_TRUE(mdlTarif::TarifLaden());
  ASSERT_TRUE(mdlTarif::PersonalLohngruppenLaden());
  EXPECT_EQ(state().settings.AnzahlLohngruppen, 0);
  EXPECT_EQ(state().settings.AnzahlLohneinteilungen, 0);
  EXPECT_EQ(state().settings.LohngruppeListe.size(), 51u);
  EXPECT_EQ(state().settings.LohneinteilungListe.size(), 101u);
}

// 51 groups and 150 periods are more than the fixed lists hold. Each list grows to its count plus
// one, giving 52 and 151 elements, so a cleared element still follows the last loaded one.
TEST_F(WageGroupsTest, ListsGrowBeyondTheirBoundsAndKeepOneClearedElement) {
  for (int i = 1; i <= 51; ++i) Gruppe(i, "G" + std::to_string(i));
  {
    // One connection serves all 150 inserts. The enclosing block closes it before the loaders open
    // the file.
    std::unique_ptr<db::Database> m = Morvin();
    for (int i = 0; i < 150; ++i) {
      Insert(*m, "Lohneinteilung", {{"PersonalNr", "P" + std::to_string(i)}, {"LohngruppenID", 1}});
    }
  }
  ASSERT_TRUE(mdlTarif::TarifLaden());
  ASSERT_TRUE(mdlTarif::PersonalLohngruppenLaden());
  const State& st = state();
  EXPECT_EQ(st.settings.AnzahlLohngruppen, 51);
  ASSERT_EQ(st.settings.LohngruppeListe.size(), 52u);
  EXPECT_EQ(st.settings.LohngruppeListe[51].Tarif, "");
  EXPECT_EQ(st.settings.AnzahlLohneinteilungen, 150);
  ASSERT_EQ(st.settings.LohneinteilungListe.size(), 151u);
  EXPECT_EQ(st.settings.LohneinteilungListe[150].PersonalNr, "");
}

// The name display set through SetNamensanzeige is called once, with "Name, Vorname" of the
// selected person. An index outside the person list gives no call, and the group list still loads.
TEST_F(WageGroupsTest, NameDisplayGetsTheSelectedPersonOrNothing) {
  std::vector<std::string> shown;
  mdlTarif::SetNamensanzeige([&](const std::string& n) { shown.push_back(n); });
  PersonalSatz p;
  p.Name = "Huber";
  p.Vorname = "Anna";
  state().masters.PersonalListe = {p};
  state().selection.PersonalIndex = 0;
  Gruppe(1, "Gärtner");
  EXPECT_TRUE(mdlTarif::TarifLaden());
  state().selection.PersonalIndex = 5;  // outside the list: no display, the list is loaded anyway
  EXPECT_TRUE(mdlTarif::TarifLaden());
  // The lambda captures `shown` by reference, so it is cleared before the vector goes out of
  // scope.
  mdlTarif::SetNamensanzeige(nullptr);
  EXPECT_EQ(shown, std::vector<std::string>{"Huber, Anna"});
  EXPECT_EQ(state().settings.AnzahlLohngruppen, 1);
}

// Deleting group 1 removes its Lohn row, its Tarif row and both of its periods (P1, P2). Group 2's
// rows and P3 stay. The group is named by its number as text.
TEST_F(WageGroupsTest, DeletingAGroupLeavesOtherGroupsUntouched) {
  Gruppe(1, "Gärtner");
  Gruppe(2, "Meister");
  Wage(1, "16,50");
  Wage(2, "19,80");
  Periode("P1", 1, "2020-01-01");
  Periode("P2", 1, "2021-01-01");
  Periode("P3", 2, "2021-01-01");
  ASSERT_TRUE(mdlTarif::LohngruppeLoeschen("1"));
  EXPECT_EQ(Rows(*Morvin(), "Lohn", {"Tarif"}), std::vector<std::string>{"Meister"});
  EXPECT_EQ(Rows(*Morvin(), "Lohneinteilung", {"PersonalNr"}), std::vector<std::string>{"P3"});
  EXPECT_EQ(Rows(*Tolvar(), "Tarif", {"Lohngruppe", "Lohn"}), std::vector<std::string>{"2|19,80"});
  ASSERT_TRUE(mdlTarif::LohngruppeLoeschen("2"));
  EXPECT_TRUE(Rows(*Morvin(), "Lohn", {"Tarif"}).empty());
  EXPECT_TRUE(Rows(*Tolvar(), "Tarif", {"Lohn"}).empty());
}

// Only the exact decimal text of a group number names a group. An empty text, a non-number, "1,0",
// a leading space and a leading zero all name none. Each call still returns true, so true does not
// mean a row was deleted.
TEST_F(WageGroupsTest, DeletionTextsThatNameNoGroupDeleteNothing) {
  Gruppe(1, "Gärtner");
  Wage(1, "16,50");
  for (const std::string id : {"", "Text1", "1,0", " 1", "01"}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(mdlTarif::LohngruppeLoeschen(id));
    EXPECT_EQ(Rows(*Morvin(), "Lohn", {"Tarif"}).size(), 1u);
    EXPECT_EQ(Rows(*Tolvar(), "Tarif", {"Lohn"}).size(), 1u);
  }
}

// With the Tolvar table "Tarif" dropped, deletion returns false. The group's Lohn row and its
// period in the Morvin file stay as well.
TEST_F(WageGroupsTest, DeletionFailingInTheOwnDatabaseKeepsTheGroup) {
  Gruppe(1, "Gärtner");
  Periode("P1", 1, "2020-01-01");
  ASSERT_TRUE(Tolvar()->Execute("DROP TABLE \"Tarif\""));
  EXPECT_FALSE(mdlTarif::LohngruppeLoeschen("1"));
  EXPECT_EQ(Rows(*Morvin(), "Lohneinteilung", {"PersonalNr"}).size(), 1u);
  EXPECT_EQ(Rows(*Morvin(), "Lohn", {"Tarif"}).size(), 1u);
}

// A new group is created next to group 4. Its number is not fixed by the test, so the Tarif row is
// checked against the number read back from the new Lohn row.
TEST_F(WageGroupsTest, CreatingWritesBothRowsWithTheAssignedNumber) {
  Gruppe(4, "Meister");
  ASSERT_EQ(mdlTarif::LohngruppeAnlegen("Gärtner", "15,75"), mdlTarif::LohngruppenStatus::Gespeichert);
  db::Recordset lohn = Morvin()->OpenTable("Lohn");
  // The new row is the last one in "Lohn", after the fixture's group 4.
  lohn.MoveLast();
  EXPECT_EQ(lohn["Tarif"].text(), "Gärtner");
  EXPECT_EQ(lohn["Beispiel"].integerOr(), 1);
  // The ID and timestamp are expected as fixed values. SetUp installs the fixture's clock for the
  // run.
  EXPECT_EQ(lohn["ID"].text(), "101220241405097777");
  EXPECT_EQ(lohn["LetzteAenderung"].date(), base::MakeDateTime(2024, 12, 10, 14, 5, 9));
  EXPECT_EQ(Rows(*Tolvar(), "Tarif", {"Lohngruppe", "Lohn"}),
            std::vector<std::string>{lohn["LohngruppenID"].text() + "|15,75"});
}

// The name check is exact and case-sensitive. Under NameZuerst, "B" is refused with the message
// even when the wage is empty. Under LeereZuerst, the empty box is found first and WerteFehlen
// comes without a message. "b" is then saved.
TEST_F(WageGroupsTest, CreatingRefusesAnExactDuplicateAndEmptyBoxes) {
  Gruppe(1, "B");
  struct Fall {
    std::string name, lohn;
    mdlTarif::Pruefreihenfolge reihenfolge;
    mdlTarif::LohngruppenStatus erwartet;
    std::size_t meldungen;
  } faelle[] = {
      {"B", "10", mdlTarif::Pruefreihenfolge::NameZuerst, mdlTarif::LohngruppenStatus::NameNichtEindeutig, 1},
      {"B", "", mdlTarif::Pruefreihenfolge::NameZuerst, mdlTarif::LohngruppenStatus::NameNichtEindeutig, 1},
      {"B", "", mdlTarif::Pruefreihenfolge::LeereZuerst, mdlTarif::LohngruppenStatus::WerteFehlen, 0},
      {"C", "", mdlTarif::Pruefreihenfolge::NameZuerst, mdlTarif::LohngruppenStatus::WerteFehlen, 0},
      {"", "10", mdlTarif::Pruefreihenfolge::LeereZuerst, mdlTarif::LohngruppenStatus::WerteFehlen, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name + "/" + f.lohn);
    // Messages are cleared per case so that the count belongs to this one call.
    sink_.messages.clear();
    EXPECT_EQ(mdlTarif::LohngruppeAnlegen(f.name, f.lohn, f.reihenfolge), f.erwartet);
    ASSERT_EQ(Messages().size(), f.meldungen);
    if (f.meldungen > 0) {
      EXPECT_EQ(Messages()[0].text, "Der vergebene Name ist nicht eindeutig");
    }
  }
  // No refused case wrote a Lohn row or a Tarif row.
  EXPECT_EQ(Rows(*Morvin(), "Lohn", {"Tarif"}), std::vector<std::string>{"B"});
  EXPECT_TRUE(Rows(*Tolvar(), "Tarif", {"Lohn"}).empty());
  EXPECT_EQ(mdlTarif::LohngruppeAnlegen("b", "10"), mdlTarif::LohngruppenStatus::Gespeichert);
}

// When the wage row cannot be written, no Lohn row is left behind either. The two writes succeed
// or fail together.
TEST_F(WageGroupsTest, CreatingWritesNeitherRowWhenTheWageCannotBeStored) {
  ASSERT_TRUE(Tolvar()->Execute("DROP TABLE \"Tarif\""));
  EXPECT_EQ(mdlTarif::LohngruppeAnlegen("Gärtner", "15"), mdlTarif::LohngruppenStatus::Fehler);
  EXPECT_TRUE(Rows(*Morvin(), "Lohn", {"Tarif"}).empty());
}

// A group's name lives in the Morvin5-Datenbank, its wage in the Tolvar-Datenbank; each writer
// commits both files at once. While another program reads the Tolvar-Datenbank that commit
// cannot finish, and neither file changes.
TEST_F(WageGroupsTest, EachWriterCommitsBothFilesOrNeither) {
  Gruppe(1, "A");
  Wage(1, "16,50");
  Periode("P1", 1, "2020-01-01");
  ASSERT_TRUE(mdlTarif::TarifLaden());
  struct Fall {
    const char* name;
    std::function<bool()> schreiben;
  };
  const Fall faelle[] = {
      {"create", [] { return mdlTarif::LohngruppeAnlegen("B", "12,00") == mdlTarif::LohngruppenStatus::Gespeichert; }},
      {"change",
       [] { return mdlTarif::LohngruppeAendern("1", "C", "17,00") == mdlTarif::LohngruppenStatus::Gespeichert; }},
      {"remove", [] { return mdlTarif::LohngruppeLoeschen("1"); }},
  };
  // References into the state, so each comparison uses the paths the writers use.
  const std::string& morvin = state().enterprise.AktuellerBetrieb;
  const std::string& tolvar = state().enterprise.TolvarDatenbankPfad;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const std::string vorherM = Datenbankinhalt(morvin);
    const std::string vorherT = Datenbankinhalt(tolvar);
    std::unique_ptr<db::Database> leser = Tolvar();
    // The query inside the open transaction is what puts the reader on the Tarif table while the
    // writer runs.
    ASSERT_TRUE(leser->Execute("BEGIN"));
    ASSERT_TRUE(leser->Query("SELECT * FROM \"Tarif\"").ok());
    // Each writer must report failure while the reader is there.
    EXPECT_FALSE(f.schreiben());
    // Rollback and reset release the reader before the files are read for comparison and before
    // the next case.
    ASSERT_TRUE(leser->Execute("ROLLBACK"));
    leser.reset();
    // Both files are compared with their contents from before the write.
    EXPECT_EQ(Datenbankinhalt(morvin), vorherM);
    EXPECT_EQ(Datenbankinhalt(tolvar), vorherT);
  }
  // With the file free the same writes go through.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_TRUE(f.schreiben());
  }
  EXPECT_EQ(Rows(*Morvin(), "Lohn", {"Tarif"}), std::vector<std::string>{"B"});
  EXPECT_EQ(Rows(*Tolvar(), "Tarif", {"Lohn"}), std::vector<std::string>{"12,00"});
}

// Group 2 is renamed to "A", which group 1 already has, and this is accepted. Group 2's Lohn row
// gets a new ID while group 1 keeps "G1".
TEST_F(WageGroupsTest, ChangingRenamesAndLeavesExactlyOneWageRow) {
  Gruppe(1, "A");
  Gruppe(2, "B");
  Wage(2, "19,80");
  Wage(1, "16,50");
  ASSERT_TRUE(mdlTarif::TarifLaden());
  ASSERT_EQ(mdlTarif::LohngruppeAendern("2", "A", "21,00"), mdlTarif::LohngruppenStatus::Gespeichert);
  EXPECT_EQ(state().windows.Merkwert, 1);
  EXPECT_EQ(Rows(*Morvin(), "Lohn", {"LohngruppenID", "Tarif", "ID"}),
            (std::vector<std::string>{"1|A|G1", "2|A|101220241405097777"}));
  // Exactly one Tarif row per group remains. Group 2's row was inserted first but now follows
  // group 1's.
  EXPECT_EQ(Rows(*Tolvar(), "Tarif", {"Lohngruppe", "Lohn"}), (std::vector<std::string>{"1|16,50", "2|21,00"}));
  ASSERT_TRUE(mdlTarif::TarifLaden());
  EXPECT_EQ(mdlTarif::LohngruppeNachName("A", state().settings).Index, 0);  // a repeated name gives the first
}

// None of these texts names a loaded group, so change and removal return KeineGruppe. Empty name
// or wage returns WerteFehlen. No row changes, including the orphan wage row under number 0.
TEST_F(WageGroupsTest, ChangingOrRemovingWithoutARealGroupWritesNothing) {
  Gruppe(1, "A");
  Wage(1, "16,50");
  // A wage row under number 0, to show that the text "0" does not reach rows of group 0.
  Wage(0, "orphan");
  ASSERT_TRUE(mdlTarif::TarifLaden());
  // "0" is the cleared element's number (the empty entry), "Text1" a window's initial text.
  for (const std::string id : {"0", "Text1", "", "7"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(mdlTarif::LohngruppeAendern(id, "X", "1"), mdlTarif::LohngruppenStatus::KeineGruppe);
    EXPECT_EQ(mdlTarif::LohngruppeEntfernen(id), mdlTarif::LohngruppenStatus::KeineGruppe);
  }
  EXPECT_EQ(mdlTarif::LohngruppeAendern("1", "", "1"), mdlTarif::LohngruppenStatus::WerteFehlen);
  EXPECT_EQ(mdlTarif::LohngruppeAendern("1", "X", ""), mdlTarif::LohngruppenStatus::WerteFehlen);
  EXPECT_EQ(Rows(*Tolvar(), "Tarif", {"Lohngruppe", "Lohn"}), (std::vector<std::string>{"1|16,50", "0|orphan"}));
  EXPECT_EQ(Rows(*Morvin(), "Lohn", {"Tarif"}), std::vector<std::string>{"A"});
}

// Lookup by name: "A" gives index 0, its wage and its number as text. The empty name gives index
// 1, the cleared element after the single loaded group, with number "0". "a" gives -1, so the
// match is case-sensitive.
TEST_F(WageGroupsTest, SelectionByNameResolvesTheEmptyEntryToTheClearedElement) {
  Gruppe(3, "A");
  Wage(3, "12,00");
  ASSERT_TRUE(mdlTarif::TarifLaden());
  const mdlTarif::LohngruppeAuswahl a = mdlTarif::LohngruppeNachName("A", state().settings);
  EXPECT_EQ(a.Index, 0);
  EXPECT_EQ(a.Lohn, "12,00");
  EXPECT_EQ(a.IdText, "3");
  const mdlTarif::LohngruppeAuswahl leer = mdlTarif::LohngruppeNachName("", state().settings);
  EXPECT_EQ(leer.Index, 1);
  EXPECT_EQ(leer.IdText, "0");
  EXPECT_EQ(mdlTarif::LohngruppeNachName("a", state().settings).Index, -1);
}

// LohngruppeEntfernen removes the group and also its period. The reload then counts 0 groups.
TEST_F(WageGroupsTest, RemovingTheSelectedGroup) {
  Gruppe(1, "A");
  Wage(1, "16,50");
  Periode("P1", 1, "2020-01-01");
  ASSERT_TRUE(mdlTarif::TarifLaden());
  EXPECT_EQ(mdlTarif::LohngruppeEntfernen("1"), mdlTarif::LohngruppenStatus::Gespeichert);
  ASSERT_TRUE(mdlTarif::TarifLaden());
  EXPECT_EQ(state().settings.AnzahlLohngruppen, 0);
  EXPECT_TRUE(Rows(*Morvin(), "Lohneinteilung", {"PersonalNr"}).empty());
}

// With the enterprise's own database busy (another program holds its write lock),
// write-protected or damaged, each writer writes nothing, says so in one critical message with
// the file and the cause, and leaves the loaded list as it was.
TEST_F(WageGroupsTest, AWriterThatCannotWriteSaysSoOnceAndChangesNothing) {
  // Three kinds of fault times three writers gives nine runs.
  enum class Fehler { Belegt, Schreibgeschuetzt, Beschaedigt };
  struct Schreiber {
    const char* name;
    std::function<mdlTarif::LohngruppenStatus()> schreiben;
    const char* meldung;
  };
  const char* kGespeichert =
      "Die Lohngruppe konnte nicht gespeichert werden. Die gespeicherten Lohngruppen bleiben unverändert.";
  const char* kEntfernt =
      "Die Lohngruppe konnte nicht entfernt werden. Die gespeicherten Lohngruppen bleiben unverändert.";
  const Schreiber schreiber[] = {
      {"create", [] { return mdlTarif::LohngruppeAnlegen("B", "12,00"); }, kGespeichert},
      {"change", [] { return mdlTarif::LohngruppeAendern("1", "A", "17,00"); }, kGespeichert},
      {"remove", [] { return mdlTarif::LohngruppeEntfernen("1"); }, kEntfernt},
  };
  struct Fall {
    const char* name;
    Fehler fehler;
    const char* ursache;
  };
  const Fall faelle[] = {
      {"busy", Fehler::Belegt, "Die Datei wird von einem anderen Programm verwendet."},
      {"write-protected", Fehler::Schreibgeschuetzt, "schreibgeschützt"},
      {"damaged", Fehler::Beschaedigt, "Die Datenbank ist beschädigt."},
  };
  Gruppe(1, "A");
  Wage(1, "16,50");
  Periode("P1", 1, "2020-01-01");
  const std::string& morvin = state().enterprise.AktuellerBetrieb;
  std::string& tolvar = state().enterprise.TolvarDatenbankPfad;
  // The path of the untouched Tolvar file, the source of each run's copy.
  const std::string sauber = tolvar;
  int n = 0;
  for (const Fall& f : faelle) {
    for (const Schreiber& w : schreiber) {
      SCOPED_TRACE(std::string(f.name) + " " + w.name);
      // Each case on a copy of its own: a damaged file stays blocked for the run.
      tolvar = Path("Betrieb" + std::to_string(++n) + ".Tolvar");
      // ++n gives each run a new file name. std::filesystem::copy_file with default options fails
      // when the target already exists.
      std::filesystem::copy_file(sauber, tolvar);
      // Loaded from the intact copy, before any fault is set up, so `geladen` is the list that
      // must survive.
      ASSERT_TRUE(mdlTarif::TarifLaden());
      const std::vector<std::string> geladen = Geladen();
      // Held in pointers so that only the fault of this case is set up, and both can be released
      // before the file is read.
      std::unique_ptr<ScopedWriteLock> sperre;
      std::unique_ptr<ScopedWriteProtection> schutz;
      if (f.fehler == Fehler::Belegt) {
        sperre = std::make_unique<ScopedWriteLock>(tolvar);
        ASSERT_TRUE(sperre->Held());
      } else if (f.fehler == Fehler::Schreibgeschuetzt) {
        schutz = std::make_unique<ScopedWriteProtection>(tolvar);
        // Skipped where the machine cannot deny writing to a file.
        if (!schutz->Available()) GTEST_SKIP() << "the machine lets every file be written";
      } else {
        ASSERT_TRUE(Beschaedigen(tolvar, Schaden::LetzteSeite));
      }
      const std::string vorherM = Datenbankinhalt(morvin);
      // No before-contents is taken for the damaged file, and it is not compared afterwards.
      const std::string vorherT = f.fehler == Fehler::Beschaedigt ? "" : Datenbankinhalt(tolvar);
      const std::size_t gezeigt = Messages().size();
      EXPECT_EQ(w.schreiben(), mdlTarif::LohngruppenStatus::Fehler);
      // Exactly one new message per failed write.
      ASSERT_EQ(Messages().size(), gezeigt + 1);
      const auto& m = Messages().back();
      EXPECT_EQ(m.style, data::MessageStyle::Critical);
      // rfind at position 0 tests for a prefix: the writer's text, a blank line,
      // "Tolvar-Datenbank: ", the copy's path, and a newline.
      EXPECT_EQ(m.text.rfind(std::string(w.meldung) + "\n\nTolvar-Datenbank: " + tolvar + "\n", 0), 0u) << m.text;
      // The German cause may stand anywhere after the prefix.
      EXPECT_NE(m.text.find(f.ursache), std::string::npos) << m.text;
      // Lock and protection are released before reading contents, so the reads are not blocked.
      sperre.reset();
      schutz.reset();
      EXPECT_EQ(Datenbankinhalt(morvin), vorherM);
      if (f.fehler != Fehler::Beschaedigt) {
        EXPECT_EQ(Datenbankinhalt(tolvar), vorherT);
      }
      // The in-memory group list is unchanged by the failed write.
      EXPECT_EQ(Geladen(), geladen);
    }
  }
}

// With the Morvin file missing, both loaders return false. The count stays 0 and the list keeps
// its 51 elements.
TEST_F(WageGroupsTest, LoadersReportAMissingDatabase) {
  state().enterprise.AktuellerBetrieb = Path("fehlt.mdb");
  EXPECT_FALSE(mdlTarif::TarifLaden());
  EXPECT_FALSE(mdlTarif::PersonalLohngruppenLaden());
  EXPECT_EQ(state().settings.AnzahlLohngruppen, 0);
  EXPECT_EQ(state().settings.LohngruppeListe.size(), 51u);
}

}  // namespace
}  // namespace tolvar::test
