// The commands that put a file in place, as a person runs them from the main window's menus:
// a file such a command has just written from a source that passed the file check is opened
// again at once, though an earlier copy under its name was found damaged in this run, and new
// damage to it is said again; a damaged open enterprise is saved under no name.
#include <QPointer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app_fixture.h"
#include "comparison/ui/frmKulturVergleichBearbeiten.h"
#include "data/file_commands.h"
#include "data/first_start.h"
#include "data/messages.h"
#include "data/paths.h"
#include "data/placement.h"
#include "data/state.h"
#include "door/write_key.h"
#include "platform/sys/fehlertext.h"
#include "platform/sys/files.h"
#include "platform/ui/builders.h"
#include "platform/ui/optiongroup.h"
#include "support/db_contents.h"
#include "support/file_faults.h"
#include "support/file_guard.h"
#include "support/fixtures.h"
#include "support/ui_input.h"

namespace tolvar::test {
namespace {

using ui::Q;

class FileCommandTest : public AppTest {
 public:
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
    EXPECT_EQ(OpenDatabase(pfad), nullptr);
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
    EXPECT_TRUE(
        boxen.back().text.startsWith(Q("Der Betrieb konnte nicht gespeichert werden.\n\n" +
                                       std::string(tolvar ? "Tolvar" : "Morvin5") + "-Datenbank: " + quelle + "\n")))
        << ui::S(boxen.back().text);
    EXPECT_TRUE(Inhalt(ziel) == vorherZ) << "changed: " << ziel;
    EXPECT_TRUE(Inhalt(ziel2) == vorherZ2) << "changed: " << ziel2;
    EXPECT_FALSE(haupt.isNull()) << "the main window must not be reopened";
    EXPECT_EQ(state().enterprise.AktuellerBetrieb, Muster());
    EXPECT_TRUE(state().enterprise.BetriebOffen);
    const ScopedFileChange aenderung;
    std::ofstream(quelle, std::ios::binary | std::ios::trunc) << gesund;
  }
}

// The advice of the damage message followed: the backup restored onto the damaged
// enterprise's own name is opened by the reopening.
TEST_F(FileCommandTest, ARestoreOntoAFileFoundDamagedOpensTheRestoredPair) {
  MusterOeffnen();
  Sichern();
  WaehrendDesLaufsBeschaedigen(Muster());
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
  ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), root.Join("Tolvar_DB/Ergebnisse.mdb"), alt, false));
  QPointer<mdiTolvarZentral> haupt(&MusterOeffnen());
  WaehrendDesLaufsBeschaedigen(alt);
  const std::size_t vorher = Texte(*prompts).size();

  prompts->AnswerFile(Q(alt)).AnswerMsgBox(ui::msgbox::Yes);
  Befehl("mnuNeueErgebnisDB");

  ASSERT_EQ(Texte(*prompts).size(), vorher + 1);  // the replace question
  EXPECT_TRUE(Inhalt(alt) == Inhalt(root.Join("Tolvar_DB/VorlageErgebnisse.tvd")));
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, alt);
  // The comparison window reads the new result database without a word.
  Befehl("mnuVergleichExe");
  EXPECT_EQ(Texte(*prompts).size(), vorher + 1) << ui::S(Texte(*prompts).back());

  WaehrendDesLaufsBeschaedigen(alt);
  EXPECT_FALSE(haupt.isNull()) << "the main window must not be reopened";
}

