// The culture properties dialog: new cultures and groups, changing one, the summaries, and
// the culture tree rebuilt on closing.
#include "culture/ui/frmKultur.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <source_location>

#include "app/mdiTolvarZentral.h"
#include "culture/ui/bewegungsdaten_fixture.h"
#include "data/mdlDatenLaden.h"
#include "platform/ui/builders.h"
#include "platform/ui/datecontrols.h"
#include "platform/ui/tabstrip.h"
#include "support/ui_input.h"

namespace tolvar::test {
namespace {

// Fixture for the culture properties dialog. It sets the program-wide selection the dialog reads
// when it opens, then checks the stored Kulturen rows and the summary trees the dialog builds.
class KulturDialog : public BewegungsdatenFenster {
 protected:
  // Opens the dialog as the culture tree would. The mode string picks "Neu" or "Aendern", and the
  // parent is always group 1001. With nr null or unknown, KulturIndex keeps whatever value it had
  // before. The one shared instance is returned after Show, so later calls act on the same window.
  frmKultur& Oeffnen(const char* modus, const char* nr = nullptr) {
    State& s = state();
    s.selection.AktuellerBaum = "Kulturen";
    s.selection.Bearbeitungsmodus = modus;
    s.selection.AktuelleUeberPNr = "1001";
    mdlDatenLaden::MaterialienLaden();  // loaded with the enterprise, as the summaries expect
    // The loop runs to the end of the list, so the last record with a matching number sets
    // KulturIndex.
    for (std::size_t i = 0; nr != nullptr && i < s.masters.KulturListe.size(); ++i) {
      if (s.masters.KulturListe[i].KulturNr == nr) s.selection.KulturIndex = static_cast<int>(i);
    }
    // Show comes after the selection is set because the dialog reads the mode, parent and index
    // when it is shown.
    frmKultur& d = frmKultur::instanz();
    d.Show();
    return d;
  }
  // Stores the dialog's record by a click on its "Speichern" (cmbSpeichern): a run of its writer
  // that wrote, or the step fails at the caller's line naming the writer.
  static void Speichern(frmKultur& d, std::source_location where = std::source_location::current()) {
    ClickFor(d.cmbSpeichern, StoresThrough("Kultur bearbeiten: Speichern"), where);
  }
  // Returns the stored fields of one culture joined by "|", or an empty vector when no row has
  // that number. The tests use that empty result to show that nothing was written.
  std::vector<std::string> Kultur(const std::string& nr) {
    return Abfragezeilen(Morvin(),
                         "SELECT Kulturname, Kuerzel, Gliederungspunkt, UeberPNr, Arbeitsende, Aktuell FROM "
                         "Kulturen WHERE KulturNr = '" +
                             nr + "'");
  }
  // Collects the display texts of the root's direct children in the tree's own order, so index 0
  // is the first summary line shown.
  static QStringList Texte(const ui::KeyedTree* baum, const QString& wurzel) {
    QStringList texte;
    for (const QString& key : baum->Children(wurzel)) texte << baum->Text(key);
    return texte;
  }
};

// In new mode the dialog proposes the next free number and barcode (K1010, 10000010) and today as
// the start. It shows no end date, with culture chosen and only the first tab shown.
TEST_F(KulturDialog, NewModeProposesNumberAndBarcode) {
  frmKultur& d = Oeffnen("Neu");
  EXPECT_EQ(d.txtNr->text(), QStringLiteral("K1010"));
  EXPECT_EQ(d.txtCode->text(), QStringLiteral("10000010"));
  EXPECT_EQ(d.dtpAnfang->Value(), base::Today());
  EXPECT_FALSE(d.dtpEnde->HasDate());
  EXPECT_TRUE(d.chbAktuell->isChecked());
  EXPECT_TRUE(d.opbKultur->isChecked());
  EXPECT_TRUE(d.opbGruppe->isEnabled());
  EXPECT_EQ(d.Caption(), QStringLiteral("Kulturen"));
  EXPECT_TRUE(d.regKultur->TabVisible(0));
  EXPECT_FALSE(d.regKultur->TabVisible(1));
  EXPECT_FALSE(d.regKultur->TabVisible(2));
}

// Switching between group and culture relabels the frame, the captions and the first tab. A group
// hides the dates and the extra tabs; a culture brings them back and returns to tab 0.
TEST_F(KulturDialog, LayoutsOfCultureAndGroup) {
  frmKultur& d = Oeffnen("Neu");
  ASSERT_TRUE(test::Click(d.opbGruppe));
  EXPECT_EQ(d.Caption(), QStringLiteral("Neue Gruppe definieren"));
  EXPECT_EQ(d.fraKulturdaten->title(), QStringLiteral("Gruppendaten:"));
  EXPECT_EQ(d.lblName->text(), QStringLiteral("Gruppenname:"));
  EXPECT_EQ(d.lblKuerzel->text(), QStringLiteral("Gruppenkürzel:"));
  EXPECT_FALSE(d.dtpAnfang->isVisibleTo(&d));
  EXPECT_EQ(d.regKultur->TabCaption(0), QStringLiteral("Gruppe"));
  EXPECT_FALSE(d.regKultur->TabVisible(1));
  ASSERT_TRUE(test::Click(d.opbKultur));
  EXPECT_EQ(d.Caption(), QStringLiteral("Neue Kultur definieren"));
  EXPECT_EQ(d.fraKulturdaten->title(), QStringLiteral("Kulturdaten:"));
  EXPECT_TRUE(d.dtpEnde->isVisibleTo(&d));
  EXPECT_TRUE(d.regKultur->TabVisible(2));
  EXPECT_EQ(d.regKultur->Tab(), 0);
}

// Each save takes the next number, and the expected rows record the stored layout.
// Gliederungspunkt is 0 for a culture and -1 for a group, an end of 1900-01-01 means no end, and
// Aktuell is -1. An empty abbreviation is stored as taken from the name, here "Topfrosen ".
TEST_F(KulturDialog, SavingNewRecords) {
  struct Fall {
    bool gruppe;
    const char* name;
    const char* kuerzel;
    std::string gespeichert;
  };
  const std::vector<Fall> faelle = {
      {false, "Topfrosen Frühjahr 2006", "", "Topfrosen Frühjahr 2006|Topfrosen |0|1001|1900-01-01|-1"},
      {true, "Stauden", "ST", "Stauden|ST|-1|1001|1900-01-01|-1"},
  };
  // The first case must be stored as K1010 and the second as K1011, because the first save uses up
  // K1010.
  int nr = 1010;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    frmKultur& d = Oeffnen("Neu");
    if (f.gruppe) {
      ASSERT_TRUE(test::Click(d.opbGruppe));
    }
    ASSERT_TRUE(test::TypeInto(d.txtName, ui::Q(f.name)));
    ASSERT_TRUE(test::TypeInto(d.txtKuerzel, QString::fromLatin1(f.kuerzel)));
    Speichern(d);
    // Closing after the save is finished by the event loop, so IsLoaded is checked only after the
    // events have run.
    ProcessEvents();
    EXPECT_FALSE(frmKultur::IsLoaded());
    EXPECT_EQ(Kultur("K" + std::to_string(nr++)), std::vector<std::string>{f.gespeichert});
  }
  // Closing rebuilt the culture data window's tree with the new current records.
  EXPECT_TRUE(form->trvKulturen->Has(QStringLiteral("K1010")));
  EXPECT_TRUE(form->trvKulturen->Has(QStringLiteral("K1011")));
}

// The parent is fixed when the editor opens from the menu, so a later change of AktuelleUeberPNr
// must not reach the stored UeberPNr.
TEST_F(KulturDialog, NewRecordKeepsTheGroupTheMenuSetWhateverIsRightClickedLater) {
  State& s = state();
  s.selection.AktuellerBaum = "Kulturen";
  s.selection.AktuelleUeberPNr = "0";
  s.selection.KulturIndex = -1;
  for (std::size_t i = 0; i < s.masters.KulturListe.size(); ++i) {
    if (s.masters.KulturListe[i].KulturNr == "K1002") s.selection.KulturIndex = static_cast<int>(i);
  }
  // Fails here if K1002 is missing, instead of running the menu command with index -1.
  ASSERT_GE(s.selection.KulturIndex, 0);
  // "New" in the pop-up of the group K1002: the editor opens, then the menu sets the parent.
  ASSERT_TRUE(test::TriggerCommand(&mdiTolvarZentral::instanz(), QStringLiteral("mnuPopUp2Neu")));
  ASSERT_TRUE(frmKultur::IsLoaded());
  EXPECT_EQ(s.selection.AktuelleUeberPNr, "1002");
  ProcessEvents();
  // A right-click on another tree moves the program-wide selection while the editor is open.
  s.selection.AktuelleUeberPNr = "1009";
  frmKultur& d = frmKultur::instanz();
  ASSERT_TRUE(test::TypeInto(d.txtName, QStringLiteral("Hortensien 14 cm")));
  Speichern(d);
  ProcessEvents();
  EXPECT_FALSE(frmKultur::IsLoaded());
  // UeberPNr 1002 is stored, not the 1009 set afterwards, and the abbreviation is the first word
  // of the name.
  EXPECT_EQ(Kultur("K1010"), std::vector<std::string>{"Hortensien 14 cm|Hortensien|0|1002|1900-01-01|-1"});
}

// The editor saves in the mode and for the record it was opened with, whatever pop-up command
// is chosen on the culture tree while it is open.
class KulturDialogMitMenue : public KulturDialog {
 protected:
  // The main window and the culture form must be shown and active so that pop-up commands reach
  // the culture tree.
  void SetUp() override {
    KulturDialog::SetUp();
    MainWindowShown();
    form->Show();
    ASSERT_TRUE(ActivateWindowOf(form));
  }
  void Menue(const char* knoten, const char* befehl) {
    ASSERT_TRUE(PopUpCommand(form->trvKulturen, QString::fromLatin1(knoten), QString::fromLatin1(befehl)));
  }
  // Counts the Kulturen rows matching a raw SQL condition, taken from the single result row.
  static int Anzahl(const std::string& pfad, const std::string& where) {
    return std::stoi(Abfragezeilen(pfad, "SELECT count(*) FROM Kulturen WHERE " + where)[0]);
  }
};

// Asking for a new culture while a change is open keeps the dialog on K1004 with the typed name.
// The counts of 1 for the number and the barcode show that the save updated the row and added no
// second record.
TEST_F(KulturDialogMitMenue, ChangeKeepsItsRecordWhenANewCultureIsAskedForMeanwhile) {
  Menue("K1004", "mnuPopUp3Aendern");  // Cyclamen 12 cm
  ASSERT_TRUE(frmKultur::IsLoaded());
  frmKultur& d = frmKultur::instanz();
  ASSERT_EQ(d.txtName->text(), QStringLiteral("Cyclamen 12 cm"));
  ASSERT_TRUE(TypeInto(d.txtName, QStringLiteral("Cyclamen 12 cm rot")));
  Menue("Kultur", "mnuPopUp1Neu");  // the tree's root: "Neue Gruppe/ Kultur eingeben"
  ASSERT_TRUE(frmKultur::IsLoaded());
  EXPECT_EQ(d.txtName->text(), QStringLiteral("Cyclamen 12 cm rot"));
  Speichern(d);
  ProcessEvents();
  EXPECT_FALSE(frmKultur::IsLoaded());
  EXPECT_EQ(Anzahl(Morvin(), "KulturNr = 'K1004'"), 1);
  EXPECT_EQ(Anzahl(Morvin(), "Barcode = 10000004"), 1);
  EXPECT_EQ(Kultur("K1004"), std::vector<std::string>{"Cyclamen 12 cm rot|Cycl 12|0|1001|2024-11-15|-1"});
  EXPECT_TRUE(Meldungen().empty());
}

// The reverse order also holds. The open new record is stored as K1010 under the root parent 0,
// and K1004 is left unchanged.
TEST_F(KulturDialogMitMenue, NewCultureIsStoredWhenAChangeIsAskedForMeanwhile) {
  Menue("Kultur", "mnuPopUp1Neu");
  ASSERT_TRUE(frmKultur::IsLoaded());
  frmKultur& d = frmKultur::instanz();
  ASSERT_TRUE(TypeInto(d.txtName, QStringLiteral("Hortensien 14 cm")));
  Menue("K1004", "mnuPopUp3Aendern");
  ASSERT_TRUE(frmKultur::IsLoaded());
  EXPECT_EQ(d.txtName->text(), QStringLiteral("Hortensien 14 cm"));
  Speichern(d);
  ProcessEvents();
  EXPECT_TRUE(Meldungen().empty());
  EXPECT_FALSE(frmKultur::IsLoaded());
  EXPECT_EQ(Kultur("K1010"), std::vector<std::string>{"Hortensien 14 cm|Hortensien|0|0|1900-01-01|-1"});
  EXPECT_EQ(Kultur("K1004")[0].substr(0, 15), "Cyclamen 12 cm|");
}

// A record that is gone by the time of saving is refused, which the save finds in the rows its
// run reads: the message comes once the run has rolled back and closed the file (another
// program can write it meanwhile), nothing is written, and the window keeps what was typed.
TEST_F(KulturDialogMitMenue, ChangeOfARecordThatIsGoneKeepsTheWindowAndItsEntries) {
  Menue("K1004", "mnuPopUp3Aendern");
  frmKultur& d = frmKultur::instanz();
  ASSERT_TRUE(TypeInto(d.txtName, QStringLiteral("Cyclamen neu")));
  // Renaming the key in the file makes the record being changed disappear before the save.
  Exec(Morvin(), "UPDATE Kulturen SET KulturNr = 'K1099' WHERE KulturNr = 'K1004'");
  const std::string vorher = Datenbankinhalt(Morvin());
  bool frei = false;
  // Records, while the message is open, whether a second connection can write, which shows that
  // the run's transaction has already ended.
  prompts->AnswerMsgBox(ui::msgbox::Ok, [&] { frei = AnotherConnectionCanWrite(Morvin()); });
  ClickFor(d.cmbSpeichern, ShowsAMessage(*prompts));
  ProcessEvents();
  ASSERT_EQ(Meldungen().size(), 1u);
  EXPECT_EQ(
      Meldungen()[0],
      QStringLiteral("Der Datensatz \"K1004\" wurde nicht gefunden. Die Änderungen können nicht gespeichert werden."));
  EXPECT_TRUE(frei) << "the message was shown with the run's transaction open";
  EXPECT_EQ(Datenbankinhalt(Morvin()), vorher);
  ASSERT_TRUE(frmKultur::IsLoaded());
  EXPECT_EQ(d.txtName->text(), QStringLiteral("Cyclamen neu"));
  // The renamed row is still untouched under its new number.
  EXPECT_EQ(Kultur("K1099")[0].substr(0, 15), "Cyclamen 12 cm|");
}

// An empty name is refused before anything is stored. The dialog stays open, keeps the other
// entries and puts the focus on the name field.
TEST_F(KulturDialog, EmptyNameKeepsTheDialogOpen) {
  frmKultur& d = Oeffnen("Neu");
  d.txtBemerkung->setPlainText(QStringLiteral("getippt"));
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  ClickFor(d.cmbSpeichern, ShowsAMessage(*prompts));
  ProcessEvents();
  EXPECT_EQ(Meldungen(), std::vector<QString>{QStringLiteral("Sie müssen erst einen Namen vergeben")});
  ASSERT_TRUE(frmKultur::IsLoaded());
  EXPECT_EQ(d.txtBemerkung->toPlainText(), QStringLiteral("getippt"));
  EXPECT_EQ(d.focusWidget(), d.txtName);
  EXPECT_TRUE(Kultur("K1010").empty());
}

// Change mode locks the kind of record and shows the summaries. The phase grid, the site, material
// and work trees are all filled from the stored data of K1003.
TEST_F(KulturDialog, ChangingACultureShowsItsSummaries) {
  frmKultur& d = Oeffnen("Aendern", "K1003");
  EXPECT_EQ(d.Caption(), QStringLiteral("Kulturen"));
  EXPECT_FALSE(d.opbKultur->isEnabled());
  EXPECT_FALSE(d.opbGruppe->isEnabled());
  EXPECT_TRUE(d.regKultur->TabVisible(1));
  EXPECT_EQ(d.regKultur->Tab(), 0);
  EXPECT_EQ(d.txtName->text(), QStringLiteral("Weihnachtsstern 13 cm"));
  EXPECT_EQ(d.txtCode->text(), QStringLiteral("10000003"));
  EXPECT_EQ(d.dtpEnde->Value(), *base::MakeDate(2024, 12, 6));

  const ui::Grid* g = d.dtgKulturPhasen;
  EXPECT_EQ(GitterZeile(g, 0, 7), "Kulturphase|Beginn|Ende|Menge|TT °C|NT °C|Licht (W/Nm²)");
  EXPECT_EQ(GitterZeile(g, 1, 7), "Bewurzelung|01.07.2024|28.07.2024|6000|24|22|0");
  // The culture has three phases, so rows 1 to 3 are filled and row 4 stays empty.
  EXPECT_FALSE(g->TextMatrix(3, 0).isEmpty());
  EXPECT_TRUE(g->TextMatrix(4, 0).isEmpty());

  const QStringList standorte = Texte(d.trvStandort, QStringLiteral("Standorte"));
  ASSERT_EQ(standorte.size(), 3);
  EXPECT_EQ(standorte[0], QStringLiteral("Venlo-Haus 2; 60 Nm² von 01.07.2024 bis 28.07.2024"));
  // The sites root is shown expanded with the "open" image, so its children are visible at once.
  EXPECT_EQ(d.trvStandort->Image(QStringLiteral("Standorte")), QStringLiteral("open"));
  EXPECT_TRUE(d.trvStandort->Expanded(QStringLiteral("Standorte")));
  const QStringList materialien = Texte(d.trvMaterial, QStringLiteral("Materialien"));
  ASSERT_EQ(materialien.size(), 6);
  EXPECT_EQ(materialien[0], QStringLiteral("Topf 13 cm mit ED73; 6000 Stück am 29.07.2024"));
  EXPECT_EQ(materialien[3], QStringLiteral("Fungizid (Spritzung); 400 Nm² am 01.10.2024"));
  const QStringList arbeiten = Texte(d.trvKulturarbeiten, QStringLiteral("Taetigkeiten"));
  ASSERT_FALSE(arbeiten.isEmpty());
  EXPECT_TRUE(arbeiten[0].contains(QStringLiteral(" für 18 h am 01.07.2024"))) << ui::S(arbeiten[0]);
  EXPECT_EQ(d.trvKulturarbeiten->Text(QStringLiteral("Taetigkeiten")), QStringLiteral("Kulturarbeiten"));
}

// The light column shows intensity multiplied by hours; for the first phase of K1006 that gives
// 400.
TEST_F(KulturDialog, LightColumnIsIntensityTimesHours) {
  frmKultur& d = Oeffnen("Aendern", "K1006");
  EXPECT_EQ(d.dtgKulturPhasen->TextMatrix(1, 6), QStringLiteral("400"));
}

// A group opens with the group layout and no end date. Cancelling stores nothing, yet closing
// still rebuilds the culture tree.
TEST_F(KulturDialog, ChangingAGroupAndCancelling) {
  frmKultur& d = Oeffnen("Aendern", "K1001");
  EXPECT_EQ(d.Caption(), QStringLiteral("Neue Gruppe definieren"));
  EXPECT_FALSE(d.opbGruppe->isEnabled());
  EXPECT_TRUE(d.opbGruppe->isChecked());
  EXPECT_FALSE(d.regKultur->TabVisible(1));
  EXPECT_FALSE(d.dtpEnde->HasDate());  // 01.01.1900: no end
  ASSERT_TRUE(test::TypeInto(d.txtName, QStringLiteral("Anders")));
  // The tree is emptied first so that finding K1003 afterwards can only come from the rebuild.
  form->trvKulturen->Clear();
  ASSERT_TRUE(test::Click(d.cmbAbbruch));
  ProcessEvents();
  EXPECT_FALSE(frmKultur::IsLoaded());
  EXPECT_EQ(Kultur("K1001").front().substr(0, 13), "Topfpflanzen|");
  EXPECT_TRUE(form->trvKulturen->Has(QStringLiteral("K1003")));  // rebuilt all the same

  // A change that is saved reaches both the Kulturen row and the rebuilt tree's node text.
  frmKultur& e = Oeffnen("Aendern", "K1004");
  ASSERT_TRUE(test::TypeInto(e.txtName, QStringLiteral("Cyclamen 10 cm")));
  Speichern(e);
  ProcessEvents();
  EXPECT_EQ(Kultur("K1004").front().substr(0, 15), "Cyclamen 10 cm|");
  EXPECT_EQ(form->trvKulturen->Text(QStringLiteral("K1004")), QStringLiteral("Cyclamen 10 cm"));
}

}  // namespace
}  // namespace tolvar::test
