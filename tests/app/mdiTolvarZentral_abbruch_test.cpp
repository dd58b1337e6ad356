// A second instance of the program killed at each step of putting a pair in place (the seam
// db::KillPoint, and inside the commit): the pair it wrote is then, once the engine has
// resolved the journals on the next opening, the old pair or the new one, never half of each;
// a new pair's ".mdb" never stands without its ".Tolvar"; the next start finishes a placement
// killed after its commit and leaves no hidden copy or super-journal behind. The start acts on
// the entries the placements wrote in the data root alone: files planted in a folder it reads
// move nothing.
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app_fixture.h"
#include "base/values.h"
#include "data/first_start.h"
#include "data/placement.h"
#include "data/placement_entry.h"
#include "door/write_key.h"
#include "platform/sys/files.h"
#include "platform/ui/builders.h"
#include "support/db_contents.h"
#include "support/file_guard.h"
#include "support/writer_runs.h"

namespace tolvar::test {
namespace {

using ui::Q;
namespace fs = std::filesystem;

class Abbruch : public AppTest {
 public:
  using AppTest::Pfad;

  // Each test here kills a second instance inside the data root and plants what a kill leaves:
  // the whole test is a change of files of its own, not the program's.
  ScopedFileChange eigeneAenderung;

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
    data::StartVorbereiten();
    const std::vector<QString> alle = Texte(*prompts);
    return {alle.begin() + static_cast<std::ptrdiff_t>(vorher), alle.end()};
  }

  static void Abschneiden(const std::string& pfad) { fs::resize_file(pfad, fs::file_size(pfad) / 4); }

  // The start's line for the placement of `z` and `z2` finished (`vorgang`: what it did).
  static QString Abgeschlossen(const std::string& z, const std::string& z2,
                               const std::string& vorgang = "Speichern von") {
    return Q("Das unterbrochene " + vorgang + " \"" + z + "\" und \"" + z2 + "\" wurde abgeschlossen.");
  }

  // The start's line for an entry of `ziele` whose files failed its checks.
  static QString Fremd(const std::vector<std::string>& ziele, const std::string& vorgang = "Speichern von") {
    return Q("Das unterbrochene " + vorgang + " " + base::Aufzaehlung(ziele) +
             " wurde nicht abgeschlossen, weil die Dateien dort nicht die sind, die das Programm geschrieben hat. "
             "Die Dateien bleiben unverändert.");
  }

  // The entries of placements listed in the data root.
  std::vector<std::string> Eintraege() const {
    std::vector<std::string> namen;
    std::error_code ec;
    for (auto it = fs::directory_iterator(Pfad(".platzierungen"), ec); !ec && it != fs::end(it); it.increment(ec))
      namen.push_back(it->path().filename().string());
    return namen;
  }

  // The md5 of the bytes at `pfad` (a link not followed), or "fehlt".
  static std::string Abdruck(const std::string& pfad) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(pfad, ec);
    if (!fs::exists(status)) return "fehlt";
    if (fs::is_symlink(status)) return "-> " + fs::read_symlink(pfad, ec).string();
    return QCryptographicHash::hash(QByteArray::fromStdString(Inhalt(pfad)), QCryptographicHash::Md5)
        .toHex()
        .toStdString();
  }

