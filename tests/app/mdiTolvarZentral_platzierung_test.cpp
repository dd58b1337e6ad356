// The commands that copy a pair of databases, as a person runs them: a source that does not
// read whole (cut short, a damaged page, a record that does not decode) or carries a trigger
// replaces nothing; a source or a target another program holds is left to it, a hot journal
// beside a target is played back before the target is written, a write-protected target, a
// folder that takes no new file, a name that is no regular file and a full disk are named. Each
// target then holds what it held before, or what its source holds.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "data/placement.h"
#include "data/state.h"
#include "door/write_key.h"
#include "platform/db/copy.h"
#include "platform/sys/files.h"
#include "platform/ui/builders.h"
#include "support/db_contents.h"
#include "support/file_faults.h"
#include "support/file_guard.h"
#include "support/ui_input.h"
#include "support/write_lock.h"
#include "support/writer_runs.h"

namespace tolvar::test {
namespace {

using ui::Q;
namespace fs = std::filesystem;

// A command that copies a pair, with its source and its existing target pair.
struct Paarbefehl {
  const char* name;
  // The command as its declaration names it (data/file_commands.h).
  const char* befehl;
  // The sentence its failures begin with.
  std::string satz;
  // Opens the sample enterprise and makes the target pair exist (below `ordner` where the
  // command lets the user choose).
  std::function<void(AppTest&)> vorbereiten;
  // The pair read, and the pair written.
  std::function<std::vector<std::string>(AppTest&)> quellen;
  std::function<std::vector<std::string>(AppTest&)> ziele;
  // Runs it as a person does, answering its dialogs: the replace question of an existing backup
  // where it comes (`frage`), and the box it ends with (a failure's, or a backup's success).
  std::function<void(AppTest&, bool fehlschlag, bool frage)> ausfuehren;
};

class Platzierung : public AppTest {
 public:
  using AppTest::Befehl;
  using AppTest::Inhalt;
  using AppTest::Muster;
  using AppTest::MusterKopieren;
  using AppTest::MusterOeffnen;
  using AppTest::Pfad;
  using AppTest::prompts;
  using AppTest::root;
  using AppTest::Sicherung;
  void Sichern() {
    prompts->AnswerMsgBox(ui::msgbox::Ok);
    Befehl("mnuBetriebSichern");
  }
};

const std::vector<Paarbefehl>& Befehle() {
  static const std::vector<Paarbefehl> befehle = {
      {"SpeichernUnter", "Betrieb speichern unter ...", "Der Betrieb konnte nicht gespeichert werden.",
       [](AppTest& a) {
         auto& t = static_cast<Platzierung&>(a);
         t.MusterKopieren(t.Pfad("Ziel/Kopie.mdb"));
         t.MusterOeffnen();
       },
       [](AppTest& a) {
         auto& t = static_cast<Platzierung&>(a);
         return std::vector<std::string>{t.Muster(), t.Pfad("Betriebe/Mustergärtnerei.Tolvar")};
       },
       [](AppTest& a) {
         auto& t = static_cast<Platzierung&>(a);
         return std::vector<std::string>{t.Pfad("Ziel/Kopie.mdb"), t.Pfad("Ziel/Kopie.Tolvar")};
       },
       [](AppTest& a, bool fehlschlag, bool) {
         auto& t = static_cast<Platzierung&>(a);
         t.prompts->AnswerFile(Q(t.Pfad("Ziel/Kopie.mdb")));
         if (fehlschlag) t.prompts->AnswerMsgBox(ui::msgbox::Ok);
         Platzierung::Befehl("mnuspeichernunter");
       }},
      {"SicherungErstellen", "Sicherungsdatei erstellen", "Die Sicherungsdatei konnte nicht erstellt werden.",
       [](AppTest& a) {
         auto& t = static_cast<Platzierung&>(a);
         t.MusterOeffnen();
         t.Sichern();
       },
       [](AppTest& a) {
         auto& t = static_cast<Platzierung&>(a);
         return std::vector<std::string>{t.Muster(), t.Pfad("Betriebe/Mustergärtnerei.Tolvar")};
       },
       [](AppTest& a) {
         auto& t = static_cast<Platzierung&>(a);
         return std::vector<std::string>{t.Sicherung(".MSD"), t.Sicherung(".TSD")};
       },
       [](AppTest& a, bool, bool frage) {
         auto& t = static_cast<Platzierung&>(a);
         if (frage) t.prompts->AnswerMsgBox(ui::msgbox::Yes);
         t.prompts->AnswerMsgBox(ui::msgbox::Ok);
         Platzierung::Befehl("mnuBetriebSichern");
       }},
      {"SicherungLaden", "Sicherungsdatei laden", "Die Sicherungsdatei konnte nicht geladen werden.",
       [](AppTest& a) {
         auto& t = static_cast<Platzierung&>(a);
         t.MusterKopieren(t.Pfad("Ziel/Kopie.mdb"));
         t.MusterOeffnen();
         t.Sichern();
       },
       [](AppTest& a) {
         auto& t = static_cast<Platzierung&>(a);
         return std::vector<std::string>{t.Sicherung(".MSD"), t.Sicherung(".TSD")};
       },
       [](AppTest& a) {
         auto& t = static_cast<Platzierung&>(a);
         return std::vector<std::string>{t.Pfad("Ziel/Kopie.mdb"), t.Pfad("Ziel/Kopie.Tolvar")};
       },
       [](AppTest& a, bool fehlschlag, bool) {
         auto& t = static_cast<Platzierung&>(a);
         t.prompts->AnswerFile(Q(t.Sicherung(".MSD"))).AnswerFile(Q(t.Pfad("Ziel/Kopie.mdb")));
         if (fehlschlag) t.prompts->AnswerMsgBox(ui::msgbox::Ok);
         Platzierung::Befehl("mnuSicherungLaden");
       }},
  };
  return befehle;
}

// What the targets hold.
std::vector<std::string> Abbilder(const std::vector<std::string>& pfade) {
  std::vector<std::string> abbilder;
  for (const std::string& pfad : pfade) abbilder.push_back(Datenbankabbild(pfad));
  return abbilder;
}

// ---------------------------------------------------------------- a source that is refused

struct Quellenschaden {
  const char* name;
  // Damages the Morvin5-Datenbank of the source; the cause the message ends with.
  std::function<bool(const std::string&)> anrichten;
  const char* ursache;
};

const Quellenschaden kSchaeden[] = {
    {"AbgeschnittenerSchluss", [](const std::string& p) { return Beschaedigen(p, Schaden::LetzteSeite); }, nullptr},
    {"BeschaedigteSeite", [](const std::string& p) { return Beschaedigen(p, Schaden::Tabellenseite); }, nullptr},
    {"UnlesbarerDatensatz", [](const std::string& p) { return ErstenDatensatzVerstuemmeln(p, "Lohn"); },
     "Die Datenbank ist beschädigt."},
    {"Trigger",
     [](const std::string& p) {
       auto datenbank = tolvar::test::OpenWritable(p);
       return datenbank != nullptr &&
              datenbank->Execute("CREATE TRIGGER Fremd AFTER UPDATE ON Lohn BEGIN DELETE FROM Kulturen; END");
     },
     "Die Datenbank enthält einen Trigger oder eine Sicht."},
};

class Quellen : public Platzierung, public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>> {};

TEST_P(Quellen, ASourceThatDoesNotReadWholeReplacesNothing) {
  const Paarbefehl& befehl = Befehle()[std::get<0>(GetParam())];
  const Quellenschaden& schaden = kSchaeden[std::get<1>(GetParam())];
  befehl.vorbereiten(*this);
  const std::vector<std::string> ziele = befehl.ziele(*this);
  const std::vector<std::string> vorher = Abbilder(ziele);
  const std::string quelle = befehl.quellen(*this)[0];
  ASSERT_TRUE(schaden.anrichten(quelle));
  const std::size_t gezeigt = Texte(*prompts).size();

  // The source is read before the replace question would come.
  befehl.ausfuehren(*this, true, false);
  ProcessEvents();

  const std::vector<QString> texte = Texte(*prompts);
  ASSERT_EQ(texte.size(), gezeigt + 1) << ui::S(texte.back());
  const std::string text = ui::S(texte.back());
  EXPECT_TRUE(text.starts_with(befehl.satz + "\n\nMorvin5-Datenbank: " + quelle + "\n")) << text;
  if (schaden.ursache != nullptr) {
    EXPECT_NE(text.find(schaden.ursache), std::string::npos) << text;
  }
  EXPECT_EQ(Abbilder(ziele), vorher);
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, Muster());
  EXPECT_TRUE(state().enterprise.BetriebOffen);
}

// Another program holds a file of the source pair and keeps readers out, as while it commits:
// the command names the file with that cause (no damage, no invalid database), before any
// question, and writes nothing.
class BelegteQuellen : public Platzierung,
                       public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>> {};

TEST_P(BelegteQuellen, ASourceAnotherProgramHoldsIsNamedAsInUse) {
  const Paarbefehl& befehl = Befehle()[std::get<0>(GetParam())];
  befehl.vorbereiten(*this);
  const std::vector<std::string> ziele = befehl.ziele(*this);
  const std::vector<std::string> vorher = Abbilder(ziele);
  const std::string quelle = befehl.quellen(*this)[std::get<1>(GetParam())];
  {
    ScopedWriteLock anderes(quelle, true);
    ASSERT_TRUE(anderes.Held());

    befehl.ausfuehren(*this, true, false);
    ProcessEvents();
  }

  const std::string art = std::get<1>(GetParam()) == 0 ? "Morvin5-Datenbank" : "Tolvar-Datenbank";
  EXPECT_EQ(ui::S(Texte(*prompts).back()),
            befehl.satz + "\n\n" + art + ": " + quelle + "\nDie Datei wird von einem anderen Programm verwendet.");
  EXPECT_EQ(Abbilder(ziele), vorher);
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, Muster());
  EXPECT_TRUE(state().enterprise.BetriebOffen);
}

