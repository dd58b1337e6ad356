// Hostile files at the opening of an enterprise and at "Betrieb öffnen": each damaged file is
// made by the test from a copy of the sample enterprise. Asserted for every case: the one
// message shown, that nothing was loaded or computed from the damaged file, and that files
// which were not meant to be written keep their bytes.

#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "app/app_fixture.h"
#include "app/mdlHilfe.h"
#include "calculation/mdlKalkulation.h"
#include "calculation/ui/frmEnergieInfo.h"
#include "calculation/ui/frmKalkulation.h"
#include "comparison/ui/frmKulturVergleichBearbeiten.h"
#include "data/culture_indexes.h"
#include "data/first_start.h"
#include "data/mdlDatenLaden.h"
#include "data/mdlDatenbank.h"
#include "data/messages.h"
#include "data/state.h"
#include "door/write_key.h"
#include "heating/mdlHeizkostenBerrechnung_daten.h"
#include "platform/sys/files.h"
#include "platform/ui/builders.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/optiongroup.h"
#include "platform/ui/prompts.h"
#include "platform/ui/tabstrip.h"
#include "settings/mdlWetterstation.h"
#include "settings/ui/frmEinstellungen.h"
#include "support/file_faults.h"
#include "support/file_guard.h"
#include "support/tables.h"
#include "support/ui_input.h"
#include "support/ui_steps.h"
#include "support/write_lock.h"
#include "support/writer_runs.h"
#include "trees/ui/frmStammdaten.h"

namespace tolvar::test {
namespace {

using ui::Q;

class FaultInjectionTest : public AppTest {
 public:
  std::string Betrieb() const { return root.Join("Betriebe/Kaputt.mdb"); }
  std::string Zwilling() const { return root.Join("Betriebe/Kaputt.Tolvar"); }
  static std::string Zwilling2(const std::string& mdb) { return data::Zwillingspfad(mdb, ".Tolvar"); }

  static void Leeren(const std::string& path) {
    const ScopedFileChange aenderung;
    std::ofstream(path, std::ios::binary | std::ios::trunc);
  }
  static void Zufall(const std::string& path) {
    const ScopedFileChange aenderung;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 7919 + 13) % 251));
  }
  // Keeps the first quarter of the file, as an interrupted copy leaves it.
  static void Abschneiden(const std::string& path) {
    const ScopedFileChange aenderung;
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 4);
  }
  static void Ausfuehren(const std::string& path, const std::string& sql) {
    auto database = tolvar::test::OpenWritable(path);
    ASSERT_TRUE(database) << path;
    ASSERT_TRUE(database->Execute(sql)) << database->LastError();
  }
  // Grows `table` over several pages, then overwrites its last page with bytes that are no
  // page: the schema and every other page stay intact.
  static void SeiteBeschaedigen(const std::string& path, const std::string& table) {
    for (int i = 0; i < 7; ++i) Ausfuehren(path, "INSERT INTO \"" + table + "\" SELECT * FROM \"" + table + "\"");
    auto database = tolvar::test::OpenWritable(path);
    ASSERT_TRUE(database) << path;
    const int64_t seite = database->Scalar("SELECT page_size FROM pragma_page_size").integerOr();
    const int64_t wurzel =
        database->Scalar("SELECT rootpage FROM sqlite_master WHERE name = ?", {db::Value(table)}).integerOr();
    database.reset();
    std::fstream datei(path, std::ios::in | std::ios::out | std::ios::binary);
    // The root of a table over several pages is an interior page (type 5); its right-most
    // child, at offset 8 of its header, is a leaf of the table.
    std::string kopf(12, '\0');
    datei.seekg((wurzel - 1) * seite);
    datei.read(kopf.data(), static_cast<std::streamsize>(kopf.size()));
    ASSERT_EQ(kopf[0], 5) << "the table does not span several pages";
    int64_t blatt = 0;
    for (int i = 8; i < 12; ++i) blatt = blatt * 256 + static_cast<unsigned char>(kopf[static_cast<std::size_t>(i)]);
    datei.seekp((blatt - 1) * seite);
    const std::string muell(static_cast<std::size_t>(seite), '\xff');
    datei.write(muell.data(), static_cast<std::streamsize>(muell.size()));
    ASSERT_TRUE(datei.good());
  }

  // The bytes of every file whose content the test watches.
  std::map<std::string, std::string> Stand(const std::vector<std::string>& paths) const {
    std::map<std::string, std::string> stand;
    for (const std::string& p : paths) stand[p] = Inhalt(p);
    return stand;
  }

  QString EinzigeMeldung() {
    const std::vector<QString> texte = Texte(*prompts);
    EXPECT_EQ(texte.size(), 1u);
    return texte.empty() ? QString() : texte.front();
  }
};

TEST_F(FaultInjectionTest, DamagedEnterpriseFilesAreReportedAndNothingIsComputedFromThem) {
  struct Fall {
    const char* name;
    std::function<void(FaultInjectionTest&)> beschaedigen;
    const char* meldungAnfang;
    const char* nennt;  // what the message names as missing
  };
  const Fall faelle[] = {
      {".Tolvar ohne Inhalt", [](FaultInjectionTest& t) { Leeren(t.Zwilling()); },
       "Die Tolvar-Datenbank des Betriebs ist ungültig", "Die Datei ist leer."},
      {".Tolvar mit Zufallsbytes", [](FaultInjectionTest& t) { Zufall(t.Zwilling()); },
       "Die Tolvar-Datenbank des Betriebs ist ungültig", "Die Datei kann nicht als Datenbank geöffnet werden."},
      {"KulturPhasen ohne TT",
       [](FaultInjectionTest& t) { Ausfuehren(t.Zwilling(), "ALTER TABLE KulturPhasen DROP COLUMN TT"); },
       "Die Tolvar-Datenbank des Betriebs ist ungültig", "In der Tabelle \"KulturPhasen\" fehlt: \"TT\"."},
      {"Kulturen ohne Barcode",
       [](FaultInjectionTest& t) { Ausfuehren(t.Betrieb(), "ALTER TABLE Kulturen DROP COLUMN Barcode"); },
       "Die ausgewählte Morvin5-Datenbank ist ungültig", "In der Tabelle \"Kulturen\" fehlt: \"Barcode\"."},
      {"ohne Taetigkeiten", [](FaultInjectionTest& t) { Ausfuehren(t.Betrieb(), "DROP TABLE Taetigkeiten"); },
       "Die ausgewählte Morvin5-Datenbank ist ungültig", "Es fehlt die Tabelle \"Taetigkeiten\"."},
      {".Tolvar abgeschnitten", [](FaultInjectionTest& t) { Abschneiden(t.Zwilling()); },
       "Die Tolvar-Datenbank des Betriebs ist ungültig", "Die Datenbank ist beschädigt."},
      {".mdb ohne Inhalt", [](FaultInjectionTest& t) { Leeren(t.Betrieb()); },
       "Die ausgewählte Morvin5-Datenbank ist ungültig", "Die Datei ist leer."},
      {".mdb mit Zufallsbytes", [](FaultInjectionTest& t) { Zufall(t.Betrieb()); },
       "Die ausgewählte Morvin5-Datenbank ist ungültig", "Die Datei ist keine gültige Datenbank."},
      {"eine beschädigte Seite in Taetigkeiten",
       [](FaultInjectionTest& t) { SeiteBeschaedigen(t.Betrieb(), "Taetigkeiten"); },
       "Die ausgewählte Morvin5-Datenbank ist ungültig",
       "Die Tabelle \"Taetigkeiten\" kann nicht gelesen werden. Die Datenbank ist beschädigt."},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    MusterKopieren(Betrieb());
    fall.beschaedigen(*this);
    SystemInfoSetzen(Betrieb());
    const auto vorher = Stand({Betrieb(), Zwilling()});
    const std::size_t gezeigt = prompts->messageBoxes().size();
    prompts->AnswerMsgBox(ui::msgbox::Ok);

    mdiTolvarZentral& haupt = Oeffnen();
    const std::vector<ShownPrompt> boxen = prompts->messageBoxes();
    ASSERT_EQ(boxen.size(), gezeigt + 1);
    const QString text = boxen.back().text;
    EXPECT_TRUE(text.startsWith(Q(fall.meldungAnfang))) << ui::S(text);
    EXPECT_TRUE(text.contains(Q(fall.nennt))) << ui::S(text);
    EXPECT_TRUE(text.contains(QStringLiteral(": ") + Q(root.Join("Betriebe/Kaputt."))));
    EXPECT_EQ(boxen.back().style, 16);
    EXPECT_EQ(boxen.back().title, QStringLiteral("Tolvar-Information"));
    // Not shown as the opened file: the caption and the status bar stay as without an enterprise.
    EXPECT_EQ(haupt.Caption(), QStringLiteral("Tolvar"));
    EXPECT_EQ(haupt.PanelText(1), QString());
    // Nothing was loaded or computed from the damaged pair, and closing writes nothing into it.
    EXPECT_FALSE(state().enterprise.BetriebOffen);
    EXPECT_TRUE(state().masters.KulturListe.empty());
    EXPECT_TRUE(state().masters.MaterialListe.empty());
    haupt.Unload();
    EXPECT_TRUE(Stand({Betrieb(), Zwilling()}) == vorher) << "changed";
  }
}