// A damaged old backup, cut short, found so by a read before or with its stamp unreadable,
// gets the one replace question; the new backup is restored in the same session.
TEST_F(FileCommandTest, ADamagedOldBackupIsAskedAboutOnceAndTheNewBackupIsRestored) {
  MusterOeffnen();
  int nummer = 0;
  struct Fall {
    const char* name;
    std::function<void(FileCommandTest&, const std::string& tsd)> beschaedigen;
  };
  const Fall faelle[] = {
      {"cut short",
       [](FileCommandTest&, const std::string& tsd) { ASSERT_TRUE(Beschaedigen(tsd, Schaden::LetzteSeite)); }},
      {"found damaged by a read",
       [](FileCommandTest& t, const std::string& tsd) { t.WaehrendDesLaufsBeschaedigen(tsd); }},
      // Every page reads, the stamp's row does not: the question alone names the damage.
      {"its settings row garbled",
       [](FileCommandTest&, const std::string& tsd) {
         ASSERT_TRUE(ErstenDatensatzVerstuemmeln(tsd, "BetriebEinstellungen"));
       }},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    {
      const ScopedFileChange aenderung;
      std::filesystem::remove(Sicherung(".MSD"));
      std::filesystem::remove(Sicherung(".TSD"));
    }
    Sichern();
    fall.beschaedigen(*this, Sicherung(".TSD"));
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

// The walk of the declared commands that put a file in place (data/file_commands.h): each runs
// with a damaged source as a person starts it, shows one message, and every target keeps its
// bytes (or stays absent), put in place by no run of the placement. The second walk runs each with
// a sound source (GesundeFaelle). A declared command without its case in either, and a case of
// no declared command, fail the walk.
class Dateibefehle : public AppTest, public ::testing::WithParamInterface<const data::Dateibefehl*> {
 public:
  using AppTest::Befehl;
  using AppTest::Inhalt;
  using AppTest::Muster;
  using AppTest::MusterKopieren;
  using AppTest::MusterOeffnen;
  using AppTest::Oeffnen;
  using AppTest::prompts;
  using AppTest::root;
  using AppTest::SystemInfoSetzen;

  using AppTest::Pfad;
  using AppTest::Sicherung;
  void Sichern() {
    prompts->AnswerMsgBox(ui::msgbox::Ok);
    Befehl("mnuBetriebSichern");
  }
  // The menu command `befehl` with `datei` chosen in its file dialog.
  void MitDatei(const char* befehl, const std::string& datei) {
    prompts->AnswerFile(Q(datei));
    Befehl(befehl);
  }
  // The shipped tree made unreachable, so a damaged template cannot be restored.
  void OhneAuslieferung() { auslieferung = std::make_unique<ScopedEnv>("TOLVAR_SHARE_DIR", Pfad("fehlt")); }

  TempDir aussen;
  std::unique_ptr<ScopedEnv> auslieferung;
};

struct Fall {
  // Damages the source; may open the sample enterprise first.
  std::function<void(Dateibefehle&)> vorbereiten;
  // What a person does, with the prompts' answers queued.
  std::function<void(Dateibefehle&)> ausfuehren;
  // The beginning of the one message shown ('%' stands for the data root, '@' for the folder
  // outside it).
  std::string meldung;
  // The targets, which keep their bytes or stay absent.
  std::function<std::vector<std::string>(Dateibefehle&)> ziele;
};

// The cases by the command as its declaration names it.
const std::map<std::string, Fall>& Faelle() {
  static const std::map<std::string, Fall> faelle = {
      {"Betrieb öffnen",
       {[](Dateibefehle& t) {
          ASSERT_TRUE(Beschaedigen(t.MusterKopieren(t.Pfad("Betriebe/Fremd.mdb")), Schaden::LetzteSeite));
          t.MusterOeffnen();
        },
        [](Dateibefehle& t) {
          t.prompts->AnswerFile(Q(t.Pfad("Betriebe/Fremd.mdb"))).AnswerMsgBox(ui::msgbox::Ok);
          Dateibefehle::Befehl("mnuoeffnen");
        },
        "Die ausgewählte Morvin5-Datenbank ist ungültig und kann nicht geöffnet werden\n\nMorvin5-Datenbank: "
        "%/Betriebe/Fremd.mdb\n",
        [](Dateibefehle& t) {
          return std::vector<std::string>{t.Pfad("Tolvar_DB/SystemInfo.mdb"), t.Pfad("Betriebe/Fremd.Tolvar"),
                                          t.Muster(), t.Pfad("Betriebe/Mustergärtnerei.Tolvar")};
        }}},
      {"Betrieb speichern unter ...",
       {[](Dateibefehle& t) {
          t.MusterKopieren(t.Pfad("Betriebe/Kopie.mdb"));
          t.MusterOeffnen();
          ASSERT_TRUE(Beschaedigen(t.Muster(), Schaden::LetzteSeite));
        },
        [](Dateibefehle& t) {
          t.prompts->AnswerFile(Q(t.Pfad("Betriebe/Kopie.mdb"))).AnswerMsgBox(ui::msgbox::Ok);
          Dateibefehle::Befehl("mnuspeichernunter");
        },
        "Der Betrieb konnte nicht gespeichert werden.\n\nMorvin5-Datenbank: "
        "%/Betriebe/Mustergärtnerei.mdb\n",
        [](Dateibefehle& t) {
          return std::vector<std::string>{t.Pfad("Betriebe/Kopie.mdb"), t.Pfad("Betriebe/Kopie.Tolvar")};
        }}},
      {"Sicherungsdatei erstellen",
       {[](Dateibefehle& t) {
          t.MusterOeffnen();
          t.Sichern();
          ASSERT_TRUE(Beschaedigen(t.Muster(), Schaden::LetzteSeite));
        },
        [](Dateibefehle& t) {
          t.prompts->AnswerMsgBox(ui::msgbox::Ok);
          Dateibefehle::Befehl("mnuBetriebSichern");
        },
        "Die Sicherungsdatei konnte nicht erstellt werden.\n\nMorvin5-Datenbank: "
        "%/Betriebe/Mustergärtnerei.mdb\n",
        [](Dateibefehle& t) {
          return std::vector<std::string>{t.Sicherung(".MSD"), t.Sicherung(".TSD")};
        }}},
      {"Sicherungsdatei laden",
       {[](Dateibefehle& t) {
          t.MusterKopieren(t.Pfad("Betriebe/Ziel.mdb"));
          t.MusterOeffnen();
          t.Sichern();
          ASSERT_TRUE(Beschaedigen(t.Sicherung(".MSD"), Schaden::LetzteSeite));
        },
        [](Dateibefehle& t) {
          t.prompts->AnswerFile(Q(t.Sicherung(".MSD")))
              .AnswerFile(Q(t.Pfad("Betriebe/Ziel.mdb")))
              .AnswerMsgBox(ui::msgbox::Ok);
          Dateibefehle::Befehl("mnuSicherungLaden");
        },
        "Die Sicherungsdatei konnte nicht geladen werden.\n\nMorvin5-Datenbank: "
        "%/Sicherungsdateien/Mustergärtnerei.MSD\n",
        [](Dateibefehle& t) {
          return std::vector<std::string>{t.Pfad("Betriebe/Ziel.mdb"), t.Pfad("Betriebe/Ziel.Tolvar"), t.Muster(),
                                          t.Pfad("Betriebe/Mustergärtnerei.Tolvar")};
        }}},
      {"Neue Ergebnisdatenbank anlegen",
       {[](Dateibefehle& t) {
          ASSERT_TRUE(
              sys::CopyFile(FileKeyForTests(), t.Pfad("Tolvar_DB/Ergebnisse.mdb"), t.Pfad("Betriebe/Alt.mdb"), false));
          ASSERT_TRUE(Beschaedigen(t.Pfad("Tolvar_DB/VorlageErgebnisse.tvd"), Schaden::EinByte));
          t.OhneAuslieferung();
          t.MusterOeffnen();
        },
        [](Dateibefehle& t) {
          t.prompts->AnswerFile(Q(t.Pfad("Betriebe/Alt.mdb"))).AnswerMsgBox(ui::msgbox::Ok);
          Dateibefehle::Befehl("mnuNeueErgebnisDB");
        },
        "Die Vorlage \"%/Tolvar_DB/VorlageErgebnisse.tvd\" ist beschädigt.\n\nErgebnisdatenbank: ",
        [](Dateibefehle& t) {
          return std::vector<std::string>{t.Pfad("Betriebe/Alt.mdb"), t.Pfad("Tolvar_DB/VorlageErgebnisse.tvd")};
        }}},
      {"Öffnen eines Betriebs ohne seine Tolvar-Datenbank",
       {[](Dateibefehle& t) {
          t.SystemInfoSetzen(t.MusterKopieren(t.Pfad("Betriebe/Neu.mdb"), false));
          ASSERT_TRUE(Beschaedigen(t.Pfad("Tolvar_DB/Vorlage.Tolvar"), Schaden::EinByte));
          t.OhneAuslieferung();
        },
        [](Dateibefehle& t) {
          t.prompts->AnswerMsgBox(ui::msgbox::Ok);
          t.Oeffnen();
        },
        "Die Tolvar-Datenbank des Betriebs konnte nicht angelegt werden.",
        [](Dateibefehle& t) {
          return std::vector<std::string>{t.Pfad("Betriebe/Neu.Tolvar"), t.Pfad("Tolvar_DB/Vorlage.Tolvar")};
        }}},
      {"Wiederherstellen einer Datenbank des Programms aus den ausgelieferten Daten",
       {[](Dateibefehle& t) {
          // The shipped copy is damaged too.
          const std::string ausgeliefert = t.aussen.Join("Tolvar_DB/Material.mdb");
          ASSERT_TRUE(sys::CreateFolder(t.aussen.Join("Tolvar_DB")));
          ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), sys::JoinPath(ShippedTreeForTests(), "Tolvar_DB/Material.mdb"),
                                    ausgeliefert, false));
          ASSERT_TRUE(Beschaedigen(ausgeliefert, Schaden::LetzteSeite));
          ASSERT_TRUE(Beschaedigen(t.Pfad("Tolvar_DB/Material.mdb"), Schaden::LetzteSeite));
          t.auslieferung = std::make_unique<ScopedEnv>("TOLVAR_SHARE_DIR", t.aussen.Path());
        },
        [](Dateibefehle& t) {
          t.prompts->AnswerMsgBox(ui::msgbox::Ok);
          t.MusterOeffnen();
        },
        "Die ausgewählte Material-Datenbank ist ungültig und kann nicht geöffnet werden. Die "
        "Standard-Material-Datenbank kann ebenfalls nicht geladen werden.",
        [](Dateibefehle& t) { return std::vector<std::string>{t.Pfad("Tolvar_DB/Material.mdb")}; }}},
      {"Wiederherstellen der Systemdatenbank beim Start",
       {[](Dateibefehle& t) {
          // The system database and its shipped copy are both damaged.
          ASSERT_TRUE(sys::CopyFolderTree(FileKeyForTests(), ShippedTreeForTests(), t.aussen.Path()));
          ASSERT_TRUE(ErstenDatensatzVerstuemmeln(t.aussen.Join("Tolvar_DB/SystemInfo.mdb"), "SystemInfo"));
          ASSERT_TRUE(Beschaedigen(t.Pfad("Tolvar_DB/SystemInfo.mdb"), Schaden::LetzteSeite));
        },
        [](Dateibefehle& t) {
          t.prompts->AnswerMsgBox(ui::msgbox::Ok);
          data::ShowCritical(data::Einrichtungsmeldung(data::DatenwurzelEinrichten(t.aussen.Path(), t.root.Path())));
        },
        "Die Systemdatenbank \"%/Tolvar_DB/SystemInfo.mdb\" ist beschädigt und kann nicht wiederhergestellt werden.",
        [](Dateibefehle& t) {
          return std::vector<std::string>{t.Pfad("Tolvar_DB/SystemInfo.mdb"),
                                          t.Pfad("Tolvar_DB/SystemInfo.mdb.beschädigt")};
        }}},
      {"Einrichten der Daten beim ersten Start",
       {[](Dateibefehle& t) {
          ASSERT_TRUE(sys::CopyFolderTree(FileKeyForTests(), ShippedTreeForTests(), t.aussen.Path()));
          ASSERT_TRUE(ErstenDatensatzVerstuemmeln(t.aussen.Join("Tolvar_DB/Material.mdb"), "Material"));
        },
        [](Dateibefehle& t) {
          // As the start says a seeding that failed.
          t.prompts->AnswerMsgBox(ui::msgbox::Ok);
          const data::Ersteinrichtung e = data::DatenwurzelEinrichten(t.aussen.Path(), t.Pfad("neu"));
          data::ShowCritical(sys::Fehlermeldung("Die Daten von Tolvar konnten nicht eingerichtet werden.", e.fehler));
        },
        "Die Daten von Tolvar konnten nicht eingerichtet werden.\n\nMaterialdatenbank: " +
            std::string("@/Tolvar_DB/Material.mdb") + "\nDie Datenbank ist beschädigt.",
        [](Dateibefehle& t) {
          return std::vector<std::string>{t.Pfad("neu/Tolvar_DB/Material.mdb"), t.Pfad("neu/Tolvar_DB/SystemInfo.mdb")};
        }}},
      {"Vergleichskulturen bearbeiten: Importieren",
       {[](Dateibefehle& t) {
          ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), t.Pfad("Tolvar_DB/Ergebnisse.mdb"),
                                    t.Pfad("Betriebe/Fremde.mdb"), false));
          ASSERT_TRUE(Beschaedigen(t.Pfad("Betriebe/Fremde.mdb"), Schaden::LetzteSeite));
          t.MusterOeffnen();
          Dateibefehle::Befehl("mnuVergleichNeu");
        },
        [](Dateibefehle& t) {
          t.prompts->AnswerFile(Q(t.Pfad("Betriebe/Fremde.mdb"))).AnswerMsgBox(ui::msgbox::Ok);
          ASSERT_TRUE(Click(frmKulturVergleichBearbeiten::instanz().opbKultur->Button(2)));
        },
        "Die ausgewählte Ergebnis-Datenbank ist ungültig und kann nicht geöffnet werden.\n\nErgebnisdatenbank: "
        "%/Betriebe/Fremde.mdb\n",
        [](Dateibefehle& t) {
          return std::vector<std::string>{t.Pfad("Tolvar_DB/Ergebnisse.mdb"), t.Pfad("Betriebe/Fremde.mdb")};
        }}},
  };
  return faelle;
}