INSTANTIATE_TEST_SUITE_P(Alle, BelegteQuellen,
                         ::testing::Combine(::testing::Range<std::size_t>(0, 3), ::testing::Range<std::size_t>(0, 2)),
                         [](const ::testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& fall) {
                           return std::string(Befehle()[std::get<0>(fall.param)].name) +
                                  (std::get<1>(fall.param) == 0 ? "Mdb" : "Zwilling");
                         });

INSTANTIATE_TEST_SUITE_P(Alle, Quellen,
                         ::testing::Combine(::testing::Range<std::size_t>(0, 3), ::testing::Range<std::size_t>(0, 4)),
                         [](const ::testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& fall) {
                           return std::string(Befehle()[std::get<0>(fall.param)].name) +
                                  kSchaeden[std::get<1>(fall.param)].name;
                         });

// ---------------------------------------------------------------- a source changed after its check

// The backup's replace question stands between the check of the open pair, which reads each
// file whole, and the copy. A source changed while the question is open is read whole again in
// the copy and refused there when it no longer reads whole; a source left alone is read whole
// once, by the check.
TEST_F(Platzierung, ASourceChangedWhileTheReplaceQuestionIsOpenIsReadWholeAgain) {
  struct Fall {
    const char* name;
    // Changes the Morvin5-Datenbank of the open pair; empty for nothing.
    std::function<bool(const std::string&)> aendern;
    int64_t ganzGelesen;
    bool erstellt;
  };
  const auto zeileSchreiben = [](const std::string& p) {
    auto datenbank = tolvar::test::OpenWritable(p);
    return datenbank != nullptr && datenbank->Execute("UPDATE Kulturen SET Kulturname = Kulturname || ' geändert'");
  };
  const Fall faelle[] = {
      {"unchanged", {}, 2, true},
      {"a row written", zeileSchreiben, 3, true},
      {"a row written and a record garbled",
       [&zeileSchreiben](const std::string& p) { return zeileSchreiben(p) && ErstenDatensatzVerstuemmeln(p, "Lohn"); },
       3, false},
  };
  MusterOeffnen();
  Sichern();
  const std::vector<std::string> ziele = {Sicherung(".MSD"), Sicherung(".TSD")};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const std::vector<std::string> vorher = Abbilder(ziele);
    bool geaendert = !f.aendern;
    prompts->AnswerMsgBox(ui::msgbox::Yes, [&] { geaendert = f.aendern ? f.aendern(Muster()) : true; });
    prompts->AnswerMsgBox(ui::msgbox::Ok);
    const int64_t gelesen = db::WholeReads();

    Befehl("mnuBetriebSichern");
    ProcessEvents();

    ASSERT_TRUE(geaendert);
    EXPECT_EQ(db::WholeReads() - gelesen, f.ganzGelesen);
    const std::string text = ui::S(Texte(*prompts).back());
    if (f.erstellt) {
      EXPECT_EQ(text, "Datensicherung erfolgreich abgeschlossen");
      EXPECT_EQ(Datenbankabbild(ziele[0]), Datenbankabbild(Muster()));
    } else {
      EXPECT_EQ(text, "Die Sicherungsdatei konnte nicht erstellt werden.\n\nMorvin5-Datenbank: " + Muster() +
                          "\nDie Datenbank ist beschädigt.");
      EXPECT_EQ(Abbilder(ziele), vorher);
    }
  }
}

