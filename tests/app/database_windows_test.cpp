// Windows follow the database they show: each window bound to the result database is opened,
// the database is switched by a user's command, and the window is used again. No click may
// show one database and load, save or delete in another.
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <iterator>
#include <source_location>
#include <string>
#include <tuple>
#include <vector>

#include "app_fixture.h"
#include "calculation/mdlkulturVergleich.h"
#include "calculation/ui/cost_info.h"
#include "comparison/comparison_cultures.h"
#include "comparison/ui/frmKulturVergleichBearbeiten.h"
#include "comparison/ui/frmKulturvergleich.h"
#include "comparison/ui/frmVergleichInfo.h"
#include "data/comparison_table.h"
#include "data/cost_types.h"
#include "data/databases.h"
#include "data/state.h"
#include "door/write_key.h"
#include "heating/ui/frmStandort.h"
#include "masterdata/ui/frmMaterial4opt.h"
#include "masterdata/ui/frmSubstrat.h"
#include "masterdata/ui/frmTopf.h"
#include "masterdata/ui/frmTopfSubstrat.h"
#include "masterdata/ui/frmVolumen.h"
#include "platform/db/database.h"
#include "platform/sys/files.h"
#include "platform/ui/builders.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/optiongroup.h"
#include "settings/ui/frmBrennstoff.h"
#include "settings/ui/frmEindeckung.h"
#include "settings/ui/frmEinstellungen.h"
#include "settings/ui/vantel_editors.h"
#include "support/file_faults.h"
#include "support/tables.h"
#include "support/ui_fixture.h"
#include "support/ui_input.h"
#include "support/ui_steps.h"
#include "support/writer_runs.h"
#include "trees/ui/frmStammdaten.h"
#include "window_catalogue.h"

namespace tolvar::test {
namespace {

// Stores the size typed into "Standardvolumen" by a click on its "Speichern" (cmbSpeichern): a
// run of its writer that wrote, or the step fails at the caller's line naming the writer.
void GroesseSpeichern(frmVolumen& f, std::source_location where = std::source_location::current()) {
  ClickFor(f.cmbSpeichern, StoresThrough("Standardgefäße: Speichern"), where);
}

// The rows of table Vergleichskulturen, each as its tree key (name and number).
QStringList Schluessel(const std::string& pfad) {
  std::vector<VergleichskulturSatz> kulturen;
  std::string fehler;
  EXPECT_TRUE(data::VergleichskulturenLesen(pfad, kulturen, &fehler)) << pfad << ": " << fehler;
  QStringList keys;
  for (const VergleichskulturSatz& k : kulturen) keys << ui::Q(comparison::Schluessel(k.Kultur, k.Nr));
  return keys;
}

QStringList Namen(const std::string& pfad) {
  std::vector<VergleichskulturSatz> kulturen;
  data::VergleichskulturenLesen(pfad, kulturen, nullptr);
  QStringList namen;
  for (const VergleichskulturSatz& k : kulturen) namen << ui::Q(k.Kultur);
  return namen;
}

std::string Ergebnisdatenbank() { return state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank; }
std::string Materialdatenbank() { return state().enterprise.AktuelleEinstellungen.MaterialPfad; }

// The material the test changes: "Stecketikett", a general material.
const QString kMaterial = QStringLiteral("M1020");

// Name and price of the material `nr` in the material database at `pfad`.
std::string Material(const std::string& pfad, const QString& nr) {
  std::unique_ptr<db::Database> datenbank = tolvar::test::OpenWritable(pfad);
  if (!datenbank) return "(unreadable)";
  db::Rows rs = datenbank->Query("SELECT Materialname, Preis FROM Material WHERE MaterialNr = ?", {ui::S(nr)});
  if (rs.RecordCount() == 0) return "(none)";
  rs.MoveFirst();
  return rs.Field("Materialname").text() + " " + rs.Field("Preis").text();
}

const QString kWurzel = QStringLiteral("Kultur");

// The rows of table Standardgroessen of the material database at `pfad`.
int Standardgroessen(const std::string& pfad) {
  std::unique_ptr<db::Database> datenbank = tolvar::test::OpenWritable(pfad);
  if (!datenbank) return -1;
  return static_cast<int>(datenbank->Query("SELECT Bezeichnung FROM Standardgroessen").RecordCount());
}

// The material cost window, where it is open.
KostenInfoFenster* Kostenfenster() {
  for (ui::Form* fenster : ui::Forms::Loaded()) {
    if (fenster->objectName() == QLatin1String("frmMaterialInfo")) return qobject_cast<KostenInfoFenster*>(fenster);
  }
  return nullptr;
}

// The quality stars of the material costs of the first row of the result database at `pfad`.
QString Sterne(const std::string& pfad) {
  std::vector<VergleichskulturSatz> kulturen;
  data::VergleichskulturenLesen(pfad, kulturen, nullptr);
  if (kulturen.empty()) return QString();
  const std::optional<std::string> sterne =
      mdlkulturVergleich::Sterne(data::Datenqualitaet(kulturen.front(), Kostenart::Material));
  return sterne ? ui::Q(*sterne) : QString();
}

class WindowsFollowTheirDatabaseTest : public AppTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
 public:
  // For the tables of windows and switches below.
  using AppTest::Befehl;
  using AppTest::InDenEinstellungenDurchsuchen;
  using AppTest::MusterKopieren;
  using AppTest::prompts;
  using AppTest::root;

 public:
  // Scripts the answers to the closing messages the switch about to run will show once it is
  // done: the switches call it right before their command, after their own answers.
  void Schliessmeldungen() {
    for (int i = 0; i < m_schliessmeldungen; ++i) prompts->AnswerMsgBox(ui::msgbox::Ok);
  }