  TempDir aussen;  // a folder outside the data root and the enterprise's folder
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
    sys::RemoveLeftoverCopies(FileKeyForTests(), Pfad("Ziel"), false);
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
// which the start says; a file put in the place since stays, and the start says that the files
// there are not the ones the program wrote.
TEST_F(Abbruch, TheStartAfterARestoreOntoACutTwinFinishesWhatWasCommitted) {
  SystemInfoSetzen(Muster());
  const std::string msd = Pfad("Sicherungsdateien/Stand.MSD");
  const std::string tsd = Pfad("Sicherungsdateien/Stand.TSD");
  ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), Muster(), msd, true));
  ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), Pfad("Betriebe/Mustergärtnerei.Tolvar"), tsd, true));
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
      {"festgeschrieben",
       Danach::Nichts,
       true,
       Tolvar::AusDerSicherung,
       {Abgeschlossen(z, z2, "Laden der Sicherungsdatei in")}},
      {"festgeschrieben",
       Danach::KopieAbschneiden,
       true,
       Tolvar::Abgeschnitten,
       {Q("Das unterbrochene Laden der Sicherungsdatei in \"" + z + "\" und \"" + z2 +
          "\" wurde nicht abgeschlossen: Die neue Fassung von \"" + z2 + "\" ist beschädigt. \"" + z2 +
          "\" bleibt unverändert.")}},
      {"festgeschrieben", Danach::ZielErsetzen, true, Tolvar::Ersatz, {Fremd({z, z2}, "Laden der Sicherungsdatei in")}},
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
      ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), ersatz, z2, true));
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
    EXPECT_TRUE(Eintraege().empty());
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
  sys::RemoveLeftoverCopies(FileKeyForTests(), Pfad("Sicherungsdateien"), false);
  EXPECT_TRUE(Versteckte(Pfad("Sicherungsdateien")).empty());
  MusterOeffnen();
  prompts->AnswerMsgBox(ui::msgbox::Yes).AnswerMsgBox(ui::msgbox::Ok);
  Befehl("mnuBetriebSichern");
  ASSERT_EQ(Texte(*prompts).size(), 2u);
  EXPECT_EQ(Texte(*prompts).back(), QStringLiteral("Datensicherung erfolgreich abgeschlossen"));
  EXPECT_EQ(Datenbankabbild(msd), Datenbankabbild(Muster()));
}

// A backup onto an existing pair writes both files in place; killed inside its commit, both
// keep a hot journal. The next start plays both back, so that a copy of the two files taken
// right after it, before anything else opens them, is the old pair whole.
TEST_F(Abbruch, ABackupKilledInsideItsCommitIsTheOldPairOnDiskAfterTheNextStart) {
  SystemInfoSetzen(Muster());
  const std::string msd = Sicherung(".MSD");
  const std::string tsd = Sicherung(".TSD");
  ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), Muster(), msd, true));
  ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), Pfad("Betriebe/Mustergärtnerei.Tolvar"), tsd, true));
  ASSERT_TRUE(tolvar::test::OpenWritable(msd)->Execute("DELETE FROM Lohn"));
  ASSERT_TRUE(tolvar::test::OpenWritable(tsd)->Execute("UPDATE BetriebEinstellungen SET LetzteAenderung = 'alt'"));
  const std::pair<std::string, std::string> alt{Datenbankabbild(msd), Datenbankabbild(tsd)};

  ASSERT_TRUE(GetoetetBei("festschreibend", {"oeffnen", "ja", "befehl mnuBetriebSichern", "beenden"}));
  ASSERT_FALSE(Superjournale(Pfad("Sicherungsdateien")).empty()) << "not killed inside the commit";
  ASSERT_TRUE(HeisseJournaldatei(msd));
  ASSERT_TRUE(HeisseJournaldatei(tsd));
  EXPECT_EQ(Starten(), std::vector<QString>{});

  // The two files as a file manager copies them: without what lies beside them.
  const std::string kopieMsd = aussen.Join("Kopie.MSD");
  const std::string kopieTsd = aussen.Join("Kopie.TSD");
  fs::copy_file(msd, kopieMsd);
  fs::copy_file(tsd, kopieTsd);
  EXPECT_EQ(std::make_pair(Datenbankabbild(kopieMsd), Datenbankabbild(kopieTsd)), alt);
  EXPECT_FALSE(fs::exists(msd + "-journal"));
  EXPECT_FALSE(fs::exists(tsd + "-journal"));
  EXPECT_TRUE(Superjournale(Pfad("Sicherungsdateien")).empty());
  EXPECT_TRUE(Eintraege().empty());
}

