// Enterprise file commands of the main window: dialogs, outcomes and reopening.
#include <QPointer>
#include <fstream>

#include "app_fixture.h"
#include "culture/ui/frmBewegungsdaten.h"
#include "data/mdlDatenbank.h"
#include "data/state.h"
#include "door/write_key.h"
#include "platform/sys/files.h"
#include "platform/ui/builders.h"
#include "support/file_guard.h"
#include "support/writer_runs.h"

namespace tolvar::test {
namespace {

class FileCommandsTest : public AppTest {
 protected:
  // Builds the path of a backup of the sample enterprise under the data root. The ending is
  // appended exactly as given, so Sicherung(".MSD") yields root joined with
  // "Sicherungsdateien/Mustergärtnerei.MSD", and the case of the ending is part of every compared
  // path.
  std::string Sicherung(const char* endung) const {
    return root.Join(std::string("Sicherungsdateien/Mustergärtnerei") + endung);
  }
  // Forwards to ui::Q, so prompt answers and expected folders can be written as Q(path) wherever a
  // QString is compared.
  static QString Q(const std::string& text) { return ui::Q(text); }
  // The main window loaded now (after a reopening, a new one).
  static mdiTolvarZentral& Haupt() { return mdiTolvarZentral::instanz(); }
};

// Each command gets a cancelled file dialog. Afterwards the same main window object must still
// exist, since QPointer turns null once its QObject is destroyed. The sample must stay open, no
// message box may appear, and the sample file must keep every byte.
TEST_F(FileCommandsTest, CancelledDialogsChangeNothing) {
  mdiTolvarZentral& h = MusterOeffnen();
  QPointer<mdiTolvarZentral> vorher(&h);
  const std::string muster = Inhalt(Muster());
  // SCOPED_TRACE tags any failure inside the loop with the command that caused it.
  for (const char* befehl : {"mnuoeffnen", "mnuspeichernunter", "mnuSicherungLaden", "mnuNeueErgebnisDB"}) {
    SCOPED_TRACE(befehl);
    // One cancel is queued per command, so each command uses only its own answer.
    prompts->CancelFile();
    Befehl(befehl);
    ASSERT_FALSE(vorher.isNull());
    EXPECT_TRUE(state().enterprise.BetriebOffen);
    EXPECT_EQ(state().enterprise.AktuellerBetrieb, Muster());
  }
  EXPECT_TRUE(prompts->messageBoxes().empty());
  EXPECT_TRUE(Inhalt(Muster()) == muster) << "content changed: " << Muster();
}

// The restore command shows two dialogs: the .MSD to load, then the target. Answering the first
// and cancelling the second produces shown[1] and shown[2], and mnuNeueErgebnisDB adds shown[3].
// That gives four dialogs in all.
TEST_F(FileCommandsTest, DialogsCarryTheirPresetsAndFilters) {
  MusterOeffnen();
  prompts->CancelFile();
  Befehl("mnuoeffnen");
  prompts->AnswerFile(Q(Sicherung(".MSD"))).CancelFile();
  Befehl("mnuSicherungLaden");
  prompts->CancelFile();
  Befehl("mnuNeueErgebnisDB");

  const auto& shown = prompts->shown();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].kind, PromptKind::OpenFile);
  // Filters use the "description|pattern|" pipe form. No start pattern is checked for the open
  // dialog.
  EXPECT_EQ(shown[0].file.filter, QStringLiteral(".mdb|*.mdb|"));
  EXPECT_EQ(shown[0].file.folder, Q(root.Join("Betriebe")));
  EXPECT_EQ(shown[1].kind, PromptKind::OpenFile);
  EXPECT_EQ(shown[1].file.filter, QStringLiteral(".MSD|*.MSD|"));
  EXPECT_EQ(shown[1].file.folder, Q(root.Join("Sicherungsdateien")));
  EXPECT_EQ(shown[1].file.pattern, QStringLiteral("*.MSD"));
  // Indices 2 and 3 are the restore target and the new result database, and both use the same save
  // preset.
  for (std::size_t i : {2u, 3u}) {
    EXPECT_EQ(shown[i].kind, PromptKind::SaveFile);
    EXPECT_EQ(shown[i].file.filter, QStringLiteral("Access-Datenbank (*.mdb)|*.mdb|Alle Dateien|*.*"));
    EXPECT_EQ(shown[i].file.folder, Q(root.Join("Tolvar_DB")));
    EXPECT_EQ(shown[i].file.pattern, QStringLiteral("*.mdb"));
  }
}

