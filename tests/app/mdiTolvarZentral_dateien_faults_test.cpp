// Paths between files, processes and windows, as a hostile environment takes them: each row
// makes its own damaged files from the sample enterprise, goes through the program's windows
// (or its processes) as a person does, and asserts the messages shown, that files not meant
// to be written keep their bytes, and what else must hold.

#include <sys/stat.h>

#include <QProcess>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "comparison/comparison_cultures.h"
#include "comparison/ui/frmKulturVergleichBearbeiten.h"
#include "data/first_start.h"
#include "data/mdlDatenbank.h"
#include "data/state.h"
#include "door/write_key.h"
#include "platform/sys/files.h"
#include "platform/ui/builders.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/optiongroup.h"
#include "platform/ui/tabstrip.h"
#include "settings/ui/frmEinstellungen.h"
#include "support/file_guard.h"
#include "support/ui_input.h"

namespace tolvar::test {
namespace {

using ui::Q;
namespace fs = std::filesystem;

// Another instance of the program on the same data root, in its own process, taking its
// steps line by line (tests/support/instanz.cpp).
class Instanz {
 public:
  // Starts the helper program named by TOLVAR_TEST_INSTANZ with the data root as its only
  // argument. A failed start is only a non-fatal expectation, so the object still exists and later
  // steps end in the "no answer" failure.
  explicit Instanz(const std::string& datenwurzel) {
    prozess_.setProgram(QStringLiteral(TOLVAR_TEST_INSTANZ));
    prozess_.setArguments({Q(datenwurzel)});
    prozess_.start();
    EXPECT_TRUE(prozess_.waitForStarted()) << "no instance started";
  }
  // Closing the write channel gives the instance the end of its input. It then has up to 60
  // seconds to end by itself before it is killed, and the last wait collects the killed process.
  ~Instanz() {
    prozess_.closeWriteChannel();
    if (!prozess_.waitForFinished(60000)) prozess_.kill();
    prozess_.waitForFinished();
  }
  // Each object owns one running process, so copies are deleted.
  Instanz(const Instanz&) = delete;
  Instanz& operator=(const Instanz&) = delete;

  // Gives one step and waits until the instance has done it; false when it says it could not.
  bool Schritt(const std::string& zeile) {
    prozess_.write(QByteArray::fromStdString(zeile + "\n"));
    for (;;) {
      // canReadLine turns true only once a whole line has arrived, so a half-written answer waits
      // for more data.
      while (!prozess_.canReadLine()) {
        // A guard against an instance that hangs, not a measure of time.
        if (!prozess_.waitForReadyRead(120000)) {
          ADD_FAILURE() << "the instance gave no answer to \"" << zeile << "\"";
          return false;
        }
      }
      const QString antwort = QString::fromUtf8(prozess_.readLine()).trimmed();
      if (antwort == QLatin1String("ok")) return true;
      if (antwort.startsWith(QLatin1String("fehler"))) {
        ADD_FAILURE() << ui::S(antwort);
        return false;
      }
      // "meldung " is eight characters, so mid(8) keeps only the message text. Lines that are
      // neither ok, fehler nor meldung are dropped.
      if (antwort.startsWith(QLatin1String("meldung "))) meldungen.push_back(antwort.mid(8));
    }
  }
  // The operating system's id of the running instance, which rows put into file names that must
  // count as belonging to a live process.
  qint64 Pid() const { return prozess_.processId(); }

  // Message texts the instance reported, in order, gathered over all steps until a caller clears
  // them.
  std::vector<QString> meldungen;

 private:
  // What the instance writes into the data root is the test's own change of files.
  ScopedFileChange eigeneAenderung_;
  // The destructor body has already waited for the process, and members die in reverse order, so
  // the file-change scope covers the whole life of the process.
  QProcess prozess_;
};

// The id of a process that has ended.
std::string BeendeterProzess() {
  // Starts /bin/true and waits for it to exit, so the returned id, as text, names a process that
  // has already ended.
  QProcess p;
  p.start(QStringLiteral("/bin/true"), {});
  EXPECT_TRUE(p.waitForStarted());
  const qint64 pid = p.processId();
  p.waitForFinished();
  return std::to_string(pid);
}

// Forward declaration so Fall's callbacks can take a Faults& before the fixture is defined.
class Faults;

// One row of the parameterized test. The test body calls vorbereiten if set, snapshots the
// unveraendert files, calls ausfuehren, compares messages and snapshots, then calls pruefen if
// set. ausfuehren and unveraendert are called without a null check, so every row must supply them.
struct Fall {
  // Also the instantiated test's name, so every row needs a distinct name made of letters, digits
  // and underscores.
  const char* name;
  // Makes the damaged files.
  std::function<void(Faults&)> vorbereiten;
  // What a person does, with the prompts' answers queued.
  std::function<void(Faults&)> ausfuehren;
  // The beginnings of the message boxes shown, in order.
  std::vector<std::string> meldungen;
  // Files that must keep their bytes.
  std::function<std::vector<std::string>(Faults&)> unveraendert;
  // What else must hold afterwards.
  std::function<void(Faults&)> pruefen;
};

// Lets gtest print a row by its name instead of dumping the struct's bytes.
void PrintTo(const Fall& fall, std::ostream* out) { *out << fall.name; }

// Each row gets a fresh fixture. The using-declarations make AppTest's helpers public members
// here, so the row lambdas, which are not members, can call them through a Faults&.
class Faults : public AppTest, public ::testing::WithParamInterface<Fall> {
 public:
  using AppTest::Befehl;
  using AppTest::Feld;
  using AppTest::Inhalt;
  using AppTest::Muster;
  using AppTest::MusterKopieren;
  using AppTest::MusterOeffnen;
  using AppTest::Oeffnen;
  using AppTest::prompts;
  using AppTest::root;
  using AppTest::SystemInfoSetzen;