// A save-as into a folder outside the data root and the enterprise's folder, killed between
// its renames: the next start finds it by its entry, puts the ".mdb" in place and leaves no
// hidden file there.
TEST_F(Abbruch, ASaveAsIntoAnotherFolderKilledBetweenItsRenamesIsFinishedAtTheNextStart) {
  SystemInfoSetzen(Muster());
  const std::string z = aussen.Join("Neu.mdb");
  const std::string z2 = aussen.Join("Neu.Tolvar");

  ASSERT_TRUE(GetoetetBei("umbenannt", {"oeffnen", "datei " + z, "befehl mnuspeichernunter", "beenden"}));
  ASSERT_FALSE(Versteckte(aussen.Path()).empty());
  ASSERT_FALSE(fs::exists(z));
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  EXPECT_EQ(Starten(), std::vector<QString>{Abgeschlossen(z, z2)});

  EXPECT_TRUE(Versteckte(aussen.Path()).empty());
  EXPECT_TRUE(Superjournale(aussen.Path()).empty());
  EXPECT_EQ(Nachher(z), Datenbankabbild(Muster()));
  EXPECT_EQ(Nachher(z2), Datenbankabbild(Pfad("Betriebe/Mustergärtnerei.Tolvar")));
  EXPECT_TRUE(Eintraege().empty());
}

// Killed while it writes its entry, a placement has made no file yet: the next start removes
// the entry cut short, says nothing and changes nothing else.
TEST_F(Abbruch, AKillWhileTheEntryIsWrittenLeavesTheOldPairAndNoEntry) {
  SystemInfoSetzen(Muster());
  const std::string z = MusterKopieren(Pfad("Ziel/Kopie.mdb"));
  const std::string z2 = Pfad("Ziel/Kopie.Tolvar");
  ASSERT_TRUE(tolvar::test::OpenWritable(z)->Execute("DELETE FROM Lohn"));
  const std::pair<std::string, std::string> alt{Abdruck(z), Abdruck(z2)};

  ASSERT_TRUE(GetoetetBei("eintragend", {"oeffnen", "datei " + z, "befehl mnuspeichernunter", "beenden"}));
  ASSERT_EQ(Eintraege().size(), 1u);
  EXPECT_EQ(Starten(), std::vector<QString>{});

  EXPECT_TRUE(Eintraege().empty());
  EXPECT_EQ(std::make_pair(Abdruck(z), Abdruck(z2)), alt);
  EXPECT_TRUE(Versteckte(Pfad("Ziel")).empty());
}