// A default database below the data root that is damaged or missing is copied again from the
// shipped tree before it is loaded; the damaged file is kept beside it. The program's own
// databases are restored in place, the settings (the weather station too) stay as they are;
// the result database falls back to its default.
TEST_F(FaultInjectionTest, DamagedDefaultsAreCopiedAgainFromTheShippedTree) {
  struct Fall {
    const char* name;
    const char* datei;
    bool loeschen;
    const char* meldung;
  };
  const Fall faelle[] = {
      {"Material.mdb mit Zufallsbytes", "Tolvar_DB/Material.mdb", false, "Die Standard-Material-Datenbank \""},
      {"Klimadaten.mdb gelöscht", "Vantel/Wetterdaten/Klimadaten.mdb", true, "Die Standard-Wetterdatenbank \""},
      {"Ergebnisse.mdb ohne Inhalt", "Tolvar_DB/Ergebnisse.mdb", false,
       "Die ausgewählte Ergebnis-Datenbank ist ungültig und kann nicht geöffnet werden, stattdessen wird die "
       "Standard-Ergebnis-Datenbank geladen."},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const std::string pfad = root.Join(fall.datei);
    const std::string ausgeliefert = Inhalt(sys::JoinPath(ShippedTreeForTests(), fall.datei));
    if (fall.loeschen) {
      ASSERT_TRUE(sys::DeleteFile(FileKeyForTests(), pfad));
    } else {
      std::string(fall.name).find("Zufall") != std::string::npos ? Zufall(pfad) : Leeren(pfad);
    }
    const std::string beschaedigt = fall.loeschen ? std::string() : Inhalt(pfad);
    const std::size_t gezeigt = prompts->messageBoxes().size();
    prompts->AnswerMsgBox(ui::msgbox::Ok);
    mdiTolvarZentral& haupt = MusterOeffnen();
    const std::vector<ShownPrompt> boxen = prompts->messageBoxes();
    ASSERT_EQ(boxen.size(), gezeigt + 1);
    EXPECT_TRUE(boxen.back().text.startsWith(Q(fall.meldung))) << ui::S(boxen.back().text);
    EXPECT_TRUE(boxen.back().text.contains(Q(fall.datei).section(QLatin1Char('/'), -1)));
    EXPECT_TRUE(Inhalt(pfad) == ausgeliefert);
    if (!fall.loeschen) {
      EXPECT_TRUE(Inhalt(pfad + ".beschädigt") == beschaedigt);
    }
    EXPECT_FALSE(state().masters.MaterialListe.empty());
    EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Wetterstation, "München");
    haupt.Unload();
  }
}

// The default's path that a fallback writes into the settings row: a write that fails is
// said with its cause, after the fallback's own message, and the file keeps its bytes.
TEST_F(FaultInjectionTest, AFallbackThatCannotWriteTheSettingsRowSaysSo) {
  // A material database the user chose, which the program cannot restore.
  const std::string eigene = root.Join("Eigene/Material.mdb");
  ASSERT_TRUE(sys::CreateFolder(root.Join("Eigene")));
  Zufall(eigene);
  const std::string tolvar = root.Join("Betriebe/Mustergärtnerei.Tolvar");
  FeldSetzen(tolvar, "BetriebEinstellungen", "MaterialPfad", eigene);
  ScopedWriteProtection schutz(tolvar);
  if (!schutz.Available()) GTEST_SKIP() << "no file can be write-protected here";
  const std::string vorher = Inhalt(tolvar);
  prompts->AnswerMsgBox(ui::msgbox::Ok).AnswerMsgBox(ui::msgbox::Ok);
  mdiTolvarZentral& haupt = MusterOeffnen();
  const std::vector<QString> texte = Texte(*prompts);
  ASSERT_EQ(texte.size(), 2u);
  EXPECT_TRUE(texte[0].startsWith(QStringLiteral("Die ausgewählte Material-Datenbank ist ungültig")));
  EXPECT_TRUE(texte[1].startsWith(
      QStringLiteral("Die Einstellungen des Betriebs konnten nicht gespeichert werden.\n\nTolvar-Datenbank: ") +
      Q(tolvar) + QStringLiteral("\nDie Datei ist schreibgeschützt.")))
      << ui::S(texte[1]);
  // The default holds in memory: the list is read from it, not from the refused file.
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.MaterialPfad, root.Join("Tolvar_DB/Material.mdb"));
  EXPECT_FALSE(state().masters.MaterialListe.empty());
  EXPECT_TRUE(Inhalt(tolvar) == vorher) << "changed";
  // The closing tries once more to store the default, and says again that it cannot.
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  haupt.Unload();
  ASSERT_EQ(Texte(*prompts).size(), 3u);
  EXPECT_TRUE(Texte(*prompts)[2].startsWith(
      QStringLiteral("Die Einstellungen des Betriebs konnten nicht gespeichert werden.")));
  EXPECT_TRUE(Inhalt(tolvar) == vorher) << "changed";
}