// ---------------------------------------------------------------- the targets

class Ziele : public Platzierung, public ::testing::WithParamInterface<std::size_t> {
 public:
  const Paarbefehl& befehl() const { return Befehle()[GetParam()]; }
  // The one message the command ends with, when it failed.
  std::string Fehlertext() const { return ui::S(Texte(*prompts).back()); }
  // The menu command ran its declared file command: its one run of the placement is recorded
  // with `ziele` and whether they were put in place.
  void LaufPruefen(const std::vector<std::string>& ziele, bool platziert) const {
    const auto normal = [](const std::vector<std::string>& pfade) {
      std::vector<fs::path> genormt;
      for (const std::string& pfad : pfade) genormt.push_back(fs::path(pfad).lexically_normal());
      return genormt;
    };
    const std::vector<data::Platzierungslauf>& laeufe = data::Platzierungslaeufe();
    ASSERT_EQ(laeufe.size(), 1u) << "the command ran the placement once";
    EXPECT_EQ(laeufe[0].befehl, befehl().befehl);
    EXPECT_EQ(normal(laeufe[0].ziele), normal(ziele));
    EXPECT_EQ(laeufe[0].platziert, platziert);
  }
};

// Another program holds a write transaction on the twin: the command says so and writes
// neither file; that program's commit then lands in its own file.
TEST_P(Ziele, ATargetAnotherProgramHoldsIsLeftToIt) {
  befehl().vorbereiten(*this);
  const std::vector<std::string> ziele = befehl().ziele(*this);
  const std::string vorher = Datenbankabbild(ziele[0]);
  auto anderes = tolvar::test::OpenWritable(ziele[1]);
  ASSERT_NE(anderes, nullptr);
  ASSERT_TRUE(anderes->Execute("BEGIN IMMEDIATE"));
  ASSERT_TRUE(anderes->Execute("UPDATE BetriebEinstellungen SET LetzteAenderung = 'anderes Programm'"));
  data::PlatzierungslaeufeVergessen();

  befehl().ausfuehren(*this, true, true);
  ProcessEvents();

  EXPECT_EQ(Fehlertext(), befehl().satz + "\n\nTolvar-Datenbank: " + ziele[1] +
                              "\nDie Datei wird von einem anderen Programm verwendet.");
  LaufPruefen(ziele, false);
  ASSERT_TRUE(anderes->Execute("COMMIT"));
  anderes.reset();
  EXPECT_EQ(Datenbankabbild(ziele[0]), vorher);
  EXPECT_EQ(Feld(ziele[1], "BetriebEinstellungen", "LetzteAenderung"), "anderes Programm");
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, Muster());
}