// Files planted in a folder the start reads, by hand or by another program, rename, remove,
// link and open nothing: only an entry the program wrote in the data root, whose files pass its
// checks, is settled. Each case names every file involved; their bytes are compared before
// and after the start.
TEST_F(Abbruch, FilesPlantedInAFolderTheStartReadsMoveNothing) {
  // A process number no process has (above the largest the system gives).
  const std::string tot = "99999999";
  const auto datei = [](const std::string& pfad, const std::string& inhalt) {
    fs::create_directories(sys::FolderOf(pfad));
    std::ofstream(pfad, std::ios::binary) << inhalt;
  };
  const auto nul = [](std::initializer_list<std::string> teile) {
    std::string text;
    for (const std::string& t : teile) text += t + '\0';
    return text;
  };
  // What stood at `pfad`, as a placement records it.
  const auto stand = [](const std::string& pfad) {
    struct stat st {};
    if (::lstat(pfad.c_str(), &st) != 0) return std::string("fehlt");
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
           std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
  };
  struct Ziel {
    std::string name;
    std::string kopie;
    std::string stand;  // empty: as it stands at the start of the case
  };
  // An entry of a placement by process `pid` writing in `ordner`, as the program writes it.
  const auto eintrag = [&](const std::string& ordner, const std::string& pid, const std::vector<Ziel>& ziele,
                           bool andereNummer = false) {
    struct stat st {};
    EXPECT_EQ(::stat(ordner.c_str(), &st), 0);
    std::string text = nul({"Tolvar-Platzierung 2", pid, "Speichern", ordner, std::to_string(st.st_dev),
                            std::to_string(st.st_ino + (andereNummer ? 1 : 0)), "0"});
    for (const Ziel& z : ziele)
      text += nul({z.name, z.kopie, z.stand.empty() ? stand(ordner + "/" + z.name) : z.stand});
    datei(Pfad(".platzierungen/" + pid + "-0-1"), text + nul({"ende"}));
  };
  const std::string a = aussen.Path();
  const std::string kopie = ".Ziel.mdb.neu-" + tot + "-0-0a1b2c3d";
  const std::string fremdeDatenbank = Pfad("Betriebe/Mustergärtnerei.Tolvar");

  struct Fall {
    const char* name;
    std::function<void()> pflanzen;
    std::vector<std::string> dateien;  // every file involved, compared before and after
    std::vector<QString> meldungen;
    std::vector<std::string> entfernt;          // hidden files of the data root that go as leftovers
    std::map<std::string, std::string> danach;  // a file and its md5 after the start, where it changes
  };
  const std::vector<Fall> faelle = {
      {"a mark of the earlier shape in the data root",
       [&] {
         sys::CopyFile(FileKeyForTests(), fremdeDatenbank, a + "/" + kopie, true);
         datei(Pfad("Betriebe/.Mustergärtnerei.mdb.marke-" + tot + "-1-0a1b2c3d"),
               nul({"Tolvar-Platzierung 1", Muster(), a + "/" + kopie, stand(Muster()), "0", "ende"}));
       },
       {Muster(), a + "/" + kopie},
       {},
       {Pfad("Betriebe/.Mustergärtnerei.mdb.marke-" + tot + "-1-0a1b2c3d")},
       {}},
      {"a mark of the earlier shape in a shared enterprise folder",
       [&] {
         SystemInfoSetzen(MusterKopieren(a + "/Betrieb.mdb"));
         sys::CopyFile(FileKeyForTests(), fremdeDatenbank, a + "/" + kopie, true);
         datei(a + "/.Betrieb.mdb.marke-" + tot + "-1-0a1b2c3d",
               nul({"Tolvar-Platzierung 1", Muster(), a + "/" + kopie, stand(Muster()), "0", "ende"}));
       },
       {Muster(), a + "/" + kopie, a + "/.Betrieb.mdb.marke-" + tot + "-1-0a1b2c3d", a + "/Betrieb.mdb"},
       {},
       {},
       {}},
      {"an entry whose target lies in another folder",
       [&] {
         sys::CopyFile(FileKeyForTests(), fremdeDatenbank, a + "/" + kopie, true);
         eintrag(a, tot, {{fs::relative(Muster(), a).string(), kopie, "fehlt"}});
       },
       {Muster(), a + "/" + kopie},
       {Fremd({a + "/" + fs::relative(Muster(), a).string()})},
       {},
       {}},
      {"a copy that is no hidden name",
       [&] {
         sys::CopyFile(FileKeyForTests(), fremdeDatenbank, a + "/Fremd.mdb", true);
         eintrag(a, tot, {{"Ziel.mdb", "Fremd.mdb", ""}});
       },
       {a + "/Fremd.mdb", a + "/Ziel.mdb"},
       {Fremd({a + "/Ziel.mdb"})},
       {},
       {}},
      {"a copy beside another target",
       [&] {
         sys::CopyFile(FileKeyForTests(), fremdeDatenbank, a + "/.Andere.mdb.neu-" + tot + "-0-0a1b2c3d", true);
         eintrag(a, tot, {{"Ziel.mdb", ".Andere.mdb.neu-" + tot + "-0-0a1b2c3d", ""}});
       },
       {a + "/.Andere.mdb.neu-" + tot + "-0-0a1b2c3d", a + "/Ziel.mdb"},
       {Fremd({a + "/Ziel.mdb"})},
       {},
       {}},
      {"a copy of another process number",
       [&] {
         sys::CopyFile(FileKeyForTests(), fremdeDatenbank, a + "/.Ziel.mdb.neu-1-0-0a1b2c3d", true);
         eintrag(a, tot, {{"Ziel.mdb", ".Ziel.mdb.neu-1-0-0a1b2c3d", ""}});
       },
       {a + "/.Ziel.mdb.neu-1-0-0a1b2c3d", a + "/Ziel.mdb"},
       {Fremd({a + "/Ziel.mdb"})},
       {},
       {}},
      {"a link as the copy",
       [&] {
         fs::create_symlink(fremdeDatenbank, a + "/" + kopie);
         eintrag(a, tot, {{"Ziel.mdb", kopie, ""}});
       },
       {a + "/" + kopie, fremdeDatenbank, a + "/Ziel.mdb"},
       {Fremd({a + "/Ziel.mdb"})},
       {},
       {}},
      {"a link as the target",
       [&] {
         sys::CopyFile(FileKeyForTests(), fremdeDatenbank, a + "/" + kopie, true);
         fs::create_symlink(Muster(), a + "/Ziel.mdb");
         eintrag(a, tot, {{"Ziel.mdb", kopie, ""}});
       },
       {a + "/" + kopie, a + "/Ziel.mdb", Muster()},
       {Fremd({a + "/Ziel.mdb"})},
       {},
       {}},
      {"a target written in place that is another file since",
       [&] {
         sys::CopyFile(FileKeyForTests(), fremdeDatenbank, a + "/Ziel.mdb", true);
         eintrag(a, tot, {{"Ziel.mdb", "", "1:2:3:4.5"}});
         std::ofstream(a + "/Ziel.mdb-journal", std::ios::binary) << "journal";
       },
       {a + "/Ziel.mdb", a + "/Ziel.mdb-journal"},
       {Fremd({a + "/Ziel.mdb"})},
       {},
       {}},
      {"a folder of another number",
       [&] {
         sys::CopyFile(FileKeyForTests(), fremdeDatenbank, a + "/" + kopie, true);
         eintrag(a, tot, {{"Ziel.mdb", kopie, ""}}, true);
       },
       {a + "/" + kopie, a + "/Ziel.mdb"},
       {Fremd({a + "/Ziel.mdb"})},
       {},
       {}},
      {"a super-journal listing a journal in another folder",
       [&] {
         sys::CopyFile(FileKeyForTests(), fremdeDatenbank, a + "/Fremd.mdb", true);
         datei(a + "/Fremd.mdb-journal", "journal");
         datei(Pfad("Betriebe/.X.mdb.neu-" + tot + "-0-0a1b2c3d-mjA1B2C39F3"), nul({a + "/Fremd.mdb-journal"}));
       },
       {a + "/Fremd.mdb", a + "/Fremd.mdb-journal", Pfad("Betriebe/.X.mdb.neu-" + tot + "-0-0a1b2c3d-mjA1B2C39F3")},
       {},
       {},
       {}},
      {"a super-journal listing another database's hot journal beside it",
       [&] {
         sys::CopyFile(FileKeyForTests(), fremdeDatenbank, Pfad("Betriebe/Andere.mdb"), true);
         datei(Pfad("Betriebe/Andere.mdb-journal"), "journal");
         datei(Pfad("Betriebe/.X.mdb.neu-" + tot + "-0-0a1b2c3d-mjA1B2C39F3"),
               nul({Pfad("Betriebe/Andere.mdb-journal")}));
       },
       {Pfad("Betriebe/Andere.mdb"), Pfad("Betriebe/Andere.mdb-journal"),
        Pfad("Betriebe/.X.mdb.neu-" + tot + "-0-0a1b2c3d-mjA1B2C39F3")},
       {},
       {},
       {}},
      // A journal the commit of the entry did not write (a pair commits with a super-journal its
      // journals name) is not played back into the entry's target.
      {"a journal beside a target of the entry that names no super-journal of its commit",
       [&] {
         sys::CopyFile(FileKeyForTests(), fremdeDatenbank, a + "/Ziel.mdb", true);
         sys::CopyFile(FileKeyForTests(), fremdeDatenbank, a + "/Ziel.Tolvar", true);
         datei(a + "/Ziel.mdb-journal", "journal");
         eintrag(a, tot, {{"Ziel.mdb", "", ""}, {"Ziel.Tolvar", "", ""}});
       },
       {a + "/Ziel.mdb", a + "/Ziel.mdb-journal", a + "/Ziel.Tolvar"},
       {},
       {},
       {}},
      // A well-formed entry names only files of the kinds a placement writes: a target that is
      // there is a database, a copy a database or the empty file of a commit that did not happen.
      {"a target that is a text file of the user",
       [&] {
         sys::CopyFile(FileKeyForTests(), fremdeDatenbank, a + "/" + kopie, true);
         datei(a + "/Ziel.mdb", "Notizen zur Kultur");
         eintrag(a, tot, {{"Ziel.mdb", kopie, ""}});
       },
       {a + "/" + kopie, a + "/Ziel.mdb"},
       {Fremd({a + "/Ziel.mdb"})},
       {},
       {}},
      {"a copy that is a text file",
       [&] {
         datei(a + "/" + kopie, "Notizen zur Kultur");
         eintrag(a, tot, {{"Ziel.mdb", kopie, ""}});
       },
       {a + "/" + kopie, a + "/Ziel.mdb"},
       {Fremd({a + "/Ziel.mdb"})},
       {},
       {}},
      // The entry of a placement killed after its commit, as the program writes it, is settled.
      {"an entry the program wrote",
       [&] {
         sys::CopyFile(FileKeyForTests(), fremdeDatenbank, a + "/" + kopie, true);
         eintrag(a, tot, {{"Ziel.mdb", kopie, ""}});
       },
       {a + "/" + kopie, a + "/Ziel.mdb"},
       {Q("Das unterbrochene Speichern von \"" + a + "/Ziel.mdb\" wurde abgeschlossen.")},
       {},
       {{a + "/" + kopie, "fehlt"}, {a + "/Ziel.mdb", Abdruck(fremdeDatenbank)}}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    SystemInfoSetzen(Muster());
    fs::remove_all(a);
    fs::create_directories(a);
    fall.pflanzen();
    std::map<std::string, std::string> vorher;
    for (const std::string& d : fall.dateien) vorher[d] = Abdruck(d);
    for (const std::string& d : fall.entfernt) ASSERT_TRUE(fs::exists(d));

    if (!fall.meldungen.empty()) prompts->AnswerMsgBox(ui::msgbox::Ok);
    EXPECT_EQ(Starten(), fall.meldungen);
    for (const std::string& d : fall.dateien) {
      SCOPED_TRACE(d);
      const auto danach = fall.danach.find(d);
      EXPECT_EQ(Abdruck(d), danach == fall.danach.end() ? vorher[d] : danach->second);
    }
    for (const std::string& d : fall.entfernt) EXPECT_FALSE(fs::exists(d)) << d;
    EXPECT_TRUE(Eintraege().empty());
    for (const std::string& d : fall.dateien) {
      std::error_code ignored;
      if (d.starts_with(Pfad("Betriebe/")) && d != Muster() && d != fremdeDatenbank) fs::remove(d, ignored);
    }
  }
}

// A copy owned by another user is no copy the program wrote: the entry naming it moves nothing.
TEST_F(Abbruch, ACopyOfAnotherUserIsNotPutInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser makes a file owned by another user";
  const std::string a = aussen.Path();
  const std::string pid = "99999999";  // above the largest process number the system gives
  const std::string kopie = ".Ziel.mdb.neu-" + pid + "-0-0a1b2c3d";
  ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), Pfad("Betriebe/Mustergärtnerei.Tolvar"), a + "/" + kopie, true));
  ASSERT_EQ(::chown((a + "/" + kopie).c_str(), 65534, 65534), 0);
  struct stat st {};
  ASSERT_EQ(::stat(a.c_str(), &st), 0);
  std::string text;
  for (const std::string& t : {std::string("Tolvar-Platzierung 2"), pid, std::string("Speichern"), a,
                               std::to_string(st.st_dev), std::to_string(st.st_ino), std::string("0"),
                               std::string("Ziel.mdb"), kopie, std::string("fehlt"), std::string("ende")})
    text += t + '\0';
  fs::create_directories(Pfad(".platzierungen"));
  std::ofstream(Pfad(".platzierungen/" + pid + "-0-1"), std::ios::binary) << text;
  const std::string vorher = Abdruck(a + "/" + kopie);

  prompts->AnswerMsgBox(ui::msgbox::Ok);
  EXPECT_EQ(Starten(), std::vector<QString>{Fremd({a + "/Ziel.mdb"})});
  EXPECT_EQ(Abdruck(a + "/" + kopie), vorher);
  EXPECT_FALSE(fs::exists(a + "/Ziel.mdb"));
  EXPECT_TRUE(Eintraege().empty());
}

