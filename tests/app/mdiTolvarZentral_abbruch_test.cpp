// A second instance of the program killed at each step of putting a pair in place (the seam
// db::KillPoint, and inside the commit): the pair it wrote is then, once the engine has
// resolved the journals on the next opening, the old pair or the new one, never half of each;
// a new pair's ".mdb" never stands without its ".Tolvar"; the next start finishes a placement
// killed after its commit and leaves no hidden copy or super-journal behind.
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app_fixture.h"
#include "data/first_start.h"
#include "platform/sys/files.h"
#include "platform/ui/builders.h"
#include "support/db_contents.h"
#include "support/writer_runs.h"

namespace tolvar::test {
namespace {

using ui::Q;
namespace fs = std::filesystem;

class Abbruch : public AppTest {
 public:
  using AppTest::Pfad;

  // Runs an instance on the data root with `zeilen` (tests/support/instanz.cpp), killed at
  // `schritt`; true when it was killed there.
  bool GetoetetBei(const std::string& schritt, const std::vector<std::string>& zeilen) {
    QProcess prozess;
    prozess.setProgram(QStringLiteral(TOLVAR_TEST_INSTANZ));
    prozess.setArguments({Q(root.Path()), Q(schritt)});
    prozess.start();
    if (!prozess.waitForStarted()) return false;
    for (const std::string& zeile : zeilen) prozess.write(QByteArray::fromStdString(zeile + "\n"));
    prozess.closeWriteChannel();
    // A guard against an instance that hangs, not a measure of time.
    if (!prozess.waitForFinished(120000)) prozess.kill();
    prozess.waitForFinished();
    return prozess.exitStatus() == QProcess::CrashExit;
  }

  // What the file holds once the engine has opened it (and played back a journal beside it).
  static std::string Nachher(const std::string& pfad) {
    if (!fs::exists(pfad)) return "fehlt";
    tolvar::test::OpenWritable(pfad);
    return Datenbankabbild(pfad);
  }

  // A journal the engine would play back stands beside `pfad` (one a kill left before anything
  // of it was synced is empty or zeroed and is ignored).
  static bool HeisseJournaldatei(const std::string& pfad) {
    std::ifstream in(pfad + "-journal", std::ios::binary);
    std::string anfang(8, '\0');
    in.read(anfang.data(), 8);
    return in.good() && anfang == std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
  }

  // The hidden copies left in `ordner`.
  static std::vector<std::string> Versteckte(const std::string& ordner) {
    std::vector<std::string> namen;
    for (const auto& datei : fs::directory_iterator(ordner)) {
      const std::string name = datei.path().filename().string();
      if (name.starts_with(".")) namen.push_back(name);
    }
    return namen;
  }

  // The super-journals left in `ordner`, hidden or not.
  static std::vector<std::string> Superjournale(const std::string& ordner) {
    std::vector<std::string> namen;
    for (const auto& datei : fs::directory_iterator(ordner)) {
      const std::string name = datei.path().filename().string();
      if (name.find("-mj") != std::string::npos) namen.push_back(name);
    }
    return namen;
  }

  // The copy the killed instance wrote beside `ziel`.
  static std::string KopieNeben(const std::string& ziel) {
    const std::string anfang = "." + sys::FileNameOf(ziel) + ".neu-";
    for (const auto& datei : fs::directory_iterator(sys::FolderOf(ziel))) {
      const std::string name = datei.path().filename().string();
      if (name.starts_with(anfang) && !name.ends_with("-journal") && name.find("-mj") == std::string::npos)
        return datei.path().string();
    }
    return {};
  }

  // The next start's cleanup, as the program runs it before its main window opens; the
  // messages it shows.
  std::vector<QString> Starten() {
    const std::size_t vorher = Texte(*prompts).size();
    data::RestkopienEntfernen();
    const std::vector<QString> alle = Texte(*prompts);
    return {alle.begin() + static_cast<std::ptrdiff_t>(vorher), alle.end()};
  }

  static void Abschneiden(const std::string& pfad) { fs::resize_file(pfad, fs::file_size(pfad) / 4); }