 protected:
  // The culture chosen in the window before the switch (its tree key).
  QString gewaehlt;
  // How many windows the switch closes with what was typed in them.
  int m_schliessmeldungen = 0;
};

// The database a window shows and a command switches; the enterprise pair's commands switch
// every database the enterprise names.
enum class Art { Ergebnis, Material, Betrieb };

// A window bound to a database: opened by its menu command and used; after the switch it
// must show the database in use (or be closed) and act only in that one.
struct Fenster {
  const char* name;
  Art art;
  // The title of the window where it holds typing and closes, with a message, when its own
  // database is switched; nullptr where it follows without closing.
  const char* schliesst;
  std::function<void(WindowsFollowTheirDatabaseTest&, QString&)> oeffnen;
  std::function<void(const QString&)> handeln;
};

// A user's command that makes another file the database.
struct Wechsel {
  const char* name;
  Art art;
  std::function<void(WindowsFollowTheirDatabaseTest&)> ausfuehren;
};

const std::vector<Fenster>& FensterTabelle() {
  static const std::vector<Fenster> tabelle = {
      {"Vergleichskulturen bearbeiten", Art::Ergebnis, "Vergleichskulturen bearbeiten",
       [](WindowsFollowTheirDatabaseTest& t, QString& gewaehlt) {
         t.Befehl("mnuVergleichNeu");
         frmKulturVergleichBearbeiten& f = frmKulturVergleichBearbeiten::instanz();
         ASSERT_TRUE(Click(f.opbKultur->Button(0)));
         const QStringList kulturen = f.trvKulturvergleich->Children(kWurzel);
         ASSERT_FALSE(kulturen.isEmpty());
         gewaehlt = kulturen.front();
         ASSERT_TRUE(ClickNode(f.trvKulturvergleich, gewaehlt));
         ASSERT_FALSE(f.txtKultur->text().isEmpty());
       },
       [](const QString& gewaehlt) {
         if (!frmKulturVergleichBearbeiten::IsLoaded()) return;
         frmKulturVergleichBearbeiten& f = frmKulturVergleichBearbeiten::instanz();
         EXPECT_EQ(f.trvKulturvergleich->Children(kWurzel), Schluessel(Ergebnisdatenbank()));
         // The user goes on editing: the culture chosen before, if the tree still lists it,
         // then "Löschen".
         if (!f.opbKultur->Button(0)->isChecked()) {
           ASSERT_TRUE(Click(f.opbKultur->Button(0)));
         }
         if (f.trvKulturvergleich->Has(gewaehlt)) {
           ASSERT_TRUE(ClickNode(f.trvKulturvergleich, gewaehlt));
         }
         if (f.cmbLoeschen->isVisible()) {
           ASSERT_TRUE(Click(f.cmbLoeschen));
         }
         EXPECT_EQ(f.trvKulturvergleich->Children(kWurzel), Schluessel(Ergebnisdatenbank()));
       }},
      {"Kulturen vergleichen", Art::Ergebnis, nullptr,
       [](WindowsFollowTheirDatabaseTest& t, QString& /*gewaehlt*/) {
         t.Befehl("mnuVergleichExe");
         frmKulturvergleich& f = frmKulturvergleich::instanz();
         ASSERT_GT(f.comKultur[0]->count(), 0);
         ASSERT_TRUE(Click(f.cmbOK[0]));
         ASSERT_TRUE(Click(f.cmbKulturInfo[0]));
         ASSERT_TRUE(frmVergleichInfo::IsLoaded());
       },
       [](const QString& /*gewaehlt*/) {
         // The pop-up showed a culture of the former database.
         EXPECT_FALSE(frmVergleichInfo::IsLoaded());
         if (!frmKulturvergleich::IsLoaded()) return;
         frmKulturvergleich& f = frmKulturvergleich::instanz();
         for (QComboBox* liste : f.comKultur) {
           QStringList eintraege;
           for (int i = 0; i < liste->count(); ++i) eintraege << liste->itemText(i);
           EXPECT_EQ(eintraege, Namen(Ergebnisdatenbank()));
         }
         // "OK" shows the culture the list names.
         ASSERT_TRUE(Click(f.cmbOK[0]));
         if (f.comKultur[0]->count() > 0) {
           EXPECT_EQ(ui::Q(state().comparison.VergleichsspalteListe[0].Kultur), f.comKultur[0]->currentText());
         }
       }},
      {"Material ändern", Art::Material, "Allgemeines Material",
       [](WindowsFollowTheirDatabaseTest& t, QString& gewaehlt) {
         t.Befehl("mnuStammdaten");
         frmStammdaten& s = frmStammdaten::instanz();
         gewaehlt = kMaterial;
         s.trvMaterial->EnsureVisible(gewaehlt);
         ASSERT_TRUE(MoveIntoView(s.trvMaterial));
         ASSERT_TRUE(RightClickNode(s.trvMaterial, gewaehlt));
         t.Befehl("mnuPopUp3Aendern");
         ASSERT_TRUE(frmMaterial4opt::IsLoaded());
         ASSERT_EQ(frmMaterial4opt::instanz().txtName->text(), QStringLiteral("Stecketikett"));
       },
       [](const QString& gewaehlt) {
         if (frmStammdaten::IsLoaded()) {
           std::string name = Material(Materialdatenbank(), gewaehlt);
           name = name.substr(0, name.rfind(' '));
           EXPECT_EQ(frmStammdaten::instanz().trvMaterial->Text(gewaehlt), ui::Q(name));
         }
         if (!frmMaterial4opt::IsLoaded()) return;
         // "Speichern" of the editor writes into the material database in use.
         frmMaterial4opt& f = frmMaterial4opt::instanz();
         std::string name = Material(Materialdatenbank(), gewaehlt);
         name = name.substr(0, name.rfind(' '));
         EXPECT_EQ(f.txtName->text(), ui::Q(name));
         const std::string vorher = Material(Materialdatenbank(), gewaehlt);
         ClickFor(f.cmbSpeichern, StoresThrough("Material bearbeiten: Speichern"));
         EXPECT_EQ(Material(Materialdatenbank(), gewaehlt), vorher) << "the editor saved a material it did not show";
       }},
      {"Materialkosten, Vergleich", Art::Ergebnis, nullptr,
       [](WindowsFollowTheirDatabaseTest& /*t*/, QString& /*gewaehlt*/) {
         OpenEntry("frmMaterialInfo Vergleich");
         ASSERT_EQ(Kostenfenster()->txtQualitaet->text(), Sterne(Ergebnisdatenbank()));
         ASSERT_FALSE(Kostenfenster()->txtQualitaet->text().isEmpty());
       },
       [](const QString& /*gewaehlt*/) {
         KostenInfoFenster* f = Kostenfenster();
         if (f == nullptr || f->fraVergleich->isHidden()) return;
         // The stars are those of the first row of the database in use, none where it has none.
         EXPECT_EQ(f->txtQualitaet->text(), Sterne(Ergebnisdatenbank()));
       }},
      {"Standardvolumen", Art::Material, "Standardvolumen",
       [](WindowsFollowTheirDatabaseTest& /*t*/, QString& gewaehlt) {
         // The database it was opened on, for the check afterwards.
         gewaehlt = ui::Q(Materialdatenbank());
         OpenEntry("frmVolumen");
         ASSERT_EQ(frmVolumen::instanz().trvVolumen->Children(QStringLiteral("Standard")).size(),
                   Standardgroessen(Materialdatenbank()));
       },
       [](const QString& gewaehlt) {
         const std::string vorher = ui::S(gewaehlt);
         const int vorherZeilen = Standardgroessen(vorher);
         if (!frmVolumen::IsLoaded()) return;
         frmVolumen& f = frmVolumen::instanz();
         // It lists the sizes of the database in use, and "Speichern" adds to that one.
         EXPECT_EQ(f.trvVolumen->Children(QStringLiteral("Standard")).size(), Standardgroessen(Materialdatenbank()));
         ASSERT_TRUE(TypeInto(f.txtBezeichnung, QStringLiteral("Neuer Topf")));
         ASSERT_TRUE(TypeInto(f.txtVolumen, QStringLiteral("0,6")));
         const int zeilen = Standardgroessen(Materialdatenbank());
         GroesseSpeichern(f);
         EXPECT_EQ(Standardgroessen(Materialdatenbank()), zeilen + 1);
         if (!sys::SameFile(vorher, Materialdatenbank())) {
           EXPECT_EQ(Standardgroessen(vorher), vorherZeilen) << "a size was added to the former material database";
         }
       }},
  };
  return tabelle;
}

const std::vector<Wechsel>& WechselTabelle() {
  static const std::vector<Wechsel> tabelle = {
      {"Neue Ergebnisdatenbank anlegen", Art::Ergebnis,
       [](WindowsFollowTheirDatabaseTest& t) {
         t.prompts->AnswerFile(ui::Q(t.root.Join("Tolvar_DB/Neue Ergebnisse.mdb")));
         t.Schliessmeldungen();
         t.Befehl("mnuNeueErgebnisDB");
       }},
      {"Neue Ergebnisdatenbank über die benutzte", Art::Ergebnis,
       [](WindowsFollowTheirDatabaseTest& t) {
         // The path stays; the file is a fresh one without the former cultures.
         t.prompts->AnswerFile(ui::Q(Ergebnisdatenbank())).AnswerMsgBox(ui::msgbox::Yes);
         t.Schliessmeldungen();
         t.Befehl("mnuNeueErgebnisDB");
         ASSERT_TRUE(Schluessel(Ergebnisdatenbank()).isEmpty());
       }},
      {"Einstellungen, andere Ergebnisdatenbank", Art::Ergebnis,
       [](WindowsFollowTheirDatabaseTest& t) {
         // Another result database holding the same cultures less the first, renumbered.
         const std::string andere = t.root.Join("Andere/Ergebnisse.mdb");
         sys::CreateFolder(t.root.Join("Andere"));
         ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), Ergebnisdatenbank(), andere, true));
         ASSERT_TRUE(comparison::KulturLoeschen(andere, ui::S(Schluessel(andere).front())));
         t.prompts->AnswerFile(ui::Q(andere));
         t.Schliessmeldungen();
         t.InDenEinstellungenDurchsuchen(data::Datenbank::Ergebnis);
         ASSERT_EQ(Ergebnisdatenbank(), andere);
       }},
      {"Einstellungen, andere Materialdatenbank", Art::Material,
       [](WindowsFollowTheirDatabaseTest& t) {
         // Another material database in which the material has another name and price.
         const std::string andere = t.root.Join("Andere/Material.mdb");
         sys::CreateFolder(t.root.Join("Andere"));
         ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), Materialdatenbank(), andere, true));
         {
           std::unique_ptr<db::Database> datenbank = tolvar::test::OpenWritable(andere);
           ASSERT_TRUE(datenbank);
           ASSERT_TRUE(
               datenbank->Execute("UPDATE Material SET Materialname = 'Steckschild', Preis = 0.05 WHERE MaterialNr = ?",
                                  {ui::S(kMaterial)}));
           // And one standard size less.
           ASSERT_TRUE(datenbank->Execute(
               "DELETE FROM Standardgroessen WHERE rowid = (SELECT MIN(rowid) FROM Standardgroessen)"));
         }
         t.prompts->AnswerFile(ui::Q(andere));
         t.Schliessmeldungen();
         t.InDenEinstellungenDurchsuchen(data::Datenbank::Material);
         ASSERT_EQ(Materialdatenbank(), andere);
       }},
      {"Betrieb öffnen", Art::Betrieb,
       [](WindowsFollowTheirDatabaseTest& t) {
         t.prompts->AnswerFile(ui::Q(t.MusterKopieren(t.root.Join("Andere/Zweiter Betrieb.mdb"))));
         t.Befehl("mnuoeffnen");
       }},
      {"Sicherungsdatei laden", Art::Betrieb,
       [](WindowsFollowTheirDatabaseTest& t) {
         t.prompts->AnswerMsgBox(ui::msgbox::Ok);
         t.Befehl("mnuBetriebSichern");
         t.prompts->AnswerFile(ui::Q(t.root.Join("Sicherungsdateien/Mustergärtnerei.MSD")))
             .AnswerFile(ui::Q(t.root.Join("Betriebe/Wiederhergestellt.mdb")));
         t.Befehl("mnuSicherungLaden");
       }},
  };
  return tabelle;
}

