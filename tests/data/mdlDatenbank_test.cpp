// The enterprise file commands: template copy, registry values, open, save as, backup and
// its replacement, restore, new result database; refusals, cancels and failed copies.

#include "data/mdlDatenbank.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "data/data_fixture.h"
#include "data/mdlDatenbank_systeminfo.h"
#include "data/mdlUpDate.h"
#include "data/paths.h"
#include "data/settings_row.h"
#include "door/write_key.h"
#include "platform/sys/dataroot.h"
#include "platform/sys/files.h"
#include "support/db_contents.h"
#include "support/file_guard.h"
#include "support/messages.h"

namespace tolvar::test {
namespace {

namespace fs = std::filesystem;
using data::Befehlsergebnis;
using data::MessageStyle;

// kErsterStempel is the stamp of the backup already on disk, which the replace question quotes;
// kJetzt is the time the test clock gives, which a new backup's settings row gets.
constexpr const char* kErsterStempel = "01.02.2024 10:00:00";
constexpr const char* kJetzt = "10.12.2024 14:05:09";

// A short fingerprint of what a database holds (a copy holds what its source holds, not its
// bytes); "fehlt" for no file.
std::string Inhalt(const std::string& path) { return Datenbankabbild(path); }

// Names of the files in `folder`, hidden ones included (left-over temporary copies).
std::vector<std::string> FilesIn(const std::string& folder) {
  // Takes the error_code overload, so a missing folder gives an empty list instead of throwing.
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// SetUp puts an enterprise pair on disk with Strom "0,2", but holds Strom "0,33" in the open
// session. Which of the two a file shows afterwards tells whether a command saved the session
// settings.
class EnterpriseFilesTest : public DataTest {
 public:
  void SetUp() override {
    DataTest::SetUp();
    betrieb_ = Path("Betriebe/Muster.mdb");
    tolvar_ = Path("Betriebe/Muster.Tolvar");
    MakePair(betrieb_, tolvar_, "Muster", "0,2");
    // Template for new result databases, copied by ErgebnisdatenbankAnlegen.
    Make(Path("\\Tolvar_DB\\VorlageErgebnisse.tvd"), kErgebnisSchema);
    {
      auto vorlage = Make(Path("\\Tolvar_DB\\Vorlage.Tolvar"), kTolvarSchema);
      // Template for a new Tolvar-Datenbank: a settings row with an empty Strom, so a copy made
      // from it differs from the pair's "0,2".
      Insert(*vorlage, "BetriebEinstellungen", {{"Strom", ""}});
    }
    State& s = state();
    s.enterprise.AktuellerBetrieb = betrieb_;
    s.enterprise.TolvarDatenbankPfad = tolvar_;
    s.enterprise.BetriebOffen = true;
    s.enterprise.AktuelleEinstellungen.Strom = "0,33";  // typed in this session, not yet on disk
    // Save dialogs offer existing folders only.
    for (const char* ordner : {"Kopien", "Neu", "Ergebnisse"}) sys::CreateFolder(Path(ordner));
  }

  // An enterprise pair: a culture named `marke` in the first file, a settings row in the second.
  void MakePair(const std::string& mdb, const std::string& twin, const std::string& marke, const std::string& strom,
                const char* stempel = "") {
    auto m = Make(mdb, kMorvin5Schema);
    Insert(*m, "Kulturen", {{"KulturNr", "K1001"}, {"Kulturname", marke}});
    auto t = Make(twin, kTolvarSchema);
    Insert(*t, "BetriebEinstellungen", {{"Strom", strom}, {"LetzteAenderung", stempel}});
  }

  // A fresh start for the next case of a table: empty folder, state and pair as in SetUp.
  void Reset() {
    // TearDown first, then every entry in the test folder is removed while a ScopedFileChange is
    // held, and SetUp rebuilds the pair; this lets one test run several cases that each damage
    // files.
    TearDown();
    std::error_code ec;
    const ScopedFileChange aenderung;
    for (const auto& entry : fs::directory_iterator(dir_.Path(), ec)) fs::remove_all(entry.path(), ec);
    SetUp();
  }

  // Text of one column in the table's first row.
  std::string Column(const std::string& path, const char* table, const char* column) {
    return FirstRow(path, table).Field(column).text();
  }
  // Backups live in the Sicherungsdateien folder of the test root.
  std::string Backup(const char* name) const { return Path(std::string("Sicherungsdateien/") + name); }

  // A runtime error of the command `was`, naming `datei` as the Tolvar-Datenbank that failed.
  static void ExpectUngueltig(const Befehlsergebnis& e, const std::string& was, const std::string& datei) {
    // The message must exist, be titled "Laufzeitfehler" and be Critical. rfind(anfang, 0) == 0
    // checks that its text starts with the command text, a blank line, then "Tolvar-Datenbank: "
    // and the file name.
    ASSERT_TRUE(e.meldung);
    EXPECT_EQ(e.meldung->title, "Laufzeitfehler");
    EXPECT_EQ(e.meldung->style, MessageStyle::Critical);
    const std::string anfang = was + "\n\nTolvar-Datenbank: " + datei + "\n";
    EXPECT_EQ(e.meldung->text.rfind(anfang, 0), 0u) << e.meldung->text;
  }

  std::string betrieb_;
  std::string tolvar_;
};

// ---------------------------------------------------------------- names and paths

TEST(EnterpriseFileNames, SaveDialogTargetGetsMdbUnlessItEndsSo) {
  // ".mdb" is added unless the name already ends in it in any letter case. "Neu.txt" becomes
  // "Neu.txt.mdb", "Neu.mdb.bak" gains another ".mdb", and a bare "mdb" with no dot becomes
  // "mdb.mdb".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/d/Neu", "/d/Neu.mdb"},
      {"/d/Neu.mdb", "/d/Neu.mdb"},
      {"/d/Neu.MDB", "/d/Neu.MDB"},
      {"/d/Neu.Mdb", "/d/Neu.Mdb"},
      {"/d/Neu.txt", "/d/Neu.txt.mdb"},
      {"/d/Neu.mdb.bak", "/d/Neu.mdb.bak.mdb"},
      {"/d/Gärtnerei", "/d/Gärtnerei.mdb"},
      {"mdb", "mdb.mdb"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(data::Zieldatei(name), expected) << name;
}

TEST(EnterpriseFileNames, TwinAndBackupNames) {
  // The twin keeps folder and base name and swaps the extension, whatever its case: ".MDB" becomes
  // ".Tolvar".
  EXPECT_EQ(data::Zwillingspfad("/d/Muster.mdb", ".Tolvar"), "/d/Muster.Tolvar");
  EXPECT_EQ(data::Zwillingspfad("/d/Gärtnerei Müller.MDB", ".Tolvar"), "/d/Gärtnerei Müller.Tolvar");
  EXPECT_EQ(data::Zwillingspfad("/s/Betrieb A.MSD", ".TSD"), "/s/Betrieb A.TSD");
  // Backup names take only the file name; a dot in a folder, as in "/x.y/", does not change the
  // base name.
  const data::Sicherungsnamen namen = data::SicherungsnamenVon("/irgendwo/Betrieb A.mdb");
  EXPECT_EQ(namen.morvin5, "Betrieb A.MSD");
  EXPECT_EQ(namen.tolvar, "Betrieb A.TSD");
  EXPECT_EQ(data::SicherungsnamenVon("/x.y/Gärtnerei.mdb").tolvar, "Gärtnerei.TSD");
}

// ---------------------------------------------------------------- template and registry

TEST_F(EnterpriseFilesTest, TolvarDatabaseIsCopiedFromTheTemplate) {
  // An enterprise without a twin yet: the call copies the template to Neu.Tolvar.
  state().enterprise.AktuellerBetrieb = Path("Betriebe/Neu.mdb");
  std::string meldung;
  ASSERT_TRUE(mdlDatenbank::TolvarDatenbankAnlegen(&meldung)) << meldung;
  EXPECT_EQ(Inhalt(Path("Betriebe/Neu.Tolvar")), Inhalt(Path("\\Tolvar_DB\\Vorlage.Tolvar")));

  // An existing file is replaced.
  state().enterprise.AktuellerBetrieb = betrieb_;
  ASSERT_TRUE(mdlDatenbank::TolvarDatenbankAnlegen(&meldung)) << meldung;
  EXPECT_EQ(Inhalt(tolvar_), Inhalt(Path("\\Tolvar_DB\\Vorlage.Tolvar")));
}

TEST_F(EnterpriseFilesTest, MissingTemplateIsReportedAndKeepsTheOldFile) {
  // Taken before the template is deleted, so the old twin can be shown to keep its content.
  const std::string vorher = Inhalt(tolvar_);
  sys::DeleteFile(FileKeyForTests(), Path("\\Tolvar_DB\\Vorlage.Tolvar"));
  std::string meldung;
  EXPECT_FALSE(mdlDatenbank::TolvarDatenbankAnlegen(&meldung));
  EXPECT_NE(meldung.find(Path("\\Tolvar_DB\\Vorlage.Tolvar")), std::string::npos) << meldung;
  EXPECT_EQ(Inhalt(tolvar_), vorher);
}

// Writes are recorded in order, so the expected list also checks that the folder is written before
// the version.
TEST_F(EnterpriseFilesTest, RegistryGetsFolderThenVersion) {
  ScopedRegistry registry;
  state().enterprise.Programmpfad = "/home/anna/.local/share/Tolvar";
  state().enterprise.Programmversion = "1.2.3";
  mdlUpDate::RegistryEintraegeSchreiben();
  const std::vector<sys::MemoryRegistry::Write> expected = {
      {"Software\\Halvorn\\Tolvar\\Pfade", "Tolvar-Verz", "/home/anna/.local/share/Tolvar"},
      {"Software\\Halvorn\\Tolvar\\Version", "Version", "1.2.3"}};
  EXPECT_EQ(registry->Writes(), expected);
}

// ---------------------------------------------------------------- "Betrieb öffnen"

TEST_F(EnterpriseFilesTest, OpenSwitchesAfterSavingTheSettings) {
  // The session's Strom "0,33" is written to the old twin before the switch. An upper-case ".MDB"
  // is accepted, the twin becomes ".Tolvar", and BetriebOffen is left false for the reload to open
  // the new enterprise.
  const std::string anderer = Path("Andere/Zweiter.MDB");
  const Befehlsergebnis e = mdlDatenbank::BetriebOeffnen(anderer);
  EXPECT_TRUE(e.hauptfensterNeuLaden);
  EXPECT_FALSE(e.meldung);
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, anderer);
  EXPECT_EQ(state().enterprise.TolvarDatenbankPfad, Path("Andere/Zweiter.Tolvar"));
  EXPECT_FALSE(state().enterprise.BetriebOffen);
  EXPECT_EQ(Column(tolvar_, "BetriebEinstellungen", "Strom"), "0,33");
}

TEST_F(EnterpriseFilesTest, OpenWorksWithoutAnOpenEnterprise) {
  // With no enterprise open there are no settings to save, so the twin keeps "0,2".
  state().enterprise.BetriebOffen = false;
  const Befehlsergebnis e = mdlDatenbank::BetriebOeffnen(betrieb_);
  EXPECT_TRUE(e.hauptfensterNeuLaden);
  EXPECT_EQ(Column(tolvar_, "BetriebEinstellungen", "Strom"), "0,2");  // nothing written
}

TEST_F(EnterpriseFilesTest, OpenRefusesOtherFilesAndIgnoresCancel) {
  struct Case {
    std::optional<std::string> gewaehlt;
    bool meldung;
  };
  // A cancel, an empty name and a wildcard pattern are ignored silently; a ".Tolvar" file, a name
  // without extension and a ".txt" get the kKeineMdbDatei message. In every case the refusal comes
  // before any saving, so the twin keeps "0,2".
  const std::vector<Case> cases = {
      {std::nullopt, false},           {std::string(), false},
      {Path("Betriebe/*.mdb"), false}, {Path("Betriebe/Muster.Tolvar"), true},
      {Path("Betriebe/Muster"), true}, {Path("Betriebe/Muster.txt"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gewaehlt.value_or("(abgebrochen)"));
    const Befehlsergebnis e = mdlDatenbank::BetriebOeffnen(c.gewaehlt);
    EXPECT_FALSE(e.hauptfensterNeuLaden);
    ASSERT_EQ(e.meldung.has_value(), c.meldung);
    if (c.meldung) {
      EXPECT_EQ(e.meldung->text, data::kKeineMdbDatei);
    }
    EXPECT_EQ(state().enterprise.AktuellerBetrieb, betrieb_);
    EXPECT_EQ(state().enterprise.TolvarDatenbankPfad, tolvar_);
    EXPECT_TRUE(state().enterprise.BetriebOffen);
    EXPECT_EQ(Column(tolvar_, "BetriebEinstellungen", "Strom"), "0,2");
  }
}

// ---------------------------------------------------------------- "Sicherungsdatei erstellen"

TEST_F(EnterpriseFilesTest, BackupWritesThePairAndStampsOnlyTheCopy) {
  // The folder does not exist yet; the backup creates it.
  ASSERT_FALSE(sys::FolderExists(Path("Sicherungsdateien")));  // created on demand
  const Befehlsergebnis e = mdlDatenbank::BetriebSichern();
  ASSERT_TRUE(e.meldung);
  EXPECT_EQ(e.meldung->text, "Datensicherung erfolgreich abgeschlossen");
  EXPECT_EQ(e.meldung->style, MessageStyle::Information);
  EXPECT_EQ(e.meldung->title, "Tolvar-Information");
  EXPECT_FALSE(e.hauptfensterNeuLaden);
  // The .MSD holds what the enterprise file holds. The .TSD gets the current stamp but keeps the
  // on-disk Strom "0,2", not the session's "0,33"; the stamp is written only to the copy, leaving
  // the source's LetzteAenderung empty.
  EXPECT_EQ(Inhalt(Backup("Muster.MSD")), Inhalt(betrieb_));
  EXPECT_EQ(Column(Backup("Muster.TSD"), "BetriebEinstellungen", "LetzteAenderung"), kJetzt);
  EXPECT_EQ(Column(Backup("Muster.TSD"), "BetriebEinstellungen", "Strom"), "0,2");
  EXPECT_EQ(Column(tolvar_, "BetriebEinstellungen", "LetzteAenderung"), "");
  // Exactly the two backup files, so no temporary copy is left behind.
  EXPECT_EQ(FilesIn(Path("Sicherungsdateien")), (std::vector<std::string>{"Muster.MSD", "Muster.TSD"}));
  // A first backup asks no question.
  EXPECT_TRUE(sink_.questions.empty());
}

// An earlier backup pair named "Alt" with Strom "0,1" and the first stamp already exists. altM_
// and altT_ keep its content, so a test can show it was left alone.
class SecondBackupTest : public EnterpriseFilesTest {
 public:
  void SetUp() override {
    EnterpriseFilesTest::SetUp();
    MakePair(Backup("Muster.MSD"), Backup("Muster.TSD"), "Alt", "0,1", kErsterStempel);
    altM_ = Inhalt(Backup("Muster.MSD"));
    altT_ = Inhalt(Backup("Muster.TSD"));
  }
  void ExpectOldBackup() {
    EXPECT_EQ(Inhalt(Backup("Muster.MSD")), altM_);
    EXPECT_EQ(Inhalt(Backup("Muster.TSD")), altT_);
    EXPECT_EQ(FilesIn(Path("Sicherungsdateien")), (std::vector<std::string>{"Muster.MSD", "Muster.TSD"}));
  }
  std::string altM_, altT_;
};

// Answering No returns no message and keeps both old files.
TEST_F(SecondBackupTest, AsksWithTheFirstStampAndNoKeepsBoth) {
  sink_.answers = {false};
  const Befehlsergebnis e = mdlDatenbank::BetriebSichern();
  ASSERT_EQ(sink_.questions.size(), 1u);
  // The question quotes the stamp read from the old .TSD, between the separators "\n\r\n\r".
  EXPECT_EQ(sink_.questions[0].text, std::string("Von diesem Betrieb existiert eine Sicherungsdatei vom ") +
                                         kErsterStempel +
                                         "\n\r\n\r Soll diese Sicherungsdatei mit der aktuellen Datei ersetzt werden?");
  EXPECT_EQ(sink_.questions[0].title, "Tolvar-Information");
  EXPECT_FALSE(e.meldung);
  ExpectOldBackup();
}

TEST_F(SecondBackupTest, YesReplacesStampsAndConfirms) {
  sink_.answers = {true};
  const Befehlsergebnis e = mdlDatenbank::BetriebSichern();
  ASSERT_TRUE(e.meldung);
  EXPECT_EQ(e.meldung->text, "Datensicherung erfolgreich abgeschlossen");
  EXPECT_EQ(Inhalt(Backup("Muster.MSD")), Inhalt(betrieb_));
  EXPECT_EQ(Column(Backup("Muster.TSD"), "BetriebEinstellungen", "Strom"), "0,2");
  EXPECT_EQ(Column(Backup("Muster.TSD"), "BetriebEinstellungen", "LetzteAenderung"), kJetzt);
  EXPECT_EQ(FilesIn(Path("Sicherungsdateien")), (std::vector<std::string>{"Muster.MSD", "Muster.TSD"}));
}

// The check of the enterprise's own twin comes before the question, so a damaged twin stops the
// backup with no question and no copy.
TEST_F(SecondBackupTest, DamagedOpenPairReplacesNoBackup) {
  // The enterprise's own Tolvar-Datenbank is damaged: it is named, and nothing is asked or copied.
  sys::DeleteFile(FileKeyForTests(), tolvar_);
  MakeGarbage(tolvar_);
  ExpectUngueltig(mdlDatenbank::BetriebSichern(), "Die Sicherungsdatei konnte nicht erstellt werden.", tolvar_);
  EXPECT_TRUE(sink_.questions.empty());
  ExpectOldBackup();
}

// An old ".TSD" that fails the checks, or has no settings row, is named in the replace
// question: No keeps it, Yes writes the new pair, so it never blocks a new backup.
TEST_F(SecondBackupTest, DamagedOldBackupIsNamedAndReplacedOnlyAfterYes) {
  // Each case damages the old .TSD in its own way and is run once with No and once with Yes.
  struct Fall {
    const char* name;
    std::function<void(SecondBackupTest&)> beschaedigen;
  };
  const std::vector<Fall> faelle = {
      {"keine Datenbank", [](SecondBackupTest& t) { t.MakeGarbage(t.Backup("Muster.TSD")); }},
      {"ohne Einstellungszeile", [](SecondBackupTest& t) { t.Make(t.Backup("Muster.TSD"), kTolvarSchema); }},
      {"ohne Tabelle KulturPhasen",
       [](SecondBackupTest& t) { t.Make(t.Backup("Muster.TSD"), "CREATE TABLE BetriebEinstellungen (Strom);"); }},
  };
  for (const Fall& fall : faelle) {
    for (const bool ja : {false, true}) {
      SCOPED_TRACE(std::string(fall.name) + (ja ? ", Ja" : ", Nein"));
      // Reset rebuilds the pair and the old backup, which is then damaged anew for this round.
      Reset();
      sink_.questions.clear();
      sys::DeleteFile(FileKeyForTests(), Backup("Muster.TSD"));
      fall.beschaedigen(*this);
      // The old backup is now the damaged file, so ExpectOldBackup compares against that.
      altT_ = Inhalt(Backup("Muster.TSD"));
      sink_.answers = {ja};
      const Befehlsergebnis e = mdlDatenbank::BetriebSichern();
      ASSERT_EQ(sink_.questions.size(), 1u);
      // This question names the file instead of quoting a stamp, because a damaged file gives no
      // stamp to read.
      EXPECT_EQ(sink_.questions[0].text,
                "Die vorhandene Sicherungsdatei \"Muster.TSD\" ist beschädigt. Soll diese Sicherungsdatei mit der "
                "aktuellen Datei ersetzt werden?");
      EXPECT_EQ(sink_.questions[0].title, "Tolvar-Information");
      if (!ja) {
        EXPECT_FALSE(e.meldung);
        ExpectOldBackup();
        continue;
      }
      ASSERT_TRUE(e.meldung);
      EXPECT_EQ(e.meldung->text, "Datensicherung erfolgreich abgeschlossen");
      EXPECT_EQ(Inhalt(Backup("Muster.MSD")), Inhalt(betrieb_));
      EXPECT_EQ(Column(Backup("Muster.TSD"), "BetriebEinstellungen", "LetzteAenderung"), kJetzt);
    }
  }
}

// A .TSD alone is enough to trigger the question; Yes writes both files.
TEST_F(SecondBackupTest, LoneTsdAsksAndYesWritesBoth) {
  sys::DeleteFile(FileKeyForTests(), Backup("Muster.MSD"));
  sink_.answers = {true};
  const Befehlsergebnis e = mdlDatenbank::BetriebSichern();
  EXPECT_EQ(sink_.questions.size(), 1u);
  ASSERT_TRUE(e.meldung);
  EXPECT_EQ(e.meldung->text, "Datensicherung erfolgreich abgeschlossen");
  EXPECT_EQ(Inhalt(Backup("Muster.MSD")), Inhalt(betrieb_));
}

// With only the .MSD present nothing is asked, so the question depends on the .TSD.
TEST_F(SecondBackupTest, LoneMsdIsOverwrittenUnasked) {
  sys::DeleteFile(FileKeyForTests(), Backup("Muster.TSD"));
  const Befehlsergebnis e = mdlDatenbank::BetriebSichern();
  EXPECT_TRUE(sink_.questions.empty());
  ASSERT_TRUE(e.meldung);
  EXPECT_EQ(e.meldung->text, "Datensicherung erfolgreich abgeschlossen");
  EXPECT_EQ(Inhalt(Backup("Muster.MSD")), Inhalt(betrieb_));
}

// A file standing where the backup folder should be, and a missing twin, both end in
// "Laufzeitfehler", and no .MSD is left behind.
TEST_F(EnterpriseFilesTest, BackupFailuresAreReported) {
  struct Case {
    const char* name;
    std::function<void(EnterpriseFilesTest*)> make;
  };
  const std::vector<Case> cases = {
      {"Sicherungsordner ist eine Datei", [](EnterpriseFilesTest* t) { t->MakeGarbage(t->Path("Sicherungsdateien")); }},
      {"Tolvar-Datenbank fehlt", [](EnterpriseFilesTest* t) { sys::DeleteFile(FileKeyForTests(), t->tolvar_); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    c.make(this);
    const Befehlsergebnis e = mdlDatenbank::BetriebSichern();
    ASSERT_TRUE(e.meldung);
    EXPECT_EQ(e.meldung->title, "Laufzeitfehler");
    EXPECT_FALSE(sys::FileExists(Backup("Muster.MSD")));
  }
}

// ---------------------------------------------------------------- "Betrieb speichern unter ..."

TEST_F(EnterpriseFilesTest, SaveAsCopiesThePairWithTheSessionSettings) {
  // "Neu" gains ".mdb". The copy's twin gets the session's "0,33", and so does the source twin.
  // AktuellerBetrieb moves to the copy while TolvarDatenbankPfad still names the source.
  const Befehlsergebnis e = mdlDatenbank::BetriebSpeichernUnter(Path("Kopien/Neu"));
  EXPECT_TRUE(e.hauptfensterNeuLaden);
  EXPECT_FALSE(e.meldung);
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, Path("Kopien/Neu.mdb"));
  EXPECT_EQ(state().enterprise.TolvarDatenbankPfad, tolvar_);  // the closing still writes the source
  EXPECT_TRUE(state().enterprise.BetriebOffen);
  EXPECT_EQ(Inhalt(Path("Kopien/Neu.mdb")), Inhalt(betrieb_));
  EXPECT_EQ(Column(Path("Kopien/Neu.Tolvar"), "BetriebEinstellungen", "Strom"), "0,33");
  EXPECT_EQ(Column(tolvar_, "BetriebEinstellungen", "Strom"), "0,33");
}

// An existing pair at the target is replaced without a question, and the folder then holds only
// the new pair.
TEST_F(EnterpriseFilesTest, SaveAsReplacesAnExistingPairUnasked) {
  MakePair(Path("Kopien/Neu.mdb"), Path("Kopien/Neu.Tolvar"), "Alt", "9");
  const Befehlsergebnis e = mdlDatenbank::BetriebSpeichernUnter(Path("Kopien/Neu.mdb"));
  EXPECT_TRUE(e.hauptfensterNeuLaden);
  EXPECT_TRUE(sink_.questions.empty());
  EXPECT_EQ(Column(Path("Kopien/Neu.mdb"), "Kulturen", "Kulturname"), "Muster");
  EXPECT_EQ(Column(Path("Kopien/Neu.Tolvar"), "BetriebEinstellungen", "Strom"), "0,33");
  EXPECT_EQ(FilesIn(Path("Kopien")), (std::vector<std::string>{"Neu.Tolvar", "Neu.mdb"}));
}

// Runs a pair command that must change nothing: no reopening, the state and the open pair
// as before, and the given message (none for a cancel).
void ExpectNothingChanged(EnterpriseFilesTest* t, const Befehlsergebnis& e, std::optional<std::string> title,
                          const std::string& betriebVorher) {
  // A command that changed nothing asks for no reload, leaves the state and the enterprise file as
  // they were, and gives a message exactly when a title is expected.
  EXPECT_FALSE(e.hauptfensterNeuLaden);
  EXPECT_EQ(e.meldung.has_value(), title.has_value());
  if (e.meldung && title) {
    EXPECT_EQ(e.meldung->title, *title) << e.meldung->text;
  }
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, t->betrieb_);
  EXPECT_EQ(state().enterprise.TolvarDatenbankPfad, t->tolvar_);
  EXPECT_TRUE(state().enterprise.BetriebOffen);
  EXPECT_EQ(Inhalt(t->betrieb_), betriebVorher);
}

TEST_F(EnterpriseFilesTest, SaveAsRefusalsCancelsAndFailures) {
  struct Case {
    const char* name;
    std::function<std::optional<std::string>(EnterpriseFilesTest*)> target;
    std::optional<std::string> title;
    const char* untouched;  // a target file that must keep its bytes
  };
  // A cancel and a wildcard are silent. The open file itself, also written without extension or
  // through "../" and "./", gets "Tolvar-Information". A target folder that is a file, a target
  // .mdb without a twin, and a twin that is a folder each give "Laufzeitfehler".
  const std::vector<Case> cases = {
      {"abgebrochen", [](EnterpriseFilesTest*) { return std::nullopt; }, std::nullopt, nullptr},
      {"Vorgabe mit Platzhalter", [](EnterpriseFilesTest* t) { return t->Path("\\Tolvar_DB\\*.mdb"); }, std::nullopt,
       nullptr},
      {"eigene Datei", [](EnterpriseFilesTest* t) { return t->betrieb_; }, "Tolvar-Information", nullptr},
      {"eigene Datei ohne Endung", [](EnterpriseFilesTest* t) { return t->Path("Betriebe/Muster"); },
       "Tolvar-Information", nullptr},
      {"eigene Datei über Umweg", [](EnterpriseFilesTest* t) { return t->Path("Betriebe/../Betriebe/./Muster.mdb"); },
       "Tolvar-Information", nullptr},
      {"Zielordner ist eine Datei",
       [](EnterpriseFilesTest* t) {
         t->MakeGarbage(t->Path("Datei"));
         return t->Path("Datei/Neu.mdb");
       },
       "Laufzeitfehler", nullptr},
      {"Ziel ohne Zwilling",
       [](EnterpriseFilesTest* t) {
         t->Make(t->Path("Kopien/Neu.mdb"), kMorvin5Schema);
         return t->Path("Kopien/Neu.mdb");
       },
       "Laufzeitfehler", "Kopien/Neu.mdb"},
      {"Zwilling ist ein Ordner",
       [](EnterpriseFilesTest* t) {
         sys::CreateFolder(t->Path("Kopien/Neu.Tolvar"));
         return t->Path("Kopien/Neu.mdb");
       },
       "Laufzeitfehler", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    const std::optional<std::string> target = c.target(this);
    // The existing target's content is taken before the command, so the case can show that it kept
    // its bytes.
    const std::string untouched = c.untouched ? Inhalt(Path(c.untouched)) : "";
    const std::string m = Inhalt(betrieb_), t = Inhalt(tolvar_);
    const Befehlsergebnis e = mdlDatenbank::BetriebSpeichernUnter(target);
    ExpectNothingChanged(this, e, c.title, m);
    // The settings reach the open enterprise's row only when a copy was attempted.
    if (!c.title || *c.title != "Laufzeitfehler") {
      // For silent cases and "Tolvar-Information" refusals, the source twin is also byte for byte
      // unchanged.
      EXPECT_EQ(Inhalt(tolvar_), t);
    }
    if (c.untouched) {
      EXPECT_EQ(Inhalt(Path(c.untouched)), untouched);
    }
    // Here the .mdb was copied before the twin failed, and it was removed again; the folder the
    // test made is the only entry left.
    if (std::string(c.name) == "Zwilling ist ein Ordner") {
      EXPECT_FALSE(sys::FileExists(Path("Kopien/Neu.mdb")));  // the half pair was taken back
      EXPECT_EQ(FilesIn(Path("Kopien")), (std::vector<std::string>{"Neu.Tolvar"}));
    }
  }
}

// With no enterprise open, each of the four commands does nothing: no reload, no message, no file
// and no backup folder.
TEST_F(EnterpriseFilesTest, SaveAsAndOthersDoNothingWithoutAnOpenEnterprise) {
  state().enterprise.BetriebOffen = false;
  EXPECT_FALSE(mdlDatenbank::BetriebSpeichernUnter(Path("Kopien/Neu.mdb")).hauptfensterNeuLaden);
  EXPECT_FALSE(mdlDatenbank::BetriebSichern().meldung);
  EXPECT_FALSE(mdlDatenbank::SicherungLaden(betrieb_, Path("Kopien/Neu.mdb")).hauptfensterNeuLaden);
  EXPECT_FALSE(mdlDatenbank::ErgebnisdatenbankAnlegen(Path("Kopien/Erg.mdb")).meldung);
  EXPECT_TRUE(FilesIn(Path("Kopien")).empty());
  EXPECT_FALSE(sys::FolderExists(Path("Sicherungsdateien")));
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, betrieb_);
}

// ---------------------------------------------------------------- "Sicherungsdatei laden"

class RestoreTest : public EnterpriseFilesTest {
 public:
  // A backup pair "Gesichert" with Strom "0,15". msd_ and tsd_ keep its content, so a test can
  // show the backup was not changed.
  void SetUp() override {
    EnterpriseFilesTest::SetUp();
    MakePair(Backup("Gesichert.MSD"), Backup("Gesichert.TSD"), "Gesichert", "0,15", kErsterStempel);
    msd_ = Inhalt(Backup("Gesichert.MSD"));
    tsd_ = Inhalt(Backup("Gesichert.TSD"));
  }
  void ExpectBackupUnchanged() {
    EXPECT_EQ(Inhalt(Backup("Gesichert.MSD")), msd_);
    EXPECT_EQ(Inhalt(Backup("Gesichert.TSD")), tsd_);
  }
  std::string msd_, tsd_;
};

TEST_F(RestoreTest, CopiesThePairOntoTheTargetAndOpensIt) {
  // The target "Zurück" gains ".mdb" and a ".Tolvar" twin. BetriebOffen is false so the reload
  // opens the restored pair.
  const Befehlsergebnis e = mdlDatenbank::SicherungLaden(Backup("Gesichert.MSD"), Path("Neu/Zurück"));
  EXPECT_TRUE(e.hauptfensterNeuLaden);
  EXPECT_FALSE(e.meldung);
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, Path("Neu/Zurück.mdb"));
  EXPECT_EQ(state().enterprise.TolvarDatenbankPfad, Path("Neu/Zurück.Tolvar"));
  EXPECT_FALSE(state().enterprise.BetriebOffen);
  EXPECT_EQ(Inhalt(Path("Neu/Zurück.mdb")), msd_);
  EXPECT_EQ(Inhalt(Path("Neu/Zurück.Tolvar")), tsd_);
  ExpectBackupUnchanged();
  // The enterprise that was open kept this session's settings.
  EXPECT_EQ(Column(tolvar_, "BetriebEinstellungen", "Strom"), "0,33");
}

TEST_F(RestoreTest, RestoresOverTheOpenEnterprise) {
  // Restoring over the open enterprise replaces both of its files with the backup's content; Strom
  // becomes "0,15".
  const Befehlsergebnis e = mdlDatenbank::SicherungLaden(Backup("Gesichert.MSD"), betrieb_);
  EXPECT_TRUE(e.hauptfensterNeuLaden);
  EXPECT_EQ(Column(betrieb_, "Kulturen", "Kulturname"), "Gesichert");
  EXPECT_EQ(Column(tolvar_, "BetriebEinstellungen", "Strom"), "0,15");
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, betrieb_);
  ExpectBackupUnchanged();
}

TEST_F(RestoreTest, CancelAndFailureKeepTheOpenEnterprise) {
  struct Case {
    const char* name;
    std::optional<std::string> sicherung;
    std::optional<std::string> ziel;
    std::optional<std::string> title;
  };
  // No backup chosen and a cancelled target are silent. A backup .MSD without its .TSD, and a
  // target folder that is really the enterprise file, give "Laufzeitfehler".
  const std::vector<Case> cases = {
      {"Sicherung nicht gewählt", std::nullopt, std::nullopt, std::nullopt},
      {"Ziel abgebrochen", Backup("Gesichert.MSD"), std::nullopt, std::nullopt},
      {"TSD fehlt", Backup("Fehlt.MSD"), betrieb_, "Laufzeitfehler"},
      {"Zielordner ist eine Datei", Backup("Gesichert.MSD"), Path("Betriebe/Muster.mdb/x.mdb"), "Laufzeitfehler"},
  };
  // A lone .MSD, which the "TSD fehlt" case restores.
  Make(Backup("Fehlt.MSD"), kMorvin5Schema);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string m = Inhalt(betrieb_), t = Inhalt(tolvar_);
    const Befehlsergebnis e = mdlDatenbank::SicherungLaden(c.sicherung, c.ziel);
    ExpectNothingChanged(this, e, c.title, m);
    // The open twin's bytes are checked only in the silent cases.
    if (!c.title) {
      EXPECT_EQ(Inhalt(tolvar_), t);
    }
    ExpectBackupUnchanged();
  }
}

// A backup pair that fails the checks of an enterprise pair is named before anything is
// written: the open enterprise keeps its bytes and stays open.
TEST_F(RestoreTest, ADamagedBackupIsNamedAndNothingIsWritten) {
  // The .MSD is a valid database but the .TSD is not, so the whole backup pair fails its checks.
  const std::string kaputt = Backup("Kaputt.TSD");
  Make(Backup("Kaputt.MSD"), kMorvin5Schema);
  MakeGarbage(kaputt);
  const std::string m = Inhalt(betrieb_), t = Inhalt(tolvar_);
  const Befehlsergebnis e = mdlDatenbank::SicherungLaden(Backup("Kaputt.MSD"), betrieb_);
  // The message names the damaged .TSD and not the .MSD.
  ExpectUngueltig(e, "Die Sicherungsdatei konnte nicht geladen werden.", kaputt);
  EXPECT_FALSE(e.hauptfensterNeuLaden);
  EXPECT_TRUE(state().enterprise.BetriebOffen);
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, betrieb_);
  EXPECT_EQ(Inhalt(betrieb_), m);
  EXPECT_EQ(Inhalt(tolvar_), t);
}