// Another program holds the twin of the target pair and keeps readers out, as while it commits:
// the command ends before any question (the backup's replace question among them) with the file
// and that cause, not with damage, and writes neither file.
TEST_P(Ziele, ATargetAnotherProgramKeepsReadersFromEndsTheCommandBeforeAnyQuestion) {
  befehl().vorbereiten(*this);
  const std::vector<std::string> ziele = befehl().ziele(*this);
  const std::vector<std::string> vorher = Abbilder(ziele);
  {
    ScopedWriteLock anderes(ziele[1], true);
    ASSERT_TRUE(anderes.Held());

    befehl().ausfuehren(*this, true, false);
    ProcessEvents();
  }

  EXPECT_EQ(Fehlertext(), befehl().satz + "\n\nTolvar-Datenbank: " + ziele[1] +
                              "\nDie Datei wird von einem anderen Programm verwendet.");
  EXPECT_EQ(Abbilder(ziele), vorher);
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, Muster());
}

// A program killed while it wrote the target left its journal beside it: the engine plays it
// back before the copy is written, and no journal is paired with the new content.
TEST_P(Ziele, AHotJournalBesideATargetIsPlayedBackFirst) {
  befehl().vorbereiten(*this);
  const std::vector<std::string> ziele = befehl().ziele(*this);
  const std::vector<std::string> quellen = befehl().quellen(*this);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    // A small cache spills the changed pages into the file before the commit that never comes.
    auto datenbank = tolvar::test::OpenWritable(ziele[0]);
    const bool ok = datenbank && datenbank->Execute("PRAGMA cache_size = 1") && datenbank->Execute("BEGIN") &&
                    datenbank->Execute("UPDATE Lohn SET Beispiel = Beispiel || ' halb'") &&
                    datenbank->Execute("UPDATE Kulturen SET Kulturname = Kulturname || ' halb'") &&
                    datenbank->Execute("UPDATE Taetigkeiten SET Zeitdauer = Zeitdauer + 1");
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(fs::exists(ziele[0] + "-journal"));
  const std::size_t gezeigt = Texte(*prompts).size();
  data::PlatzierungslaeufeVergessen();

  befehl().ausfuehren(*this, false, true);
  ProcessEvents();

  LaufPruefen(ziele, true);
  const std::vector<QString> texte = Texte(*prompts);
  for (std::size_t i = gezeigt; i < texte.size(); ++i)
    EXPECT_EQ(texte[i].indexOf(QStringLiteral("konnte nicht")), -1) << ui::S(texte[i]);
  EXPECT_EQ(Datenbankabbild(ziele[0]), Datenbankabbild(quellen[0]));
  EXPECT_FALSE(fs::exists(ziele[0] + "-journal"));
  EXPECT_FALSE(fs::exists(ziele[1] + "-journal"));
}