  using AppTest::Pfad;
  // The sample enterprise's second database, in the same Betriebe folder as its .mdb.
  std::string MusterTolvar() const { return Pfad("Betriebe/Mustergärtnerei.Tolvar"); }
  // The same relative file in the tree shipped with the program, used to check that a restored
  // template equals its source.
  std::string Ausgeliefert(const std::string& relativ) const { return sys::JoinPath(ShippedTreeForTests(), relativ); }

  // Overwrites the file with 4096 bytes from a fixed formula, so each run damages it with the same
  // content. The ScopedFileChange marks the write as the test's own.
  static void Zufall(const std::string& path) {
    const ScopedFileChange aenderung;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 7919 + 13) % 251));
  }
  // Leaves a zero-byte file; the temporary stream closes at the end of the statement.
  static void Leeren(const std::string& path) {
    const ScopedFileChange aenderung;
    std::ofstream(path, std::ios::binary | std::ios::trunc);
  }
  // Replaces the whole content with text, in binary mode so no line endings are translated.
  static void Schreiben(const std::string& path, const std::string& text) {
    const ScopedFileChange aenderung;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }

  // The rows of the own result database, one text per row.
  std::vector<std::string> EigeneKulturen() const {
    std::vector<std::string> zeilen;
    auto database = OpenDatabase(Pfad("Tolvar_DB/Ergebnisse.mdb"));
    if (!database) return zeilen;
    db::Rows rs = database->Query("SELECT Nr, Kultur, Import FROM Vergleichskulturen ORDER BY rowid");
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
      zeilen.push_back(rs.Field(0).text() + "|" + rs.Field(1).text() + "|" + rs.Field(2).text());
    return zeilen;
  }

  // "Betrieb öffnen" of `datei` while the sample enterprise is open; the refusal's message
  // answered.
  void BetriebOeffnen(const std::string& datei) {
    MusterOeffnen();
    prompts->AnswerFile(Q(datei)).AnswerMsgBox(ui::msgbox::Ok);
    Befehl("mnuoeffnen");
    ProcessEvents();
  }
  // The sample enterprise is still the open one, in memory, in the window and in the system
  // database the next start reads.
  void MusterBleibtOffen() {
    EXPECT_TRUE(state().enterprise.BetriebOffen);
    EXPECT_EQ(state().enterprise.AktuellerBetrieb, Muster());
    EXPECT_FALSE(state().masters.KulturListe.empty());
    EXPECT_EQ(mdiTolvarZentral::instanz().Caption(), QStringLiteral("Tolvar - Mustergärtnerei"));
    EXPECT_EQ(Feld(Pfad("Tolvar_DB/SystemInfo.mdb"), "SystemInfo", "AktuellerBetrieb"), Muster());
  }

  // "Betrieb speichern unter ..." onto `ziel` as typed in the save dialog.
  void SpeichernUnter(const std::string& ziel) {
    MusterOeffnen();
    prompts->AnswerFile(Q(ziel)).AnswerMsgBox(ui::msgbox::Ok);
    Befehl("mnuspeichernunter");
  }

  TempDir aussen;  // a folder outside the data root
  // EigeneKulturen snapshots taken by the LoeschenNachImport row, one before the import and one
  // right after it.
  std::vector<std::string> vorImport, nachImport;
  // A second instance kept alive until the fixture is destroyed, so its pid stays live through the
  // whole row.
  std::unique_ptr<Instanz> laufend;
  // Id of an ended process, as text, used in names of leftover files.
  std::string tot;
  // Keeps TOLVAR_SHARE_DIR pointed at a missing path until the fixture ends, so no shipped copy
  // can be found to restore from.
  std::unique_ptr<ScopedEnv> auslieferung;
};