// ---------------------------------------------------------------- "Neue Ergebnisdatenbank anlegen"

class ResultDatabaseTest : public EnterpriseFilesTest {
 public:
  void SetUp() override {
    EnterpriseFilesTest::SetUp();
    // A preset result database, so a test can show whether the setting changed.
    state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank = "/alt/Ergebnisse.mdb";
  }
  std::string Vorlage() { return Inhalt(Path("\\Tolvar_DB\\VorlageErgebnisse.tvd")); }
};

TEST_F(ResultDatabaseTest, NewFileIsCopiedAndBecomesTheResultDatabase) {
  // ".mdb" is added, and a new file is created without a question.
  const Befehlsergebnis e = mdlDatenbank::ErgebnisdatenbankAnlegen(Path("Ergebnisse/Neu"));
  EXPECT_FALSE(e.meldung);
  EXPECT_FALSE(e.hauptfensterNeuLaden);
  EXPECT_TRUE(sink_.questions.empty());
  EXPECT_EQ(Inhalt(Path("Ergebnisse/Neu.mdb")), Vorlage());
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, Path("Ergebnisse/Neu.mdb"));
}

TEST_F(ResultDatabaseTest, ExistingFileIsReplacedOnlyAfterYes) {
  const std::string ziel = Path("Ergebnisse/Alt.mdb");
  // An existing result database with one extra row, so its content differs from the template.
  Make(ziel, kErgebnisSchema + std::string("INSERT INTO Vergleichskulturen (Kultur) VALUES ('x');"));
  const std::string vorher = Inhalt(ziel);
  for (const bool ja : {false, true}) {
    SCOPED_TRACE(ja ? "Ja" : "Nein");
    sink_.questions.clear();
    sink_.answers = {ja};
    const Befehlsergebnis e = mdlDatenbank::ErgebnisdatenbankAnlegen(ziel);
    EXPECT_FALSE(e.meldung);
    ASSERT_EQ(sink_.questions.size(), 1u);
    EXPECT_EQ(sink_.questions[0].text,
              "Eine Ergebnisdatenbank unter diesem Namen besteht bereits.\n\r\n\r Soll diese Datei "
              "ersetzt werden?");
    // No keeps the old content and the old setting; Yes copies the template over it and makes it
    // the result database.
    EXPECT_EQ(Inhalt(ziel), ja ? Vorlage() : vorher);
    EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, ja ? ziel : "/alt/Ergebnisse.mdb");
  }
}