TEST_P(Dateibefehle, ADamagedSourceChangesNoTarget) {
  const data::Dateibefehl& befehl = *GetParam();
  const auto fall = Faelle().find(std::string(befehl.befehl()));
  ASSERT_NE(fall, Faelle().end()) << "the declared command \"" << befehl.befehl() << "\" has no case here (it reads "
                                  << befehl.quelle() << "; it writes or opens " << befehl.ziel() << ")";
  fall->second.vorbereiten(*this);
  struct Stand {
    bool vorhanden;
    std::string inhalt;
  };
  std::map<std::string, Stand> vorher;
  for (const std::string& ziel : fall->second.ziele(*this)) vorher[ziel] = {sys::FileExists(ziel), Inhalt(ziel)};
  const std::size_t gezeigt = Texte(*prompts).size();
  data::PlatzierungslaeufeVergessen();

  fall->second.ausfuehren(*this);
  ProcessEvents();

  std::string erwartet = fall->second.meldung;
  for (std::size_t at; (at = erwartet.find('%')) != std::string::npos;) erwartet.replace(at, 1, root.Path());
  for (std::size_t at; (at = erwartet.find('@')) != std::string::npos;) erwartet.replace(at, 1, aussen.Path());
  const std::vector<QString> texte = Texte(*prompts);
  ASSERT_EQ(texte.size(), gezeigt + 1) << (texte.empty() ? std::string() : ui::S(texte.back()));
  EXPECT_TRUE(texte.back().startsWith(Q(erwartet))) << ui::S(texte.back()) << "\n---- expected to begin with\n"
                                                    << erwartet;
  for (const auto& [ziel, stand] : vorher) {
    EXPECT_EQ(sys::FileExists(ziel), stand.vorhanden) << ziel;
    EXPECT_TRUE(Inhalt(ziel) == stand.inhalt) << "changed: " << ziel;
  }
  // Nor did a run of the placement put one of them in place (the seeding puts the sound files
  // before the damaged one in place).
  for (const data::Platzierungslauf& lauf : data::Platzierungslaeufe()) {
    for (const std::string& ziel : lauf.ziele) {
      EXPECT_FALSE(lauf.platziert && vorher.contains(ziel)) << "\"" << lauf.befehl << "\" put " << ziel << " in place";
    }
  }
}