TEST_P(WindowsFollowTheirDatabaseTest, AfterTheSwitchTheWindowShowsAndActsInTheDatabaseInUse) {
  const Fenster& fenster = FensterTabelle()[static_cast<std::size_t>(std::get<0>(GetParam()))];
  const Wechsel& wechsel = WechselTabelle()[static_cast<std::size_t>(std::get<1>(GetParam()))];
  SCOPED_TRACE(std::string(fenster.name) + " / " + wechsel.name);
  MusterOeffnen();
  const std::string vorher = Ergebnisdatenbank();
  const QStringList vorherKulturen = Schluessel(vorher);
  ASSERT_FALSE(vorherKulturen.isEmpty());
  const std::string vorherMaterial = Materialdatenbank();
  const std::string material = Material(vorherMaterial, kMaterial);

  fenster.oeffnen(*this, gewaehlt);
  // The window follows once the command is done; one that holds typing and closes says so.
  const bool schliesst = fenster.schliesst != nullptr && wechsel.art == fenster.art;
  m_schliessmeldungen = schliesst ? 1 : 0;
  const std::size_t gezeigt = prompts->messageBoxes().size();
  wechsel.ausfuehren(*this);
  ProcessEvents();
  if (schliesst) {
    const QString wort =
        fenster.art == Art::Material ? QStringLiteral("Materialdatenbank") : QStringLiteral("Ergebnisdatenbank");
    ASSERT_GT(prompts->messageBoxes().size(), gezeigt);
    EXPECT_EQ(prompts->messageBoxes().back().text,
              QStringLiteral("Das Fenster \"%1\" wurde geschlossen, weil eine andere %2 verwendet wird. Die Eingaben "
                             "darin wurden nicht gespeichert.")
                  .arg(QString::fromUtf8(fenster.schliesst), wort));
  }
  fenster.handeln(gewaehlt);
  ProcessEvents();

  if (!sys::SameFile(vorher, Ergebnisdatenbank())) {
    EXPECT_EQ(Schluessel(vorher), vorherKulturen) << "a row of the former result database changed";
  }
  EXPECT_EQ(Material(vorherMaterial, kMaterial), material) << "a row of the former material database changed";
}

// Each window with each command that switches its database, and with those that switch the
// enterprise pair.
std::vector<std::tuple<int, int>> Faelle() {
  std::vector<std::tuple<int, int>> faelle;
  for (std::size_t f = 0; f < FensterTabelle().size(); ++f) {
    for (std::size_t w = 0; w < WechselTabelle().size(); ++w) {
      const Art art = WechselTabelle()[w].art;
      if (art == FensterTabelle()[f].art || art == Art::Betrieb) {
        faelle.emplace_back(static_cast<int>(f), static_cast<int>(w));
      }
    }
  }
  return faelle;
}

INSTANTIATE_TEST_SUITE_P(EachWindowAndSwitch, WindowsFollowTheirDatabaseTest, ::testing::ValuesIn(Faelle()));

class SiteEditorOnAnotherHeatingModelTest : public AppTest {};