const Fall kFaelle[] = {
    {"LoeschenNachImport",
     [](Faults& t) {
       // The foreign database is a copy of the own result database, so its cultures share names
       // and numbers with the own ones.
       ASSERT_TRUE(
           sys::CopyFile(FileKeyForTests(), t.Pfad("Tolvar_DB/Ergebnisse.mdb"), t.Pfad("Betriebe/Fremde.mdb"), false));
       // Taken before anything is opened, as the baseline the import must extend by exactly one
       // row.
       t.vorImport = t.EigeneKulturen();
     },
     [](Faults& t) {
       t.MusterOeffnen();
       Faults::Befehl("mnuVergleichNeu");
       frmKulturVergleichBearbeiten& f = frmKulturVergleichBearbeiten::instanz();
       t.prompts->AnswerFile(Q(t.Pfad("Betriebe/Fremde.mdb"))).AnswerMsgBox(ui::msgbox::Ok);
       // The option at index 2 of opbKultur is clicked with Fremde.mdb already queued as the file
       // answer.
       ASSERT_TRUE(Click(f.opbKultur->Button(2)));
       // The other database's culture has the name and number of an own one.
       ASSERT_TRUE(DragNodeTo(f.trvKulturvergleich, Q(comparison::Schluessel("Cyclamen 12 cm", "1")), f.dtgImport));
       ASSERT_TRUE(Click(f.cmbAuswahlImport));
       // Taken after the import and before Löschen and Speichern, so pruefen can tell whether
       // those two clicks changed own rows.
       t.nachImport = t.EigeneKulturen();
       ASSERT_TRUE(Click(f.cmbLoeschen));
       ASSERT_TRUE(Click(f.cmbSpeichern));
     },
     {"Import erfolgreich beendet."},
     [](Faults& t) {
       return std::vector<std::string>{t.Pfad("Betriebe/Fremde.mdb"), t.Muster()};
     },
     [](Faults& t) {
       std::vector<std::string> erwartet = t.vorImport;
       // The import appended exactly one row: number 3, the dragged culture's name, Import -1.
       erwartet.push_back("3|Cyclamen 12 cm|-1");
       EXPECT_EQ(t.nachImport, erwartet);
       EXPECT_EQ(t.EigeneKulturen(), t.nachImport) << "\"Löschen\" and \"Speichern\" acted on an own culture";
       const frmKulturVergleichBearbeiten& f = frmKulturVergleichBearbeiten::instanz();
       // After Löschen both the stored selection key and the tree's selected item are empty.
       EXPECT_TRUE(f.AuswahlSchluessel.empty());
       EXPECT_TRUE(f.trvKulturvergleich->SelectedItem().isEmpty());
     }},

    {"ZweiInstanzen",
     nullptr,
     [](Faults& t) {
       // Both instances read the sample as the current enterprise from SystemInfo.mdb.
       t.SystemInfoSetzen(t.Muster());
       // Two processes on the same data root. Their destructors run in reverse order (b, then a)
       // when this lambda returns, after both have been told to end.
       Instanz a(t.root.Path());
       Instanz b(t.root.Path());
       ASSERT_TRUE(a.Schritt("oeffnen"));
       ASSERT_TRUE(b.Schritt("oeffnen"));
       // B confirms a price and the pointer colour "Rot" (both written at once); A creates a
       // result database (held until closing).
       ASSERT_TRUE(b.Schritt("strom 0,31"));
       ASSERT_TRUE(b.Schritt("farbe 4"));
       // A failing ASSERT here returns from the lambda, and the later steps are skipped.
       ASSERT_EQ(b.meldungen.size(), 1u);  // the restart question, answered No
       b.meldungen.clear();
       ASSERT_TRUE(a.Schritt("datei " + t.Pfad("Tolvar_DB/Neue Ergebnisse.mdb")));
       ASSERT_TRUE(a.Schritt("befehl mnuNeueErgebnisDB"));
       ASSERT_TRUE(b.Schritt("beenden"));
       ASSERT_TRUE(a.Schritt("beenden"));  // A closes last
       // gtest evaluates the streamed text only when the expectation fails, so front() is reached
       // only on a nonempty list.
       EXPECT_TRUE(a.meldungen.empty()) << ui::S(a.meldungen.front());
       EXPECT_TRUE(b.meldungen.empty()) << ui::S(b.meldungen.front());
     },
     {},
     [](Faults& t) { return std::vector<std::string>{t.Muster()}; },
     [](Faults& t) {
       // B's price and A's new result database path both reached the sample's second database,
       // even though the two instances wrote at different times.
       EXPECT_EQ(Faults::Feld(t.MusterTolvar(), "BetriebEinstellungen", "Strom"), "0,31");
       EXPECT_EQ(Faults::Feld(t.MusterTolvar(), "BetriebEinstellungen", "Ergebnisdatenbank"),
                 t.Pfad("Tolvar_DB/Neue Ergebnisse.mdb"));
       // A's closing kept B's colour: only what A changed is written.
       EXPECT_EQ(Faults::Feld(t.Pfad("Tolvar_DB/SystemInfo.mdb"), "SystemInfo", "FarbeTolvar"), "4");
     }},

    {"RestkopienEinesAbgebrochenenSpeicherns",
     [](Faults& t) {
       // The enterprise lives in a folder outside the data root.
       const std::string betrieb = t.MusterKopieren(t.aussen.Join("Betrieb.mdb"));
       t.SystemInfoSetzen(betrieb);
       t.tot = BeendeterProzess();
       t.laufend = std::make_unique<Instanz>(t.root.Path());
       const std::string lebt = std::to_string(t.laufend->Pid());
       // Names are a leading dot, a file name, a ".tmp-" or ".neu-" tag, a pid, a counter and a
       // fixed suffix. The first three carry the ended pid; the last carries the running
       // instance's pid. 1 << 20 gives a 1 MiB filler.
       Faults::Schreiben(t.aussen.Join(".Betrieb.mdb.tmp-" + t.tot + "-0-0a1b2c3d"), std::string(1 << 20, 'x'));
       Faults::Schreiben(t.aussen.Join(".Kopie.Tolvar.neu-" + t.tot + "-1-0a1b2c3d"), "halb");
       Faults::Schreiben(t.Pfad("Betriebe/.Mustergärtnerei.mdb.tmp-" + t.tot + "-2-0a1b2c3d"), "halb");
       Faults::Schreiben(t.aussen.Join(".Betrieb.mdb.tmp-" + lebt + "-3-0a1b2c3d"), "in Arbeit");
     },
     [](Faults& t) {
       // Start preparation runs before the window opens, as it does in the program, so its
       // handling of leftovers comes first.
       data::StartVorbereiten();  // as the program's start does
       t.Oeffnen();
     },
     {},
     [](Faults& t) {
       return std::vector<std::string>{t.aussen.Join("Betrieb.mdb"), t.aussen.Join("Betrieb.Tolvar"), t.Muster()};
     },
     [](Faults& t) {
       EXPECT_TRUE(state().enterprise.BetriebOffen);
       // The enterprise's folder may be shared with others: what lies there, and no entry of a
       // placement names, stays.
       EXPECT_TRUE(sys::FileExists(t.aussen.Join(".Betrieb.mdb.tmp-" + t.tot + "-0-0a1b2c3d")));
       EXPECT_TRUE(sys::FileExists(t.aussen.Join(".Kopie.Tolvar.neu-" + t.tot + "-1-0a1b2c3d")));
       // Only the leftover in the data root's Betriebe folder with an ended pid is gone. Those in
       // the outside folder stay, whatever their pid.
       EXPECT_FALSE(sys::FileExists(t.Pfad("Betriebe/.Mustergärtnerei.mdb.tmp-" + t.tot + "-2-0a1b2c3d")));
       // Same pid as in vorbereiten, because the instance is still alive.
       const std::string lebt = std::to_string(t.laufend->Pid());
       EXPECT_TRUE(sys::FileExists(t.aussen.Join(".Betrieb.mdb.tmp-" + lebt + "-3-0a1b2c3d"))) << "a running save's";
     }},

    {"VorlageTolvarBeschaedigtUndNichtWiederherstellbar",
     [](Faults& t) {
       // The template the program would copy for a missing second database is damaged.
       Faults::Zufall(t.Pfad("Tolvar_DB/Vorlage.Tolvar"));
       // With false, the rows expect no Neu.Tolvar beside the copy, so opening has to create it
       // from the template.
       t.SystemInfoSetzen(t.MusterKopieren(t.Pfad("Betriebe/Neu.mdb"), false));
       // No shipped tree is reachable, so the damaged template cannot be replaced.
       t.auslieferung = std::make_unique<ScopedEnv>("TOLVAR_SHARE_DIR", t.Pfad("fehlt"));
     },
     [](Faults& t) {
       t.prompts->AnswerMsgBox(ui::msgbox::Ok);
       t.Oeffnen();
     },
     {"Die Tolvar-Datenbank des Betriebs konnte nicht angelegt werden. Der Betrieb wird nicht geöffnet; aus ihm "
      "wird nichts geladen und nichts berechnet.\n\nTolvar-Datenbank: %/Betriebe/Neu.Tolvar\nDie Vorlage "
      "\"%/Tolvar_DB/Vorlage.Tolvar\" ist beschädigt.\n\nTolvar-Datenbank: "},
     [](Faults& t) {
       return std::vector<std::string>{t.Pfad("Tolvar_DB/Vorlage.Tolvar"), t.Pfad("Betriebe/Neu.mdb")};
     },
     [](Faults& t) {
       // No Neu.Tolvar was created from the damaged template, and the enterprise stays closed.
       EXPECT_FALSE(sys::FileExists(t.Pfad("Betriebe/Neu.Tolvar"))) << "created from a damaged template";
       EXPECT_FALSE(state().enterprise.BetriebOffen);
     }},

    // A folder of the Tolvar-Datenbank's name is the user's: it is named with the file it stands
    // for, never replaced, and nothing of the enterprise is opened.
    {"OrdnerStattTolvarDatenbank",
     [](Faults& t) {
       t.SystemInfoSetzen(t.MusterKopieren(t.Pfad("Betriebe/Neu.mdb"), false));
       // A folder takes the exact name the program would create for the second database.
       ASSERT_TRUE(sys::CreateFolder(t.Pfad("Betriebe/Neu.Tolvar")));
     },
     [](Faults& t) {
       t.prompts->AnswerMsgBox(ui::msgbox::Ok);
       mdiTolvarZentral& haupt = t.Oeffnen();
       // A caption without an enterprise name means nothing was opened in the window. Unload
       // closes the window before the checks.
       EXPECT_EQ(haupt.Caption(), QStringLiteral("Tolvar"));
       haupt.Unload();
     },
     {"Die Tolvar-Datenbank des Betriebs konnte nicht angelegt werden. Der Betrieb wird nicht geöffnet; aus ihm "
      "wird nichts geladen und nichts berechnet.\n\nTolvar-Datenbank: %/Betriebe/Neu.Tolvar\nDer Name bezeichnet einen "
      "Ordner, keine Datei."},
     [](Faults& t) { return std::vector<std::string>{t.Pfad("Betriebe/Neu.mdb")}; },
     [](Faults& t) {
       EXPECT_FALSE(state().enterprise.BetriebOffen);
       EXPECT_TRUE(state().masters.KulturListe.empty());
       // The user's folder still exists.
       EXPECT_TRUE(sys::FolderExists(t.Pfad("Betriebe/Neu.Tolvar")));
     }},

    {"VorlageTolvarBeschaedigtUndWiederhergestellt",
     [](Faults& t) {
       // The share directory is left as the fixture set it, so the shipped copy is found and used
       // to restore the template.
       Faults::Zufall(t.Pfad("Tolvar_DB/Vorlage.Tolvar"));
       t.SystemInfoSetzen(t.MusterKopieren(t.Pfad("Betriebe/Neu.mdb"), false));
     },
     [](Faults& t) {
       t.prompts->AnswerMsgBox(ui::msgbox::Ok);
       t.Oeffnen();
     },
     {"Die Vorlage \"%/Tolvar_DB/Vorlage.Tolvar\" war beschädigt und wurde aus den ausgelieferten Daten "
      "wiederhergestellt. Die beschädigte Datei liegt als \"Vorlage.Tolvar.beschädigt\" daneben."},
     [](Faults& t) { return std::vector<std::string>{t.Pfad("Betriebe/Neu.mdb")}; },
     [](Faults& t) {
       EXPECT_TRUE(state().enterprise.BetriebOffen);
       // The restored template and the new second database both equal the shipped file byte for
       // byte, and the damaged file is kept beside it.
       const std::string ausgeliefert = Faults::Inhalt(t.Ausgeliefert("Tolvar_DB/Vorlage.Tolvar"));
       EXPECT_TRUE(Faults::Inhalt(t.Pfad("Tolvar_DB/Vorlage.Tolvar")) == ausgeliefert);
       EXPECT_TRUE(Faults::Inhalt(t.Pfad("Betriebe/Neu.Tolvar")) == ausgeliefert);
       EXPECT_TRUE(sys::FileExists(t.Pfad("Tolvar_DB/Vorlage.Tolvar.beschädigt")));
     }},

    {"VorlageErgebnisseBeschaedigtUndNichtWiederherstellbar",
     [](Faults& t) {
       // An empty template counts as damaged too.
       Faults::Leeren(t.Pfad("Tolvar_DB/VorlageErgebnisse.tvd"));
       t.auslieferung = std::make_unique<ScopedEnv>("TOLVAR_SHARE_DIR", t.Pfad("fehlt"));
     },
     [](Faults& t) {
       t.MusterOeffnen();
       t.prompts->AnswerFile(Q(t.Pfad("Tolvar_DB/Neue Ergebnisse.mdb"))).AnswerMsgBox(ui::msgbox::Ok);
       Faults::Befehl("mnuNeueErgebnisDB");
     },
     {"Die Vorlage \"%/Tolvar_DB/VorlageErgebnisse.tvd\" ist beschädigt.\n\nErgebnisdatenbank: "},
     [](Faults& t) {
       return std::vector<std::string>{t.Pfad("Tolvar_DB/VorlageErgebnisse.tvd"), t.Pfad("Tolvar_DB/Ergebnisse.mdb")};
     },
     [](Faults& t) {
       // Nothing was created, and the setting still names the old result database.
       EXPECT_FALSE(sys::FileExists(t.Pfad("Tolvar_DB/Neue Ergebnisse.mdb")));
       EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, t.Pfad("Tolvar_DB/Ergebnisse.mdb"));
     }},

    {"VorlageErgebnisseBeschaedigtUndWiederhergestellt",
     [](Faults& t) { Faults::Zufall(t.Pfad("Tolvar_DB/VorlageErgebnisse.tvd")); },
     [](Faults& t) {
       t.MusterOeffnen();
       t.prompts->AnswerFile(Q(t.Pfad("Tolvar_DB/Neue Ergebnisse.mdb"))).AnswerMsgBox(ui::msgbox::Ok);
       Faults::Befehl("mnuNeueErgebnisDB");
     },
     {"Die Vorlage \"%/Tolvar_DB/VorlageErgebnisse.tvd\" war beschädigt und wurde aus den ausgelieferten Daten "
      "wiederhergestellt."},
     [](Faults& t) { return std::vector<std::string>{t.Pfad("Tolvar_DB/Ergebnisse.mdb")}; },
     [](Faults& t) {
       // The new result database is a copy of the shipped template, and the setting now names it.
       EXPECT_TRUE(Faults::Inhalt(t.Pfad("Tolvar_DB/Neue Ergebnisse.mdb")) ==
                   Faults::Inhalt(t.Ausgeliefert("Tolvar_DB/VorlageErgebnisse.tvd")));
       EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, t.Pfad("Tolvar_DB/Neue Ergebnisse.mdb"));
     }},

    {"ErgebnisdatenbankDurchsuchtWirdGleichGeschrieben",
     [](Faults& t) {
       // Andere.mdb is a copy of the result database, so the program accepts it.
       ASSERT_TRUE(
           sys::CopyFile(FileKeyForTests(), t.Pfad("Tolvar_DB/Ergebnisse.mdb"), t.Pfad("Betriebe/Andere.mdb"), false));
     },
     [](Faults& t) {
       t.MusterOeffnen();
       Faults::Befehl("mnuEinstellungen");
       frmEinstellungen& f = frmEinstellungen::instanz();
       // Tab index 6 of regEinstellungen holds the result database button. The settings window
       // stays open while pruefen reads the file.
       ASSERT_TRUE(ClickTab(f.regEinstellungen, 6));
       t.prompts->AnswerFile(Q(t.Pfad("Betriebe/Andere.mdb")));
       ASSERT_TRUE(Click(f.cmbErgebnisdatenbank));
     },
     {},
     [](Faults& t) {
       return std::vector<std::string>{t.Pfad("Betriebe/Andere.mdb"), t.Muster()};
     },
     [](Faults& t) {
       // On disk before any closing.
       EXPECT_EQ(Faults::Feld(t.MusterTolvar(), "BetriebEinstellungen", "Ergebnisdatenbank"),
                 t.Pfad("Betriebe/Andere.mdb"));
     }},

    {"BetriebOeffnenMitAnfuehrungszeichen",
     [](Faults& t) { t.MusterKopieren(t.Pfad("Betriebe/Kopie \"B\".mdb")); },
     [](Faults& t) {
       // The path contains double quotes, which must reach AktuellerBetrieb and the caption
       // unchanged.
       mdiTolvarZentral& haupt = t.MusterOeffnen();
       t.prompts->AnswerFile(Q(t.Pfad("Betriebe/Kopie \"B\".mdb")));
       ASSERT_TRUE(TriggerCommand(haupt.mnuoeffnen));
       ProcessEvents();
     },
     {},
     [](Faults& t) { return std::vector<std::string>{t.Pfad("Betriebe/Kopie \"B\".mdb")}; },
     [](Faults& t) {
       EXPECT_EQ(state().enterprise.AktuellerBetrieb, t.Pfad("Betriebe/Kopie \"B\".mdb"));
       EXPECT_TRUE(state().enterprise.BetriebOffen);
       EXPECT_EQ(mdiTolvarZentral::instanz().Caption(), QStringLiteral("Tolvar - Kopie \"B\""));
     }},

    {"BeschaedigteStandarddatenbankAusDenAusgeliefertenDaten",
     [](Faults& t) { Faults::Zufall(t.Pfad("Tolvar_DB/Material.mdb")); },
     [](Faults& t) {
       // The message appears while the sample opens, so the Ok answer must be queued first.
       t.prompts->AnswerMsgBox(ui::msgbox::Ok);
       t.MusterOeffnen();
     },
     {"Die Standard-Material-Datenbank \"%/Tolvar_DB/Material.mdb\" war beschädigt und wurde aus den ausgelieferten "
      "Daten wiederhergestellt. Die beschädigte Datei liegt als "
      "\"Material.mdb.beschädigt\" daneben.\n\nMaterialdatenbank: %/Tolvar_DB/Material.mdb\nDie Datei kann nicht als "
      "Datenbank "
      "geöffnet werden. Die Datei ist keine gültige Datenbank."},
     [](Faults& t) { return std::vector<std::string>{t.Muster()}; },
     [](Faults&) { EXPECT_FALSE(state().masters.MaterialListe.empty()); }},

    // A name that is no regular file is refused like a damaged enterprise: the open enterprise
    // stays open, and the system database keeps naming it for the next start.
    {"BetriebOeffnenEinerVerknuepfungAufEinGeraet",
     [](Faults& t) { fs::create_symlink("/dev/zero", t.Pfad("Betriebe/Null.mdb")); },
     [](Faults& t) { t.BetriebOeffnen(t.Pfad("Betriebe/Null.mdb")); },
     {"Die ausgewählte Morvin5-Datenbank ist ungültig und kann nicht geöffnet werden\n\nMorvin5-Datenbank: "
      "%/Betriebe/Null.mdb\nDer Name bezeichnet keine gewöhnliche Datei."},
     [](Faults& t) {
       // Both files of the sample must keep their bytes, since the refused open must not touch the
       // open enterprise.
       return std::vector<std::string>{t.Muster(), t.MusterTolvar()};
     },
     [](Faults& t) { t.MusterBleibtOffen(); }},

    // The enterprise the system database names is there but no regular file: the start says so
    // as "Betrieb öffnen" does and opens nothing; a missing one opens nothing, unsaid.
    {"StartMitEinerPipeAlsBetrieb",
     [](Faults& t) {
       // A FIFO exists at the path but is not a regular file. mkfifo returns 0 on success.
       ASSERT_EQ(::mkfifo(t.Pfad("Betriebe/Pipe.mdb").c_str(), 0644), 0);
       t.SystemInfoSetzen(t.Pfad("Betriebe/Pipe.mdb"));
     },
     [](Faults& t) {
       t.prompts->AnswerMsgBox(ui::msgbox::Ok);
       // The start reads the FIFO's path from SystemInfo.mdb and must refuse it, showing the
       // message.
       t.Oeffnen();
     },
     {"Die ausgewählte Morvin5-Datenbank ist ungültig und kann nicht geöffnet werden\n\nMorvin5-Datenbank: "
      "%/Betriebe/Pipe.mdb\nDer Name bezeichnet keine gewöhnliche Datei."},
     [](Faults& t) {
       return std::vector<std::string>{t.Muster(), t.MusterTolvar()};
     },
     [](Faults&) { EXPECT_FALSE(state().enterprise.BetriebOffen); }},

    {"StartMitEinemOrdnerAlsBetrieb",
     [](Faults& t) {
       // A folder carries the enterprise's file name.
       fs::create_directories(t.Pfad("Betriebe/Ordner.mdb"));
       t.SystemInfoSetzen(t.Pfad("Betriebe/Ordner.mdb"));
     },
     [](Faults& t) {
       t.prompts->AnswerMsgBox(ui::msgbox::Ok);
       t.Oeffnen();
     },
     {"Die ausgewählte Morvin5-Datenbank ist ungültig und kann nicht geöffnet werden\n\nMorvin5-Datenbank: "
      "%/Betriebe/Ordner.mdb\nDer Name bezeichnet einen Ordner, keine Datei."},
     [](Faults& t) {
       return std::vector<std::string>{t.Muster(), t.MusterTolvar()};
     },
     [](Faults&) { EXPECT_FALSE(state().enterprise.BetriebOffen); }},

    {"StartOhneDenGespeichertenBetrieb",
     [](Faults& t) { t.SystemInfoSetzen(t.Pfad("Betriebe/Fehlt.mdb")); },
     [](Faults& t) { t.Oeffnen(); },
     {},
     [](Faults& t) {
       return std::vector<std::string>{t.Muster(), t.MusterTolvar()};
     },
     [](Faults& t) {
       // A missing enterprise is neither opened nor given a second database.
       EXPECT_FALSE(state().enterprise.BetriebOffen);
       EXPECT_FALSE(fs::exists(t.Pfad("Betriebe/Fehlt.Tolvar")));
     }},

    {"BetriebOeffnenEinerPipe",
     [](Faults& t) { ASSERT_EQ(::mkfifo(t.Pfad("Betriebe/Pipe.mdb").c_str(), 0644), 0); },
     [](Faults& t) { t.BetriebOeffnen(t.Pfad("Betriebe/Pipe.mdb")); },
     {"Die ausgewählte Morvin5-Datenbank ist ungültig und kann nicht geöffnet werden\n\nMorvin5-Datenbank: "
      "%/Betriebe/Pipe.mdb\nDer Name bezeichnet keine gewöhnliche Datei."},
     [](Faults& t) {
       return std::vector<std::string>{t.Muster(), t.MusterTolvar()};
     },
     [](Faults& t) { t.MusterBleibtOffen(); }},

    {"BetriebOeffnenMitEinerPipeAlsZwilling",
     [](Faults& t) {
       // The .mdb is a real copy, but its twin second database is a FIFO.
       t.MusterKopieren(t.Pfad("Betriebe/Hof.mdb"), false);
       ASSERT_EQ(::mkfifo(t.Pfad("Betriebe/Hof.Tolvar").c_str(), 0644), 0);
     },
     [](Faults& t) { t.BetriebOeffnen(t.Pfad("Betriebe/Hof.mdb")); },
     {"Die Tolvar-Datenbank des Betriebs ist ungültig und kann nicht geöffnet werden. Aus ihr wird nichts geladen "
      "und nichts berechnet.\n\nTolvar-Datenbank: %/Betriebe/Hof.Tolvar\nDer Name bezeichnet keine gewöhnliche Datei."},
     [](Faults& t) {
       return std::vector<std::string>{t.Muster(), t.MusterTolvar(), t.Pfad("Betriebe/Hof.mdb")};
     },
     [](Faults& t) { t.MusterBleibtOffen(); }},

    {"NeueErgebnisdatenbankAufEinePipe",
     [](Faults& t) { ASSERT_EQ(::mkfifo(t.Pfad("Tolvar_DB/Pipe.mdb").c_str(), 0644), 0); },
     [](Faults& t) {
       t.MusterOeffnen();
       // The answer lacks ".mdb". The expected message names Pipe.mdb, so the extension is added
       // before the FIFO is met.
       t.prompts->AnswerFile(Q(t.Pfad("Tolvar_DB/Pipe"))).AnswerMsgBox(ui::msgbox::Ok);
       Faults::Befehl("mnuNeueErgebnisDB");
     },
     {"Die Ergebnisdatenbank konnte nicht angelegt werden.\n\nErgebnisdatenbank: %/Tolvar_DB/Pipe.mdb\nDer Name "
      "bezeichnet "
      "keine gewöhnliche Datei."},
     [](Faults& t) { return std::vector<std::string>{t.Pfad("Tolvar_DB/Ergebnisse.mdb")}; },
     [](Faults& t) {
       // The setting is unchanged, and the FIFO is still a FIFO, not replaced by a file.
       EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank, t.Pfad("Tolvar_DB/Ergebnisse.mdb"));
       EXPECT_TRUE(fs::is_fifo(t.Pfad("Tolvar_DB/Pipe.mdb")));
     }},

    {"SpeichernUnterInEinenFehlendenOrdner",
     nullptr,
     [](Faults& t) { t.SpeichernUnter(t.Pfad("Betriebe/Kopie/B")); },
     {"Der Betrieb konnte nicht gespeichert werden.\n\nMorvin5-Datenbank: %/Betriebe/Kopie/B.mdb\nDer Ordner "
      "\"%/Betriebe/Kopie\" "
      "existiert nicht."},
     [](Faults& t) {
       // The save target's folder Betriebe/Kopie does not exist. pruefen checks that it was not
       // created.
       return std::vector<std::string>{t.Muster(), t.MusterTolvar()};
     },
     [](Faults& t) { EXPECT_FALSE(sys::FolderExists(t.Pfad("Betriebe/Kopie"))); }},

    {"SpeichernUnterDurchEineSchleife",
     [](Faults& t) { fs::create_symlink("Schleife", t.Pfad("Betriebe/Schleife")); },
     [](Faults& t) { t.SpeichernUnter(t.Pfad("Betriebe/Schleife/B.mdb")); },
     {"Der Betrieb konnte nicht gespeichert werden.\n\nMorvin5-Datenbank: %/Betriebe/Schleife/B.mdb\nDer Pfad enthält "
      "eine "
      "Schleife aus symbolischen Verknüpfungen."},
     [](Faults& t) {
       // The symlink Betriebe/Schleife points at its own name, so any path through it loops.
       return std::vector<std::string>{t.Muster(), t.MusterTolvar()};
     },
     nullptr},

    {"SpeichernUnterDurchEineDatei",
     nullptr,
     [](Faults& t) { t.SpeichernUnter(t.Pfad("Betriebe/Mustergärtnerei.Tolvar/B.mdb")); },
     {"Der Betrieb konnte nicht gespeichert werden.\n\nMorvin5-Datenbank: %/Betriebe/Mustergärtnerei.Tolvar/B.mdb\nEin "
      "Teil des "
      "Pfades ist kein Ordner."},
     [](Faults& t) {
       // Mustergärtnerei.Tolvar is a file, so a path that uses it as a folder fails.
       return std::vector<std::string>{t.Muster(), t.MusterTolvar()};
     },
     nullptr},

    {"SpeichernUnterAufEinenOrdner",
     [](Faults& t) { ASSERT_TRUE(sys::CreateFolder(t.Pfad("Betriebe/Ordner.mdb"))); },
     [](Faults& t) { t.SpeichernUnter(t.Pfad("Betriebe/Ordner.mdb")); },
     {"Der Betrieb konnte nicht gespeichert werden.\n\nMorvin5-Datenbank: %/Betriebe/Ordner.mdb\nDer Name bezeichnet "
      "einen Ordner, "
      "keine Datei."},
     [](Faults& t) {
       // The existing folder named like the target must survive as a folder.
       return std::vector<std::string>{t.Muster(), t.MusterTolvar()};
     },
     [](Faults& t) { EXPECT_TRUE(sys::FolderExists(t.Pfad("Betriebe/Ordner.mdb"))); }},

    {"SpeichernUnterMitZuLangemNamen",
     nullptr,
     [](Faults& t) { t.SpeichernUnter(t.Pfad("Betriebe/" + std::string(300, 'x'))); },
     {"Der Name ist zu lang."},
     [](Faults& t) {
       // A 300-character name is longer than the 255-byte limit for one name on common Linux file
       // systems.
       return std::vector<std::string>{t.Muster(), t.MusterTolvar()};
     },
     [](Faults& t) {
       // Betriebe still holds exactly two entries, so no partial file of any name was left.
       EXPECT_EQ(std::distance(fs::directory_iterator(t.Pfad("Betriebe")), fs::directory_iterator()), 2);
     }},

    {"SicherungNichtErstellt",
     [](Faults& t) {
       // Sicherungsdateien becomes a file, so a path inside it fails. Both steps are the test's
       // own change.
       const ScopedFileChange aenderung;
       fs::remove_all(t.Pfad("Sicherungsdateien"));
       Faults::Schreiben(t.Pfad("Sicherungsdateien"), "kein Ordner");
     },
     [](Faults& t) {
       t.MusterOeffnen();
       t.prompts->AnswerMsgBox(ui::msgbox::Ok);
       Faults::Befehl("mnuBetriebSichern");
     },
     {"Die Sicherungsdatei konnte nicht erstellt werden.\n\nEin Teil des Pfades ist kein Ordner."},
     [](Faults& t) {
       // The file standing in for the folder must keep its text.
       return std::vector<std::string>{t.Muster(), t.MusterTolvar(), t.Pfad("Sicherungsdateien")};
     },
     nullptr},

    {"SicherungNichtGeladen",
     [](Faults& t) {
       // Only the .MSD is placed there, with no .TSD beside it.
       ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), t.Muster(), t.Pfad("Sicherungsdateien/Allein.MSD"), false));
     },
     [](Faults& t) {
       t.MusterOeffnen();
       // The second file answer is the target name. The expected message shows that loading stops
       // at the missing .TSD before anything is written.
       t.prompts->AnswerFile(Q(t.Pfad("Sicherungsdateien/Allein.MSD")))
           .AnswerFile(Q(t.Pfad("Betriebe/Zurueck")))
           .AnswerMsgBox(ui::msgbox::Ok);
       Faults::Befehl("mnuSicherungLaden");
     },
     {"Die Sicherungsdatei konnte nicht geladen werden.\n\nTolvar-Datenbank: %/Sicherungsdateien/Allein.TSD\nDie Datei "
      "wurde "
      "nicht gefunden."},
     [](Faults& t) {
       return std::vector<std::string>{t.Muster(), t.MusterTolvar(), t.Pfad("Sicherungsdateien/Allein.MSD")};
     },
     [](Faults& t) {
       // No Zurueck.mdb was created, and the sample is still the current enterprise.
       EXPECT_FALSE(sys::FileExists(t.Pfad("Betriebe/Zurueck.mdb")));
       EXPECT_EQ(state().enterprise.AktuellerBetrieb, t.Muster());
     }},
};