// Refused targets: the enterprise file, also without extension, the system database, and the
// material, Vantel and climate files named in the settings.
TEST_F(ResultDatabaseTest, FilesInUseAreRefused) {
  EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
  e.MaterialPfad = Path("Tolvar_DB/Material.mdb");
  e.VantelPfad = Path("Vantel/Material/TechDaten.mdb");
  e.KlimaPfad = Path("Vantel/Wetterdaten/Klimadaten.mdb");
  Make(Path("\\Tolvar_DB\\SystemInfo.mdb"), kSystemInfoSchema);
  for (const std::string& datei : {e.MaterialPfad, e.VantelPfad, e.KlimaPfad}) Make(datei, kMaterialSchema);
  const std::vector<std::string> cases = {
      betrieb_, Path("Betriebe/Muster"), Path("Tolvar_DB/SystemInfo.mdb"), e.MaterialPfad, e.VantelPfad, e.KlimaPfad};
  for (const std::string& ziel : cases) {
    SCOPED_TRACE(ziel);
    // Compares the file the target resolves to, so "Betriebe/Muster" is checked as Muster.mdb.
    const std::string vorher = Inhalt(data::Zieldatei(ziel));
    // Refused before any question to overwrite (an unscripted question fails the test).
    const Befehlsergebnis r = mdlDatenbank::ErgebnisdatenbankAnlegen(ziel);
    ASSERT_TRUE(r.meldung);
    EXPECT_EQ(r.meldung->text, data::kDateiInBenutzung);
    EXPECT_EQ(Inhalt(data::Zieldatei(ziel)), vorher);
    EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, "/alt/Ergebnisse.mdb");
  }
  EXPECT_TRUE(sink_.questions.empty());
}