// The site editor's own rows live in the enterprise pair; only its covering and fuel lists come
// from the heating model. When another heating model is chosen in the settings, the editor stays
// open, in new and in change mode, with what was typed in it; its lists are those of the new
// database, and each chosen name stays chosen: where the new list lacks it, as an entry apart,
// first and in italics, that joins no list. "Speichern" then stores the names as chosen.
TEST_F(SiteEditorOnAnotherHeatingModelTest, TheListsFollowAndWhatWasTypedStays) {
  struct Fall {
    const char* name;
    const char* knoten;  // the node of the site tree whose pop-up opens the editor
    const char* befehl;
    const char* box;  // the box typed into
    const char* getippt;
    const char* giebel;      // chosen for the gable, missing in the other database
    const char* brennstoff;  // chosen, named otherwise in the other database
  };
  const std::vector<Fall> faelle = {
      {"change mode", "Sta1002", "mnuPopUp3Aendern", "txtBemerkung", "Dach neu gedeckt", "Stegdoppelplatte PC 16 mm",
       "Erdgas H (m³)"},
      {"new mode", "Sta1001", "mnuPopUp2Neu", "txtLaenge", "30", "Doppelfolie aufgeblasen", "Flüssiggas (l)"},
  };
  MusterOeffnen();
  const std::string vorher = state().enterprise.AktuelleEinstellungen.VantelPfad;
  sys::CreateFolder(root.Join("Andere"));
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    const Fall& fall = faelle[i];
    SCOPED_TRACE(fall.name);
    // Another heating model without the covering of the house's gables and its fuel, and with
    // a covering and a fuel of its own.
    const std::string andere = root.Join("Andere/Vantel" + std::to_string(i) + ".mdb");
    ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), vorher, andere, true));
    {
      std::unique_ptr<db::Database> datenbank = tolvar::test::OpenWritable(andere);
      ASSERT_TRUE(datenbank);
      ASSERT_TRUE(datenbank->Execute("DELETE FROM GWHMaterial WHERE Material = ?", {std::string(fall.giebel)}));
      ASSERT_TRUE(datenbank->Execute("UPDATE GWHMaterial SET Material = 'Neue Platte' WHERE Material = 'Isolierglas'"));
      ASSERT_TRUE(datenbank->Execute("UPDATE Heizmaterialien SET Brennstoffart = 'Biogas (m³)' WHERE Brennstoffart = ?",
                                     {std::string(fall.brennstoff)}));
    }
    Befehl("mnuStammdaten");
    ASSERT_TRUE(PopUpCommand(frmStammdaten::instanz().trvStandort, QString::fromLatin1(fall.knoten),
                             QString::fromLatin1(fall.befehl)));
    ASSERT_TRUE(frmStandort::IsLoaded());
    frmStandort& f = frmStandort::instanz();
    QLineEdit* box = f.findChild<QLineEdit*>(QLatin1String(fall.box));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(TypeInto(f.txtName, QStringLiteral("Haus am Hang")));
    ASSERT_TRUE(TypeInto(box, QString::fromLatin1(fall.getippt)));
    ASSERT_TRUE(ClickTab(f.regStandort, 1));
    ASSERT_TRUE(ChooseEntry(f.comEinDach, QStringLiteral("Einfachglas 4 mm")));
    ASSERT_TRUE(ChooseEntry(f.comEinGiebelH, QString::fromUtf8(fall.giebel)));
    ASSERT_TRUE(ClickTab(f.regStandort, 2));
    ASSERT_TRUE(ChooseEntry(f.comBrennstoff, QString::fromUtf8(fall.brennstoff)));

    prompts->AnswerFile(ui::Q(andere));
    InDenEinstellungenDurchsuchen(data::Datenbank::Vantel);
    ASSERT_EQ(state().enterprise.AktuelleEinstellungen.VantelPfad, andere);
    ASSERT_TRUE(frmStandort::IsLoaded());
    EXPECT_EQ(f.txtName->text(), QStringLiteral("Haus am Hang"));
    EXPECT_EQ(box->text(), QString::fromLatin1(fall.getippt));
    EXPECT_EQ(f.comEinDach->currentText(), QStringLiteral("Einfachglas 4 mm"));
    EXPECT_FALSE(f.comEinDach->font().italic());
    EXPECT_EQ(f.comEinGiebelH->currentIndex(), 0);
    EXPECT_EQ(f.comEinGiebelH->currentText(), QString::fromUtf8(fall.giebel));
    EXPECT_TRUE(f.comEinGiebelH->font().italic());
    // The new list follows the entry apart, which no other list takes.
    EXPECT_EQ(f.comEinGiebelH->findText(QStringLiteral("Neue Platte")), 2);
    EXPECT_EQ(f.comEinGiebelV->findText(QString::fromUtf8(fall.giebel)), -1);
    EXPECT_EQ(f.comEinGiebelV->findText(QStringLiteral("Neue Platte")), 1);
    EXPECT_EQ(f.comBrennstoff->currentIndex(), 0);
    EXPECT_EQ(f.comBrennstoff->currentText(), QString::fromUtf8(fall.brennstoff));
    EXPECT_TRUE(f.comBrennstoff->font().italic());
    EXPECT_GE(f.comBrennstoff->findText(QStringLiteral("Biogas (m³)")), 0);
    EXPECT_TRUE(prompts->messageBoxes().empty());

    // Stored as chosen, though the heating model in use lists neither.
    const std::string nr = ui::S(f.txtNr->text());
    frmEinstellungen::instanz().Unload();
    ASSERT_TRUE(ActivateWindowOf(&f));
    ClickFor(f.cmbSpeichern, StoresThrough("Standort bearbeiten: Speichern"));
    ProcessEvents();
    ASSERT_FALSE(frmStandort::IsLoaded());
    const std::string zeile =
        "SELECT \"EinGiebelH\", \"Brennstoff\" FROM \"Vantel\" WHERE \"StandortNr\" = '" + nr + "'";
    EXPECT_EQ(Abfragezeilen(state().enterprise.TolvarDatenbankPfad, zeile, ""),
              std::vector<std::string>{std::string(fall.giebel) + "|" + fall.brennstoff});
  }
}

class HeatingModelEditorsTest : public AppTest {};

// The stand-alone editors of the heating model's lists, opened beside the site editor and typed
// into, close when another heating-model database is chosen in the settings, and say so once
// the command is done; the site editor beside them stays.
TEST_F(HeatingModelEditorsTest, EachClosesWithAWordOnAnotherHeatingModel) {
  struct Fall {
    const char* name;  // as the window catalogue names it
    const char* titel;
    std::function<ui::Form*()> fenster;
    std::function<void()> eingeben;
  };
  const std::vector<Fall> faelle = {
      {"frmEindeckung", "GWH-Materialverwaltung",
       [] { return frmEindeckung::IsLoaded() ? &frmEindeckung::instanz() : nullptr; },
       [] { ASSERT_TRUE(TypeInto(frmEindeckung::instanz().editor->txtKWert[1], QStringLiteral("2,5"))); }},
      {"frmBrennstoff", "Brennstoffverwaltung",
       [] { return frmBrennstoff::IsLoaded() ? &frmBrennstoff::instanz() : nullptr; },
       [] { ASSERT_TRUE(TypeInto(frmBrennstoff::instanz().editor->txtPreis[1], QStringLiteral("1,05"))); }},
  };
  MusterOeffnen();
  const std::string vorher = state().enterprise.AktuelleEinstellungen.VantelPfad;
  sys::CreateFolder(root.Join("Andere"));
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    const Fall& fall = faelle[i];
    SCOPED_TRACE(fall.name);
    const std::string andere = root.Join("Andere/Vantel" + std::to_string(i) + ".mdb");
    ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), vorher, andere, true));
    OpenEntry(fall.name);
    ASSERT_NE(fall.fenster(), nullptr);
    fall.eingeben();
    const std::size_t gezeigt = prompts->messageBoxes().size();
    prompts->AnswerFile(ui::Q(andere)).AnswerMsgBox(ui::msgbox::Ok);
    InDenEinstellungenDurchsuchen(data::Datenbank::Vantel);
    ASSERT_EQ(state().enterprise.AktuelleEinstellungen.VantelPfad, andere);
    EXPECT_EQ(fall.fenster(), nullptr);
    EXPECT_TRUE(frmStandort::IsLoaded());
    ASSERT_EQ(prompts->messageBoxes().size(), gezeigt + 1);
    EXPECT_EQ(prompts->messageBoxes().back().text,
              QStringLiteral("Das Fenster \"%1\" wurde geschlossen, weil eine andere Vanteldatenbank verwendet wird. "
                             "Die Eingaben darin wurden nicht gespeichert.")
                  .arg(QString::fromUtf8(fall.titel)));
    ASSERT_TRUE(ui::Forms::UnloadAllExcept());
    ProcessEvents();
  }
}

class DamagedMaterialDatabaseTest : public AppTest {
 protected:
  // The sample enterprise with its material database cut short, and "Standardvolumen" opened
  // on it: the file is restored from the shipped copy while the window loads, which is said
  // once, and the window stays open.
  void StandardvolumenAufBeschaedigterDatei() {
    MusterOeffnen();
    ASSERT_TRUE(Beschaedigen(Materialdatenbank(), Schaden::LetzteSeite));
    prompts->AnswerMsgBox(ui::msgbox::Ok);
    OpenEntry("frmVolumen");
    ProcessEvents();
    ASSERT_EQ(prompts->messageBoxes().size(), 1u);
    ASSERT_TRUE(frmVolumen::IsLoaded());
  }
};

