// The general material editor, the group editor and the two calculators that feed the
// material editor's boxes.
#include "masterdata/ui/frmMaterial.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "data/state.h"
#include "masterdata/calculator.h"
#include "masterdata/material_row.h"
#include "masterdata/ui/frmAufwandmenge.h"
#include "masterdata/ui/frmMaterial4opt.h"
#include "masterdata/ui/frmRechner.h"
#include "masterdata/ui/mdlPopUp.h"
#include "material_editor_fixture.h"
#include "platform/ui/builders.h"
#include "support/tables.h"
#include "support/ui_forms.h"
#include "support/ui_input.h"
#include "support/ui_prompts.h"
#include "support/ui_steps.h"
#include "support/writer_runs.h"

namespace tolvar {
namespace {

// Adds to the shared material editor fixture a helper that opens the general editor as the tree's
// menu does; Index, Wert, Anzahl, MaterialSpeichern and prompts_ come from that fixture.
class MaterialEditorTest : public test::MaterialEditorFixture {
 protected:
  // Opens the general material editor through the tree's pop-up dispatch.
  static frmMaterial4opt& Oeffnen(const std::string& modus, const std::string& nr) {
    // The dispatch functions take no arguments, so the tree and the row have to be in the shared
    // selection state before the call.
    state().selection.AktuellerBaum = "Material";
    state().selection.MaterialIndex = Index(nr);
    // Any mode other than "Neu" goes to the change dispatch. For "Neu" the row named by nr is the
    // group the new material goes under: opening "Neu" on "M1002" gives a parent number of "1002".
    modus == "Neu" ? mdlPopUp::PopUpNeu() : mdlPopUp::PopUpAendern();
    // Returns the single instance the dispatch loaded; a test holds this reference only until it
    // unloads the editor.
    return frmMaterial4opt::instanz();
  }
};

// Clicks the calculator's keys: digits, "," "+" "-" "X" "/" "=" "%", "E" for CE, "C".
void Tippen(frmRechner& rechner, const std::string& tasten) {
  // Each click below is asserted to succeed, so the calculator is shown first when it is not
  // visible yet.
  if (!rechner.isVisible()) rechner.Show();
  for (char t : tasten) {
    QPushButton* taste = nullptr;
    // The Operator buttons are indexed as "/", "+", "X", "-", "=", which is not the order of the
    // key characters; 'E' is CancelEntry and 'C' is Cancel.
    switch (t) {
      case ',':
        taste = rechner.Decimal;
        break;
      case '/':
        taste = rechner.Operator[0];
        break;
      case '+':
        taste = rechner.Operator[1];
        break;
      case 'X':
        taste = rechner.Operator[2];
        break;
      case '-':
        taste = rechner.Operator[3];
        break;
      case '=':
        taste = rechner.Operator[4];
        break;
      case '%':
        taste = rechner.Percent;
        break;
      case 'E':
        taste = rechner.CancelEntry;
        break;
      case 'C':
        taste = rechner.Cancel;
        break;
      default:
        // Every other character is taken as a digit: '7' - '0' gives Number[7]. Only digits and
        // the keys listed above may be passed.
        taste = rechner.Number[static_cast<std::size_t>(t - '0')];
        break;
    }
    // A failed assertion here ends only Tippen, and the calling test goes on to its own checks.
    // The key is streamed so the failure names it.
    ASSERT_TRUE(test::Click(taste)) << t;
  }
}

TEST_F(MaterialEditorTest, CalculatorKeysShowTheirReadout) {
  struct Fall {
    const char* tasten;
    const char* readout;
  };
  // Traces: "12" shows "12," while the number is still being entered. In "200X5%" the percent
  // turns 5 into 0,05, and "=" gives 200 × 0,05 = 10. "7+5==" stays at 12. "5X-3=" takes -3 as the
  // second operand. "5+3E4=" drops the 3 and gives 9.
  const Fall faelle[] = {
      {"", "0"},         {"12", "12,"},     {"7+5=", "12"},  {"1,5+1=", "2,5"}, {"200X5%", "0,05"},
      {"200X5%=", "10"}, {"200+5%=", "10"}, {"7+5==", "12"}, {"5X-3=", "-15"},  {"5+3E4=", "9"},
      {"-", "-0"},       {"-3", "-3,"},     {"5+3C", "0"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.tasten);
    frmRechner& rechner = frmRechner::instanz();
    Tippen(rechner, fall.tasten);
    EXPECT_EQ(rechner.Readout->text(), ui::Q(fall.readout));
    // Unloading and processing the pending events after each case means that no case's operand or
    // operator carries into the next case's instanz().
    rechner.Unload();
    test::ProcessEvents();
  }
}

TEST_F(MaterialEditorTest, CalculatorRefusesDivisionByZeroAndWritesTheFirstOperand) {
  frmMaterial4opt& material = Oeffnen("Neu", "M1002");
  frmRechner& rechner = frmRechner::instanz();
  // The answer is queued before the keys are typed, because the message comes up during the click
  // on "=".
  prompts_->AnswerMsgBox(ui::msgbox::Ok);
  Tippen(rechner, "8/0=");
  ASSERT_EQ(prompts_->messageBoxes().size(), 1u);
  EXPECT_EQ(prompts_->messageBoxes()[0].text, QStringLiteral("Division durch Null ist nicht möglich"));
  EXPECT_EQ(prompts_->messageBoxes()[0].title, QStringLiteral("Rechner"));
  EXPECT_EQ(prompts_->messageBoxes()[0].style, ui::msgbox::Exclamation);
  // The refused division leaves the first operand in the readout, with its trailing comma.
  EXPECT_EQ(rechner.Readout->text(), QStringLiteral("8,"));
  // Loading the material editor aimed the calculator at its units box.
  rechner.Unload();
  // Closing writes the readout without its trailing comma: "8," becomes "8". The price box is not
  // touched.
  EXPECT_EQ(material.txtMenge->text(), QStringLiteral("8"));
  EXPECT_TRUE(material.txtPreis->text().isEmpty());
}

TEST_F(MaterialEditorTest, CalculatorWritesNothingIntoAClosedEditor) {
  Oeffnen("Neu", "M1002").Unload();
  test::ProcessEvents();
  // Merkwert names the box that closing the calculator writes into. Here it points at the price
  // box of an editor that is already unloaded.
  state().windows.Merkwert = masterdata::kMaterialPreis;
  frmRechner& rechner = frmRechner::instanz();
  Tippen(rechner, "3");
  rechner.Unload();
  // The check is that closing the calculator did not load the editor again by writing into its
  // box.
  EXPECT_FALSE(frmMaterial4opt::IsLoaded());
}

// A result too large for a number is said once and never shown: the readout keeps the last
// number, the next operation goes on from it (not from 0), and closing writes it into the box.
TEST_F(MaterialEditorTest, CalculatorRefusesAResultTooLargeAndGoesOnFromTheLastNumber) {
  frmMaterial4opt& material = Oeffnen("Neu", "M1002");
  material.Show();
  // Focusing the price box before the calculator opens is what makes closing write into txtPreis
  // instead of the units box chosen on load.
  ASSERT_TRUE(test::FocusByClick(material.txtPreis));
  ASSERT_TRUE(test::Click(material.cmbRechner));
  ASSERT_TRUE(frmRechner::IsLoaded());
  frmRechner& rechner = frmRechner::instanz();
  prompts_->AnswerMsgBox(ui::msgbox::Ok);
  // 99999999999999 multiplied by itself: the 23rd factor leaves the range of numbers.
  QString vorher;
  // vorher is read at the start of each round, so after the loop it holds the readout after the
  // 22nd "X". That is the product of 22 factors, just under 1e308, below the largest double (about
  // 1,8e308). A 23rd factor would give about 1e322.
  for (int faktor = 1; faktor <= 23; ++faktor) {
    vorher = rechner.Readout->text();
    for (int i = 0; i < 14; ++i) ASSERT_TRUE(test::Click(rechner.Number[9]));
    ASSERT_TRUE(test::Click(rechner.Operator[2]));  // "X"
  }
  // Only one message comes up, even though the overflow happened inside a chain of operations.
  ASSERT_EQ(prompts_->messageBoxes().size(), 1u);
  EXPECT_EQ(prompts_->messageBoxes()[0].title, QStringLiteral("Rechner"));
  EXPECT_EQ(prompts_->messageBoxes()[0].style, ui::msgbox::Exclamation);
  const QString groesste = rechner.Readout->text();
  EXPECT_EQ(groesste, vorher);
  EXPECT_FALSE(groesste.contains(QStringLiteral("Inf"), Qt::CaseInsensitive));
  ASSERT_TRUE(test::Click(rechner.Operator[1]));  // "+"
  ASSERT_TRUE(test::Click(rechner.Number[5]));
  ASSERT_TRUE(test::Click(rechner.Operator[4]));  // "="
  // groesste + 5 rounds back to groesste in double precision. A readout of 5 would mean the sum
  // had gone on from 0.
  EXPECT_EQ(rechner.Readout->text(), groesste);   // not 5
  rechner.Unload();
  // Closing writes the readout text unchanged into the price box that had the focus.
  EXPECT_EQ(material.txtPreis->text(), groesste);
}

// An operand of 310 nines is said as too large rather than counted as 0, and closing writes
// no figure made from it.
TEST_F(MaterialEditorTest, CalculatorSaysAnOperandTooLarge) {
  frmMaterial4opt& material = Oeffnen("Neu", "M1002");
  material.Show();
  ASSERT_TRUE(test::FocusByClick(material.txtPreis));
  // ClickFor with Opens fails the step unless the click loads the named window.
  test::ClickFor(material.cmbRechner, test::Opens(QStringLiteral("frmRechner")));
  frmRechner& rechner = frmRechner::instanz();
  prompts_->AnswerMsgBox(ui::msgbox::Ok);
  // 310 nines is about 1e310, beyond the largest double, so the operand cannot be held. The one
  // message is expected, and then the price box receives "1".
  Tippen(rechner, std::string(310, '9') + "+1=");
  ASSERT_EQ(prompts_->messageBoxes().size(), 1u);
  EXPECT_EQ(prompts_->messageBoxes()[0].text,
            QStringLiteral("Das Ergebnis ist zu groß und kann nicht angezeigt werden"));
  EXPECT_EQ(prompts_->messageBoxes()[0].title, QStringLiteral("Rechner"));
  rechner.Unload();
  EXPECT_EQ(material.txtPreis->text(), QStringLiteral("1"));
}

// The application-rate calculator says so when a result is too large and writes no figure.
TEST_F(MaterialEditorTest, ApplicationRateRefusesAResultTooLargeAndTheEditorKeepsItsPrice) {
  frmMaterial4opt& material = Oeffnen("Aendern", "M1024");
  material.Show();
  // The price is kept so the check after the calculator ends can show that it did not change.
  const QString preis = material.txtPreis->text();
  ASSERT_TRUE(test::Click(material.cmbAufwandMenge));
  ASSERT_TRUE(frmAufwandmenge::IsLoaded());
  frmAufwandmenge& rate = frmAufwandmenge::instanz();
  // "1" followed by 200 zeros is 1e200. As a single input it is a finite number; only the
  // worked-out costs are too large.
  const QString riesig = QStringLiteral("1") + QString(200, QLatin1Char('0'));
  ASSERT_TRUE(test::TypeInto(rate.txtKonzentration, riesig));
  ASSERT_TRUE(test::TypeInto(rate.txtAufwandmenge, QStringLiteral("1")));
  ASSERT_TRUE(test::TypeInto(rate.txtPreis, riesig));
  prompts_->AnswerMsgBox(ui::msgbox::Ok);
  ASSERT_TRUE(test::Click(rate.cmbOK));
  ASSERT_EQ(prompts_->messageBoxes().size(), 1u);
  EXPECT_EQ(prompts_->messageBoxes()[0].title, QStringLiteral("Rechner"));
  // Neither cost box is filled, and the button stays "OK" instead of switching to "Übernehmen". So
  // nothing can be taken over.
  EXPECT_TRUE(rate.txtKostenLiter->text().isEmpty());
  EXPECT_TRUE(rate.txtKostenEinheit->text().isEmpty());
  EXPECT_EQ(rate.cmbOK->text(), QStringLiteral("OK"));
  // Ending the calculator writes nothing into the editor.
  ASSERT_TRUE(test::Click(rate.cmbBeenden));
  EXPECT_EQ(material.txtPreis->text(), preis);
  MaterialSpeichern();
  EXPECT_FALSE(frmMaterial4opt::IsLoaded());
  // Saving afterwards stores the price the editor already had, which is "0,02" in the table for
  // M1024.
  EXPECT_EQ(Wert("SELECT Preis FROM Material WHERE MaterialNr = 'M1024'"), "0,02");
}

TEST_F(MaterialEditorTest, GroupSetUpShowsTheRowsAndButtonsOfTheGroup) {
  struct Fall {
    const char* gruppe;
    bool wdh, flaeche, aufwand, rechner, maschinen;
  };
  // Each row gives, for one group, whether the reuse box, the two per-area basis options and the
  // three calculator buttons are visible in a new material.
  const Fall faelle[] = {
      {"M1002", false, true, false, true, false}, {"M1003", true, false, false, true, false},
      {"M1004", false, true, true, false, false}, {"M1005", true, true, false, true, false},
      {"M1006", true, true, false, true, false},  {"M1009", false, true, false, false, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.gruppe);
    frmMaterial4opt& form = Oeffnen("Neu", f.gruppe);
    EXPECT_EQ(form.txtWdh->isVisible(), f.wdh);
    EXPECT_EQ(form.lblKalkulation[5]->isVisible(), f.wdh);
    EXPECT_EQ(form.Shape7->isVisible(), f.wdh);
    EXPECT_EQ(form.opbBezug[3]->isVisible(), f.flaeche);
    EXPECT_EQ(form.opbBezug[4]->isVisible(), f.flaeche);
    EXPECT_EQ(form.cmbAufwandMenge->isVisible(), f.aufwand);
    EXPECT_EQ(form.cmbRechner->isVisible(), f.rechner);
    EXPECT_EQ(form.cmbMaschinenkostenxls->isVisible(), f.maschinen);
    // The parent number is the group number without its leading "M": "M1002" gives "1002".
    EXPECT_EQ(form.Kontext().UeberPNr, std::string(f.gruppe).substr(1));
    // A new material is always offered a code.
    EXPECT_FALSE(form.txtCode->text().isEmpty());
    // Each group is opened in a freshly loaded editor, so one group's set-up does not carry into
    // the next.
    form.Unload();
    test::ProcessEvents();
  }
  // Groups in the design's set-up leave an open window as an earlier set-up made it.
  Oeffnen("Neu", "M1004");
  // On its own, M1005 hides cmbAufwandMenge (see the table). Opened over the still-loaded M1004
  // window, the button stays visible as M1004 set it.
  EXPECT_TRUE(Oeffnen("Neu", "M1005").cmbAufwandMenge->isVisible());
}

TEST_F(MaterialEditorTest, ChangeShowsThePriceOfOneUnitAndReplacesTheMaterialAsOpened) {
  frmMaterial4opt& form = Oeffnen("Aendern", "M1023");
  EXPECT_EQ(form.txtName->text(), QStringLiteral("Palettentray 6er"));
  // The editor shows the price of one unit. After the edit below, a price of 12,50 with reuse 5 is
  // stored as 2,5, which is price ÷ reuse.
  EXPECT_EQ(form.txtPreis->text(), QStringLiteral("1,20"));
  EXPECT_EQ(form.txtWdh->text(), QStringLiteral("10"));
  EXPECT_EQ(form.txtMenge->text(), QStringLiteral("167"));
  EXPECT_TRUE(form.opbBezug[2]->isChecked());
  // Opening the editor aimed the calculator at the units box.
  EXPECT_EQ(state().windows.Merkwert, masterdata::kMaterialMenge);

  // A right-click elsewhere in the tree meanwhile does not redirect the save.
  state().selection.MaterialIndex = Index("M1020");
  state().selection.AktuelleUeberPNr = "1002";
  ASSERT_TRUE(test::TypeInto(form.txtPreis, QStringLiteral("12,50")));
  ASSERT_TRUE(test::TypeInto(form.txtWdh, QStringLiteral("5")));
  MaterialSpeichern();
  EXPECT_FALSE(frmMaterial4opt::IsLoaded());
  // Both rows are still there once each: the save replaced M1023 and did not touch M1020, where
  // the selection had moved.
  EXPECT_EQ(Anzahl("M1023"), 1);
  EXPECT_EQ(Anzahl("M1020"), 1);
  // The parent stays "1003" as opened, not the "1002" set in the meantime.
  EXPECT_EQ(Wert("SELECT UeberPNr FROM Material WHERE MaterialNr = 'M1023'"), "1003");
  EXPECT_EQ(Wert("SELECT Preis FROM Material WHERE MaterialNr = 'M1023'"), "2,5");
  // Closing reloaded the list: the material is there with its new price.
  EXPECT_EQ(state().masters.MaterialListe[static_cast<std::size_t>(Index("M1023"))].Wdh, "5");
}

// Each number box of the editor, typed through its key filter and saved: a value that is no
// amount is refused with the message naming its field, nothing is stored, and the box keeps
// its text and the focus; an emptied box of units or price is offered the value 1 (No keeps
// the editor open).
TEST_F(MaterialEditorTest, SaveRefusesValuesThatAreNoAmount) {
  using F = frmMaterial4opt;
  // These two endings are joined to "Der Wert für \"" and the field's name to make the expected
  // message.
  const std::string keineZahl = "\" ist keine gültige Zahl.";
  const std::string ueberNull = "\" muss eine Zahl über 0 bis 1.000.000.000.000 sein.";
  struct Fall {
    // A pointer to member, so each case can pick its box in the editor it has just opened.
    ui::NumberBox* F::*box;
    const char* getippt;
    const char* angezeigt;  // after the key filter
    std::string meldung;    // empty: stored; "?": the offer of the value 1, answered No
  };
  // Key filter traces: in the units box, "-5" shows "5" and "1e308" shows "1308", because the sign
  // and the "e" are dropped. The reuse box takes its text as typed. An empty reuse box is stored
  // without a message.
  const std::vector<Fall> faelle = {
      {&F::txtMenge, "abc", "167", ""},  // nothing passes the key filter: the text stays
      {&F::txtMenge, "1,2,3", "1,2,3", "Der Wert für \"Einheiten" + keineZahl},
      {&F::txtMenge, "-5", "5", ""},
      {&F::txtMenge, "1e308", "1308", ""},
      {&F::txtMenge, "", "", "?"},
      {&F::txtPreis, "1,2,3", "1,2,3", "Der Wert für \"Preis" + keineZahl},
      {&F::txtPreis, "", "", "?"},
      {&F::txtPreis, "2,40", "2,40", ""},
      {&F::txtWdh, "abc", "abc", "Der Wert für \"Wiederverwendung" + keineZahl},
      {&F::txtWdh, "1,2,3", "1,2,3", "Der Wert für \"Wiederverwendung" + keineZahl},
      {&F::txtWdh, "-5", "-5", "Der Wert für \"Wiederverwendung" + ueberNull},
      {&F::txtWdh, "0", "0", "Der Wert für \"Wiederverwendung" + ueberNull},
      {&F::txtWdh, "1e308", "1e308", "Der Wert für \"Wiederverwendung" + ueberNull},
      // Within the range, but the price of one use (price ÷ reuse) would be no finite number.
      {&F::txtWdh, "1e-310", "1e-310",
       "Der Wert für \"Wiederverwendung\" ist zu klein: Der Preis je Verwendung wäre keine gültige Zahl."},
      {&F::txtWdh, "", "", ""},
      {&F::txtWdh, "8", "8", ""},
  };
  for (const Fall& fall : faelle) {
    // Each case opens the editor again. A refused case leaves it open and unloads it at the end,
    // and a stored case closes it.
    frmMaterial4opt& form = Oeffnen("Aendern", "M1023");
    QLineEdit* box = form.*fall.box;
    SCOPED_TRACE(ui::S(box->objectName()) + " \"" + fall.getippt + "\"");
    ASSERT_TRUE(test::TypeInto(box, QString::fromUtf8(fall.getippt)));
    ASSERT_EQ(box->text(), QString::fromUtf8(fall.angezeigt));
    // A snapshot of the whole Material table, compared after a refused save to show that nothing
    // was written.
    const std::string vorher = test::Tabelleninhalt(state().enterprise.AktuelleEinstellungen.MaterialPfad, "Material");
    // Counting the prompts before the click means only this case's message is checked.
    const std::size_t gezeigt = prompts_->shown().size();
    // "?" is answered No so that the editor stays open after the offer of 1. Every other message
    // only needs Ok.
    if (!fall.meldung.empty()) prompts_->AnswerMsgBox(fall.meldung == "?" ? ui::msgbox::No : ui::msgbox::Ok);
    // StoresThrough fails the step unless a run of the named writer wrote; ShowsAMessage fails it
    // unless a message came up.
    test::ClickFor(form.cmbSpeichern,
                   fall.meldung.empty() ? test::StoresThrough(kMaterialSpeichern) : test::ShowsAMessage(*prompts_));
    if (fall.meldung.empty()) {
      EXPECT_EQ(prompts_->shown().size(), gezeigt);
      EXPECT_FALSE(frmMaterial4opt::IsLoaded());
      continue;
    }
    ASSERT_TRUE(frmMaterial4opt::IsLoaded());
    ASSERT_EQ(prompts_->shown().size(), gezeigt + 1);
    // For the offer of 1, neither the text nor the focus is checked.
    if (fall.meldung != "?") {
      EXPECT_EQ(prompts_->shown().back().text, ui::Q(fall.meldung));
      EXPECT_EQ(test::FocusWidget(), box);
    }
    EXPECT_EQ(test::Tabelleninhalt(state().enterprise.AktuelleEinstellungen.MaterialPfad, "Material"), vorher);
    EXPECT_EQ(box->text(), QString::fromUtf8(fall.angezeigt));
    form.Unload();
  }
}

TEST_F(MaterialEditorTest, NewMaterialOffersOneForEmptyUnitsAndStaysOpenOnNo) {
  frmMaterial4opt& form = Oeffnen("Neu", "M1004");
  state().selection.AktuelleUeberPNr = "1004";
  // The new number is "M1" plus the last three characters of the proposed code, so a code ending
  // in "025" would give "M1025".
  const std::string nr = "M1" + ui::S(form.txtCode->text().right(3));
  ASSERT_TRUE(test::TypeInto(form.txtName, QStringLiteral("Netzmittel Spezial")));
  ASSERT_TRUE(test::TypeInto(form.txtPreis, QStringLiteral("3")));
  prompts_->AnswerMsgBox(ui::msgbox::No);
  // Units were left empty, so saving offers the value 1. The No queued above refuses it, and
  // nothing is stored.
  ASSERT_TRUE(test::Click(form.cmbSpeichern));
  EXPECT_TRUE(frmMaterial4opt::IsLoaded());
  EXPECT_EQ(Anzahl(nr), 0);
  // By now the short name holds the first ten characters of the name: "Netzmittel Spezial" gives
  // "Netzmittel".
  EXPECT_EQ(form.txtKuerzel->text(), QStringLiteral("Netzmittel"));

  // Yes takes the offered 1 for units. The empty reuse box is stored as 1 as well.
  prompts_->AnswerMsgBox(ui::msgbox::Yes);
  MaterialSpeichern();
  EXPECT_FALSE(frmMaterial4opt::IsLoaded());
  EXPECT_EQ(Anzahl(nr), 1);
  EXPECT_EQ(Wert("SELECT Einheit FROM Material WHERE MaterialNr = '" + nr + "'"), "1");
  EXPECT_EQ(Wert("SELECT Wdh FROM Material WHERE MaterialNr = '" + nr + "'"), "1");
  EXPECT_EQ(Wert("SELECT UeberPNr FROM Material WHERE MaterialNr = '" + nr + "'"), "1004");
}

TEST_F(MaterialEditorTest, ApplicationRateIsWorkedOutAndTakenOverAsThePrice) {
  frmMaterial4opt& material = Oeffnen("Aendern", "M1024");
  // This per-area basis gives the calculator the "/Nm²" labels checked below.
  ASSERT_TRUE(test::Click(material.opbBezug[3]));
  test::ClickFor(material.cmbAufwandMenge, test::Opens(QStringLiteral("frmAufwandmenge")));
  frmAufwandmenge& rate = frmAufwandmenge::instanz();
  EXPECT_EQ(rate.Caption(), QStringLiteral("Aufwandmenge für Fungizid (Spritzung)"));
  EXPECT_EQ(rate.lblBezug[0]->text(), QStringLiteral("l/Nm²"));
  EXPECT_EQ(rate.lblBezug[1]->text(), QStringLiteral("€/Nm²"));

  ASSERT_TRUE(test::TypeInto(rate.txtKonzentration, QStringLiteral("2")));
  ASSERT_TRUE(test::TypeInto(rate.txtAufwandmenge, QStringLiteral("0,5")));
  ASSERT_TRUE(test::TypeInto(rate.txtPreis, QStringLiteral("40")));
  ASSERT_TRUE(test::Click(rate.cmbOK));
  EXPECT_EQ(rate.txtKostenLiter->text(), QStringLiteral("8,00"));
  EXPECT_EQ(rate.txtKostenEinheit->text(), QStringLiteral("0,04"));
  // After a result, the buttons change their roles: "OK" becomes "Übernehmen" (take over) and
  // "Beenden" becomes "Neu".
  EXPECT_EQ(rate.cmbOK->text(), QStringLiteral("Übernehmen"));
  EXPECT_EQ(rate.cmbBeenden->text(), QStringLiteral("Neu"));

  // "Neu" keeps every box; "OK" recalculates from them.
  ASSERT_TRUE(test::Click(rate.cmbBeenden));
  EXPECT_EQ(rate.cmbOK->text(), QStringLiteral("OK"));
  EXPECT_EQ(rate.txtKostenEinheit->text(), QStringLiteral("0,04"));
  ASSERT_TRUE(test::TypeInto(rate.txtPreis, QStringLiteral("80")));
  ASSERT_TRUE(test::Click(rate.cmbOK));
  // Doubling the price from 40 to 80 doubles the cost per Nm² from 0,04 to 0,08.
  EXPECT_EQ(rate.txtKostenEinheit->text(), QStringLiteral("0,08"));

  // The second click, now on "Übernehmen", closes the calculator and writes the cost per unit into
  // the editor's price.
  ASSERT_TRUE(test::Click(rate.cmbOK));
  EXPECT_FALSE(frmAufwandmenge::IsLoaded());
  EXPECT_EQ(material.txtPreis->text(), QStringLiteral("0,08"));
}

TEST_F(MaterialEditorTest, ApplicationRateEndsWithoutTouchingTheEditor) {
  frmMaterial4opt& material = Oeffnen("Aendern", "M1024");
  const QString preis = material.txtPreis->text();
  test::ClickFor(material.cmbAufwandMenge, test::Opens(QStringLiteral("frmAufwandmenge")));
  frmAufwandmenge& rate = frmAufwandmenge::instanz();
  // Even with the focus in a result box, ending takes nothing over.
  rate.txtKostenLiter->setFocus();
  ASSERT_TRUE(test::Click(rate.cmbBeenden));
  EXPECT_FALSE(frmAufwandmenge::IsLoaded());
  EXPECT_EQ(material.txtPreis->text(), preis);
}

TEST_F(MaterialEditorTest, GroupEditorEditsTheGroupRowInPlace) {
  // The group editor is loaded directly, not through the dispatch, so it reads its mode and row
  // from the selection set here.
  state().selection.Bearbeitungsmodus = "Aendern";
  state().selection.MaterialIndex = Index("M1007");
  frmMaterial& form = frmMaterial::instanz();
  form.Show();
  EXPECT_EQ(form.Caption(), QStringLiteral("Material"));
  EXPECT_EQ(form.txtName->text(), QStringLiteral("Kulturgefäße"));
  EXPECT_EQ(form.txtCode->text(), QStringLiteral("60007"));
  // The ID is kept to show that the save edits the same row instead of replacing it.
  const std::string id = Wert("SELECT ID FROM Material WHERE MaterialNr = 'M1007'");

  // An empty name is refused with the missing-values message.
  form.txtName->clear();
  prompts_->AnswerMsgBox(ui::msgbox::Ok);
  ASSERT_TRUE(test::Click(form.cmbSpeichern));
  ASSERT_EQ(prompts_->messageBoxes().size(), 1u);
  EXPECT_EQ(prompts_->messageBoxes()[0].text, QStringLiteral("Sie haben nicht alle notwendigen Werte eingegeben"));
  EXPECT_TRUE(frmMaterial::IsLoaded());

  state().selection.MaterialIndex = Index("M1002");  // the tree's selection moves meanwhile
  ASSERT_TRUE(test::TypeInto(form.txtName, QStringLiteral("Töpfe und Schalen aller Art")));
  // The short name is cleared and comes back as the first ten characters of the new name, "Töpfe
  // und " with its trailing space.
  form.txtKuerzel->clear();
  form.chbAktuell->setChecked(false);
  test::ClickFor(form.cmbSpeichern, test::StoresThrough("Materialgruppe bearbeiten: Speichern"));
  EXPECT_FALSE(frmMaterial::IsLoaded());
  EXPECT_EQ(Wert("SELECT Kuerzel FROM Material WHERE MaterialNr = 'M1007'"), "Töpfe und ");
  EXPECT_EQ(Wert("SELECT Aktuell FROM Material WHERE MaterialNr = 'M1007'"), "0");
  EXPECT_EQ(Wert("SELECT ID FROM Material WHERE MaterialNr = 'M1007'"), id);
  // The row the selection moved to keeps its name, so the save went to the group that was opened.
  EXPECT_EQ(Wert("SELECT Materialname FROM Material WHERE MaterialNr = 'M1002'"), "Allgemeines Material");
}

// A group gone from the material database by the time of saving is refused, which the save
// finds in the rows its run reads: the message naming the group comes once the run has rolled
// back and closed the file (another program can write it meanwhile), nothing is written, and
// the editor stays open with what was typed.
TEST_F(MaterialEditorTest, AGroupGoneMeanwhileIsRefusedOnceTheRunHasRolledBack) {
  state().selection.Bearbeitungsmodus = "Aendern";
  state().selection.MaterialIndex = Index("M1007");
  frmMaterial& form = frmMaterial::instanz();
  form.Show();
  ASSERT_TRUE(test::TypeInto(form.txtName, QStringLiteral("Töpfe")));
  const std::string& pfad = state().enterprise.AktuelleEinstellungen.MaterialPfad;
  {
    auto database = test::OpenWritable(pfad);
    ASSERT_TRUE(database && database->Execute("DELETE FROM Material WHERE MaterialNr = 'M1007'"));
  }
  const std::string vorher = test::Datenbankinhalt(pfad);
  bool frei = false;
  // The callback runs while the message is up. It records whether a second connection can write
  // the file, which is only possible once the save's run has ended.
  prompts_->AnswerMsgBox(ui::msgbox::Ok, [&] { frei = test::AnotherConnectionCanWrite(pfad); });
  ASSERT_TRUE(test::Click(form.cmbSpeichern));
  ASSERT_EQ(prompts_->messageBoxes().size(), 1u);
  // The full text is compared through SpeicherFehlerText, and the group's sentence is also checked
  // on its own.
  EXPECT_EQ(prompts_->messageBoxes()[0].text.toStdString(),
            masterdata::SpeicherFehlerText("Die Materialgruppe M1007 ist in der Materialdatenbank nicht vorhanden."));
  EXPECT_TRUE(prompts_->messageBoxes()[0].text.contains(
      QStringLiteral("Die Materialgruppe M1007 ist in der Materialdatenbank nicht vorhanden.")));
  EXPECT_TRUE(frei) << "the message was shown with the run's transaction open";
  EXPECT_EQ(test::Datenbankinhalt(pfad), vorher);
  ASSERT_TRUE(frmMaterial::IsLoaded());
  // The editor keeps what was typed, so the user can save again.
  EXPECT_EQ(form.txtName->text(), QStringLiteral("Töpfe"));
}

}  // namespace
}  // namespace tolvar
