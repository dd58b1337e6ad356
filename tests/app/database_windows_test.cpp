// Windows follow the database they show: each window bound to the result database is opened,
// the database is switched by a user's command, and the window is used again. No click may
// show one database and load, save or delete in another.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>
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
#include "data/state.h"
#include "heating/ui/frmStandort.h"
#include "masterdata/ui/frmMaterial4opt.h"
#include "masterdata/ui/frmVolumen.h"
#include "platform/db/database.h"
#include "platform/sys/files.h"
#include "platform/ui/builders.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/optiongroup.h"
#include "settings/ui/frmEinstellungen.h"
#include "support/file_faults.h"
#include "support/ui_input.h"
#include "support/writer_runs.h"
#include "trees/ui/frmStammdaten.h"
#include "window_catalogue.h"

namespace tolvar::test {
namespace {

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
  db::Recordset rs = datenbank->Query("SELECT Materialname, Preis FROM Material WHERE MaterialNr = ?", {ui::S(nr)});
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

// Opens the window `name` as the window catalogue does.
void KatalogOeffnen(const std::string& name) {
  const std::vector<WindowEntry> fenster = AllWindows();
  const auto eintrag =
      std::find_if(fenster.begin(), fenster.end(), [&](const WindowEntry& e) { return e.name == name; });
  ASSERT_NE(eintrag, fenster.end()) << name;
  const Opened geoeffnet = Open(*eintrag);
  ASSERT_TRUE(geoeffnet.fault.isEmpty()) << name << ": " << ui::S(geoeffnet.fault);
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
  using AppTest::MusterKopieren;
  using AppTest::prompts;
  using AppTest::root;

 protected:
  // The culture chosen in the window before the switch (its tree key).
  QString gewaehlt;
};

// The database a window shows and a command switches; the enterprise pair's commands switch
// every database the enterprise names.
enum class Art { Ergebnis, Material, Betrieb };

// A window bound to a database: opened by its menu command and used; after the switch it
// must show the database in use (or be closed) and act only in that one.
struct Fenster {
  const char* name;
  Art art;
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
      {"Vergleichskulturen bearbeiten", Art::Ergebnis,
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
      {"Kulturen vergleichen", Art::Ergebnis,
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
      {"Material ändern", Art::Material,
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
         ASSERT_TRUE(Click(f.cmbSpeichern));
         EXPECT_EQ(Material(Materialdatenbank(), gewaehlt), vorher) << "the editor saved a material it did not show";
       }},
      {"Materialkosten, Vergleich", Art::Ergebnis,
       [](WindowsFollowTheirDatabaseTest& /*t*/, QString& /*gewaehlt*/) {
         KatalogOeffnen("frmMaterialInfo Vergleich");
         ASSERT_EQ(Kostenfenster()->txtQualitaet->text(), Sterne(Ergebnisdatenbank()));
         ASSERT_FALSE(Kostenfenster()->txtQualitaet->text().isEmpty());
       },
       [](const QString& /*gewaehlt*/) {
         KostenInfoFenster* f = Kostenfenster();
         if (f == nullptr || f->fraVergleich->isHidden()) return;
         // The stars are those of the first row of the database in use, none where it has none.
         EXPECT_EQ(f->txtQualitaet->text(), Sterne(Ergebnisdatenbank()));
       }},
      {"Standardvolumen", Art::Material,
       [](WindowsFollowTheirDatabaseTest& /*t*/, QString& gewaehlt) {
         // The database it was opened on, for the check afterwards.
         gewaehlt = ui::Q(Materialdatenbank());
         KatalogOeffnen("frmVolumen");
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
         ASSERT_TRUE(Click(f.cmbSpeichern));
         EXPECT_EQ(Standardgroessen(Materialdatenbank()), zeilen + 1);
         if (!comparison::GleicheDatei(vorher, Materialdatenbank())) {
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
         t.Befehl("mnuNeueErgebnisDB");
       }},
      {"Neue Ergebnisdatenbank über die benutzte", Art::Ergebnis,
       [](WindowsFollowTheirDatabaseTest& t) {
         // The path stays; the file is a fresh one without the former cultures.
         t.prompts->AnswerFile(ui::Q(Ergebnisdatenbank())).AnswerMsgBox(ui::msgbox::Yes);
         t.Befehl("mnuNeueErgebnisDB");
         ASSERT_TRUE(Schluessel(Ergebnisdatenbank()).isEmpty());
       }},
      {"Einstellungen, andere Ergebnisdatenbank", Art::Ergebnis,
       [](WindowsFollowTheirDatabaseTest& t) {
         // Another result database holding the same cultures less the first, renumbered.
         const std::string andere = t.root.Join("Andere/Ergebnisse.mdb");
         sys::CreateFolder(t.root.Join("Andere"));
         ASSERT_TRUE(sys::CopyFile(Ergebnisdatenbank(), andere, true));
         ASSERT_TRUE(comparison::KulturLoeschen(andere, ui::S(Schluessel(andere).front())));
         t.Befehl("Einstellungen");
         frmEinstellungen& e = frmEinstellungen::instanz();
         ASSERT_TRUE(ClickTab(e.regEinstellungen, 6));
         t.prompts->AnswerFile(ui::Q(andere));
         ASSERT_TRUE(Click(e.cmbErgebnisdatenbank));
         ASSERT_EQ(Ergebnisdatenbank(), andere);
       }},
      {"Einstellungen, andere Materialdatenbank", Art::Material,
       [](WindowsFollowTheirDatabaseTest& t) {
         // Another material database in which the material has another name and price.
         const std::string andere = t.root.Join("Andere/Material.mdb");
         sys::CreateFolder(t.root.Join("Andere"));
         ASSERT_TRUE(sys::CopyFile(Materialdatenbank(), andere, true));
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
         t.Befehl("Einstellungen");
         frmEinstellungen& e = frmEinstellungen::instanz();
         ASSERT_TRUE(ClickTab(e.regEinstellungen, 0));
         t.prompts->AnswerFile(ui::Q(andere));
         ASSERT_TRUE(Click(e.cmbDurchsuchen));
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
  wechsel.ausfuehren(*this);
  ProcessEvents();
  fenster.handeln(gewaehlt);
  ProcessEvents();

  if (!comparison::GleicheDatei(vorher, Ergebnisdatenbank())) {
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

class DeclaredDatabaseTest : public AppTest {};

// A window that declared a database when it loaded and has no way of its own to follow it
// closes when another file becomes that database: the site editor, on the heating model.
TEST_F(DeclaredDatabaseTest, AWindowBoundToTheHeatingModelClosesWhenAnotherIsChosen) {
  MusterOeffnen();
  KatalogOeffnen("frmStandort");
  ASSERT_TRUE(frmStandort::IsLoaded());
  const std::string andere = root.Join("Andere/Vantel.mdb");
  sys::CreateFolder(root.Join("Andere"));
  ASSERT_TRUE(sys::CopyFile(state().enterprise.AktuelleEinstellungen.VantelPfad, andere, true));
  Befehl("Einstellungen");
  frmEinstellungen& e = frmEinstellungen::instanz();
  ASSERT_TRUE(ClickTab(e.regEinstellungen, 0));
  prompts->AnswerFile(ui::Q(andere));
  ASSERT_TRUE(Click(e.cmbVantelDurchsuchen));
  ASSERT_EQ(state().enterprise.AktuelleEinstellungen.VantelPfad, andere);
  EXPECT_FALSE(frmStandort::IsLoaded());
}

class DamagedMaterialDatabaseTest : public AppTest {};

// "Standardvolumen" on a damaged material database of the program's own: the database is
// restored from the delivered copy, which is said once, and "Speichern" stores the size in the
// restored file.
TEST_F(DamagedMaterialDatabaseTest, StandardSizesSaveIntoTheRestoredMaterialDatabase) {
  MusterOeffnen();
  KatalogOeffnen("frmVolumen");
  // The file is damaged while the window is open.
  ASSERT_TRUE(Beschaedigen(Materialdatenbank(), Schaden::LetzteSeite));
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  frmVolumen& f = frmVolumen::instanz();
  ASSERT_TRUE(TypeInto(f.txtBezeichnung, QStringLiteral("Neuer Topf")));
  ASSERT_TRUE(TypeInto(f.txtVolumen, QStringLiteral("0,6")));
  ASSERT_TRUE(Click(f.cmbSpeichern));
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
  KatalogOeffnen("frmVolumen");
  ASSERT_TRUE(frmMaterial4opt::IsLoaded());
  ASSERT_TRUE(Beschaedigen(Materialdatenbank(), Schaden::LetzteSeite));
  // A size saved in "Standardvolumen" meets the damage; the database is restored.
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  frmVolumen& v = frmVolumen::instanz();
  ASSERT_TRUE(TypeInto(v.txtBezeichnung, QStringLiteral("Neuer Topf")));
  ASSERT_TRUE(TypeInto(v.txtVolumen, QStringLiteral("0,6")));
  ASSERT_TRUE(Click(v.cmbSpeichern));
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

}  // namespace
}  // namespace tolvar::test