// "Standardvolumen" on a damaged material database of the program's own: the database is
// restored from the delivered copy, which is said once, and "Speichern" stores the size in the
// restored file.
TEST_F(DamagedMaterialDatabaseTest, StandardSizesSaveIntoTheRestoredMaterialDatabase) {
  MusterOeffnen();
  OpenEntry("frmVolumen");
  // The file is damaged while the window is open.
  ASSERT_TRUE(Beschaedigen(Materialdatenbank(), Schaden::LetzteSeite));
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  frmVolumen& f = frmVolumen::instanz();
  ASSERT_TRUE(TypeInto(f.txtBezeichnung, QStringLiteral("Neuer Topf")));
  ASSERT_TRUE(TypeInto(f.txtVolumen, QStringLiteral("0,6")));
  GroesseSpeichern(f);
  QStringList texte;
  for (const auto& box : prompts->messageBoxes()) texte << box.text;
  ASSERT_EQ(texte.size(), 1) << ui::S(texte.join(QStringLiteral("\n---\n")));
  EXPECT_TRUE(texte.front().contains(QStringLiteral("wiederhergestellt"))) << ui::S(texte.front());
  std::unique_ptr<db::Database> datenbank = tolvar::test::OpenWritable(Materialdatenbank());
  ASSERT_TRUE(datenbank);
  EXPECT_EQ(datenbank->Query("SELECT Volumen FROM Standardgroessen WHERE Bezeichnung = 'Neuer Topf'").RecordCount(), 1);
}

// A material database of the program's own restored from the shipped copy while a person works
// is another database under the same path: the material editor open on a row of the damaged
// file closes, as after a command that chose another material database, and nothing it showed
// is saved into the restored file.
TEST_F(DamagedMaterialDatabaseTest, AMaterialEditorFollowsTheRestoredMaterialDatabase) {
  MusterOeffnen();
  // The damaged file names the material otherwise than the shipped copy.
  {
    std::unique_ptr<db::Database> datenbank = tolvar::test::OpenWritable(Materialdatenbank());
    ASSERT_TRUE(datenbank);
    ASSERT_TRUE(datenbank->Execute("UPDATE Material SET Materialname = 'Alter Name', Preis = 9.99 WHERE MaterialNr = ?",
                                   {ui::S(kMaterial)}));
  }
  Befehl("mnuStammdaten");
  frmStammdaten& s = frmStammdaten::instanz();
  s.trvMaterial->EnsureVisible(kMaterial);
  ASSERT_TRUE(MoveIntoView(s.trvMaterial));
  ASSERT_TRUE(RightClickNode(s.trvMaterial, kMaterial));
  Befehl("mnuPopUp3Aendern");
  ASSERT_TRUE(frmMaterial4opt::IsLoaded());
  ASSERT_EQ(frmMaterial4opt::instanz().txtName->text(), QStringLiteral("Alter Name"));
  OpenEntry("frmVolumen");
  ASSERT_TRUE(frmMaterial4opt::IsLoaded());
  ASSERT_TRUE(Beschaedigen(Materialdatenbank(), Schaden::LetzteSeite));
  // A size saved in "Standardvolumen" meets the damage; the database is restored, and once the
  // command is done the editor closes and says so.
  prompts->AnswerMsgBox(ui::msgbox::Ok).AnswerMsgBox(ui::msgbox::Ok);
  frmVolumen& v = frmVolumen::instanz();
  ASSERT_TRUE(TypeInto(v.txtBezeichnung, QStringLiteral("Neuer Topf")));
  ASSERT_TRUE(TypeInto(v.txtVolumen, QStringLiteral("0,6")));
  GroesseSpeichern(v);
  ProcessEvents();
  const std::string wiederhergestellt = Material(Materialdatenbank(), kMaterial);
  ASSERT_EQ(wiederhergestellt.rfind("Alter Name", 0), std::string::npos) << "the material database was not restored";
  EXPECT_FALSE(frmMaterial4opt::IsLoaded()) << "the editor still shows the row of the damaged file";
  if (frmMaterial4opt::IsLoaded()) {
    ASSERT_TRUE(Click(frmMaterial4opt::instanz().cmbSpeichern));
    EXPECT_EQ(Material(Materialdatenbank(), kMaterial), wiederhergestellt)
        << "the editor saved the row of the damaged file into the restored one";
  }
}

// A material editor of the master data, opened by "Neues Material eingeben" in the pop-up
// menu of its group, with a new record typed in.
struct Materialeditorfall {
  const char* name;
  const char* gruppe;
  const char* titel;  // the window's title
  std::function<ui::Form*()> fenster;
  std::function<void()> eingeben;
  std::function<QPushButton*()> speichern;
  const char* schreiber;  // the writer behind it
};

const std::vector<Materialeditorfall>& Materialeditoren() {
  static const std::vector<Materialeditorfall> faelle = {
      {"general material", "M1002", "Allgemeines Material",
       [] { return frmMaterial4opt::IsLoaded() ? &frmMaterial4opt::instanz() : nullptr; },
       [] {
         frmMaterial4opt& f = frmMaterial4opt::instanz();
         ASSERT_TRUE(TypeInto(f.txtName, QStringLiteral("Topf Z")));
         ASSERT_TRUE(TypeInto(f.txtMenge, QStringLiteral("1")));
         ASSERT_TRUE(TypeInto(f.txtPreis, QStringLiteral("0,2")));
       },
       [] { return frmMaterial4opt::instanz().cmbSpeichern; }, "Material bearbeiten: Speichern"},
      {"pot", "M1007", "Kulturgefäße", [] { return frmTopf::IsLoaded() ? &frmTopf::instanz() : nullptr; },
       [] {
         frmTopf& f = frmTopf::instanz();
         ASSERT_TRUE(TypeInto(f.txtName, QStringLiteral("Topf Z")));
         ASSERT_TRUE(TypeInto(f.txtMenge, QStringLiteral("1")));
         ASSERT_TRUE(TypeInto(f.txtPreis, QStringLiteral("0,2")));
         ASSERT_TRUE(TypeInto(f.txtWdh, QStringLiteral("1")));
         ASSERT_TRUE(TypeInto(f.txtVolumen, QStringLiteral("0,5")));
       },
       [] { return frmTopf::instanz().cmbSpeichern; }, "Topf bearbeiten: Speichern"},
      {"substrate", "M1008", "Substrate", [] { return frmSubstrat::IsLoaded() ? &frmSubstrat::instanz() : nullptr; },
       [] {
         frmSubstrat& f = frmSubstrat::instanz();
         ASSERT_TRUE(TypeInto(f.txtName, QStringLiteral("Topf Z")));
         ASSERT_TRUE(TypeInto(f.txtPreis, QStringLiteral("0,2")));
       },
       [] { return frmSubstrat::instanz().cmbSpeichern; }, "Substrat bearbeiten: Speichern"},
      {"combination", "M1001", "Topf-Substrat-Kombinationen",
       [] { return frmTopfSubstrat::IsLoaded() ? &frmTopfSubstrat::instanz() : nullptr; },
       [] {
         frmTopfSubstrat& f = frmTopfSubstrat::instanz();
         ASSERT_TRUE(TypeInto(f.txtName, QStringLiteral("Topf Z")));
         ASSERT_TRUE(ChooseEntry(f.comTopf, QStringLiteral("Topf 14 cm")));
         ASSERT_TRUE(ChooseEntry(f.comSubstrat, QStringLiteral("Torfsubstrat fein")));
       },
       [] { return frmTopfSubstrat::instanz().cmbSpeichern; }, "Topf-Substrat bearbeiten: Speichern"},
  };
  return faelle;
}

int Materialzeilen(const std::string& pfad, const char* name) {
  std::unique_ptr<db::Database> datenbank = tolvar::test::OpenWritable(pfad);
  if (!datenbank) return -1;
  return datenbank->Query("SELECT 1 FROM Material WHERE Materialname = ?", {std::string(name)}).RecordCount();
}

