// Twins renamed outside the program by letter case, as on a file system that does not tell
// letter cases apart: the one file of another spelling is used and written; two or more are
// named, and nothing is opened, made or replaced.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "data/state.h"
#include "door/write_key.h"
#include "platform/sys/files.h"
#include "platform/ui/builders.h"
#include "support/db_contents.h"
#include "support/file_guard.h"
#include "support/tables.h"
#include "support/ui_input.h"
#include "support/writer_runs.h"

namespace tolvar::test {
namespace {

using ui::Q;
namespace fs = std::filesystem;

class Schreibweise : public AppTest {
 public:
  using AppTest::Pfad;
  void Umbenennen(const std::string& von, const std::string& nach) {
    const ScopedFileChange aenderung;
    fs::rename(Pfad(von), Pfad(nach));
  }
};

TEST_F(Schreibweise, AnEnterpriseOpensWithItsTwinOfAnotherSpelling) {
  MusterKopieren(Pfad("Betriebe/hof5.mdb"));
  Umbenennen("Betriebe/hof5.Tolvar", "Betriebe/hof5.tolvar");
  const std::string vorher = Datenbankabbild(Pfad("Betriebe/hof5.tolvar"));
  SystemInfoSetzen(Pfad("Betriebe/hof5.mdb"));

  Oeffnen();

  EXPECT_TRUE(Texte(*prompts).empty()) << ui::S(Texte(*prompts).back());
  EXPECT_TRUE(state().enterprise.BetriebOffen);
  EXPECT_EQ(state().enterprise.TolvarDatenbankPfad, Pfad("Betriebe/hof5.tolvar"));
  EXPECT_FALSE(sys::FileExists(Pfad("Betriebe/hof5.Tolvar"))) << "no empty twin is made from the template";
  EXPECT_FALSE(state().masters.KulturListe.empty());
}

TEST_F(Schreibweise, TwoTwinsOfOtherSpellingsAreNamedAndNoneIsMade) {
  MusterKopieren(Pfad("Betriebe/hof5.mdb"));
  Umbenennen("Betriebe/hof5.Tolvar", "Betriebe/hof5.tolvar");
  ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), Pfad("Betriebe/hof5.tolvar"), Pfad("Betriebe/hof5.TOLVAR"), false));
  SystemInfoSetzen(Pfad("Betriebe/hof5.mdb"));
  prompts->AnswerMsgBox(ui::msgbox::Ok);

  Oeffnen();

  ASSERT_EQ(Texte(*prompts).size(), 1u);
  const std::string text = ui::S(Texte(*prompts).back());
  EXPECT_NE(text.find(Pfad("Betriebe/hof5.tolvar")), std::string::npos) << text;
  EXPECT_NE(text.find(Pfad("Betriebe/hof5.TOLVAR")), std::string::npos) << text;
  EXPECT_FALSE(sys::FileExists(Pfad("Betriebe/hof5.Tolvar")));
  EXPECT_FALSE(state().enterprise.BetriebOffen);
}

// A backup pair renamed to ".msd" and ".tsd" is found by the backup (asked about, written into)
// and restored.
TEST_F(Schreibweise, ABackupPairOfAnotherSpellingIsReplacedAndRestored) {
  MusterOeffnen();
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  Befehl("mnuBetriebSichern");
  Umbenennen("Sicherungsdateien/Mustergärtnerei.MSD", "Sicherungsdateien/Mustergärtnerei.msd");
  Umbenennen("Sicherungsdateien/Mustergärtnerei.TSD", "Sicherungsdateien/Mustergärtnerei.tsd");
  const std::size_t vorher = Texte(*prompts).size();

  prompts->AnswerMsgBox(ui::msgbox::Yes).AnswerMsgBox(ui::msgbox::Ok);
  Befehl("mnuBetriebSichern");

  const std::vector<QString> texte = Texte(*prompts);
  ASSERT_EQ(texte.size(), vorher + 2) << ui::S(texte.back());
  EXPECT_TRUE(texte[vorher].startsWith(QStringLiteral("Von diesem Betrieb existiert eine Sicherungsdatei vom")));
  EXPECT_EQ(texte.back(), QStringLiteral("Datensicherung erfolgreich abgeschlossen"));
  EXPECT_FALSE(sys::FileExists(Pfad("Sicherungsdateien/Mustergärtnerei.TSD")));
  EXPECT_FALSE(sys::FileExists(Pfad("Sicherungsdateien/Mustergärtnerei.MSD")));

  const std::string ziel = Pfad("Betriebe/Zurueck.mdb");
  prompts->AnswerFile(Q(Pfad("Sicherungsdateien/Mustergärtnerei.msd"))).AnswerFile(Q(ziel));
  Befehl("mnuSicherungLaden");
  ProcessEvents();

  EXPECT_EQ(Texte(*prompts).size(), vorher + 2) << ui::S(Texte(*prompts).back());
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, ziel);
  EXPECT_EQ(Datenbankabbild(Pfad("Betriebe/Zurueck.Tolvar")),
            Datenbankabbild(Pfad("Sicherungsdateien/Mustergärtnerei.tsd")));
}