// Where the default cannot be restored, the message says so instead of promising it.
TEST_F(FaultInjectionTest, AnUnrestorableDefaultIsNotPromised) {
  Zufall(root.Join("Tolvar_DB/Material.mdb"));
  const char* vorher = std::getenv("TOLVAR_SHARE_DIR");
  const std::string alt = vorher ? vorher : "";
  setenv("TOLVAR_SHARE_DIR", root.Join("gibt-es-nicht").c_str(), 1);
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  MusterOeffnen();
  if (vorher) {
    setenv("TOLVAR_SHARE_DIR", alt.c_str(), 1);
  } else {
    unsetenv("TOLVAR_SHARE_DIR");
  }
  const QString text = EinzigeMeldung();
  EXPECT_TRUE(
      text.startsWith(QStringLiteral("Die ausgewählte Material-Datenbank ist ungültig und kann nicht "
                                     "geöffnet werden. Die Standard-Material-Datenbank kann ebenfalls "
                                     "nicht geladen werden.")))
      << ui::S(text);
  EXPECT_FALSE(text.contains(QStringLiteral("stattdessen")));
  EXPECT_TRUE(state().masters.MaterialListe.empty());
}

// An empty, unreadable or garbled system database is restored from the shipped tree at start,
// as the program's start does it, with one message; the restored file is then used as any sound
// one: the main window opens the sample enterprise it names instead of a grey window with no
// enterprise, and the closing writes its stamp without a word.
TEST_F(FaultInjectionTest, ADamagedSystemDatabaseIsRestoredAtStart) {
  const std::string systemInfo = root.Join("Tolvar_DB/SystemInfo.mdb");
  struct Fall {
    const char* name;
    std::function<void(const std::string&)> beschaedigen;
  };
  const Fall faelle[] = {
      {"ohne Inhalt", Leeren},
      {"Zufallsbytes", Zufall},
      // Every page readable: only reading the row finds it.
      {"die Zeile verstümmelt",
       [](const std::string& pfad) { ASSERT_TRUE(ErstenDatensatzVerstuemmeln(pfad, "SystemInfo")); }},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    fall.beschaedigen(systemInfo);
    const std::string beschaedigt = Inhalt(systemInfo);
    const std::size_t gezeigt = prompts->messageBoxes().size();
    prompts->AnswerMsgBox(ui::msgbox::Ok);
    const data::Ersteinrichtung einrichtung = data::DatenwurzelEinrichten(ShippedTreeForTests(), root.Path());
    ASSERT_EQ(einrichtung.ausgang, data::Ersteinrichtung::Ausgang::Wiederhergestellt) << einrichtung.fehler;
    data::ShowCritical(data::Einrichtungsmeldung(einrichtung));
    ASSERT_EQ(prompts->messageBoxes().size(), gezeigt + 1);
    EXPECT_TRUE(Texte(*prompts).back().startsWith(QStringLiteral("Die Systemdatenbank \"") + Q(systemInfo) +
                                                  QStringLiteral("\" war beschädigt und wurde aus den ausgelieferten "
                                                                 "Daten wiederhergestellt.")));
    EXPECT_TRUE(Inhalt(systemInfo + ".beschädigt") == beschaedigt);
    mdiTolvarZentral& haupt = Oeffnen();
    EXPECT_EQ(state().enterprise.AktuellerBetrieb, Muster());
    EXPECT_TRUE(state().enterprise.BetriebOffen);
    EXPECT_FALSE(state().masters.KulturListe.empty());
    FeldSetzen(systemInfo, "SystemInfo", "LetzteAenderung", "vorher");
    haupt.Unload();
    EXPECT_EQ(prompts->messageBoxes().size(), gezeigt + 1);
    EXPECT_NE(Feld(systemInfo, "SystemInfo", "LetzteAenderung"), "vorher");
    EXPECT_EQ(Feld(systemInfo, "SystemInfo", "AktuellerBetrieb"), Muster());
  }
}