// A new record saved in each material editor on a material database cut short: the database
// is restored from the shipped copy, which is said once, inside the save and with the editor
// still open behind the message; the record is stored in the restored file, the editor closes
// by its own save, and the material list holds the record once the command is done.
// Each case on a fresh data root: the program restores a database of its own once in a run.
class DamagedMaterialDatabaseSaveTest : public AppTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(DamagedMaterialDatabaseSaveTest, EachMaterialEditorSavesANewRecordIntoTheRestoredFile) {
  MusterOeffnen();
  {
    const Materialeditorfall& fall = Materialeditoren()[GetParam()];
    SCOPED_TRACE(fall.name);
    Befehl("mnuStammdaten");
    ASSERT_TRUE(PopUpCommand(frmStammdaten::instanz().trvMaterial, QString::fromLatin1(fall.gruppe),
                             QStringLiteral("mnuPopUp2Neu")));
    ASSERT_NE(fall.fenster(), nullptr);
    fall.eingeben();
    ASSERT_TRUE(Beschaedigen(Materialdatenbank(), Schaden::LetzteSeite));
    const std::size_t gezeigt = prompts->messageBoxes().size();
    bool offenHinterDerMeldung = false;
    prompts->AnswerMsgBox(ui::msgbox::Ok, [&] { offenHinterDerMeldung = fall.fenster() != nullptr; });
    ClickFor(fall.speichern(), StoresThrough(fall.schreiber));
    ProcessEvents();
    ASSERT_EQ(prompts->messageBoxes().size(), gezeigt + 1);
    EXPECT_TRUE(prompts->messageBoxes().back().text.contains(QStringLiteral("wiederhergestellt")))
        << ui::S(prompts->messageBoxes().back().text);
    EXPECT_TRUE(offenHinterDerMeldung) << "the editor closed while the message was shown";
    EXPECT_EQ(Materialzeilen(Materialdatenbank(), "Topf Z"), 1);
    EXPECT_EQ(fall.fenster(), nullptr);
    // The material list was read again from the restored file once the command was done.
    EXPECT_TRUE(std::any_of(state().masters.MaterialListe.begin(), state().masters.MaterialListe.end(),
                            [](const MaterialSatz& m) { return m.Materialname == "Topf Z"; }))
        << "the material list was not read again from the restored file";
  }
}

INSTANTIATE_TEST_SUITE_P(EachEditor, DamagedMaterialDatabaseSaveTest, ::testing::Range<std::size_t>(0, 4));

// "Standardvolumen" opened on a material database cut short restores it while it loads and
// says so; it shows the restored file and stays open, and a size saved there goes into it.
TEST_F(DamagedMaterialDatabaseTest, StandardSizesOpenedOnADamagedFileStayOpen) {
  StandardvolumenAufBeschaedigterDatei();
  frmVolumen& f = frmVolumen::instanz();
  EXPECT_EQ(f.trvVolumen->Children(QStringLiteral("Standard")).size(), Standardgroessen(Materialdatenbank()));
  ASSERT_TRUE(TypeInto(f.txtBezeichnung, QStringLiteral("Schale klein")));
  ASSERT_TRUE(TypeInto(f.txtVolumen, QStringLiteral("0,3")));
  const int zeilen = Standardgroessen(Materialdatenbank());
  GroesseSpeichern(f);
  ProcessEvents();
  EXPECT_EQ(Standardgroessen(Materialdatenbank()), zeilen + 1);
  EXPECT_TRUE(frmVolumen::IsLoaded());
  EXPECT_EQ(prompts->messageBoxes().size(), 1u);
}

// "Standardvolumen" on a material database of the program's own found damaged a second time,
// after its one restore in the run, so that it is not opened again: each "Speichern", adding a
// size or changing the one shown, says in one message that the size was not stored, with the
// damage and its advice, and says the same on the next press.
struct Groessenfall {
  const char* name;
  bool neu;  // a size typed after "Neu"; else the size shown, changed
};
constexpr Groessenfall kGroessenfaelle[] = {{"new size", true}, {"changed size", false}};

class BlockedMaterialDatabaseTest : public DamagedMaterialDatabaseTest,
                                    public ::testing::WithParamInterface<std::size_t> {};

TEST_P(BlockedMaterialDatabaseTest, EachSaveOfAStandardSizeSaysItWasNotStored) {
  const Groessenfall& fall = kGroessenfaelle[GetParam()];
  SCOPED_TRACE(fall.name);
  // The damage met first is mended from the shipped copy.
  StandardvolumenAufBeschaedigterDatei();
  frmVolumen& f = frmVolumen::instanz();
  const QStringList groessen = f.trvVolumen->Children(QStringLiteral("Standard"));
  ASSERT_FALSE(groessen.empty());
  if (fall.neu) {
    ASSERT_TRUE(Click(f.cmbNeu));
    ASSERT_TRUE(TypeInto(f.txtBezeichnung, QStringLiteral("Schale klein")));
  } else {
    ASSERT_TRUE(ClickNode(f.trvVolumen, groessen.front()));
  }
  ASSERT_TRUE(TypeInto(f.txtVolumen, QStringLiteral("0,35")));
  const std::string pfad = Materialdatenbank();
  ASSERT_TRUE(Beschaedigen(pfad, Schaden::LetzteSeite));
  const QString erwartet =
      ui::Q("Die Standardgröße wurde nicht gespeichert.\n\nMaterialdatenbank: " + pfad +
            "\nDie Datenbank ist beschädigt. Sie wird in dieser Sitzung nicht mehr geöffnet; bitte wählen Sie in den "
            "Einstellungen unter \"Datenbanken\" eine andere.");
  for (int druck = 1; druck <= 2; ++druck) {
    SCOPED_TRACE(druck);
    const std::size_t gezeigt = prompts->messageBoxes().size();
    prompts->AnswerMsgBox(ui::msgbox::Ok);
    ASSERT_TRUE(ClickFor(f.cmbSpeichern, ShowsAMessage(*prompts)));
    ProcessEvents();
    ASSERT_EQ(prompts->messageBoxes().size(), gezeigt + 1) << ui::S(prompts->messageBoxes().back().text);
    EXPECT_EQ(prompts->messageBoxes().back().text, erwartet);
    ASSERT_TRUE(frmVolumen::IsLoaded());
    EXPECT_EQ(f.txtVolumen->text(), QStringLiteral("0,35"));
  }
}

INSTANTIATE_TEST_SUITE_P(AddedAndChanged, BlockedMaterialDatabaseTest,
                         ::testing::Range<std::size_t>(0, std::size(kGroessenfaelle)));

class AnotherMaterialDatabaseTest : public AppTest {};

// Each material editor holding a new record closes when another material database is chosen in
// the settings, and says so once the command is done; nothing of it is stored anywhere.
TEST_F(AnotherMaterialDatabaseTest, EachMaterialEditorClosesWithAWord) {
  MusterOeffnen();
  const std::string vorher = Materialdatenbank();
  sys::CreateFolder(root.Join("Andere"));
  for (std::size_t i = 0; i < Materialeditoren().size(); ++i) {
    const Materialeditorfall& fall = Materialeditoren()[i];
    SCOPED_TRACE(fall.name);
    const std::string andere = root.Join("Andere/Material" + std::to_string(i) + ".mdb");
    ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), vorher, andere, true));
    Befehl("mnuStammdaten");
    ASSERT_TRUE(PopUpCommand(frmStammdaten::instanz().trvMaterial, QString::fromLatin1(fall.gruppe),
                             QStringLiteral("mnuPopUp2Neu")));
    ASSERT_NE(fall.fenster(), nullptr);
    fall.eingeben();
    const std::size_t gezeigt = prompts->messageBoxes().size();
    prompts->AnswerFile(ui::Q(andere)).AnswerMsgBox(ui::msgbox::Ok);
    InDenEinstellungenDurchsuchen(data::Datenbank::Material);
    ASSERT_EQ(Materialdatenbank(), andere);
    EXPECT_EQ(fall.fenster(), nullptr);
    ASSERT_EQ(prompts->messageBoxes().size(), gezeigt + 1);
    EXPECT_EQ(prompts->messageBoxes().back().text,
              QStringLiteral("Das Fenster \"%1\" wurde geschlossen, weil eine andere Materialdatenbank verwendet wird. "
                             "Die Eingaben darin wurden nicht gespeichert.")
                  .arg(QString::fromUtf8(fall.titel)));
    EXPECT_EQ(Materialzeilen(andere, "Topf Z"), 0);
    EXPECT_EQ(Materialzeilen(vorher, "Topf Z"), 0);
    frmEinstellungen::instanz().Unload();
    ProcessEvents();
  }
}