TEST_P(Ziele, AWriteProtectedTargetIsNamed) {
  befehl().vorbereiten(*this);
  const std::vector<std::string> ziele = befehl().ziele(*this);
  const std::vector<std::string> vorher = Abbilder(ziele);
  ScopedWriteProtection schutz(ziele[0]);
  if (!schutz.Available()) GTEST_SKIP() << "no write protection on this machine";
  data::PlatzierungslaeufeVergessen();

  befehl().ausfuehren(*this, true, true);
  ProcessEvents();

  EXPECT_EQ(Fehlertext(), befehl().satz + "\n\nMorvin5-Datenbank: " + ziele[0] + "\nDie Datei ist schreibgeschützt.");
  LaufPruefen(ziele, false);
  EXPECT_EQ(Abbilder(ziele), vorher);
}

// The folder of the target pair takes no file (no journal, no copy beside a target), while both
// targets could be written: the message names the folder, not the file, and neither target is
// changed.
TEST_P(Ziele, AFolderThatTakesNoFileIsNamedWriteProtected) {
  befehl().vorbereiten(*this);
  const std::vector<std::string> ziele = befehl().ziele(*this);
  const std::vector<std::string> vorher = Abbilder(ziele);
  const std::string ordner = sys::FolderOf(ziele[0]);
  ScopedWriteProtection schutz(ordner);
  if (!schutz.Available()) GTEST_SKIP() << "no write protection on this machine";

  befehl().ausfuehren(*this, true, true);
  ProcessEvents();

  EXPECT_EQ(Fehlertext(), befehl().satz + "\n\nMorvin5-Datenbank: " + ziele[0] + "\nDer Ordner \"" + ordner +
                              "\" ist schreibgeschützt.");
  EXPECT_EQ(Abbilder(ziele), vorher);
}