// "Betrieb öffnen" starts where the enterprises are: in the open enterprise's folder, or in
// the data folder's enterprises folder when none is open.
TEST_F(FileCommandsTest, OpenDialogStartsInTheFolderOfTheOpenEnterprise) {
  // The second enterprise lives outside "Betriebe", so the third dialog can start in "Andere" only
  // if the start folder follows the enterprise opened second.
  const std::string anderer = MusterKopieren(root.Join("Andere/Zweiter Betrieb.mdb"));
  // Restarting with this system setting leaves no enterprise open, which the assertion confirms
  // before any dialog is shown.
  SystemInfoSetzen("KeinAktuellerBetrieb");
  Oeffnen();
  ASSERT_FALSE(state().enterprise.BetriebOffen);
  // Each opening chooses the next enterprise; the last one is cancelled.
  prompts->AnswerFile(Q(Muster())).AnswerFile(Q(anderer)).CancelFile();
  // ProcessEvents after each command lets work queued by a successful opening finish before the
  // next dialog is shown.
  for (int i = 0; i < 3; ++i) {
    Befehl("mnuoeffnen");
    ProcessEvents();
  }
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, anderer);
  const auto& shown = prompts->shown();
  ASSERT_EQ(shown.size(), 3u);
  // Trace: nothing is open, so the first dialog uses "Betriebe". After the sample opens, the
  // second also uses "Betriebe". After the copy opens, the third uses "Andere".
  EXPECT_EQ(shown[0].file.folder, Q(root.Join("Betriebe")));
  EXPECT_EQ(shown[1].file.folder, Q(root.Join("Betriebe")));
  EXPECT_EQ(shown[2].file.folder, Q(root.Join("Andere")));
}

TEST_F(FileCommandsTest, BackupThenSecondBackupAsksAndNoKeepsYesReplaces) {
  MusterOeffnen();
  // Taken before the backup to prove that the backup only reads the enterprise's .Tolvar file.
  const std::string tolvarVorher = Inhalt(state().enterprise.TolvarDatenbankPfad);
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  Befehl("mnuBetriebSichern");
  ASSERT_TRUE(sys::FileExists(Sicherung(".MSD")));
  ASSERT_TRUE(sys::FileExists(Sicherung(".TSD")));
  EXPECT_EQ(Texte(*prompts), std::vector<QString>{QStringLiteral("Datensicherung erfolgreich abgeschlossen")});
  EXPECT_EQ(prompts->messageBoxes()[0].style, ui::msgbox::Information);
  EXPECT_TRUE(Inhalt(state().enterprise.TolvarDatenbankPfad) == tolvarVorher) << "the enterprise's own file changed";

  // Backdating the .TSD gives a known timestamp. It must appear in the question and shows later
  // whether the file was replaced.
  FeldSetzen(Sicherung(".TSD"), "BetriebEinstellungen", "LetzteAenderung", "01.01.2020 00:00:00");
  prompts->AnswerMsgBox(ui::msgbox::No);
  Befehl("mnuBetriebSichern");
  // Two boxes: the first run's success and the question. Answering No adds no success box.
  ASSERT_EQ(prompts->messageBoxes().size(), 2u);
  const ShownPrompt frage = prompts->messageBoxes()[1];
  EXPECT_EQ(frage.text, QStringLiteral("Von diesem Betrieb existiert eine Sicherungsdatei vom 01.01.2020 00:00:00"
                                       "\n\n Soll diese Sicherungsdatei mit der aktuellen Datei ersetzt werden?"));
  EXPECT_EQ(frage.style, ui::msgbox::Question | ui::msgbox::YesNo);
  EXPECT_EQ(Feld(Sicherung(".TSD"), "BetriebEinstellungen", "LetzteAenderung"), "01.01.2020 00:00:00");

  // Yes answers the question and Ok the success box, so the boxes at indices 2 and 3 belong to
  // this run.
  prompts->AnswerMsgBox(ui::msgbox::Yes).AnswerMsgBox(ui::msgbox::Ok);
  Befehl("mnuBetriebSichern");
  ASSERT_EQ(prompts->messageBoxes().size(), 4u);
  EXPECT_EQ(prompts->messageBoxes()[3].text, QStringLiteral("Datensicherung erfolgreich abgeschlossen"));
  // A changed timestamp is the evidence that the .TSD was rewritten.
  EXPECT_NE(Feld(Sicherung(".TSD"), "BetriebEinstellungen", "LetzteAenderung"), "01.01.2020 00:00:00");
}