  // The start's line for the placement of `ziele` finished.
  static QString Abgeschlossen(const std::string& z, const std::string& z2) {
    return Q("Das unterbrochene Speichern von \"" + z + "\" und \"" + z2 + "\" wurde abgeschlossen.");
  }
};

// Save-as onto an existing pair, killed while the targets are locked and while they are
// written: the old pair stays.
TEST_F(Abbruch, ASaveAsKilledBeforeItsCommitLeavesTheOldPair) {
  SystemInfoSetzen(Muster());
  const std::string z = MusterKopieren(Pfad("Ziel/Kopie.mdb"));
  const std::string z2 = Pfad("Ziel/Kopie.Tolvar");
  // The old pair differs from what the copy writes.
  ASSERT_TRUE(tolvar::test::OpenWritable(z)->Execute("DELETE FROM Lohn"));
  ASSERT_TRUE(tolvar::test::OpenWritable(z2)->Execute("UPDATE BetriebEinstellungen SET LetzteAenderung = 'alt'"));
  const std::pair<std::string, std::string> alt{Datenbankabbild(z), Datenbankabbild(z2)};

  for (const char* schritt : {"gesperrt", "kopiert"}) {
    SCOPED_TRACE(schritt);
    ASSERT_TRUE(GetoetetBei(schritt, {"oeffnen", "datei " + z, "befehl mnuspeichernunter", "beenden"}));
    EXPECT_EQ(std::make_pair(Nachher(z), Nachher(z2)), alt);
    EXPECT_FALSE(HeisseJournaldatei(z));
    EXPECT_FALSE(HeisseJournaldatei(z2));
  }
}

// Save-as onto a new pair, killed after the commit and between the two renames: nothing, or
// the ".Tolvar" alone, stands under the new names; the cleanup of the copies removes them.
TEST_F(Abbruch, ASaveAsOfANewPairKilledWhileRenamingLeavesNoMdbWithoutItsTwin) {
  SystemInfoSetzen(Muster());
  ASSERT_TRUE(sys::CreateFolder(Pfad("Ziel")));
  const std::string z = Pfad("Ziel/Neu.mdb");
  const std::string z2 = Pfad("Ziel/Neu.Tolvar");
  const std::string neu2 = Datenbankabbild(Pfad("Betriebe/Mustergärtnerei.Tolvar"));

  for (const char* schritt : {"festgeschrieben", "umbenannt"}) {
    SCOPED_TRACE(schritt);
    ASSERT_TRUE(GetoetetBei(schritt, {"oeffnen", "datei " + z, "befehl mnuspeichernunter", "beenden"}));
    EXPECT_FALSE(fs::exists(z));
    EXPECT_EQ(Nachher(z2), std::string(schritt) == "umbenannt" ? neu2 : "fehlt");
    EXPECT_FALSE(Versteckte(Pfad("Ziel")).empty());
    sys::RemoveLeftoverCopies(Pfad("Ziel"), false);
    EXPECT_TRUE(Versteckte(Pfad("Ziel")).empty());
    fs::remove(z2);
  }
}

// The same save-as, killed after its commit: the next start puts the pair in place, the
// ".Tolvar" first, and says so.
TEST_F(Abbruch, TheStartAfterASaveAsOfANewPairKilledAfterItsCommitPutsThePairInPlace) {
  SystemInfoSetzen(Muster());
  ASSERT_TRUE(sys::CreateFolder(Pfad("Ziel")));
  const std::string z = Pfad("Ziel/Neu.mdb");
  const std::string z2 = Pfad("Ziel/Neu.Tolvar");

  for (const char* schritt : {"festgeschrieben", "umbenannt"}) {
    SCOPED_TRACE(schritt);
    ASSERT_TRUE(GetoetetBei(schritt, {"oeffnen", "datei " + z, "befehl mnuspeichernunter", "beenden"}));
    prompts->AnswerMsgBox(ui::msgbox::Ok);
    EXPECT_EQ(Starten(), std::vector<QString>{Abgeschlossen(z, z2)});
    EXPECT_TRUE(Versteckte(Pfad("Ziel")).empty());
    EXPECT_EQ(Nachher(z), Datenbankabbild(Muster()));
    EXPECT_EQ(Nachher(z2), Datenbankabbild(Pfad("Betriebe/Mustergärtnerei.Tolvar")));
    fs::remove(z);
    fs::remove(z2);
  }
}

// "Sicherungsdatei laden" onto a pair whose ".Tolvar" is cut short: the ".mdb" is written in
// place, the ".Tolvar" through a copy beside it that is renamed after the commit. Killed
// before the commit or inside it, the next start leaves the old pair. Killed after it, the
// start puts the copy in place and says so; a copy that no longer reads leaves the cut file,
// which the start says; a file put in the place since stays.
TEST_F(Abbruch, TheStartAfterARestoreOntoACutTwinFinishesWhatWasCommitted) {
  SystemInfoSetzen(Muster());
  const std::string msd = Pfad("Sicherungsdateien/Stand.MSD");
  const std::string tsd = Pfad("Sicherungsdateien/Stand.TSD");
  ASSERT_TRUE(sys::CopyFile(Muster(), msd, true));
  ASSERT_TRUE(sys::CopyFile(Pfad("Betriebe/Mustergärtnerei.Tolvar"), tsd, true));
  ASSERT_TRUE(tolvar::test::OpenWritable(msd)->Execute("DELETE FROM Lohn"));
  ASSERT_TRUE(
      tolvar::test::OpenWritable(tsd)->Execute("UPDATE BetriebEinstellungen SET LetzteAenderung = 'Sicherung'"));
  const std::string z = Pfad("Ziel/Ziel.mdb");
  const std::string z2 = Pfad("Ziel/Ziel.Tolvar");
  const std::string ersatz = Pfad("Betriebe/Mustergärtnerei.Tolvar");

  enum class Danach { Nichts, KopieAbschneiden, ZielErsetzen };
  enum class Tolvar { Abgeschnitten, AusDerSicherung, Ersatz };
  struct Fall {
    const char* schritt;
    Danach danach;
    bool mdbAusDerSicherung;
    Tolvar tolvar;
    std::vector<QString> meldungen;
  };
  const Fall faelle[] = {
      {"kopiert", Danach::Nichts, false, Tolvar::Abgeschnitten, {}},
      {"festschreibend", Danach::Nichts, false, Tolvar::Abgeschnitten, {}},
      {"festgeschrieben", Danach::Nichts, true, Tolvar::AusDerSicherung, {Abgeschlossen(z, z2)}},
      {"festgeschrieben",
       Danach::KopieAbschneiden,
       true,
       Tolvar::Abgeschnitten,
       {Q("Das unterbrochene Speichern von \"" + z + "\" und \"" + z2 +
          "\" wurde nicht abgeschlossen: Die neue Fassung von \"" + z2 + "\" ist beschädigt. \"" + z2 +
          "\" bleibt unverändert.")}},
      {"festgeschrieben", Danach::ZielErsetzen, true, Tolvar::Ersatz, {}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::string(fall.schritt) + " " + std::to_string(static_cast<int>(fall.danach)));
    fs::remove_all(Pfad("Ziel"));
    MusterKopieren(z);
    Abschneiden(z2);
    const std::string altMdb = Datenbankabbild(z);
    const std::string abgeschnitten = Inhalt(z2);

    ASSERT_TRUE(
        GetoetetBei(fall.schritt, {"oeffnen", "datei " + msd, "datei " + z, "befehl mnuSicherungLaden", "beenden"}));
    if (fall.danach == Danach::KopieAbschneiden) Abschneiden(KopieNeben(z2));
    if (fall.danach == Danach::ZielErsetzen) {
      ASSERT_TRUE(sys::CopyFile(ersatz, z2, true));
    }
    const std::string ersetzt = Inhalt(z2);
    if (!fall.meldungen.empty()) prompts->AnswerMsgBox(ui::msgbox::Ok);
    EXPECT_EQ(Starten(), fall.meldungen);

    EXPECT_TRUE(Versteckte(Pfad("Ziel")).empty());
    switch (fall.tolvar) {
      case Tolvar::Abgeschnitten:
        EXPECT_TRUE(Inhalt(z2) == abgeschnitten) << "the cut file was replaced";
        break;
      case Tolvar::AusDerSicherung:
        EXPECT_EQ(Nachher(z2), Datenbankabbild(tsd));
        break;
      case Tolvar::Ersatz:
        EXPECT_TRUE(Inhalt(z2) == ersetzt) << "the file put there since was replaced";
        break;
    }
    EXPECT_EQ(Nachher(z), fall.mdbAusDerSicherung ? Datenbankabbild(msd) : altMdb);
    EXPECT_TRUE(Superjournale(Pfad("Ziel")).empty());
  }
}

// Save-as killed inside its commit, the super-journal beside its first target written: the
// next start removes a copy's super-journal once no journal it lists is left, the copies'
// with the copies and a target's in place played back first, so that neither a new pair nor
// an old one keeps half of the commit, and a super-journal is never left for good.
TEST_F(Abbruch, TheStartAfterASaveAsKilledInsideItsCommitLeavesTheOldPairAndNoSuperJournal) {
  SystemInfoSetzen(Muster());
  struct Fall {
    const char* name;
    bool vorhanden;  // the pair exists, its ".mdb" cut short, so that it is written beside
  };
  for (const Fall fall : {Fall{"a new pair", false}, Fall{"a pair with a cut .mdb", true}}) {
    SCOPED_TRACE(fall.name);
    fs::remove_all(Pfad("Ziel"));
    ASSERT_TRUE(sys::CreateFolder(Pfad("Ziel")));
    const std::string z = Pfad("Ziel/Kopie.mdb");
    const std::string z2 = Pfad("Ziel/Kopie.Tolvar");
    if (fall.vorhanden) {
      MusterKopieren(z);
      ASSERT_TRUE(tolvar::test::OpenWritable(z2)->Execute("UPDATE BetriebEinstellungen SET LetzteAenderung = 'alt'"));
      Abschneiden(z);
    }
    const std::string altMdb = fall.vorhanden ? Inhalt(z) : std::string();
    const std::string altTolvar = fall.vorhanden ? Datenbankabbild(z2) : "fehlt";

    ASSERT_TRUE(GetoetetBei("festschreibend", {"oeffnen", "datei " + z, "befehl mnuspeichernunter", "beenden"}));
    ASSERT_FALSE(Superjournale(Pfad("Ziel")).empty()) << "not killed inside the commit";
    EXPECT_EQ(Starten(), std::vector<QString>{});

    EXPECT_TRUE(Versteckte(Pfad("Ziel")).empty());
    EXPECT_TRUE(Superjournale(Pfad("Ziel")).empty());
    EXPECT_EQ(Nachher(z2), altTolvar);
    if (fall.vorhanden) {
      EXPECT_TRUE(Inhalt(z) == altMdb) << "the cut file was replaced";
    } else {
      EXPECT_FALSE(fs::exists(z));
    }
  }
}

// A first backup killed between its renames: its ".TSD" stands alone, never an ".MSD" without
// it, and the next backup asks about it and writes the pair.
TEST_F(Abbruch, ABackupKilledBetweenItsRenamesLeavesNoMsdWithoutItsTsd) {
  SystemInfoSetzen(Muster());
  const std::string msd = Pfad("Sicherungsdateien/Mustergärtnerei.MSD");
  const std::string tsd = Pfad("Sicherungsdateien/Mustergärtnerei.TSD");

  ASSERT_TRUE(GetoetetBei("umbenannt", {"oeffnen", "befehl mnuBetriebSichern", "beenden"}));

  EXPECT_FALSE(fs::exists(msd));
  EXPECT_TRUE(fs::exists(tsd));
  sys::RemoveLeftoverCopies(Pfad("Sicherungsdateien"), false);
  EXPECT_TRUE(Versteckte(Pfad("Sicherungsdateien")).empty());
  MusterOeffnen();
  prompts->AnswerMsgBox(ui::msgbox::Yes).AnswerMsgBox(ui::msgbox::Ok);
  Befehl("mnuBetriebSichern");
  ASSERT_EQ(Texte(*prompts).size(), 2u);
  EXPECT_EQ(Texte(*prompts).back(), QStringLiteral("Datensicherung erfolgreich abgeschlossen"));
  EXPECT_EQ(Datenbankabbild(msd), Datenbankabbild(Muster()));
}

}  // namespace
}  // namespace tolvar::test