// A full disk, with the target pair on it: "Der Datenträger ist voll.", and neither target is
// changed.
TEST_P(Ziele, AFullDiskIsNamed) {
  const std::string ordner = GetParam() == 1 ? Pfad("Sicherungsdateien") : Pfad("Ziel");
  std::optional<ScopedFileChange> aenderung(std::in_place);
  fs::remove_all(ordner);
  aenderung.reset();
  ScopedFullDisk voll(ordner);
  if (!voll.Available()) GTEST_SKIP() << "no memory file system can be mounted here";
  befehl().vorbereiten(*this);
  const std::vector<std::string> ziele = befehl().ziele(*this);
  const std::vector<std::string> vorher = Abbilder(ziele);
  voll.Fill();

  befehl().ausfuehren(*this, true, true);
  ProcessEvents();

  const std::string text = Fehlertext();
  EXPECT_TRUE(text.starts_with(befehl().satz + "\n\nMorvin5-Datenbank: " + ziele[0] + "\n") ||
              text.starts_with(befehl().satz + "\n\nTolvar-Datenbank: " + ziele[1] + "\n"))
      << text;
  EXPECT_TRUE(text.ends_with("Der Datenträger ist voll.")) << text;
  EXPECT_EQ(Abbilder(ziele), vorher);
}

INSTANTIATE_TEST_SUITE_P(Alle, Ziele, ::testing::Range<std::size_t>(0, 3),
                         [](const ::testing::TestParamInfo<std::size_t>& fall) {
                           return std::string(Befehle()[fall.param].name);
                         });

// ---------------------------------------------------------------- a name that is no regular file

// A file of the source or the target pair is a pipe: the command refuses it as it refuses a
// damaged source, naming the file and that it is no regular file, before any question; it
// neither waits on the pipe nor writes into it, and the open enterprise stays open.
class KeineDatei : public Platzierung, public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>> {};

TEST_P(KeineDatei, ANameThatIsNoRegularFileIsRefused) {
  const Paarbefehl& befehl = Befehle()[std::get<0>(GetParam())];
  const std::size_t welche = std::get<1>(GetParam());
  befehl.vorbereiten(*this);
  const std::vector<std::string> quellen = befehl.quellen(*this);
  const std::vector<std::string> ziele = befehl.ziele(*this);
  const bool quelle = welche < 2;
  const std::string pfad = (quelle ? quellen : ziele)[welche % 2];
  const std::string andere = (quelle ? quellen : ziele)[1 - welche % 2];
  const std::vector<std::string> vorher = Abbilder(ziele);
  const std::string beiseite = Pfad("beiseite");
  {
    const ScopedFileChange aenderung;
    if (fs::exists(pfad)) fs::rename(pfad, beiseite);
    ASSERT_EQ(::mkfifo(pfad.c_str(), 0644), 0);
  }
  const std::string andereVorher = Datenbankabbild(andere);

  befehl.ausfuehren(*this, true, false);
  ProcessEvents();

  const std::string art = welche % 2 == 0 ? "Morvin5" : "Tolvar";
  EXPECT_EQ(ui::S(Texte(*prompts).back()),
            befehl.satz + "\n\n" + art + "-Datenbank: " + pfad + "\nDer Name bezeichnet keine gewöhnliche Datei.");
  EXPECT_EQ(Datenbankabbild(andere), andereVorher);
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, Muster());
  EXPECT_TRUE(state().enterprise.BetriebOffen);
  const ScopedFileChange aenderung;
  fs::remove(pfad);
  if (fs::exists(beiseite)) fs::rename(beiseite, pfad);
  EXPECT_EQ(Abbilder(ziele), vorher);
}