// A missing template and a target folder that is a file both give "Laufzeitfehler", keep the old
// setting and leave no Neu.mdb. A cancelled target gives no message at all.
TEST_F(ResultDatabaseTest, FailuresKeepTheSettingAndAreReported) {
  struct Case {
    const char* name;
    std::function<std::string(ResultDatabaseTest*)> make;
  };
  const std::vector<Case> cases = {
      {"Vorlage fehlt",
       [](ResultDatabaseTest* t) {
         sys::DeleteFile(FileKeyForTests(), t->Path("\\Tolvar_DB\\VorlageErgebnisse.tvd"));
         return t->Path("Ergebnisse/Neu.mdb");
       }},
      {"Zielordner ist eine Datei",
       [](ResultDatabaseTest* t) {
         t->MakeGarbage(t->Path("Datei"));
         return t->Path("Datei/Neu.mdb");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    const Befehlsergebnis r = mdlDatenbank::ErgebnisdatenbankAnlegen(c.make(this));
    ASSERT_TRUE(r.meldung);
    EXPECT_EQ(r.meldung->title, "Laufzeitfehler");
    EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, "/alt/Ergebnisse.mdb");
    EXPECT_FALSE(sys::FileExists(Path("Ergebnisse/Neu.mdb")));
  }
  EXPECT_FALSE(mdlDatenbank::ErgebnisdatenbankAnlegen(std::nullopt).meldung);
}

// ---------------------------------------------------------------- the shipped sample

TEST(EnterpriseFilesShipped, BackupAndRestoreOfTheSampleEnterprise) {
  // Runs on a fresh data root with the shipped sample enterprise, whose settings are loaded before
  // the backup as an opened enterprise would have them.
  FreshDataRoot root;
  test::ScopedRecordingSink sink;
  ResetState();
  State& s = state();
  s.enterprise.AktuellerBetrieb = root.Join("Betriebe/Mustergärtnerei.mdb");
  s.enterprise.TolvarDatenbankPfad = root.Join("Betriebe/Mustergärtnerei.Tolvar");
  ASSERT_TRUE(sys::FileExists(s.enterprise.AktuellerBetrieb));
  ASSERT_TRUE(mdlDatenLaden::BetriebEinstellungenLaden());
  s.enterprise.BetriebOffen = true;

  Befehlsergebnis e = mdlDatenbank::BetriebSichern();
  ASSERT_TRUE(e.meldung);
  EXPECT_EQ(e.meldung->text, "Datensicherung erfolgreich abgeschlossen");
  const std::string msd = root.Join("Sicherungsdateien/Mustergärtnerei.MSD");
  // The backup and then the restore under a new name each hold what their source holds.
  EXPECT_EQ(Inhalt(msd), Inhalt(s.enterprise.AktuellerBetrieb));

  e = mdlDatenbank::SicherungLaden(msd, root.Join("Betriebe/Wiederhergestellt.mdb"));
  EXPECT_TRUE(e.hauptfensterNeuLaden) << (e.meldung ? e.meldung->text : "");
  EXPECT_EQ(Inhalt(root.Join("Betriebe/Wiederhergestellt.mdb")), Inhalt(msd));
  EXPECT_EQ(Inhalt(root.Join("Betriebe/Wiederhergestellt.Tolvar")),
            Inhalt(root.Join("Sicherungsdateien/Mustergärtnerei.TSD")));
  // The state is reset at the end, so no later test sees paths into this data root.
  ResetState();
}

}  // namespace
}  // namespace tolvar::test