class AnotherResultDatabaseTest : public AppTest {};

// The comparison-culture editor in "Neue Kultur eingeben" keeps what was typed when another
// result database is chosen, and its tree lists the cultures of the database in use.
TEST_F(AnotherResultDatabaseTest, ANewComparisonCultureBeingTypedStays) {
  MusterOeffnen();
  const std::string andere = root.Join("Andere/Ergebnisse.mdb");
  sys::CreateFolder(root.Join("Andere"));
  ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), Ergebnisdatenbank(), andere, true));
  ASSERT_TRUE(comparison::KulturLoeschen(andere, ui::S(Schluessel(andere).front())));
  Befehl("mnuVergleichNeu");
  frmKulturVergleichBearbeiten& f = frmKulturVergleichBearbeiten::instanz();
  ASSERT_TRUE(Click(f.opbKultur->Button(1)));
  ASSERT_TRUE(TypeInto(f.txtKultur, QStringLiteral("Meine Kultur")));
  ASSERT_TRUE(TypeInto(f.txtMenge, QStringLiteral("1000")));
  Befehl("Einstellungen");
  frmEinstellungen& e = frmEinstellungen::instanz();
  ASSERT_TRUE(ClickTab(e.regEinstellungen, 6));
  prompts->AnswerFile(ui::Q(andere));
  ClickFor(e.cmbErgebnisdatenbank, StoresThrough("Einstellungen, Kulturvergleich: Ergebnisdatenbank Durchsuchen..."));
  ProcessEvents();
  ASSERT_EQ(Ergebnisdatenbank(), andere);
  ASSERT_TRUE(frmKulturVergleichBearbeiten::IsLoaded());
  EXPECT_EQ(&frmKulturVergleichBearbeiten::instanz(), &f) << "the editor was opened afresh";
  EXPECT_EQ(f.txtKultur->text(), QStringLiteral("Meine Kultur"));
  EXPECT_EQ(f.txtMenge->text(), QStringLiteral("1000"));
  EXPECT_EQ(f.trvKulturvergleich->Children(kWurzel), Schluessel(andere));
  EXPECT_TRUE(prompts->messageBoxes().empty());
}

// The comparison-culture editor in its other modes, with something typed or chosen, when
// another result database is chosen in the settings: with no mode chosen what was typed stays
// and the tree lists the database in use, as in "Neue Kultur eingeben"; in the import and the
// export mode, whose list of chosen cultures belongs to the former database, the editor closes
// and says so, and nothing is transferred.
TEST_F(AnotherResultDatabaseTest, EachOtherModeKeepsWhatWasTypedOrClosesWithAWord) {
  struct Fall {
    const char* name;
    int modus;                                       // the option chosen; -1: none
    ui::Grid* frmKulturVergleichBearbeiten::*liste;  // the list the cultures are dragged into
  };
  const std::vector<Fall> faelle = {
      {"no mode", -1, nullptr},
      {"import", 2, &frmKulturVergleichBearbeiten::dtgImport},
      {"export", 3, &frmKulturVergleichBearbeiten::dtgExport},
  };
  MusterOeffnen();
  sys::CreateFolder(root.Join("Andere"));
  // The source of an import and the target of an export: the own cultures less the first.
  const std::string fremde = root.Join("Andere/Fremde.mdb");
  ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), Ergebnisdatenbank(), fremde, true));
  ASSERT_TRUE(comparison::KulturLoeschen(fremde, ui::S(Schluessel(fremde).front())));
  const QStringList fremdeKulturen = Schluessel(fremde);
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    const Fall& fall = faelle[i];
    SCOPED_TRACE(fall.name);
    const std::string vorher = Ergebnisdatenbank();
    const QStringList vorherKulturen = Schluessel(vorher);
    // Another result database with one culture less than the one in use.
    const std::string andere = root.Join("Andere/Ergebnisse" + std::to_string(i) + ".mdb");
    ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), vorher, andere, true));
    ASSERT_TRUE(comparison::KulturLoeschen(andere, ui::S(Schluessel(andere).front())));
    const QStringList andereKulturen = Schluessel(andere);
    Befehl("mnuVergleichNeu");
    frmKulturVergleichBearbeiten& f = frmKulturVergleichBearbeiten::instanz();
    if (fall.modus < 0) {
      ASSERT_EQ(f.opbKultur->Selected(), -1);
      ASSERT_TRUE(TypeInto(f.txtKultur, QStringLiteral("Meine Kultur")));
      ASSERT_TRUE(TypeInto(f.txtMenge, QStringLiteral("1000")));
    } else {
      prompts->AnswerFile(ui::Q(fremde));
      ASSERT_TRUE(Click(f.opbKultur->Button(fall.modus)));
      ASSERT_TRUE(DragNodeTo(f.trvKulturvergleich, kWurzel, f.*fall.liste));
      ASSERT_FALSE((f.*fall.liste)->TextMatrix(0, 0).isEmpty());
    }
    Befehl("Einstellungen");
    frmEinstellungen& e = frmEinstellungen::instanz();
    ASSERT_TRUE(ClickTab(e.regEinstellungen, 6));
    const std::size_t gezeigt = prompts->messageBoxes().size();
    prompts->AnswerFile(ui::Q(andere));
    if (fall.modus >= 0) prompts->AnswerMsgBox(ui::msgbox::Ok);
    ClickFor(e.cmbErgebnisdatenbank, StoresThrough("Einstellungen, Kulturvergleich: Ergebnisdatenbank Durchsuchen..."));
    ProcessEvents();
    ASSERT_EQ(Ergebnisdatenbank(), andere);
    if (fall.modus < 0) {
      ASSERT_TRUE(frmKulturVergleichBearbeiten::IsLoaded());
      EXPECT_EQ(&frmKulturVergleichBearbeiten::instanz(), &f) << "the editor was opened afresh";
      EXPECT_EQ(f.txtKultur->text(), QStringLiteral("Meine Kultur"));
      EXPECT_EQ(f.txtMenge->text(), QStringLiteral("1000"));
      EXPECT_EQ(f.trvKulturvergleich->Children(kWurzel), andereKulturen);
      EXPECT_EQ(prompts->messageBoxes().size(), gezeigt);
    } else {
      EXPECT_FALSE(frmKulturVergleichBearbeiten::IsLoaded());
      ASSERT_EQ(prompts->messageBoxes().size(), gezeigt + 1);
      EXPECT_EQ(prompts->messageBoxes().back().text,
                QStringLiteral("Das Fenster \"Vergleichskulturen bearbeiten\" wurde geschlossen, weil eine andere "
                               "Ergebnisdatenbank verwendet wird. Die Eingaben darin wurden nicht gespeichert."));
    }
    EXPECT_EQ(Schluessel(vorher), vorherKulturen);
    EXPECT_EQ(Schluessel(andere), andereKulturen);
    EXPECT_EQ(Schluessel(fremde), fremdeKulturen);
    ASSERT_TRUE(ui::Forms::UnloadAllExcept());
    ProcessEvents();
  }
}