// A file a sound run puts in place, and the source whose schema and rows it then holds (none
// where the command writes into the copy, as the backup's stamp).
struct Ziel {
  std::string pfad;
  std::string quelle;
};

using Laeufe = std::vector<std::vector<Ziel>>;

struct GesunderFall {
  // Prepares a sound source; may open the sample enterprise first. None: nothing to prepare.
  std::function<void(Dateibefehle&)> vorbereiten = {};
  // What a person does, with the prompts' answers queued; a command that only opens a file
  // checks that it is open. None: as with the damaged source.
  std::function<void(Dateibefehle&)> ausfuehren = {};
  // The runs of the placement the command makes, each with its targets (a pair's twin second);
  // none for a command that only opens files.
  std::function<Laeufe(Dateibefehle&)> laeufe = {};
  // The files a command that only opens them opens, which keep their bytes.
  std::function<std::vector<std::string>(Dateibefehle&)> geoeffnet = {};
};

// The sound case of each command, by its words as in Faelle().
const std::map<std::string, GesunderFall>& GesundeFaelle() {
  static const std::map<std::string, GesunderFall> faelle = {
      {"Betrieb öffnen",
       {.vorbereiten =
            [](Dateibefehle& t) {
              t.MusterKopieren(t.Pfad("Betriebe/Fremd.mdb"));
              t.MusterOeffnen();
            },
        .ausfuehren =
            [](Dateibefehle& t) {
              t.MitDatei("mnuoeffnen", t.Pfad("Betriebe/Fremd.mdb"));
              ProcessEvents();
              EXPECT_EQ(state().enterprise.AktuellerBetrieb, t.Pfad("Betriebe/Fremd.mdb"));
              EXPECT_TRUE(state().enterprise.BetriebOffen);
            },
        .geoeffnet =
            [](Dateibefehle& t) {
              return std::vector<std::string>{t.Pfad("Betriebe/Fremd.mdb"), t.Pfad("Betriebe/Fremd.Tolvar")};
            }}},
      {"Betrieb speichern unter ...",
       {.vorbereiten = [](Dateibefehle& t) { t.MusterOeffnen(); },
        .ausfuehren = [](Dateibefehle& t) { t.MitDatei("mnuspeichernunter", t.Pfad("Betriebe/Kopie.mdb")); },
        .laeufe =
            [](Dateibefehle& t) {
              return Laeufe{{{t.Pfad("Betriebe/Kopie.mdb"), t.Muster()},
                             {t.Pfad("Betriebe/Kopie.Tolvar"), t.Pfad("Betriebe/Mustergärtnerei.Tolvar")}}};
            }}},
      // Started as with the damaged source, whose one message now says the backup is done.
      {"Sicherungsdatei erstellen",
       {.vorbereiten = [](Dateibefehle& t) { t.MusterOeffnen(); },
        .laeufe =
            [](Dateibefehle& t) {
              return Laeufe{{{t.Sicherung(".MSD"), t.Muster()}, {t.Sicherung(".TSD"), ""}}};
            }}},
      {"Sicherungsdatei laden",
       {.vorbereiten =
            [](Dateibefehle& t) {
              t.MusterKopieren(t.Pfad("Betriebe/Ziel.mdb"));
              t.MusterOeffnen();
              t.Sichern();
            },
        .ausfuehren =
            [](Dateibefehle& t) {
              t.prompts->AnswerFile(Q(t.Sicherung(".MSD"))).AnswerFile(Q(t.Pfad("Betriebe/Ziel.mdb")));
              Dateibefehle::Befehl("mnuSicherungLaden");
            },
        .laeufe =
            [](Dateibefehle& t) {
              return Laeufe{{{t.Pfad("Betriebe/Ziel.mdb"), t.Sicherung(".MSD")},
                             {t.Pfad("Betriebe/Ziel.Tolvar"), t.Sicherung(".TSD")}}};
            }}},
      {"Neue Ergebnisdatenbank anlegen",
       {.vorbereiten = [](Dateibefehle& t) { t.MusterOeffnen(); },
        .ausfuehren = [](Dateibefehle& t) { t.MitDatei("mnuNeueErgebnisDB", t.Pfad("Betriebe/Neu.mdb")); },
        .laeufe =
            [](Dateibefehle& t) {
              return Laeufe{{{t.Pfad("Betriebe/Neu.mdb"), t.Pfad("Tolvar_DB/VorlageErgebnisse.tvd")}}};
            }}},
      {"Öffnen eines Betriebs ohne seine Tolvar-Datenbank",
       {.vorbereiten = [](Dateibefehle& t) { t.SystemInfoSetzen(t.MusterKopieren(t.Pfad("Betriebe/Neu.mdb"), false)); },
        .ausfuehren = [](Dateibefehle& t) { t.Oeffnen(); },
        .laeufe =
            [](Dateibefehle& t) {
              return Laeufe{{{t.Pfad("Betriebe/Neu.Tolvar"), t.Pfad("Tolvar_DB/Vorlage.Tolvar")}}};
            }}},
      // The damaged file restored from the sound shipped copy as the sample enterprise opens, started
      // as with the damaged source, whose one message now says the file was restored.
      {"Wiederherstellen einer Datenbank des Programms aus den ausgelieferten Daten",
       {.vorbereiten =
            [](Dateibefehle& t) { ASSERT_TRUE(Beschaedigen(t.Pfad("Tolvar_DB/Material.mdb"), Schaden::LetzteSeite)); },
        .laeufe =
            [](Dateibefehle& t) {
              return Laeufe{
                  {{t.Pfad("Tolvar_DB/Material.mdb"), sys::JoinPath(ShippedTreeForTests(), "Tolvar_DB/Material.mdb")}}};
            }}},
      {"Wiederherstellen der Systemdatenbank beim Start",
       {.vorbereiten =
            [](Dateibefehle& t) {
              ASSERT_TRUE(sys::CopyFolderTree(FileKeyForTests(), ShippedTreeForTests(), t.aussen.Path()));
              ASSERT_TRUE(Beschaedigen(t.Pfad("Tolvar_DB/SystemInfo.mdb"), Schaden::LetzteSeite));
            },
        // Started as with the damaged source, whose one message now says the file was restored;
        // the restored file names the sample enterprise.
        .laeufe =
            [](Dateibefehle& t) {
              return Laeufe{{{t.Pfad("Tolvar_DB/SystemInfo.mdb"), ""}}};
            }}},
      {"Einrichten der Daten beim ersten Start",
       {.ausfuehren =
            [](Dateibefehle& t) {
              EXPECT_EQ(data::DatenwurzelEinrichten(ShippedTreeForTests(), t.Pfad("neu")).ausgang,
                        data::Ersteinrichtung::Ausgang::Angelegt);
            },
        // Every database of the shipped tree, each in a run of its own; the system database
        // names the sample enterprise.
        .laeufe =
            [](Dateibefehle& t) {
              Laeufe laeufe;
              const std::filesystem::path ausgeliefert(ShippedTreeForTests());
              for (const auto& eintrag : std::filesystem::recursive_directory_iterator(ausgeliefert)) {
                const std::string relativ = eintrag.path().lexically_relative(ausgeliefert).generic_string();
                if (!eintrag.is_regular_file() || !data::IstDatenbank(eintrag.path().string())) continue;
                const bool system = relativ == "Tolvar_DB/SystemInfo.mdb";
                laeufe.push_back({{t.Pfad("neu/" + relativ), system ? "" : eintrag.path().string()}});
              }
              return laeufe;
            }}},
      {"Vergleichskulturen bearbeiten: Importieren",
       {.vorbereiten =
            [](Dateibefehle& t) {
              ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), t.Pfad("Tolvar_DB/Ergebnisse.mdb"),
                                        t.Pfad("Betriebe/Fremde.mdb"), false));
              t.MusterOeffnen();
              Dateibefehle::Befehl("mnuVergleichNeu");
            },
        .ausfuehren =
            [](Dateibefehle& t) {
              t.prompts->AnswerFile(Q(t.Pfad("Betriebe/Fremde.mdb")));
              ASSERT_TRUE(Click(frmKulturVergleichBearbeiten::instanz().opbKultur->Button(2)));
              EXPECT_EQ(ui::S(frmKulturVergleichBearbeiten::instanz().txtImport->text()),
                        t.Pfad("Betriebe/Fremde.mdb"));
              EXPECT_TRUE(frmKulturVergleichBearbeiten::instanz().cmbAuswahlImport->isEnabled());
            },
        .geoeffnet = [](Dateibefehle& t) { return std::vector<std::string>{t.Pfad("Betriebe/Fremde.mdb")}; }}},
  };
  return faelle;
}