// A file cut short while the program runs is damage as a damaged page is, whatever reads it
// next: a database of the program's own in its shipped place is restored from the shipped
// tree, said once and read at once; the enterprise's pair and the result database are named
// once, keep their bytes and are not opened again. No tree or list empties without a word.
TEST_F(FaultInjectionTest, AFileCutShortDuringARunIsRestoredOrNamedOnce) {
  const auto stammdaten = [] { Befehl("mnuStammdaten"); };
  // Clicks the view button under tree `i` of the master-data window, as the person does.
  const auto anzeigen = [](int i) {
    ASSERT_TRUE(Click(frmStammdaten::instanz().cmbAnzeigen[static_cast<std::size_t>(i)]));
    ProcessEvents();
  };
  const auto heizdaten = [] {
    return mdlHeizkostenBerrechnung::Heizdaten::Laden(mdlHeizkostenBerrechnung::Datenquellen::DesBetriebs());
  };
  struct Fall {
    const char* name;
    std::string datei;
    std::function<void()> vorher;  // opens the window that reads the file, before it is cut
    // Reads the file as the window, tree or calculation does; `eigene`: read from the restored
    // file.
    std::function<void(bool eigene)> lesen;
    bool eigene;
  };
  const Fall faelle[] = {
      {"Materialdatenbank, Materialbaum \"Alles anzeigen\"", root.Join("Tolvar_DB/Material.mdb"), stammdaten,
       [&anzeigen](bool) {
         anzeigen(2);
         EXPECT_GT(frmStammdaten::instanz().trvMaterial->Count(), 10);
         EXPECT_TRUE(state().masters.MaterialListeGelesen);
       },
       true},
      {"Vanteldatenbank, Heizkosten", root.Join("Vantel/Material/TechDaten.mdb"), [] {},
       [&heizdaten](bool) {
         const auto daten = heizdaten();
         EXPECT_TRUE(daten.TechDatenGelesen);
         EXPECT_FALSE(daten.Brennstoffe.empty());
       },
       true},
      {"Wetterdatenbank, Heizkosten", root.Join("Vantel/Wetterdaten/Klimadaten.mdb"), [] {},
       [&heizdaten](bool) {
         const auto daten = heizdaten();
         EXPECT_TRUE(daten.KlimaGelesen);
         EXPECT_TRUE(daten.Klima.has_value());
       },
       true},
      {"Stationsdatenbank, Stationsinfo", root.Join("Vantel/Stationsinfo/Stat_Info.mdb"), [] {},
       [](bool) { EXPECT_TRUE(mdlWetterstation::StationsinfoAnzeigen(0).has_value()); }, true},
      {"Morvin5-Datenbank, Kulturbaum \"Alles anzeigen\"", Betrieb(), stammdaten,
       [&anzeigen](bool) {
         anzeigen(0);
         anzeigen(0);  // read again: said no more
       },
       false},
      {"Tolvar-Datenbank, Heizkosten", Zwilling(), [] {},
       [&heizdaten](bool) {
         EXPECT_FALSE(heizdaten().StandorteGelesen);
         EXPECT_FALSE(heizdaten().StandorteGelesen);
       },
       false},
      {"Ergebnisdatenbank, Kulturvergleich", root.Join("Tolvar_DB/Ergebnisse.mdb"), [] {},
       [](bool) { Befehl("mnuVergleichExe"); }, false},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    MusterKopieren(Betrieb());
    SystemInfoSetzen(Betrieb());
    mdiTolvarZentral& haupt = Oeffnen();
    ASSERT_TRUE(state().enterprise.BetriebOffen);
    fall.vorher();
    const std::string& pfad = fall.datei;
    const std::string heil = Inhalt(pfad);
    ASSERT_TRUE(Beschaedigen(pfad, Schaden::MittlereSeite));
    const std::string gekuerzt = Inhalt(pfad);
    const std::size_t gezeigt = prompts->messageBoxes().size();
    prompts->AnswerMsgBox(ui::msgbox::Ok);

    fall.lesen(fall.eigene);

    const std::vector<ShownPrompt> boxen = prompts->messageBoxes();
    ASSERT_EQ(boxen.size(), gezeigt + 1);
    const QString text = boxen.back().text;
    const QString anfang =
        QStringLiteral("Die Datenbank \"") + Q(pfad) + QStringLiteral("\" kann nicht vollständig gelesen werden. ");
    EXPECT_EQ(boxen.back().style, 16);
    if (fall.eigene) {
      EXPECT_TRUE(text.startsWith(anfang +
                                  QStringLiteral("Sie wurde aus den ausgelieferten Daten wiederhergestellt; "
                                                 "die beschädigte Datei liegt als \"") +
                                  Q(sys::FileNameOf(pfad)) + QStringLiteral(".beschädigt\" daneben.")))
          << ui::S(text);
      EXPECT_TRUE(Inhalt(pfad) == heil);
      EXPECT_TRUE(Inhalt(pfad + ".beschädigt") == gekuerzt);
    } else {
      // Said by the damage report, or by the window's own message that takes its cause.
      EXPECT_TRUE(text.contains(Q(pfad))) << ui::S(text);
      EXPECT_TRUE(text.contains(QStringLiteral("Sie wird in dieser Sitzung nicht mehr geöffnet;"))) << ui::S(text);
      EXPECT_TRUE(Inhalt(pfad) == gekuerzt) << "changed";
      EXPECT_FALSE(sys::FileExists(pfad + ".beschädigt"));
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Die Datenbank ist beschädigt."))) << ui::S(text);

    // Sound again for the next case, the closing writes into sound files.
    {
      const ScopedFileChange aenderung;
      std::ofstream(pfad, std::ios::binary | std::ios::trunc) << heil;
      sys::DeleteFile(FileKeyForTests(), pfad + ".beschädigt");
    }
    db::UnblockAllFiles();
    state().enterprise.GemeldeteLesefehler.clear();
    haupt.Unload();
  }
}

// An enterprise made before its tables had the culture-number indexes gets them when it opens,
// with its rows unchanged; one whose file is write-protected opens as before, without a word,
// and keeps its bytes, and its twin gets none either (both files take them in one commit).
TEST_F(FaultInjectionTest, AnEnterpriseWithoutCultureIndexesGetsThemOrOpensAsBefore) {
  const auto indizes = [](const std::string& pfad) {
    return Abfragezeilen(pfad, "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name");
  };
  for (const bool geschuetzt : {false, true}) {
    SCOPED_TRACE(geschuetzt ? "schreibgeschützt" : "beschreibbar");
    MusterKopieren(Betrieb());
    for (const data::Kulturindex& i : data::Morvin5Indizes()) {
      Ausfuehren(Betrieb(), "DROP INDEX " + db::QuoteIdentifier(i.name));
    }
    for (const data::Kulturindex& i : data::TolvarIndizes()) {
      Ausfuehren(Zwilling(), "DROP INDEX " + db::QuoteIdentifier(i.name));
    }
    SystemInfoSetzen(Betrieb());
    const std::string zeilen = Datenbankinhalt(Betrieb());
    std::unique_ptr<ScopedWriteProtection> schutz;
    if (geschuetzt) {
      schutz = std::make_unique<ScopedWriteProtection>(Betrieb());
      if (!schutz->Available()) GTEST_SKIP() << "no file can be write-protected here";
    }
    const std::string vorher = Inhalt(Betrieb());

    mdiTolvarZentral& haupt = Oeffnen();
    EXPECT_TRUE(state().enterprise.BetriebOffen);
    EXPECT_FALSE(state().masters.KulturListe.empty());
    haupt.Unload();
    EXPECT_TRUE(Texte(*prompts).empty());
    EXPECT_EQ(Datenbankinhalt(Betrieb()), zeilen);
    if (geschuetzt) {
      EXPECT_TRUE(indizes(Betrieb()).empty());
      EXPECT_TRUE(indizes(Zwilling()).empty());
      EXPECT_TRUE(Inhalt(Betrieb()) == vorher) << "changed";
    } else {
      EXPECT_EQ(indizes(Betrieb()), (std::vector<std::string>{"KulturStandorte_KulturNr", "Taetigkeiten_KulturNr"}));
      EXPECT_EQ(indizes(Zwilling()), (std::vector<std::string>{"KulturPhasen_Kulturnummer", "Material_KulturNr"}));
    }
  }
}

// "Betrieb öffnen" on a file that fails the check keeps the open enterprise and writes nothing.
TEST_F(FaultInjectionTest, OpeningABrokenEnterpriseKeepsThePreviousOne) {
  MusterKopieren(Betrieb(), false);
  Ausfuehren(Betrieb(), "ALTER TABLE Kulturen DROP COLUMN KulturNr");
  mdiTolvarZentral& haupt = MusterOeffnen();
  const int kulturen = static_cast<int>(state().masters.KulturListe.size());
  const std::string systemInfo = root.Join("Tolvar_DB/SystemInfo.mdb");
  const auto vorher = Stand({Betrieb(), systemInfo, root.Join("Betriebe/Mustergärtnerei.Tolvar")});

  prompts->AnswerFile(Q(Betrieb())).AnswerMsgBox(ui::msgbox::Ok);
  ASSERT_TRUE(TriggerCommand(haupt.mnuoeffnen));
  ProcessEvents();

  const QString text = EinzigeMeldung();
  EXPECT_TRUE(text.startsWith(QStringLiteral("Die ausgewählte Morvin5-Datenbank ist ungültig"))) << ui::S(text);
  EXPECT_TRUE(text.contains(QStringLiteral("\"KulturNr\"")));
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, Muster());
  EXPECT_TRUE(state().enterprise.BetriebOffen);
  EXPECT_EQ(static_cast<int>(state().masters.KulturListe.size()), kulturen);
  EXPECT_FALSE(sys::FileExists(Zwilling()));
  EXPECT_TRUE(Stand({Betrieb(), systemInfo, root.Join("Betriebe/Mustergärtnerei.Tolvar")}) == vorher);
}