// Only a .TSD exists beforehand, yet the command still asks before writing. The new .MSD must
// match the sample file exactly.
TEST_F(FileCommandsTest, LoneTsdBackupIsReplacedAfterTheQuestion) {
  MusterOeffnen();
  sys::CreateFolder(root.Join("Sicherungsdateien"));
  ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), state().enterprise.TolvarDatenbankPfad, Sicherung(".TSD"), true));
  prompts->AnswerMsgBox(ui::msgbox::Yes).AnswerMsgBox(ui::msgbox::Ok);
  Befehl("mnuBetriebSichern");
  EXPECT_EQ(Texte(*prompts).back(), QStringLiteral("Datensicherung erfolgreich abgeschlossen"));
  EXPECT_TRUE(Inhalt(Sicherung(".MSD")) == Inhalt(Muster())) << "content changed: " << Sicherung(".MSD");
}

TEST_F(FileCommandsTest, RestoreReopensOnTheRestoredCopy) {
  MusterOeffnen();
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  Befehl("mnuBetriebSichern");
  const std::string msd = Inhalt(Sicherung(".MSD"));
  const std::string tsd = Inhalt(Sicherung(".TSD"));
  const std::string ziel = root.Join("Betriebe/Wiederhergestellt.mdb");

  prompts->AnswerFile(Q(Sicherung(".MSD"))).AnswerFile(Q(root.Join("Betriebe/Wiederhergestellt")));
  Befehl("mnuSicherungLaden");
  // Lets the reopening finish. IsLoaded is asserted first because Haupt() must have a loaded
  // window to return.
  ProcessEvents();

  ASSERT_TRUE(mdiTolvarZentral::IsLoaded());
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, ziel);
  EXPECT_EQ(state().enterprise.TolvarDatenbankPfad, root.Join("Betriebe/Wiederhergestellt.Tolvar"));
  EXPECT_TRUE(state().enterprise.BetriebOffen);
  EXPECT_EQ(Haupt().Caption(), QStringLiteral("Tolvar - Wiederhergestellt"));
  EXPECT_TRUE(frmBewegungsdaten::IsLoaded());
  // The restored copy equals the backup, and both backup files are left untouched.
  EXPECT_TRUE(Inhalt(ziel) == msd) << "content changed: " << ziel;
  EXPECT_TRUE(Inhalt(Sicherung(".MSD")) == msd) << "content changed: " << Sicherung(".MSD");
  EXPECT_TRUE(Inhalt(Sicherung(".TSD")) == tsd) << "content changed: " << Sicherung(".TSD");
  // The reopening's closing named the restored copy in the system database.
  EXPECT_EQ(Feld(root.Join("Tolvar_DB/SystemInfo.mdb"), "SystemInfo", "AktuellerBetrieb"), ziel);
}

