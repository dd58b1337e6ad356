// The commands that put a file in place, as a person runs them from the main window's menus:
// a file such a command has just written from a source that passed the file check is opened
// again at once, though an earlier copy under its name was found damaged in this run, and new
// damage to it is said again; a damaged open enterprise is saved under no name.
#include <QPointer>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "data/state.h"
#include "platform/sys/files.h"
#include "platform/ui/builders.h"
#include "support/file_faults.h"

namespace tolvar::test {
namespace {

using ui::Q;

class FileCommandTest : public AppTest {
 protected:
  // The backup file of the open enterprise.
  std::string Sicherung(const char* endung) const {
    const std::string name = sys::FileNameOf(state().enterprise.AktuellerBetrieb);
    return root.Join("Sicherungsdateien/" + name.substr(0, name.size() - 4) + endung);
  }
  // The database at `pfad` cut short by its last page and then opened, as a reader of the
  // program meets it during a run: the program says so once (its message answered) and opens
  // the file no more.
  void WaehrendDesLaufsBeschaedigen(const std::string& pfad) {
    ASSERT_TRUE(Beschaedigen(pfad, Schaden::LetzteSeite));
    prompts->AnswerMsgBox(ui::msgbox::Ok);
    EXPECT_EQ(db::Database::Open(pfad), nullptr);
    ASSERT_FALSE(Texte(*prompts).empty());
    ASSERT_TRUE(Texte(*prompts).back().startsWith(Q("Die Datenbank \"" + pfad + "\" kann nicht vollständig")))
        << ui::S(Texte(*prompts).back());
  }
  void Sichern() {
    prompts->AnswerMsgBox(ui::msgbox::Ok);
    Befehl("mnuBetriebSichern");
    ASSERT_EQ(Texte(*prompts).back(), QStringLiteral("Datensicherung erfolgreich abgeschlossen"));
  }
  void Laden(const std::string& ziel) {
    prompts->AnswerFile(Q(Sicherung(".MSD"))).AnswerFile(Q(ziel));
    Befehl("mnuSicherungLaden");
    ProcessEvents();
  }
};

// The open enterprise cut short during the run is saved under no name: a sound pair under the
// chosen name keeps its bytes, nothing is asked about unsaved settings, the main window is not
// reopened and the open enterprise stays open.
TEST_F(FileCommandTest, SaveAsOfAnEnterpriseCutShortKeepsTheSoundPairItWouldReplace) {
  const std::string ziel = MusterKopieren(root.Join("Betriebe/Kopie.mdb"));
  const std::string ziel2 = root.Join("Betriebe/Kopie.Tolvar");
  const std::string vorherZ = Inhalt(ziel), vorherZ2 = Inhalt(ziel2);
  for (const bool tolvar : {false, true}) {
    SCOPED_TRACE(tolvar ? "the Tolvar-Datenbank" : "the Morvin5-Datenbank");
    QPointer<mdiTolvarZentral> haupt(&MusterOeffnen());
    const std::string quelle = tolvar ? state().enterprise.TolvarDatenbankPfad : Muster();
    const std::string gesund = Inhalt(quelle);
    ASSERT_TRUE(Beschaedigen(quelle, tolvar ? Schaden::EinByte : Schaden::LetzteSeite));
    const std::size_t vorher = Texte(*prompts).size();
    // A setting typed in this session: its question would come before anything is written.
    state().enterprise.AktuelleEinstellungen.Jahr = "2035";

    prompts->AnswerFile(Q(ziel)).AnswerMsgBox(ui::msgbox::Ok);
    Befehl("mnuspeichernunter");
    ProcessEvents();

    const std::vector<ShownPrompt> boxen = prompts->messageBoxes();
    ASSERT_EQ(boxen.size(), vorher + 1);
    EXPECT_EQ(boxen.back().title, QStringLiteral("Laufzeitfehler"));
    EXPECT_EQ(boxen.back().style & ui::msgbox::Critical, ui::msgbox::Critical);
    EXPECT_TRUE(boxen.back().text.startsWith(Q("Der Betrieb konnte nicht gespeichert werden.\n\nDie " +
                                               std::string(tolvar ? "Tolvar" : "Morvin5") +
                                               "-Datenbank ist ungültig.\nDatei: " + quelle + "\n")))
        << ui::S(boxen.back().text);
    EXPECT_TRUE(Inhalt(ziel) == vorherZ) << "changed: " << ziel;
    EXPECT_TRUE(Inhalt(ziel2) == vorherZ2) << "changed: " << ziel2;
    EXPECT_FALSE(haupt.isNull()) << "the main window must not be reopened";
    EXPECT_EQ(state().enterprise.AktuellerBetrieb, Muster());
    EXPECT_TRUE(state().enterprise.BetriebOffen);
    std::ofstream(quelle, std::ios::binary | std::ios::trunc) << gesund;
  }
}

// The advice of the damage message followed: the backup restored onto the damaged
// enterprise's own name is opened by the reopening.
TEST_F(FileCommandTest, ARestoreOntoAFileFoundDamagedOpensTheRestoredPair) {
  MusterOeffnen();
  Sichern();
  WaehrendDesLaufsBeschaedigen(Muster());
  if (HasFatalFailure()) return;
  const std::size_t vorher = Texte(*prompts).size();

  Laden(Muster());

  EXPECT_EQ(Texte(*prompts).size(), vorher) << ui::S(Texte(*prompts).back());
  EXPECT_TRUE(Inhalt(Muster()) == Inhalt(Sicherung(".MSD")));
  EXPECT_TRUE(state().enterprise.BetriebOffen);
  EXPECT_EQ(mdiTolvarZentral::instanz().Caption(), QStringLiteral("Tolvar - Mustergärtnerei"));
  EXPECT_FALSE(state().masters.KulturListe.empty());
}

// A new result database onto a result database found damaged: it is read at once, and when it
// is damaged again that is said again.
TEST_F(FileCommandTest, ANewResultDatabaseOntoAFileFoundDamagedIsReadAndNewDamageIsSaidAgain) {
  const std::string alt = root.Join("Betriebe/Alte Ergebnisse.mdb");
  ASSERT_TRUE(sys::CopyFile(root.Join("Tolvar_DB/Ergebnisse.mdb"), alt, false));
  QPointer<mdiTolvarZentral> haupt(&MusterOeffnen());
  WaehrendDesLaufsBeschaedigen(alt);
  if (HasFatalFailure()) return;
  const std::size_t vorher = Texte(*prompts).size();

  prompts->AnswerFile(Q(alt)).AnswerMsgBox(ui::msgbox::Yes);
  Befehl("mnuNeueErgebnisDB");

  ASSERT_EQ(Texte(*prompts).size(), vorher + 1);  // the replace question
  EXPECT_TRUE(Inhalt(alt) == Inhalt(root.Join("Tolvar_DB/VorlageErgebnisse.tvd")));
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, alt);
  EXPECT_NE(db::Database::Open(alt), nullptr);
  EXPECT_EQ(Texte(*prompts).size(), vorher + 1) << ui::S(Texte(*prompts).back());