// An enterprise another program holds when "Betrieb öffnen" chooses it is no invalid file: it is
// named as in use, and the open enterprise stays open.
TEST_F(FaultInjectionTest, AHeldEnterpriseIsNamedInUseAndThePreviousOneStays) {
  MusterKopieren(Betrieb());
  mdiTolvarZentral& haupt = MusterOeffnen();
  {
    ScopedWriteLock anderes(Betrieb(), true);
    ASSERT_TRUE(anderes.Held());
    prompts->AnswerFile(Q(Betrieb())).AnswerMsgBox(ui::msgbox::Ok);
    ASSERT_TRUE(TriggerCommand(haupt.mnuoeffnen));
    ProcessEvents();
  }
  EXPECT_EQ(
      EinzigeMeldung(),
      QStringLiteral("Die ausgewählte Morvin5-Datenbank kann zurzeit nicht geöffnet werden.\n\nMorvin5-Datenbank: ") +
          Q(Betrieb()) + QStringLiteral("\nDie Datei wird von einem anderen Programm verwendet."));
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, Muster());
  EXPECT_TRUE(state().enterprise.BetriebOffen);
  EXPECT_FALSE(state().masters.KulturListe.empty());
}

// A material database another program holds when the enterprise opens is no invalid file: it is
// named as in use, once; the default serves the session, while the settings row keeps the
// chosen file through every command that writes the row, so the next opening uses it again.
TEST_F(FaultInjectionTest, AHeldMaterialDatabaseIsNamedInUseAndStaysInTheSettings) {
  enum class Schritt { Schliessen, EinstellungenSpeichern, SpeichernUnter };
  struct Fall {
    const char* name;
    Schritt schritt;
  };
  const Fall faelle[] = {
      {"Schließen", Schritt::Schliessen},
      {"Einstellungen, Datenbanken: Speichern", Schritt::EinstellungenSpeichern},
      {"Betrieb speichern unter ...", Schritt::SpeichernUnter},
  };
  const std::string eigene = root.Join("Eigene/Material.mdb");
  const std::string standard = root.Join("Tolvar_DB/Material.mdb");
  ASSERT_TRUE(sys::CreateFolder(root.Join("Eigene")));
  ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), standard, eigene, false));
  const std::string tolvar = root.Join("Betriebe/Mustergärtnerei.Tolvar");
  const std::string kopie = root.Join("Betriebe/Kopie.mdb");
  FeldSetzen(tolvar, "BetriebEinstellungen", "MaterialPfad", eigene);
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const std::size_t gezeigt = prompts->messageBoxes().size();
    {
      ScopedWriteLock anderes(eigene, true);
      ASSERT_TRUE(anderes.Held());
      prompts->AnswerMsgBox(ui::msgbox::Ok);
      MusterOeffnen();
    }
    ASSERT_EQ(prompts->messageBoxes().size(), gezeigt + 1);
    EXPECT_EQ(prompts->messageBoxes().back().text,
              QStringLiteral("Die ausgewählte Material-Datenbank kann nicht geöffnet werden, stattdessen wird in "
                             "dieser Sitzung die Standard-Material-Datenbank geladen. In den Einstellungen bleibt die "
                             "ausgewählte Datei eingetragen; beim nächsten Öffnen des Betriebs wird sie wieder "
                             "verwendet.\n\nMaterialdatenbank: ") +
                  Q(eigene) + QStringLiteral("\nDie Datei wird von einem anderen Programm verwendet."));
    EXPECT_EQ(state().enterprise.AktuelleEinstellungen.MaterialPfad, standard);
    EXPECT_FALSE(state().masters.MaterialListe.empty());
    switch (fall.schritt) {
      case Schritt::Schliessen:
        break;
      case Schritt::EinstellungenSpeichern: {
        Befehl("mnuEinstellungen");
        frmEinstellungen& einstellungen = frmEinstellungen::instanz();
        ASSERT_TRUE(Click(einstellungen.cmbOK));
        ProcessEvents();
        EXPECT_FALSE(frmEinstellungen::IsLoaded());
        break;
      }
      case Schritt::SpeichernUnter:
        prompts->AnswerFile(Q(kopie));
        Befehl("mnuspeichernunter");
        ASSERT_EQ(state().enterprise.AktuellerBetrieb, kopie);
        // The copy opens on the chosen file, free by now.
        EXPECT_EQ(Feld(data::Zwillingspfad(kopie, ".Tolvar"), "BetriebEinstellungen", "MaterialPfad"), eigene);
        EXPECT_EQ(state().enterprise.AktuelleEinstellungen.MaterialPfad, eigene);
        break;
    }
    EXPECT_EQ(Feld(tolvar, "BetriebEinstellungen", "MaterialPfad"), eigene);
    mdiTolvarZentral::instanz().Unload();
    EXPECT_EQ(Feld(tolvar, "BetriebEinstellungen", "MaterialPfad"), eigene);
    // The next opening uses the chosen file, without a word.
    mdiTolvarZentral& haupt = MusterOeffnen();
    EXPECT_EQ(prompts->messageBoxes().size(), gezeigt + 1);
    EXPECT_EQ(state().enterprise.AktuelleEinstellungen.MaterialPfad, eigene);
    EXPECT_FALSE(state().masters.MaterialListe.empty());
    haupt.Unload();
  }
}

// A list the loader can read only in part (a barcode that is no number hides every culture, a
// date that is no date the cultures after it) says once which table that was.
TEST_F(FaultInjectionTest, APartlyReadableListIsReportedOnce) {
  struct Fall {
    const char* name;
    const char* sql;
    const char* zeile;
  };
  const Fall faelle[] = {
      {"Barcode xyz", "UPDATE Kulturen SET Barcode = 'xyz' WHERE KulturNr = 'K1004'", "Zeile 5 "},
      {"Arbeitsbeginn kein Datum", "UPDATE Kulturen SET Arbeitsbeginn = 'kein Datum' WHERE KulturNr = 'K1004'",
       "Zeile 5 "},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    MusterKopieren(Betrieb());
    Ausfuehren(Betrieb(), fall.sql);
    SystemInfoSetzen(Betrieb());
    const auto vorher = Stand({Betrieb(), Zwilling()});
    state().enterprise.GemeldeteLesefehler.clear();
    const std::size_t gezeigt = prompts->messageBoxes().size();
    prompts->AnswerMsgBox(ui::msgbox::Ok);
    mdiTolvarZentral& haupt = Oeffnen();
    EXPECT_TRUE(state().enterprise.BetriebOffen);
    mdlDatenLaden::KulturenLaden();  // a second reading says nothing new
    const std::vector<ShownPrompt> boxen = prompts->messageBoxes();
    ASSERT_EQ(boxen.size(), gezeigt + 1);
    const QString text = boxen.back().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Die Tabelle \"Kulturen\" konnte nicht vollständig gelesen werden: ") +
                                Q(fall.zeile)))
        << ui::S(text);
    EXPECT_TRUE(text.endsWith(QStringLiteral("Datei: ") + Q(Betrieb())));
    haupt.Unload();
    EXPECT_TRUE(Stand({Betrieb()}).at(Betrieb()) == vorher.at(Betrieb())) << "changed";
  }
}