std::string Liste(const std::vector<std::string>& pfade) {
  std::string text;
  for (const std::string& pfad : pfade) text += (text.empty() ? "" : ", ") + pfad;
  return text;
}

// The same commands with a sound source, as a person starts them: a command that puts files
// in place shows exactly its runs in the placement's record, each put in place, and its
// targets are databases that read (holding what the source held where the case names it);
// a command that only opens files runs no placement and leaves them as they were. A command
// that put a file in place past the placement (a file copy, a rename) is named here by its
// missing run.
TEST_P(Dateibefehle, ASoundSourceIsPutInPlaceByThePlacementAlone) {
  const data::Dateibefehl& befehl = *GetParam();
  const std::string name(befehl.befehl());
  const auto fall = GesundeFaelle().find(name);
  ASSERT_NE(fall, GesundeFaelle().end()) << "the declared command \"" << name << "\" has no sound case here (it reads "
                                         << befehl.quelle() << "; it writes or opens " << befehl.ziel() << ")";
  const GesunderFall& gesund = fall->second;
  if (gesund.vorbereiten) gesund.vorbereiten(*this);
  if (HasFatalFailure()) return;
  const Laeufe laeufe = gesund.laeufe ? gesund.laeufe(*this) : Laeufe{};
  // What the sources hold as the command finds them, and the bytes of the files it opens.
  std::map<std::string, std::string> vorher;
  for (const std::vector<Ziel>& lauf : laeufe) {
    for (const Ziel& ziel : lauf) {
      if (!ziel.quelle.empty()) vorher[ziel.quelle] = Datenbankabbild(ziel.quelle);
    }
  }
  const std::vector<std::string> geoeffnet = gesund.geoeffnet ? gesund.geoeffnet(*this) : std::vector<std::string>{};
  for (const std::string& datei : geoeffnet) vorher[datei] = Inhalt(datei);
  data::PlatzierungslaeufeVergessen();

  if (gesund.ausfuehren) {
    gesund.ausfuehren(*this);
  } else {
    Faelle().at(name).ausfuehren(*this);
  }
  ProcessEvents();

  // The record against the runs the case names, in any order (the seeding's follows its walk
  // of the shipped tree).
  std::vector<std::vector<std::string>> erwartet;
  for (const std::vector<Ziel>& lauf : laeufe) {
    erwartet.emplace_back();
    for (const Ziel& ziel : lauf) erwartet.back().push_back(ziel.pfad);
  }
  std::vector<std::vector<std::string>> offen = erwartet;
  for (const data::Platzierungslauf& lauf : data::Platzierungslaeufe()) {
    EXPECT_EQ(lauf.befehl, name) << "a run of the placement for " << Liste(lauf.ziele);
    EXPECT_TRUE(lauf.platziert) << "\"" << lauf.befehl << "\" did not put " << Liste(lauf.ziele) << " in place";
    const auto genannt = std::find(offen.begin(), offen.end(), lauf.ziele);
    if (genannt != offen.end()) {
      offen.erase(genannt);
    } else {
      ADD_FAILURE() << "\"" << lauf.befehl << "\" ran the placement for " << Liste(lauf.ziele)
                    << ", which the case does not name";
    }
  }
  for (const std::vector<std::string>& ziele : offen) {
    ADD_FAILURE() << "the declared command \"" << name << "\" put " << Liste(ziele)
                  << " in place past the placement: no run of it is recorded";
  }
  // What the command left behind.
  for (const std::vector<Ziel>& lauf : laeufe) {
    for (const Ziel& ziel : lauf) {
      ASSERT_TRUE(sys::FileExists(ziel.pfad)) << ziel.pfad;
      EXPECT_EQ(data::QuelleMaengel(ziel.pfad), "") << ziel.pfad;
      if (!ziel.quelle.empty()) {
        EXPECT_TRUE(Datenbankabbild(ziel.pfad) == vorher.at(ziel.quelle))
            << ziel.pfad << " holds not what " << ziel.quelle << " held";
      }
    }
  }
  for (const std::string& datei : geoeffnet) EXPECT_TRUE(Inhalt(datei) == vorher.at(datei)) << "changed: " << datei;
}