// A detail window opened for a take-over ("... einer vergleichbaren Kultur aus der
// Ergebnisdatenbank laden.") shows rows of the result database alone: another material or
// heating-model database leaves it open with the culture the person picked. The breakdown,
// whose figures come from that database, closes.
TEST_F(AnotherResultDatabaseTest, ATakeOverWindowKeepsItsPickAcrossAnotherDatabase) {
  struct Fall {
    Kostenart art;
    data::Datenbank datenbank;
    const char* kopie;
  };
  const Fall faelle[] = {
      {Kostenart::Material, data::Datenbank::Material, "Andere/Material.mdb"},
      {Kostenart::Heizung, data::Datenbank::Vantel, "Andere/TechDaten.mdb"},
  };
  MusterOeffnen();
  ASSERT_TRUE(sys::CreateFolder(root.Join("Andere")));
  for (const Fall& fall : faelle) {
    const std::string fenster(Daten(fall.art).detailfenster);
    const auto geladen = [&fenster] { return qobject_cast<KostenInfoFenster*>(ui::Forms::Find(ui::Q(fenster))); };
    const std::string standard = data::Pfad(fall.datenbank);
    const std::string andere = root.Join(fall.kopie);
    ASSERT_TRUE(sys::CopyFile(FileKeyForTests(), standard, andere, true));
    for (const bool uebernahme : {true, false}) {
      SCOPED_TRACE(fenster + (uebernahme ? " Vergleich" : ""));
      OpenEntry(uebernahme ? fenster + " Vergleich" : fenster);
      ASSERT_NE(geladen(), nullptr);
      int gewaehlt = -1;
      if (uebernahme) {
        QComboBox* liste = geladen()->comVergleichskulturen;
        ASSERT_GE(liste->count(), 2);
        gewaehlt = liste->count() - 1;
        ASSERT_TRUE(ChooseEntry(liste, gewaehlt));
      }
      // There and back: another file each time.
      prompts->AnswerFile(ui::Q(uebernahme ? andere : standard));
      InDenEinstellungenDurchsuchen(fall.datenbank);
      ASSERT_EQ(data::Pfad(fall.datenbank), uebernahme ? andere : standard);
      if (uebernahme) {
        ASSERT_NE(geladen(), nullptr);
        EXPECT_EQ(geladen()->comVergleichskulturen->currentIndex(), gewaehlt);
      } else {
        EXPECT_EQ(geladen(), nullptr);
      }
      ASSERT_TRUE(ui::Forms::UnloadAllExcept());
      ProcessEvents();
    }
  }
  EXPECT_TRUE(prompts->messageBoxes().empty());
}

// The comparison frame of a detail window opened on a result database cut short says the
// damage once, with its advice, and lists no culture.
TEST_F(AnotherResultDatabaseTest, TheComparisonFrameSaysADamagedResultDatabaseOnce) {
  MusterOeffnen();
  ASSERT_TRUE(Beschaedigen(Ergebnisdatenbank(), Schaden::LetzteSeite));
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  OpenEntry("frmMaterialInfo Vergleich");
  ProcessEvents();
  ASSERT_EQ(prompts->messageBoxes().size(), 1u);
  EXPECT_TRUE(prompts->messageBoxes().front().text.contains(QStringLiteral("beschädigt")))
      << ui::S(prompts->messageBoxes().front().text);
  KostenInfoFenster* fenster = Kostenfenster();
  ASSERT_NE(fenster, nullptr);
  ASSERT_EQ(fenster->comVergleichskulturen->count(), 1);
  EXPECT_EQ(fenster->comVergleichskulturen->itemText(0), QStringLiteral("Kein Datensatz vorhanden"));
}

// A press of the comparison-culture editor on the result database: its button, and the sentence
// of its failure.
struct Vergleichsdruck {
  const char* name;
  QPushButton* frmKulturVergleichBearbeiten::*knopf;
  const char* meldung;
};
const Vergleichsdruck kVergleichsdruecke[] = {
    {"Speichern", &frmKulturVergleichBearbeiten::cmbSpeichern, "Die Vergleichskultur konnte nicht gespeichert werden:"},
    {"Löschen", &frmKulturVergleichBearbeiten::cmbLoeschen, "Die Vergleichskultur konnte nicht gelöscht werden:"},
};

class DamagedResultDatabaseTest : public AppTest, public ::testing::WithParamInterface<std::size_t> {};

// "Speichern" and "Löschen" of the comparison-culture editor on a result database cut short
// while a stored culture is being changed: each press says one message, the same each time,
// naming the damage and its advice; the tree keeps the cultures the person worked on and the
// boxes what was typed. A later read of the file, whose damage was said, says nothing more.
TEST_P(DamagedResultDatabaseTest, EachPressSaysOneMessageAndTheTreeStays) {
  const Vergleichsdruck& fall = kVergleichsdruecke[GetParam()];
  SCOPED_TRACE(fall.name);
  MusterOeffnen();
  const std::string pfad = Ergebnisdatenbank();
  Befehl("mnuVergleichNeu");
  ASSERT_TRUE(frmKulturVergleichBearbeiten::IsLoaded());
  frmKulturVergleichBearbeiten& f = frmKulturVergleichBearbeiten::instanz();
  ASSERT_TRUE(Click(f.opbKultur->Button(0)));
  const QStringList kulturen = f.trvKulturvergleich->Children(kWurzel);
  ASSERT_GE(kulturen.size(), 2);
  ASSERT_TRUE(ClickNode(f.trvKulturvergleich, kulturen.front()));
  const QString name = f.txtKultur->text();
  ASSERT_FALSE(name.isEmpty());
  ASSERT_TRUE(TypeInto(f.txtBemerkung, QStringLiteral("Neu bewertet")));
  ASSERT_TRUE(Beschaedigen(pfad, Schaden::LetzteSeite));
  const QString erwartet = ui::Q(std::string(fall.meldung) + "\n\nErgebnisdatenbank: " + pfad +
                                 "\nDie Datenbank ist beschädigt. Sie wird in dieser Sitzung nicht mehr geöffnet; "
                                 "bitte wählen Sie in den Einstellungen eine andere Ergebnisdatenbank oder legen Sie "
                                 "mit \"Neue Ergebnisdatenbank anlegen\" eine neue an.");
  for (int druck = 1; druck <= 2; ++druck) {
    SCOPED_TRACE(druck);
    const std::size_t gezeigt = prompts->messageBoxes().size();
    prompts->AnswerMsgBox(ui::msgbox::Ok);
    ASSERT_TRUE(ClickFor(f.*fall.knopf, ShowsAMessage(*prompts)));
    ProcessEvents();
    ASSERT_EQ(prompts->messageBoxes().size(), gezeigt + 1) << ui::S(prompts->messageBoxes().back().text);
    EXPECT_EQ(prompts->messageBoxes().back().text, erwartet);
    EXPECT_EQ(f.trvKulturvergleich->Children(kWurzel), kulturen);
    EXPECT_EQ(f.txtKultur->text(), name);
    EXPECT_EQ(f.txtBemerkung->toPlainText(), QStringLiteral("Neu bewertet"));
  }
  // "Neue Kultur eingeben" reads the tree again: the file's damage was said, and no message
  // follows (none is scripted).
  const std::size_t gezeigt = prompts->messageBoxes().size();
  ASSERT_TRUE(Click(f.opbKultur->Button(1)));
  ProcessEvents();
  EXPECT_EQ(prompts->messageBoxes().size(), gezeigt);
}

INSTANTIATE_TEST_SUITE_P(SaveAndDelete, DamagedResultDatabaseTest,
                         ::testing::Range<std::size_t>(0, std::size(kVergleichsdruecke)));

}  // namespace
}  // namespace tolvar::test