// The settings row on disk holds a setting once it is confirmed; a write that fails at
// closing is reported with its cause.
TEST_F(FaultInjectionTest, FailedSettingsWriteAtClosingIsReported) {
  MusterKopieren(Betrieb());
  SystemInfoSetzen(Betrieb());
  mdiTolvarZentral& haupt = Oeffnen();
  ASSERT_TRUE(state().enterprise.BetriebOffen);
  // A new result database is held in memory until closing.
  prompts->AnswerFile(Q(root.Join("Tolvar_DB/Neue Ergebnisse.mdb")));
  Befehl("mnuNeueErgebnisDB");
  ASSERT_TRUE(sys::DeleteFile(FileKeyForTests(), Zwilling()));
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  haupt.Unload();
  const QString text = EinzigeMeldung();
  EXPECT_EQ(text,
            QStringLiteral("Die Einstellungen des Betriebs konnten nicht gespeichert werden.\n\nTolvar-Datenbank: ") +
                Q(Zwilling()) + QStringLiteral("\nDie Datei wurde nicht gefunden."));
  EXPECT_FALSE(sys::FileExists(Zwilling()));
}

// "Betrieb öffnen", "Betrieb speichern unter" and "Sicherung laden" write the open
// enterprise's settings row before they leave or copy it. A write that fails (a
// write-protected file, a full disk) is said with its German cause and a question: No changes
// nothing and every file keeps its bytes; Yes goes on without the settings.
TEST_F(FaultInjectionTest, FailedSettingsWriteBeforeACommandAsksAndNoChangesNothing) {
  struct Fall {
    const char* name;
    const char* befehl;
    const char* ordner;  // of the open enterprise; "Voll" lies on a full disk
    int antwort;
    const char* ursache;
    std::string_view frage;
  };
  const Fall faelle[] = {
      {"öffnen, schreibgeschützt, Nein", "mnuoeffnen", "Betriebe", ui::msgbox::No, "Die Datei ist schreibgeschützt.",
       data::kTrotzdemOeffnen},
      {"öffnen, schreibgeschützt, Ja", "mnuoeffnen", "Betriebe", ui::msgbox::Yes, "Die Datei ist schreibgeschützt.",
       data::kTrotzdemOeffnen},
      {"Sicherung laden, schreibgeschützt, Nein", "mnuSicherungLaden", "Betriebe", ui::msgbox::No,
       "Die Datei ist schreibgeschützt.", data::kTrotzdemLaden},
      {"speichern unter, schreibgeschützt, Nein", "mnuspeichernunter", "Betriebe", ui::msgbox::No,
       "Die Datei ist schreibgeschützt.", data::kTrotzdemSpeichern},
      {"speichern unter, Datenträger voll, Nein", "mnuspeichernunter", "Voll", ui::msgbox::No,
       "Der Datenträger ist voll.", data::kTrotzdemSpeichern},
  };
  const std::string anderer = MusterKopieren(root.Join("Betriebe/Anderer.mdb"));
  sys::CreateFolder(root.Join("Sicherungsdateien"));
  const std::string msd = root.Join("Sicherungsdateien/Anderer.MSD");
  ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), anderer, msd, false));
  ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), Zwilling2(anderer), root.Join("Sicherungsdateien/Anderer.TSD"), false));
  const std::string ziel = root.Join("Betriebe/Ziel");
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const bool voll = std::string_view(fall.ordner) == "Voll";
    std::unique_ptr<ScopedFullDisk> datentraeger;
    if (voll) {
      datentraeger = std::make_unique<ScopedFullDisk>(root.Join(fall.ordner));
      if (!datentraeger->Available()) GTEST_SKIP() << "no memory file system can be mounted here";
    }
    const std::string mdb = MusterKopieren(root.Join(std::string(fall.ordner) + "/Offen.mdb"));
    const std::string twin = Zwilling2(mdb);
    SystemInfoSetzen(mdb);
    mdiTolvarZentral& haupt = Oeffnen();
    ASSERT_TRUE(state().enterprise.BetriebOffen);
    // A setting changed in this session and not yet on disk.
    state().enterprise.AktuelleEinstellungen.Jahr = "2031";
    std::unique_ptr<ScopedWriteProtection> schutz;
    if (voll) {
      datentraeger->Fill();
    } else {
      schutz = std::make_unique<ScopedWriteProtection>(twin);
      if (!schutz->Available()) GTEST_SKIP() << "no file can be write-protected here";
    }
    const std::vector<std::string> dateien = {
        mdb, twin, anderer, Zwilling2(anderer), msd, root.Join("Tolvar_DB/SystemInfo.mdb")};
    const auto vorher = Stand(dateien);

    const std::string befehl = fall.befehl;
    if (befehl == "mnuoeffnen") prompts->AnswerFile(Q(anderer));
    if (befehl == "mnuSicherungLaden") prompts->AnswerFile(Q(msd)).AnswerFile(Q(ziel));
    if (befehl == "mnuspeichernunter") prompts->AnswerFile(Q(ziel));
    prompts->AnswerMsgBox(fall.antwort);
    const std::size_t gezeigt = prompts->messageBoxes().size();
    ASSERT_TRUE(TriggerCommand(&haupt, Q(befehl)));
    ProcessEvents();

    const std::vector<ShownPrompt> boxen = prompts->messageBoxes();
    ASSERT_EQ(boxen.size(), gezeigt + 1);
    const QString text = boxen.back().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Die Einstellungen des Betriebs konnten nicht gespeichert werden.\n\n"
                                               "Tolvar-Datenbank: ") +
                                Q(twin) + QStringLiteral("\n") + Q(fall.ursache) + QStringLiteral("\n\n") +
                                Q(std::string(fall.frage))))
        << ui::S(text);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\n") + Q(std::string(fall.frage)))) << ui::S(text);
    EXPECT_EQ(boxen.back().style, ui::msgbox::Question | ui::msgbox::YesNo);
    EXPECT_FALSE(sys::FileExists(ziel + ".mdb"));
    if (fall.antwort == ui::msgbox::No) {
      EXPECT_EQ(state().enterprise.AktuellerBetrieb, mdb);
      EXPECT_TRUE(state().enterprise.BetriebOffen);
      EXPECT_TRUE(Stand(dateien) == vorher) << "changed";
    } else {
      // The other enterprise is open; the file that could not be written kept its bytes.
      EXPECT_EQ(state().enterprise.AktuellerBetrieb, anderer);
      EXPECT_TRUE(state().enterprise.BetriebOffen);
      EXPECT_TRUE(Inhalt(twin) == vorher.at(twin)) << "changed";
    }
    schutz.reset();
    if (voll) {
      ASSERT_TRUE(sys::DeleteFile(FileKeyForTests(), root.Join("Voll/.fuellung")));
    }
    if (mdiTolvarZentral::IsLoaded()) mdiTolvarZentral::instanz().Unload();
    datentraeger.reset();
  }
}