// The case's name: the command's words, each begun with a capital, umlauts written out.
std::string Fallname(const ::testing::TestParamInfo<const data::Dateibefehl*>& info) {
  const std::string_view text = info.param->befehl();
  std::string name;
  bool wortanfang = true;
  constexpr std::pair<std::string_view, std::string_view> kUmlaute[] = {
      {"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "Ae"}, {"Ö", "Oe"}, {"Ü", "Ue"}, {"ß", "ss"}};
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string zeichen(1, text[i]);
    for (const auto& [utf8, ersatz] : kUmlaute) {
      if (!text.substr(i).starts_with(utf8)) continue;
      zeichen = ersatz;
      i += utf8.size() - 1;
      break;
    }
    const char c = zeichen.front();
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      if (wortanfang && c >= 'a' && c <= 'z') zeichen.front() = static_cast<char>(c - 'a' + 'A');
      name += zeichen;
      wortanfang = false;
    } else {
      wortanfang = true;
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Deklariert, Dateibefehle, ::testing::ValuesIn(data::DeklarierteDateibefehle()), Fallname);

TEST(Dateibefehlskatalog, EveryCaseIsOfADeclaredCommand) {
  std::set<std::string> deklariert;
  for (const data::Dateibefehl* b : data::DeklarierteDateibefehle()) deklariert.emplace(b->befehl());
  for (const auto& [befehl, fall] : Faelle())
    EXPECT_TRUE(deklariert.contains(befehl)) << "a case of no declared command: \"" << befehl << "\"";
  for (const auto& [befehl, fall] : GesundeFaelle())
    EXPECT_TRUE(deklariert.contains(befehl)) << "a sound case of no declared command: \"" << befehl << "\"";
}

}  // namespace
}  // namespace tolvar::test