TEST_F(FileCommandsTest, SwitchingEnterprisesSavesTheOldSettingsAndLoadsTheNewOnesOwn) {
  const std::string zweiter = MusterKopieren(root.Join("Andere/Zweiter Betrieb.mdb"));
  // A year unlike the sample's marks whose settings get loaded.
  FeldSetzen(root.Join("Andere/Zweiter Betrieb.Tolvar"), "BetriebEinstellungen", "Jahr", "2040");
  {
    // The scope closes the writable handle before the application opens the same file.
    auto database = tolvar::test::OpenWritable(zweiter);
    ASSERT_TRUE(database);
    // Keeping one culture makes the culture count reveal which enterprise's master data is loaded.
    ASSERT_TRUE(database->Execute("DELETE FROM Kulturen WHERE KulturNr <> 'K1001'"));
  }
  MusterOeffnen();
  const int kulturenMuster = static_cast<int>(state().masters.KulturListe.size());
  state().enterprise.AktuelleEinstellungen.Jahr = "2031";

  prompts->AnswerFile(Q(zweiter));
  BefehlFuer("mnuoeffnen", StoresThrough("Betrieb: Betrieb öffnen"));
  ProcessEvents();

  EXPECT_EQ(Haupt().Caption(), QStringLiteral("Tolvar - Zweiter Betrieb"));
  EXPECT_TRUE(state().enterprise.BetriebOffen);
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Jahr, "2040");
  EXPECT_EQ(static_cast<int>(state().masters.KulturListe.size()), 1);
  EXPECT_NE(kulturenMuster, 1);
  EXPECT_EQ(Feld(root.Join("Betriebe/Mustergärtnerei.Tolvar"), "BetriebEinstellungen", "Jahr"), "2031");
  EXPECT_TRUE(frmBewegungsdaten::IsLoaded());
}

TEST_F(FileCommandsTest, SaveAsCopiesWithTheCurrentSettingsAndOpensTheCopy) {
  MusterOeffnen();
  state().enterprise.AktuelleEinstellungen.Jahr = "2033";
  // The upper-case ".MDB" is kept in AktuellerBetrieb. The caption drops it, and the settings file
  // is named Kopie.Tolvar.
  prompts->AnswerFile(Q(root.Join("Betriebe/Kopie.MDB")));
  BefehlFuer("mnuspeichernunter", StoresThrough("Betrieb: Betrieb speichern unter ..."));
  ProcessEvents();
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, root.Join("Betriebe/Kopie.MDB"));
  EXPECT_EQ(Haupt().Caption(), QStringLiteral("Tolvar - Kopie"));
  // The copy's settings file holds the in-memory year, not whatever the sample's file contained.
  EXPECT_EQ(Feld(root.Join("Betriebe/Kopie.Tolvar"), "BetriebEinstellungen", "Jahr"), "2033");
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Jahr, "2033");
}

TEST_F(FileCommandsTest, NewResultDatabaseAndItsReplaceQuestion) {
  QPointer<mdiTolvarZentral> vorher(&MusterOeffnen());
  const std::string ziel = root.Join("Ergebnisse/Neu.mdb");
  sys::CreateFolder(root.Join("Ergebnisse"));
  // The new result database must be a byte copy of this template.
  const std::string vorlage = Inhalt(root.Join("Tolvar_DB/VorlageErgebnisse.tvd"));

  // Answered without an ending, which gives Neu.mdb. No question appears because the file did not
  // exist yet.
  prompts->AnswerFile(Q(root.Join("Ergebnisse/Neu")));
  Befehl("mnuNeueErgebnisDB");
  EXPECT_TRUE(Inhalt(ziel) == vorlage) << "content changed: " << ziel;
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, ziel);
  EXPECT_TRUE(prompts->messageBoxes().empty());

  {
    const ScopedFileChange aenderung;
    // Content that is plainly not the template marks the file as existing and shows whether it is
    // replaced.
    std::ofstream(ziel, std::ios::binary | std::ios::trunc) << "alt";
  }
  // A sentinel value, so a refused replacement can be shown to leave the setting alone.
  state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank = "bisher";
  prompts->AnswerFile(Q(ziel)).AnswerMsgBox(ui::msgbox::No);
  Befehl("mnuNeueErgebnisDB");
  ASSERT_EQ(prompts->messageBoxes().size(), 1u);
  EXPECT_EQ(prompts->messageBoxes()[0].text,
            QStringLiteral("Eine Ergebnisdatenbank unter diesem Namen besteht bereits.\n\n"
                           " Soll diese Datei ersetzt werden?"));
  // Answering No keeps both the old file and the previous setting.
  EXPECT_TRUE(Inhalt(ziel) == "alt") << "content changed: " << ziel;
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, "bisher");

  prompts->AnswerFile(Q(ziel)).AnswerMsgBox(ui::msgbox::Yes);
  Befehl("mnuNeueErgebnisDB");
  EXPECT_TRUE(Inhalt(ziel) == vorlage) << "content changed: " << ziel;
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, ziel);
  ProcessEvents();
  // Unlike opening, save-as and restore, this command must keep the same main window.
  EXPECT_FALSE(vorher.isNull()) << "the main window must not be reopened";
}