// The file of each case, as the test's name gives it.
const char* const kWelche[] = {"QuelleMdb", "QuelleZwilling", "ZielMdb", "ZielZwilling"};

INSTANTIATE_TEST_SUITE_P(Alle, KeineDatei,
                         ::testing::Combine(::testing::Range<std::size_t>(0, 3), ::testing::Range<std::size_t>(0, 4)),
                         [](const ::testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& fall) {
                           return std::string(Befehle()[std::get<0>(fall.param)].name) +
                                  kWelche[std::get<1>(fall.param)];
                         });

// ---------------------------------------------------------------- a folder that takes no file

// A command whose target lies in a folder that takes no file, or in one that does not exist: the
// message names the target and the folder as it is, and nothing in the folder changes. The
// targets are new ones and damaged ones, which are written beside and renamed into place.
struct Zielfall {
  const char* name;
  std::string satz;
  // The folder of the target, and the target the message names, below the data root.
  const char* ordner;
  const char* ziel;
  // The questions the command asks before it writes, each answered Yes.
  std::size_t fragen;
  // The command can meet its folder missing (the backup makes its own, a damaged target has one).
  bool ordnerKannFehlen;
  // Opens the sample enterprise and makes what the command needs.
  std::function<void(Platzierung&)> vorbereiten;
  // The menu command, and the answers of its file dialogs.
  const char* befehl;
  std::function<void(Platzierung&)> dialoge;
};

const std::vector<Zielfall>& Zielfaelle() {
  const auto oeffnen = [](Platzierung& t) { t.MusterOeffnen(); };
  const auto datei = [](const char* name) {
    return [name](Platzierung& t) { t.prompts->AnswerFile(Q(t.Pfad(name))); };
  };
  static const std::vector<Zielfall> faelle = {
      {"SpeichernUnter", "Der Betrieb konnte nicht gespeichert werden.", "Ziel", "Ziel/Neu.mdb", 0, true, oeffnen,
       "mnuspeichernunter", datei("Ziel/Neu")},
      {"ErsteSicherung", "Die Sicherungsdatei konnte nicht erstellt werden.", "Sicherungsdateien",
       "Sicherungsdateien/Mustergärtnerei.MSD", 0, false, oeffnen, "mnuBetriebSichern", [](Platzierung&) {}},
      // The old backup's ".TSD" is damaged: the question names it, and Yes replaces it.
      {"BeschaedigteSicherungErsetzen", "Die Sicherungsdatei konnte nicht erstellt werden.", "Sicherungsdateien",
       "Sicherungsdateien/Mustergärtnerei.MSD", 1, false,
       [](Platzierung& t) {
         t.MusterOeffnen();
         t.Sichern();
         ASSERT_TRUE(Beschaedigen(t.Sicherung(".TSD"), Schaden::Tabellenseite));
       },
       "mnuBetriebSichern", [](Platzierung&) {}},
      {"SicherungLaden", "Die Sicherungsdatei konnte nicht geladen werden.", "Ziel", "Ziel/Neu.mdb", 0, true,
       [](Platzierung& t) {
         t.MusterOeffnen();
         t.Sichern();
       },
       "mnuSicherungLaden",
       [](Platzierung& t) { t.prompts->AnswerFile(Q(t.Sicherung(".MSD"))).AnswerFile(Q(t.Pfad("Ziel/Neu"))); }},
      {"ErgebnisdatenbankAnlegen", "Die Ergebnisdatenbank konnte nicht angelegt werden.", "Ziel", "Ziel/Neu.mdb", 0,
       true, oeffnen, "mnuNeueErgebnisDB", datei("Ziel/Neu")},
      {"BeschaedigteErgebnisdatenbankErsetzen", "Die Ergebnisdatenbank konnte nicht angelegt werden.", "Ziel",
       "Ziel/Alt.mdb", 1, false,
       [](Platzierung& t) {
         t.MusterOeffnen();
         ASSERT_TRUE(sys::CreateFolder(t.Pfad("Ziel")));
         ASSERT_TRUE(
             sys::CopyFile(FileKeyForTests(), t.Pfad("Tolvar_DB/Ergebnisse.mdb"), t.Pfad("Ziel/Alt.mdb"), false));
         ASSERT_TRUE(Beschaedigen(t.Pfad("Ziel/Alt.mdb"), Schaden::Tabellenseite));
       },
       "mnuNeueErgebnisDB", datei("Ziel/Alt.mdb")},
  };
  return faelle;
}