  WaehrendDesLaufsBeschaedigen(alt);
  EXPECT_FALSE(haupt.isNull()) << "the main window must not be reopened";
}

// A damaged old backup, cut short or found so by a read before, gets the one replace question;
// the new backup is restored in the same session.
TEST_F(FileCommandTest, ADamagedOldBackupIsAskedAboutOnceAndTheNewBackupIsRestored) {
  MusterOeffnen();
  int nummer = 0;
  for (const bool gelesen : {false, true}) {
    SCOPED_TRACE(gelesen ? "found damaged by a read" : "cut short");
    std::filesystem::remove(Sicherung(".MSD"));
    std::filesystem::remove(Sicherung(".TSD"));
    Sichern();
    if (gelesen) {
      WaehrendDesLaufsBeschaedigen(Sicherung(".TSD"));
    } else {
      ASSERT_TRUE(Beschaedigen(Sicherung(".TSD"), Schaden::LetzteSeite));
    }
    if (HasFatalFailure()) return;
    const std::size_t vorher = Texte(*prompts).size();

    prompts->AnswerMsgBox(ui::msgbox::Yes).AnswerMsgBox(ui::msgbox::Ok);
    Befehl("mnuBetriebSichern");

    const std::vector<QString> texte = Texte(*prompts);
    ASSERT_EQ(texte.size(), vorher + 2) << ui::S(texte.back());
    EXPECT_EQ(texte[vorher],
              Q("Die vorhandene Sicherungsdatei \"" + sys::FileNameOf(Sicherung(".TSD")) +
                "\" ist beschädigt. Soll diese Sicherungsdatei mit der aktuellen Datei ersetzt werden?"));
    EXPECT_EQ(texte[vorher + 1], QStringLiteral("Datensicherung erfolgreich abgeschlossen"));

    const std::string ziel = root.Join("Betriebe/Zurueck" + std::to_string(++nummer) + ".mdb");
    Laden(ziel);
    EXPECT_EQ(Texte(*prompts).size(), vorher + 2) << ui::S(Texte(*prompts).back());
    EXPECT_EQ(state().enterprise.AktuellerBetrieb, ziel);
    EXPECT_TRUE(state().enterprise.BetriebOffen);
    EXPECT_EQ(mdiTolvarZentral::instanz().Caption(), Q("Tolvar - Zurueck" + std::to_string(nummer)));
  }
}

}  // namespace
}  // namespace tolvar::test