// An entry whose folder cannot be reached at a start (a disk or a share absent) is asked about
// once at each start: "Ja" keeps it for a later start, "Nein" lets it go; no file is touched.
TEST_F(Abbruch, AnEntryWhoseFolderCannotBeReachedIsAskedAboutAtEachStart) {
  const std::string weg = aussen.Path() + "/Laufwerk";
  fs::create_directories(Pfad(".platzierungen"));
  std::ofstream(Pfad(".platzierungen/99999999-0-1"), std::ios::binary)
      << data::EintragText({.pid = 99999999,
                            .wort = "Speichern",
                            .vor = {},
                            .ordner = weg,
                            .geraet = "1",
                            .nummer = "2",
                            .beiseite = false,
                            .ziele = {{"Ziel.mdb", ".Ziel.mdb.neu-99999999-0-0a1b2c3d", "fehlt"}}});
  const QString frage = Q("Das unterbrochene Speichern in \"" + weg +
                          "\" kann erst abgeschlossen werden, wenn der Ordner erreichbar ist. Soll es bei einem "
                          "späteren Start abgeschlossen werden? Mit \"Nein\" bleiben die Dateien dort, wie sie sind.");

  prompts->AnswerMsgBox(ui::msgbox::Yes);
  EXPECT_EQ(Starten(), std::vector<QString>{frage});
  EXPECT_EQ(Eintraege().size(), 1u);
  prompts->AnswerMsgBox(ui::msgbox::No);
  EXPECT_EQ(Starten(), std::vector<QString>{frage});
  EXPECT_TRUE(Eintraege().empty());
  EXPECT_EQ(Starten(), std::vector<QString>{});
  EXPECT_FALSE(fs::exists(weg));
}