// Save-as onto a pair "KOPIE.MDB", "kopie.tolvar" writes into those two files.
TEST_F(Schreibweise, SaveAsOntoAPairOfAnotherSpellingWritesIntoIt) {
  MusterKopieren(Pfad("Ziel/KOPIE.MDB"));
  Umbenennen("Ziel/KOPIE.Tolvar", "Ziel/kopie.tolvar");
  ASSERT_TRUE(Datenbankabbild(Pfad("Ziel/kopie.tolvar")) != "fehlt");
  MusterOeffnen();
  // A change the copy carries.
  ASSERT_TRUE(tolvar::test::OpenWritable(Muster())->Execute("UPDATE Lohn SET Beispiel = 'geändert'"));

  prompts->AnswerFile(Q(Pfad("Ziel/Kopie.mdb")));
  Befehl("mnuspeichernunter");
  ProcessEvents();

  EXPECT_TRUE(Texte(*prompts).empty()) << ui::S(Texte(*prompts).back());
  std::vector<std::string> namen;
  for (const auto& datei : fs::directory_iterator(Pfad("Ziel"))) namen.push_back(datei.path().filename().string());
  std::sort(namen.begin(), namen.end());
  EXPECT_EQ(namen, (std::vector<std::string>{"KOPIE.MDB", "kopie.tolvar"}));
  EXPECT_EQ(Feld(Pfad("Ziel/KOPIE.MDB"), "Lohn", "Beispiel"), "geändert");
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, Pfad("Ziel/KOPIE.MDB"));
}

// "Neue Ergebnisdatenbank anlegen" onto "ergebnisse" while "Ergebnisse.mdb" is the result
// database in use: the replace question is asked about that file, No keeps it with the user's
// cultures, Yes replaces it, and no second file "ergebnisse.mdb" is made beside it.
TEST_F(Schreibweise, ANewResultDatabaseTakesTheOneFileOfAnotherSpellingAfterTheReplaceQuestion) {
  MusterOeffnen();
  const std::string inBenutzung = Pfad("Tolvar_DB/Ergebnisse.mdb");
  ASSERT_EQ(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, inBenutzung);
  const std::string vorher = Datenbankabbild(inBenutzung);
  ASSERT_NE(Tabelleninhalt(inBenutzung, "Vergleichskulturen"),
            Tabelleninhalt(Pfad("Tolvar_DB/VorlageErgebnisse.tvd"), "Vergleichskulturen"));

  prompts->AnswerFile(Q(Pfad("Tolvar_DB/ergebnisse"))).AnswerMsgBox(ui::msgbox::No);
  Befehl("mnuNeueErgebnisDB");

  ASSERT_EQ(Texte(*prompts).size(), 1u);
  EXPECT_EQ(Texte(*prompts)[0], QStringLiteral("Eine Ergebnisdatenbank unter diesem Namen besteht bereits.\n\n"
                                               " Soll diese Datei ersetzt werden?"));
  EXPECT_EQ(Datenbankabbild(inBenutzung), vorher);
  EXPECT_FALSE(sys::FileExists(Pfad("Tolvar_DB/ergebnisse.mdb")));
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, inBenutzung);

  prompts->AnswerFile(Q(Pfad("Tolvar_DB/ergebnisse"))).AnswerMsgBox(ui::msgbox::Yes);
  Befehl("mnuNeueErgebnisDB");

  EXPECT_EQ(Texte(*prompts).size(), 2u) << ui::S(Texte(*prompts).back());
  EXPECT_FALSE(sys::FileExists(Pfad("Tolvar_DB/ergebnisse.mdb")));
  EXPECT_EQ(Datenbankabbild(inBenutzung), Datenbankabbild(Pfad("Tolvar_DB/VorlageErgebnisse.tvd")));
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, inBenutzung);
}

// Two files whose names differ from the one typed by letter case only: the command names them,
// in the message the other file commands give, and makes and replaces nothing.
TEST_F(Schreibweise, ANewResultDatabaseBesideTwoFilesOfOtherSpellingsMakesNothing) {
  MusterOeffnen();
  const std::string inBenutzung = Pfad("Tolvar_DB/Ergebnisse.mdb");
  ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), inBenutzung, Pfad("Tolvar_DB/ERGEBNISSE.mdb"), false));
  const std::string vorher = Datenbankabbild(inBenutzung);
  prompts->AnswerFile(Q(Pfad("Tolvar_DB/ergebnisse"))).AnswerMsgBox(ui::msgbox::Ok);

  Befehl("mnuNeueErgebnisDB");

  ASSERT_EQ(Texte(*prompts).size(), 1u);
  const std::string text = ui::S(Texte(*prompts)[0]);
  EXPECT_TRUE(text.starts_with("Die Ergebnisdatenbank konnte nicht angelegt werden.\n\nFür \"" +
                               Pfad("Tolvar_DB/ergebnisse.mdb") + "\" gibt es mehrere Dateien"))
      << text;
  EXPECT_NE(text.find("\n" + inBenutzung + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n" + Pfad("Tolvar_DB/ERGEBNISSE.mdb") + "\n"), std::string::npos) << text;
  EXPECT_FALSE(sys::FileExists(Pfad("Tolvar_DB/ergebnisse.mdb")));
  EXPECT_EQ(Datenbankabbild(inBenutzung), vorher);
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, inBenutzung);
}

}  // namespace
}  // namespace tolvar::test