// Runs one row; the steps' order is fixed.
TEST_P(Faults, MessageAndNoFileChangedUnmeant) {
  const Fall& fall = GetParam();
  if (fall.vorbereiten) {
    fall.vorbereiten(*this);
  }
  std::map<std::string, std::string> vorher;
  // Snapshots are taken after vorbereiten, so damaged files are the baseline. A path listed twice
  // keeps one entry.
  for (const std::string& pfad : fall.unveraendert(*this)) vorher[pfad] = Inhalt(pfad);

  fall.ausfuehren(*this);

  std::vector<std::string> erwartet;
  // m is a copy, so the row's text is untouched. Each '%' becomes the root path; for example
  // "%/Betriebe/Pipe.mdb" becomes the root followed by "/Betriebe/Pipe.mdb".
  for (std::string m : fall.meldungen) {
    for (std::size_t at; (at = m.find('%')) != std::string::npos;) m.replace(at, 1, root.Path());
    erwartet.push_back(m);
  }
  // All message boxes shown through prompts during the row, in order.
  const std::vector<QString> texte = Texte(*prompts);
  // The count is asserted first, so indexing below stays in range. On a mismatch the last shown
  // text is printed.
  ASSERT_EQ(texte.size(), erwartet.size()) << (texte.empty() ? std::string() : ui::S(texte.back()));
  for (std::size_t i = 0; i < texte.size(); ++i) {
    // A prefix match, so a message may go on past the expected text. Rows ending in
    // "Tolvar-Datenbank: " rely on this.
    EXPECT_TRUE(texte[i].startsWith(Q(erwartet[i]))) << ui::S(texte[i]) << "\n---- expected to begin with\n"
                                                     << erwartet[i];
  }
  // Byte comparison of each snapshot. The path is printed so the changed file is named.
  for (const auto& [pfad, inhalt] : vorher) EXPECT_TRUE(Inhalt(pfad) == inhalt) << "changed: " << pfad;
  if (fall.pruefen) fall.pruefen(*this);
}

// One test per row, named by the row's name field.
INSTANTIATE_TEST_SUITE_P(Faelle, Faults, ::testing::ValuesIn(kFaelle),
                         [](const ::testing::TestParamInfo<Fall>& fall) { return std::string(fall.param.name); });

}  // namespace
}  // namespace tolvar::test