// The system database that cannot take the open enterprise at closing is reported with its
// cause; "Betrieb öffnen" still opens the chosen enterprise instead of quietly reopening the
// one stored before, and the system database keeps its bytes.
TEST_F(FaultInjectionTest, FailedSystemInfoWriteIsReportedAndTheChosenEnterpriseOpens) {
  const std::string anderer = MusterKopieren(root.Join("Betriebe/Anderer.mdb"));
  mdiTolvarZentral& haupt = MusterOeffnen();
  const std::string systemInfo = root.Join("Tolvar_DB/SystemInfo.mdb");
  ScopedWriteProtection schutz(systemInfo);
  if (!schutz.Available()) GTEST_SKIP() << "no file can be write-protected here";
  const std::string vorher = Inhalt(systemInfo);
  prompts->AnswerFile(Q(anderer)).AnswerMsgBox(ui::msgbox::Ok);
  ASSERT_TRUE(TriggerCommand(haupt.mnuoeffnen));
  ProcessEvents();
  const QString text = EinzigeMeldung();
  EXPECT_EQ(text, QStringLiteral("Der geöffnete Betrieb und die Farbeinstellung konnten nicht gespeichert werden.\n\n"
                                 "Systemdatenbank: ") +
                      Q(systemInfo) + QStringLiteral("\nDie Datei ist schreibgeschützt."));
  EXPECT_EQ(state().enterprise.AktuellerBetrieb, anderer);
  EXPECT_TRUE(state().enterprise.BetriebOffen);
  EXPECT_EQ(mdiTolvarZentral::instanz().Caption(), QStringLiteral("Tolvar - Anderer"));
  EXPECT_TRUE(Inhalt(systemInfo) == vorher) << "changed";
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  mdiTolvarZentral::instanz().Unload();
}

TEST_F(FaultInjectionTest, MissingHelpSaysSo) {
  std::filesystem::remove_all(root.Join("Hilfe"));
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  mdlHilfe::HilfeAufrufen("6.2");
  EXPECT_TRUE(EinzigeMeldung().startsWith(QStringLiteral("Die Hilfe wurde nicht gefunden.")));
}

}  // namespace
}  // namespace tolvar::test