// The names and contents of the files in `ordner`.
std::map<std::string, std::string> Ordnerinhalt(const std::string& ordner) {
  std::map<std::string, std::string> inhalt;
  for (const auto& datei : fs::directory_iterator(ordner))
    inhalt[datei.path().filename().string()] = Platzierung::Inhalt(datei.path().string());
  return inhalt;
}

class Zielordner : public Platzierung, public ::testing::WithParamInterface<std::size_t> {
 public:
  const Zielfall& fall() const { return Zielfaelle()[GetParam()]; }
  // Runs the command: after its questions, its one message with the target and `ursache`; the
  // open enterprise and its result database stay as they were.
  void Pruefen(const std::string& ursache) {
    const std::string ergebnisdatenbank = state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank;
    const std::size_t gezeigt = Texte(*prompts).size();
    fall().dialoge(*this);
    for (std::size_t i = 0; i < fall().fragen; ++i) prompts->AnswerMsgBox(ui::msgbox::Yes);
    prompts->AnswerMsgBox(ui::msgbox::Ok);

    Befehl(fall().befehl);
    ProcessEvents();

    const std::vector<QString> texte = Texte(*prompts);
    ASSERT_EQ(texte.size(), gezeigt + fall().fragen + 1);
    const std::string art =
        std::string(fall().befehl) == "mnuNeueErgebnisDB" ? "Ergebnisdatenbank" : "Morvin5-Datenbank";
    EXPECT_EQ(ui::S(texte.back()), fall().satz + "\n\n" + art + ": " + Pfad(fall().ziel) + "\n" + ursache);
    EXPECT_EQ(state().enterprise.AktuellerBetrieb, Muster());
    EXPECT_TRUE(state().enterprise.BetriebOffen);
    EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, ergebnisdatenbank);
  }
};

TEST_P(Zielordner, AFolderThatTakesNoFileIsNamedWriteProtected) {
  fall().vorbereiten(*this);
  const std::string ordner = Pfad(fall().ordner);
  fs::create_directories(ordner);
  const std::map<std::string, std::string> vorher = Ordnerinhalt(ordner);
  ScopedWriteProtection schutz(ordner);
  if (!schutz.Available()) GTEST_SKIP() << "no write protection on this machine";

  Pruefen("Der Ordner \"" + ordner + "\" ist schreibgeschützt.");
  EXPECT_EQ(Ordnerinhalt(ordner), vorher);
}

// The cases whose command can meet its folder missing.
class FehlenderZielordner : public Zielordner {};

std::vector<std::size_t> OhneOrdner() {
  std::vector<std::size_t> faelle;
  for (std::size_t i = 0; i < Zielfaelle().size(); ++i) {
    if (Zielfaelle()[i].ordnerKannFehlen) faelle.push_back(i);
  }
  return faelle;
}

TEST_P(FehlenderZielordner, AFolderThatDoesNotExistIsNamedMissing) {
  fall().vorbereiten(*this);
  const std::string ordner = Pfad(fall().ordner);
  fs::remove_all(ordner);

  Pruefen("Der Ordner \"" + ordner + "\" existiert nicht.");
  EXPECT_FALSE(fs::exists(ordner));
}

INSTANTIATE_TEST_SUITE_P(Alle, Zielordner, ::testing::Range<std::size_t>(0, Zielfaelle().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& fall) {
                           return std::string(Zielfaelle()[fall.param].name);
                         });
INSTANTIATE_TEST_SUITE_P(Alle, FehlenderZielordner, ::testing::ValuesIn(OhneOrdner()),
                         [](const ::testing::TestParamInfo<std::size_t>& fall) {
                           return std::string(Zielfaelle()[fall.param].name);
                         });

}  // namespace
}  // namespace tolvar::test