// The list of entries is a folder of this user, never followed through a link: where its name
// is a file or a link (to a folder holding an entry that would move files), the start reads
// nothing and moves nothing, and a placement is refused before it makes a file, naming the list.
TEST_F(Abbruch, AListThatIsNoFolderOfThisUserIsNeitherReadNorWritten) {
  const std::string liste = Pfad(".platzierungen");
  const std::string a = aussen.Path();
  struct Fall {
    const char* name;
    std::function<void()> pflanzen;
  };
  const Fall faelle[] = {
      {"a file", [&] { std::ofstream(liste, std::ios::binary) << "kein Ordner"; }},
      {"a link to a folder with an entry",
       [&] {
         // The entry of a placement the program wrote, which a followed link would settle.
         const std::string kopie = ".Ziel.mdb.neu-99999999-0-0a1b2c3d";
         ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), Pfad("Betriebe/Mustergärtnerei.Tolvar"), a + "/" + kopie, true));
         struct stat st {};
         ASSERT_EQ(::stat(a.c_str(), &st), 0);
         fs::create_directories(a + "/liste");
         std::ofstream(a + "/liste/99999999-0-1", std::ios::binary)
             << data::EintragText({.pid = 99999999,
                                   .wort = "Speichern",
                                   .vor = {},
                                   .ordner = a,
                                   .geraet = std::to_string(st.st_dev),
                                   .nummer = std::to_string(st.st_ino),
                                   .beiseite = false,
                                   .ziele = {{"Ziel.mdb", kopie, "fehlt"}}});
         fs::create_symlink(a + "/liste", liste);
       }},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    fs::remove_all(a);
    fs::create_directories(a);
    fs::remove_all(liste);
    fall.pflanzen();
    std::map<std::string, std::string> vorher;
    for (const auto& datei : fs::recursive_directory_iterator(a))
      vorher[datei.path().string()] = Abdruck(datei.path().string());

    prompts->AnswerMsgBox(ui::msgbox::Ok);
    EXPECT_EQ(Starten(), std::vector<QString>{Q("Die unterbrochenen Vorgänge in \"" + liste +
                                                "\" können nicht gelesen werden: Der Name bezeichnet keinen Ordner "
                                                "dieses Benutzers. Es wird nichts verändert.")});
    std::map<std::string, std::string> danach;
    for (const auto& datei : fs::recursive_directory_iterator(a))
      danach[datei.path().string()] = Abdruck(datei.path().string());
    EXPECT_EQ(danach, vorher);

    MusterOeffnen();
    prompts->AnswerFile(Q(a + "/Kopie.mdb")).AnswerMsgBox(ui::msgbox::Ok);
    const std::size_t gezeigt = Texte(*prompts).size();
    Befehl("mnuspeichernunter");
    ASSERT_EQ(Texte(*prompts).size(), gezeigt + 1);
    EXPECT_TRUE(Texte(*prompts).back().endsWith(Q("Der Vorgang kann nicht in \"" + liste +
                                                  "\" eingetragen werden. Der Name bezeichnet keinen Ordner "
                                                  "dieses Benutzers.")))
        << ui::S(Texte(*prompts).back());
    EXPECT_FALSE(fs::exists(a + "/Kopie.mdb"));
    EXPECT_FALSE(fs::exists(a + "/Kopie.Tolvar"));
  }
  fs::remove_all(liste);
}