TEST_F(FileCommandsTest, BadInputGivesAClearMessageAndLosesNoFile) {
  MusterOeffnen();
  const std::string muster = Inhalt(Muster());

  // Not an ".mdb" file.
  prompts->AnswerFile(Q(root.Join("Betriebe/Mustergärtnerei.Tolvar"))).AnswerMsgBox(ui::msgbox::Ok);
  Befehl("mnuoeffnen");
  ASSERT_EQ(Texte(*prompts).size(), 1u);
  EXPECT_EQ(Texte(*prompts)[0], Q(std::string(data::kKeineMdbDatei)));
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, Muster());

  // Save as onto the open enterprise itself.
  prompts->AnswerFile(Q(Muster())).AnswerMsgBox(ui::msgbox::Ok);
  Befehl("mnuspeichernunter");
  EXPECT_EQ(Texte(*prompts).back(), Q(std::string(data::kEigenerName)));

  // A backup whose ".TSD" is missing cannot be restored.
  sys::CreateFolder(root.Join("Sicherungsdateien"));
  const std::string einsam = root.Join("Sicherungsdateien/Einsam.MSD");
  // Only the .MSD is copied, so the restore lacks its .TSD partner.
  ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), Muster(), einsam, false));
  // Three answers: the backup, the target and Ok for the error box.
  prompts->AnswerFile(Q(einsam)).AnswerFile(Q(root.Join("Betriebe/Ziel.mdb"))).AnswerMsgBox(ui::msgbox::Ok);
  Befehl("mnuSicherungLaden");
  // The failure is reported in a box titled "Laufzeitfehler". The target is never created, and the
  // sample stays open and unchanged.
  EXPECT_EQ(prompts->messageBoxes().back().title, QStringLiteral("Laufzeitfehler"));
  EXPECT_FALSE(sys::FileExists(root.Join("Betriebe/Ziel.mdb")));
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, Muster());
  EXPECT_TRUE(state().enterprise.BetriebOffen);
  EXPECT_TRUE(Inhalt(Muster()) == muster) << "content changed: " << Muster();
  // The open enterprise's settings file still holds Jahr 2024, so the failed restore wrote nothing
  // into it.
  EXPECT_EQ(Feld(state().enterprise.TolvarDatenbankPfad, "BetriebEinstellungen", "Jahr"), "2024");

  // A file named ".mdb" that is no database: reported by the check, and the open enterprise
  // stays open.
  const std::string kaputt = root.Join("Betriebe/Kaputt.mdb");
  {
    const ScopedFileChange aenderung;
    // The file has an .mdb name but no database content, so only the validity check can reject it.
    std::ofstream(kaputt, std::ios::binary) << "kein Datenbankinhalt";
  }
  // The culture count is taken before the attempt to show that the master data is not reloaded.
  const int kulturen = static_cast<int>(state().masters.KulturListe.size());
  prompts->AnswerFile(Q(kaputt)).AnswerMsgBox(ui::msgbox::Ok);
  Befehl("mnuoeffnen");
  ProcessEvents();
  // Only the prefix is compared, because the message goes on to name the rejected file.
  EXPECT_TRUE(Texte(*prompts).back().startsWith(QStringLiteral(
      "Die ausgewählte Morvin5-Datenbank ist ungültig und kann nicht geöffnet werden\n\nMorvin5-Datenbank: ")));
  EXPECT_EQ(Haupt().Caption(), QStringLiteral("Tolvar - Mustergärtnerei"));
  EXPECT_EQ(static_cast<int>(state().masters.KulturListe.size()), kulturen);
  // No settings file is created next to the broken file, and the file itself is left as written.
  EXPECT_FALSE(sys::FileExists(root.Join("Betriebe/Kaputt.Tolvar")));
  EXPECT_TRUE(Inhalt(kaputt) == "kein Datenbankinhalt") << "content changed: " << kaputt;
  EXPECT_TRUE(Inhalt(Muster()) == muster) << "content changed: " << Muster();
}

}  // namespace
}  // namespace tolvar::test