namespace tolvar::test {
namespace {

// An electricity price stored unchecked by an older file ("abc", "-5") is refused by the
// calculation with the reason, instead of an empty energy cost and empty sums; nothing can
// then be stored as if computed, and the result database keeps its bytes.
TEST_F(FaultInjectionTest, AStoredElectricityPriceThatIsNoAmountIsRefusedByTheCalculation) {
  for (const char* strom : {"abc", "-5"}) {
    SCOPED_TRACE(strom);
    MusterKopieren(Betrieb());
    FeldSetzen(Zwilling(), "BetriebEinstellungen", "Strom", strom);
    SystemInfoSetzen(Betrieb());
    mdiTolvarZentral& haupt = Oeffnen();
    ASSERT_TRUE(state().enterprise.BetriebOffen);
    const std::string ergebnisse = state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank;
    const auto vorher = Stand({ergebnisse});
    ASSERT_TRUE(TriggerCommand(haupt.mnuNach));
    ProcessEvents();
    frmKalkulation& k = frmKalkulation::instanz();
    ASSERT_TRUE(k.trvKulturen->EnsureVisible(QStringLiteral("K1006")));
    ASSERT_TRUE(ClickNode(k.trvKulturen, QStringLiteral("K1006")));
    ASSERT_TRUE(TypeInto(k.txtPreis, QStringLiteral("1,60")));
    const std::size_t gezeigt = prompts->messageBoxes().size();
    prompts->AnswerMsgBox(ui::msgbox::Ok);
    ASSERT_TRUE(Click(k.cmbStart));
    const std::vector<ShownPrompt> boxen = prompts->messageBoxes();
    ASSERT_EQ(boxen.size(), gezeigt + 1);
    EXPECT_TRUE(boxen.back().text.startsWith(
        QStringLiteral("Es wurde nicht kalkuliert. Der in den Einstellungen gespeicherte Strompreis \"") +
        QString::fromLatin1(strom) + QStringLiteral("\" ist kein Betrag")))
        << ui::S(boxen.back().text);
    EXPECT_EQ(boxen.back().style, 16);
    for (QLineEdit* box :
         std::initializer_list<QLineEdit*>{k.txtEnergie(), k.txtHeizung(), k.txtSachkosten, k.txtGewinn[1]}) {
      EXPECT_TRUE(box->text().isEmpty()) << ui::S(box->objectName());
    }
    EXPECT_FALSE(k.cmbErgebnisSpeichern->isEnabled());
    haupt.Unload();
    EXPECT_TRUE(Stand({ergebnisse}) == vorher) << "changed";
  }
}

// An electricity price emptied and saved in the settings is missing energy data in the same
// run: "Kalkulation" leaves the energy cost and the sums built from it empty without a word,
// computes every other cost, and the result can be stored.
TEST_F(FaultInjectionTest, AnElectricityPriceSavedEmptyIsMissingEnergyDataInTheSameRun) {
  MusterOeffnen();
  Befehl("mnuEinstellungen");
  frmEinstellungen& e = frmEinstellungen::instanz();
  ASSERT_TRUE(ClickTab(e.regEinstellungen, 2));
  ASSERT_TRUE(TypeInto(e.txtKWH, QString()));
  ASSERT_TRUE(e.txtKWH->text().isEmpty());
  const std::size_t gezeigt = prompts->messageBoxes().size();
  ClickFor(e.cmbStromOK, StoresThrough("Einstellungen, Energie/GWH Material: Speichern (Elektrische Energie)"));
  ASSERT_EQ(state().enterprise.AktuelleEinstellungen.Strom, "");
  Befehl("mnuNach");
  frmKalkulation& k = frmKalkulation::instanz();
  ASSERT_TRUE(k.trvKulturen->EnsureVisible(QStringLiteral("K1006")));
  ASSERT_TRUE(ClickNode(k.trvKulturen, QStringLiteral("K1006")));
  ASSERT_TRUE(TypeInto(k.txtPreis, QStringLiteral("1,60")));
  ASSERT_TRUE(Click(k.cmbStart));
  EXPECT_EQ(prompts->messageBoxes().size(), gezeigt) << ui::S(prompts->messageBoxes().back().text);
  EXPECT_TRUE(k.txtEnergie()->text().isEmpty());
  for (QLineEdit* box : std::initializer_list<QLineEdit*>{k.txtHeizung(), k.txtMaterial(), k.txtArbeit(), k.txtGemein(),
                                                          k.txtMarktleistung}) {
    EXPECT_FALSE(box->text().isEmpty()) << ui::S(box->objectName());
  }
  for (QLineEdit* box : {k.txtSachkosten, k.txtDB, k.txtGewinn[1]}) {
    EXPECT_TRUE(box->text().isEmpty()) << ui::S(box->objectName());
  }
  EXPECT_TRUE(k.cmbErgebnisSpeichern->isEnabled());
}

// Numbers the calculation cannot carry, typed where they are confirmed, and the calculation
// buttons that used to do nothing: each says why, as a person meets it, and no file is written.
TEST_F(FaultInjectionTest, UncheckedNumbersAreRefusedWithAMessageAndNothingIsWritten) {
  using F = FaultInjectionTest;
  auto einstellung = [](int seite, ui::NumberBox* frmEinstellungen::*feld, QPushButton* frmEinstellungen::*knopf,
                        const char* text) {
    return [=](F&) {
      Befehl("mnuEinstellungen");
      frmEinstellungen& f = frmEinstellungen::instanz();
      ASSERT_TRUE(ClickTab(f.regEinstellungen, seite));
      ASSERT_TRUE(TypeInto(f.*feld, Q(text)));
      ASSERT_TRUE(Click(f.*knopf));
    };
  };
  auto kalkulation = [](const char* kultur, const char* preis, QPushButton* (frmKalkulation::*danach)() const) {
    return [=](F&) {
      Befehl("mnuNach");
      frmKalkulation& k = frmKalkulation::instanz();
      ASSERT_TRUE(k.trvKulturen->EnsureVisible(QString::fromLatin1(kultur)));
      ASSERT_TRUE(ClickNode(k.trvKulturen, QString::fromLatin1(kultur)));
      ASSERT_TRUE(TypeInto(k.txtPreis, Q(preis)));
      ASSERT_TRUE(Click(k.cmbStart));
      if (danach != nullptr) {
        ASSERT_TRUE(Click((k.*danach)()));
      }
    };
  };
  auto vergleichskultur = [](ui::TextBox* frmKulturVergleichBearbeiten::*feld, const char* text) {
    return [=](F&) {
      Befehl("mnuVergleichNeu");
      frmKulturVergleichBearbeiten& v = frmKulturVergleichBearbeiten::instanz();
      ASSERT_TRUE(Click(v.opbKultur->Button(0)));
      const QStringList kulturen = v.trvKulturvergleich->Children(QStringLiteral("Kultur"));
      ASSERT_FALSE(kulturen.isEmpty());
      ASSERT_TRUE(ClickNode(v.trvKulturvergleich, kulturen.front()));
      ASSERT_TRUE(TypeInto(v.*feld, Q(text)));
      ASSERT_TRUE(Click(v.cmbSpeichern));
    };
  };
  struct Fall {
    const char* name;
    std::function<void(F&)> eingeben;
    const char* meldung;
  };
  const char* const pruefen = "Überprüfen Sie bitte Ihre Werte";
  const char* const preisPruefen = "Es wurde nicht kalkuliert. Diese Eingaben sind nicht gültig:\n\nPreis \"";
  const char* const vergleichPruefen = "Die Vergleichskultur wurde nicht gespeichert. ";
  const Fall faelle[] = {
      {"Strompreis abc", einstellung(2, &frmEinstellungen::txtKWH, &frmEinstellungen::cmbStromOK, "abc"), pruefen},
      {"Strompreis -5", einstellung(2, &frmEinstellungen::txtKWH, &frmEinstellungen::cmbStromOK, "-5"), pruefen},
      {"Gemeinkosten 1e308",
       einstellung(4, &frmEinstellungen::txtGemeinkosten, &frmEinstellungen::cmbGemeikostenSpeichern, "1e308"),
       pruefen},
      {"Vergleichskultur Beginn 31.02.2025", vergleichskultur(&frmKulturVergleichBearbeiten::txtBeginn, "31.02.2025"),
       vergleichPruefen},
      {"Vergleichskultur Ende abc", vergleichskultur(&frmKulturVergleichBearbeiten::txtEnde, "abc"), vergleichPruefen},
      {"Vergleichskultur Menge -5", vergleichskultur(&frmKulturVergleichBearbeiten::txtMenge, "-5"), vergleichPruefen},
      {"Vergleichskultur Preis 1e308", vergleichskultur(&frmKulturVergleichBearbeiten::txtPreis, "1e308"),
       vergleichPruefen},
      {"Preis abc", kalkulation("K1006", "abc", nullptr), preisPruefen},
      {"Preis 1e308", kalkulation("K1006", "1e308", nullptr), preisPruefen},
      {"Preis 1,2,3", kalkulation("K1006", "1,2,3", nullptr), preisPruefen},
      {"Kultur ohne Phasen", kalkulation("K1008", "3,20", nullptr),
       "Für die Kultur \"Fuchsien 12 cm\" sind keine Kulturphasen erfasst."},
      {"Maschinenkosten 0", kalkulation("K1006", "1,60", &frmKalkulation::cmbMaschinenkosten),
       "Die Maschinenkosten der Kultur betragen 0,00 €/1000Stk."},
  };
  // "Fuchsien 12 cm" has no phases; made current, it is listed in the calculation window.
  Ausfuehren(Muster(), "UPDATE Kulturen SET Aktuell = -1 WHERE KulturNr = 'K1008'");
  MusterOeffnen();
  const std::vector<std::string> dateien = {Muster(), state().enterprise.TolvarDatenbankPfad,
                                            state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank,
                                            state().enterprise.AktuelleEinstellungen.MaterialPfad};
  const EinstellungenSatz einstellungen = state().enterprise.AktuelleEinstellungen;
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const auto vorher = Stand(dateien);
    const std::size_t gezeigt = prompts->messageBoxes().size();
    prompts->AnswerMsgBox(ui::msgbox::Ok);
    fall.eingeben(*this);
    const std::vector<ShownPrompt> boxen = prompts->messageBoxes();
    ASSERT_EQ(boxen.size(), gezeigt + 1);
    EXPECT_TRUE(boxen.back().text.startsWith(Q(fall.meldung))) << ui::S(boxen.back().text);
    EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Strom, einstellungen.Strom);
    EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Gemeinkosten, einstellungen.Gemeinkosten);
    EXPECT_TRUE(Stand(dateien) == vorher) << "changed";
  }
}

// The energy breakdown of "Pelargonien 12 cm", reached as a person does: the menu
// "Kalkulation", the culture in the tree, the price, "Kalkulation", the energy button.
TEST_F(FaultInjectionTest, EnergyBreakdownThroughTheMenusListsTheLitPhase) {
  mdiTolvarZentral& haupt = MusterOeffnen();
  ASSERT_TRUE(TriggerCommand(haupt.mnuNach));
  ProcessEvents();
  frmKalkulation& k = frmKalkulation::instanz();
  ASSERT_TRUE(k.trvKulturen->EnsureVisible(QStringLiteral("K1006")));  // its group opened
  ASSERT_TRUE(ClickNode(k.trvKulturen, QStringLiteral("K1006")));
  ASSERT_TRUE(TypeInto(k.txtPreis, QStringLiteral("1,60")));
  ASSERT_TRUE(Click(k.cmbStart));
  ASSERT_EQ(k.txtEnergie()->text(), QStringLiteral("23,76"));
  ASSERT_TRUE(Click(k.cmbEnergiekosten()));
  ProcessEvents();
  ui::Grid* grid = frmEnergieInfo::instanz().dtgEnergie;
  EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("Bewurzelung"));
  EXPECT_EQ(grid->TextMatrix(1, 4), QStringLiteral("23,76"));
  EXPECT_EQ(grid->TextMatrix(2, 3), QStringLiteral("Summe"));
  // The phase row shows below the header, where a click reaches it.
  ASSERT_TRUE(ClickCell(grid, 1, 0));
  EXPECT_EQ(grid->MouseRow(), 1);
}

}  // namespace
}  // namespace tolvar::test