// A first start killed while it seeds the data root: the next start finishes the placement the
// kill cut off before it seeds the rest, and says nothing; every database it seeded is whole.
TEST_F(Abbruch, AFirstStartKilledWhileItSeedsIsFinishedByTheNextWithoutAWord) {
  const std::vector<std::string> geseedet = {"Tolvar_DB/Ergebnisse.mdb", "Tolvar_DB/Material.mdb",
                                             "Tolvar_DB/Vorlage.Tolvar", "Tolvar_DB/SystemInfo.mdb"};
  for (const std::string& datei : geseedet) fs::remove(Pfad(datei));
  ASSERT_TRUE(GetoetetBei("festgeschrieben", {"starten"}));
  ASSERT_EQ(Eintraege().size(), 1u);

  EXPECT_EQ(Starten(), std::vector<QString>{});
  for (const std::string& datei : geseedet) {
    SCOPED_TRACE(datei);
    ASSERT_TRUE(fs::exists(Pfad(datei)));
    EXPECT_EQ(data::QuelleMaengel(Pfad(datei)), "");
    if (datei != "Tolvar_DB/SystemInfo.mdb") {
      EXPECT_EQ(Nachher(Pfad(datei)), Datenbankabbild(sys::JoinPath(ShippedTreeForTests(), datei)));
    }
  }
  EXPECT_TRUE(Versteckte(Pfad("Tolvar_DB")).empty());
  EXPECT_TRUE(Eintraege().empty());
}

}  // namespace
}  // namespace tolvar::test
