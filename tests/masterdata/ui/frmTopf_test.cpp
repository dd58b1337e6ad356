// The pot, substrate and combination editors, the standard vessel sizes, and where the
// pocket calculator's result lands.
#include "masterdata/ui/frmTopf.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "data/state.h"
#include "masterdata/calculator.h"
#include "masterdata/ui/frmMaterial4opt.h"
#include "masterdata/ui/frmRechner.h"
#include "masterdata/ui/frmSubstrat.h"
#include "masterdata/ui/frmTopfSubstrat.h"
#include "masterdata/ui/frmVolumen.h"
#include "masterdata/ui/mdlPopUp.h"
#include "material_editor_fixture.h"
#include "platform/ui/builders.h"
#include "platform/ui/keyedtree.h"
#include "support/tables.h"
#include "support/ui_forms.h"
#include "support/ui_input.h"
#include "support/ui_prompts.h"
#include "support/ui_steps.h"
#include "support/write_lock.h"

namespace tolvar {
namespace {

// Opens the editors through the shared selection state, which each editor reads when it is shown.
// The mode and index must therefore be set before Show.
class TopfEditorTest : public test::MaterialEditorFixture {
 protected:
  // Opens the pot editor in the given mode ("Neu" or "Aendern") on pot nr. With "Neu" the number
  // names the node the new pot goes under, which is why the default M1007 shows up as UeberPNr
  // 1007 when a new pot is stored.
  static frmTopf& TopfOeffnen(const std::string& modus, const std::string& nr = "M1007") {
    state().selection.BearbeitungsmodusTopf = modus;
    state().selection.TopfIndex = Index(nr);
    frmTopf& form = frmTopf::instanz();
    form.Show();
    return form;
  }
  // The combination editor reads Bearbeitungsmodus and MaterialIndex rather than the pot-specific
  // fields. It needs the event loop run once before its lists and barcode are there.
  static frmTopfSubstrat& KombinationOeffnen(const std::string& modus, const std::string& nr) {
    state().selection.Bearbeitungsmodus = modus;
    state().selection.MaterialIndex = Index(nr);
    frmTopfSubstrat& form = frmTopfSubstrat::instanz();
    form.Show();
    // The window fills its lists and proposes its barcode once it is on the screen.
    test::ProcessEvents();
    return form;
  }
};

// The calculator's only link to its caller is the shared Merkwert. Each case names a target, types
// 4,5 and closes the calculator, and the result must land in that target's box.
TEST_F(TopfEditorTest, CalculatorWritesIntoTheBoxItsTargetNames) {
  // ziel is the value put into Merkwert. box looks its target up only when called, so each editor
  // is reached through its instance inside the loop, not when the table is built.
  struct Fall {
    int ziel;
    std::function<QLineEdit*()> box;
  };
  // All three edit modes are "Neu" and MaterialIndex points at M1002, so each target editor opens
  // as a blank record.
  state().selection.BearbeitungsmodusTopf = "Neu";
  state().selection.BearbeitungsmodusSubstrat = "Neu";
  state().selection.Bearbeitungsmodus = "Neu";
  state().selection.MaterialIndex = Index("M1002");
  const Fall faelle[] = {
      {masterdata::kTopfMenge, [] { return frmTopf::instanz().txtMenge; }},
      {masterdata::kTopfPreis, [] { return frmTopf::instanz().txtPreis; }},
      {masterdata::kTopfVolumen, [] { return frmTopf::instanz().txtVolumen; }},
      {masterdata::kSubstratPreis, [] { return frmSubstrat::instanz().txtPreis; }},
      {masterdata::kMaterialMenge, [] { return frmMaterial4opt::instanz().txtMenge; }},
      {masterdata::kMaterialPreis, [] { return frmMaterial4opt::instanz().txtPreis; }},
      {masterdata::kStandardVolumen, [] { return frmVolumen::instanz().txtVolumen; }},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.ziel);
    // The box is fetched before the calculator is shown, so the target editor exists when the
    // result is handed over.
    QLineEdit* box = fall.box();
    frmRechner& rechner = frmRechner::instanz();
    rechner.Show();
    // Merkwert is set after the calculator is shown, so the case's target is the one in place when
    // the calculator closes.
    state().windows.Merkwert = fall.ziel;
    ASSERT_TRUE(test::Click(rechner.Number[4]));
    ASSERT_TRUE(test::Click(rechner.Decimal));
    ASSERT_TRUE(test::Click(rechner.Number[5]));
    // Closing the calculator hands its value over; the box is read only afterwards, and it holds
    // 4,5 with the decimal comma.
    rechner.Unload();
    EXPECT_EQ(box->text(), QStringLiteral("4,5"));
    // Every window is closed so the next case starts from a fresh editor with an empty box.
    test::UnloadAllWindows();
  }
}

// Pot M1011 opened for change shows its stored values and aims the calculator at the units box.
// Saving must update this pot and the combination M1016 built from it, whatever the selection
// holds by then.
TEST_F(TopfEditorTest, ChangingAPotShowsItsPriceOfOnePotAndUpdatesItsCombination) {
  frmTopf& form = TopfOeffnen("Aendern", "M1011");
  EXPECT_EQ(form.txtName->text(), QStringLiteral("Topf 12 cm"));
  EXPECT_EQ(form.txtVolumen->text(), QStringLiteral("0,8"));
  EXPECT_EQ(form.txtPreis->text(), QStringLiteral("0,07"));
  EXPECT_EQ(form.txtWdh->text(), QStringLiteral("1"));
  EXPECT_TRUE(form.opbBezug[1]->isChecked());
  // "Neuer Datensatz" stays hidden when the pot editor opens on its own; it is shown when the
  // combination editor opens it.
  EXPECT_FALSE(form.cmbNeu->isVisible());
  EXPECT_EQ(state().windows.Merkwert, masterdata::kTopfMenge);

  // Moving both indexes after opening checks that the save writes to the pot the window was opened
  // on and leaves MaterialIndex untouched.
  state().selection.TopfIndex = Index("M1012");  // moved by another window meanwhile
  state().selection.MaterialIndex = 7;
  ASSERT_TRUE(test::TypeInto(form.txtPreis, QStringLiteral("6")));
  ASSERT_TRUE(test::TypeInto(form.txtWdh, QStringLiteral("3")));
  TopfSpeichern();
  EXPECT_FALSE(frmTopf::IsLoaded());
  // Exactly one row each: M1011 is updated in place rather than copied, and the newly selected
  // M1012 is still there.
  EXPECT_EQ(Anzahl("Material", "M1011"), 1);
  EXPECT_EQ(Anzahl("Gefaesse", "M1011"), 1);
  EXPECT_EQ(Anzahl("Material", "M1012"), 1);
  // The stored price is the price of one use: the typed 6 divided by the reuse count 3 gives 2.
  EXPECT_EQ(Wert("SELECT Preis FROM Material WHERE MaterialNr = 'M1011'"), "2");
  // Pot 2 + 0,8 l × 42 €/m³ / 1000.
  EXPECT_EQ(Wert("SELECT Preis FROM Material WHERE MaterialNr = 'M1016'"), "2,03");
  EXPECT_EQ(state().selection.MaterialIndex, 7);
}

// Each number box of the pot editor, typed through its key filter and saved: a value that is
// no amount is refused with the message naming its field, and nothing is stored.
TEST_F(TopfEditorTest, SaveRefusesValuesThatAreNoAmount) {
  using F = frmTopf;
  // box points at the editor's member, getippt is what the keys send, angezeigt is what the key
  // filter leaves, and meldung is the expected refusal.
  struct Fall {
    ui::NumberBox* F::*box;
    const char* getippt;
    const char* angezeigt;  // after the key filter
    const char* meldung;    // empty: stored
  };
  // The price and volume filters drop characters ("-5" becomes "5", "1e308" becomes "1308") but
  // let extra commas through. The reuse box keeps everything typed, so its range and overflow
  // checks at the save are reached.
  const Fall faelle[] = {
      {&F::txtMenge, "1,2,3", "1,2,3", "Der Wert für \"Einheiten\" ist keine gültige Zahl."},
      {&F::txtPreis, "1,2,3", "1,2,3", "Der Wert für \"Preis\" ist keine gültige Zahl."},
      {&F::txtPreis, "-5", "5", ""},
      {&F::txtVolumen, "1,2,3", "1,2,3", "Der Wert für \"Volumen\" ist keine gültige Zahl."},
      {&F::txtVolumen, "1e308", "1308", ""},
      {&F::txtWdh, "abc", "abc", "Der Wert für \"Wiederverwendung\" ist keine gültige Zahl."},
      {&F::txtWdh, "-5", "-5", "Der Wert für \"Wiederverwendung\" muss eine Zahl über 0 bis 1.000.000.000.000 sein."},
      {&F::txtWdh, "1e308", "1e308",
       "Der Wert für \"Wiederverwendung\" muss eine Zahl über 0 bis 1.000.000.000.000 sein."},
      // Within the range, but the price of one use (price ÷ reuse) would be no finite number.
      {&F::txtWdh, "1e-310", "1e-310",
       "Der Wert für \"Wiederverwendung\" ist zu klein: Der Preis je Verwendung wäre keine gültige Zahl."},
      {&F::txtWdh, "", "", ""},
      {&F::txtWdh, "4", "4", ""},
  };
  // Each case reopens pot M1011, so a refused case leaves nothing typed for the next.
  for (const Fall& fall : faelle) {
    frmTopf& form = TopfOeffnen("Aendern", "M1011");
    // The member pointer picks the case's box from this instance, used through its QLineEdit base.
    QLineEdit* box = form.*fall.box;
    SCOPED_TRACE(ui::S(box->objectName()) + " \"" + fall.getippt + "\"");
    ASSERT_TRUE(test::TypeInto(box, QString::fromUtf8(fall.getippt)));
    ASSERT_EQ(box->text(), QString::fromUtf8(fall.angezeigt));
    // Snapshot of the whole material database, compared after a refusal to prove nothing was
    // written.
    const std::string vorher = test::Datenbankinhalt(state().enterprise.AktuelleEinstellungen.MaterialPfad);
    const std::size_t gezeigt = prompts_->shown().size();
    // An empty meldung marks a case that must be stored. Only a refusal needs an Ok queued for its
    // message box.
    const bool abgelehnt = *fall.meldung != 0;
    if (abgelehnt) prompts_->AnswerMsgBox(ui::msgbox::Ok);
    // The click must end either in a shown message or in a store through the pot save's writer.
    test::ClickFor(form.cmbSpeichern, abgelehnt ? test::ShowsAMessage(*prompts_) : test::StoresThrough(kTopfSpeichern));
    if (!abgelehnt) {
      // A successful save shows no prompt and closes the window, so no unload is needed.
      EXPECT_EQ(prompts_->shown().size(), gezeigt);
      EXPECT_FALSE(frmTopf::IsLoaded());
      continue;
    }
    // A refusal keeps the window, shows one message naming the field, writes nothing and focuses
    // the failing box.
    ASSERT_TRUE(frmTopf::IsLoaded());
    ASSERT_EQ(prompts_->shown().size(), gezeigt + 1);
    EXPECT_EQ(prompts_->shown().back().text, QString::fromUtf8(fall.meldung));
    EXPECT_EQ(test::Datenbankinhalt(state().enterprise.AktuelleEinstellungen.MaterialPfad), vorher);
    EXPECT_EQ(test::FocusWidget(), box);
    form.Unload();
  }
}

// Name and price are typed but units and volume left empty, so the save asks about each empty
// value. No on the first question keeps the window and stores nothing.
TEST_F(TopfEditorTest, NewPotAsksForEmptyValuesAndWritesNothingOnNo) {
  frmTopf& form = TopfOeffnen("Neu");
  // The new number comes from the proposed barcode's last three digits: a code ending in 018 gives
  // M1018.
  const std::string nr = "M1" + ui::S(form.txtCode->text().right(3));
  // A new pot starts as current; a new substrate does not.
  EXPECT_TRUE(form.chbAktuell->isChecked());
  ASSERT_TRUE(test::TypeInto(form.txtName, QStringLiteral("Container 3 Liter eckig")));
  ASSERT_TRUE(test::TypeInto(form.txtPreis, QStringLiteral("0,5")));
  prompts_->AnswerMsgBox(ui::msgbox::No);
  ASSERT_TRUE(test::Click(form.cmbSpeichern));
  EXPECT_TRUE(frmTopf::IsLoaded());
  // The short name is the name's first ten characters, filled in before the question and kept
  // after No: "Container 3 Liter eckig" gives "Container " with its trailing space.
  EXPECT_EQ(form.txtKuerzel->text(), QStringLiteral("Container "));
  EXPECT_EQ(Anzahl("Material", nr), 0);

  // Two Yes answers cover units and volume, since the price was typed. The empty reuse count is
  // stored as 1 without a question.
  prompts_->AnswerMsgBox(ui::msgbox::Yes).AnswerMsgBox(ui::msgbox::Yes);
  TopfSpeichern();
  EXPECT_FALSE(frmTopf::IsLoaded());
  EXPECT_EQ(Wert("SELECT Einheit FROM Material WHERE MaterialNr = '" + nr + "'"), "1");
  EXPECT_EQ(Wert("SELECT Volumen FROM Gefaesse WHERE MaterialNr = '" + nr + "'"), "1");
  EXPECT_EQ(Wert("SELECT Wdh FROM Material WHERE MaterialNr = '" + nr + "'"), "1");
  EXPECT_EQ(Wert("SELECT UeberPNr FROM Material WHERE MaterialNr = '" + nr + "'"), "1007");
}

// On a material database another program holds, a new pot and a new combination say so once as
// they open, naming the file and the cause, and get no barcode; once the file is free,
// "Speichern" proposes the barcode, shows it in its box and stores the record under it.
TEST_F(TopfEditorTest, ANewPotOrCombinationOnAHeldFileGetsItsBarcodeAtTheSave) {
  const std::string material = state().enterprise.AktuelleEinstellungen.MaterialPfad;
  for (const bool kombination : {false, true}) {
    SCOPED_TRACE(kombination ? "combination" : "pot");
    const std::size_t gezeigt = prompts_->messageBoxes().size();
    {
      // The file is held only while the editor opens; leaving the block releases it before the
      // save.
      test::ScopedWriteLock anderes(material, true);
      ASSERT_TRUE(anderes.Held());
      prompts_->AnswerMsgBox(ui::msgbox::Ok);
      if (kombination) {
        KombinationOeffnen("Neu", "M1001");
      } else {
        TopfOeffnen("Neu");
      }
      // The combination proposes its barcode once it is on the screen, so events must run while
      // the lock is still held.
      test::ProcessEvents();
    }
    ASSERT_EQ(prompts_->messageBoxes().size(), gezeigt + 1);
    EXPECT_EQ(prompts_->messageBoxes().back().text,
              QStringLiteral("Es kann keine Nummer vorgeschlagen werden.\n\nMaterialdatenbank: ") + ui::Q(material) +
                  QStringLiteral("\nDie Datei wird von einem anderen Programm verwendet."));
    // With the proposal refused, the barcode box stays empty.
    QLineEdit* code = kombination ? frmTopfSubstrat::instanz().txtCode : frmTopf::instanz().txtCode;
    EXPECT_TRUE(code->text().isEmpty());
    const QString name = kombination ? QStringLiteral("Topf 14 cm mit Torf") : QStringLiteral("Container 3 Liter");
    if (kombination) {
      frmTopfSubstrat& f = frmTopfSubstrat::instanz();
      ASSERT_TRUE(test::TypeInto(f.txtName, name));
      ASSERT_TRUE(test::ChooseEntry(f.comTopf, QStringLiteral("Topf 14 cm")));
      ASSERT_TRUE(test::ChooseEntry(f.comSubstrat, QStringLiteral("Torfsubstrat fein")));
      // The save runs after the lock is gone, so it must propose the barcode itself and store
      // through the editor's writer.
      test::ClickFor(f.cmbSpeichern, test::StoresThrough(kKombinationSpeichern));
    } else {
      frmTopf& f = frmTopf::instanz();
      ASSERT_TRUE(test::TypeInto(f.txtName, name));
      ASSERT_TRUE(test::TypeInto(f.txtMenge, QStringLiteral("1")));
      ASSERT_TRUE(test::TypeInto(f.txtPreis, QStringLiteral("0,5")));
      ASSERT_TRUE(test::TypeInto(f.txtVolumen, QStringLiteral("3")));
      TopfSpeichern();
    }
    test::ProcessEvents();
    // The save adds no message of its own.
    EXPECT_EQ(prompts_->messageBoxes().size(), gezeigt + 1);
    // The stored barcode is the highest numeric barcode in the table.
    EXPECT_EQ(Wert("SELECT Barcode FROM Material WHERE Materialname = '" + ui::S(name) + "'"),
              Wert("SELECT MAX(CAST(Barcode AS INTEGER)) FROM Material"));
    EXPECT_NE(Wert("SELECT COUNT(*) FROM Material WHERE Materialname = '" + ui::S(name) + "'"), "0");
    test::UnloadAllWindows();
  }
}

// "Standardvolumen" on a material database another program holds lists no size and says why,
// once, naming the file and the cause.
TEST_F(TopfEditorTest, StandardSizesOnAHeldFileSayWhy) {
  // The sizes are read when the window opens. With the file held, the "Standard" node stays empty
  // and one message says why.
  const std::string material = state().enterprise.AktuelleEinstellungen.MaterialPfad;
  {
    test::ScopedWriteLock anderes(material, true);
    ASSERT_TRUE(anderes.Held());
    prompts_->AnswerMsgBox(ui::msgbox::Ok);
    frmVolumen::instanz().Show();
    test::ProcessEvents();
  }
  ASSERT_EQ(prompts_->messageBoxes().size(), 1u);
  EXPECT_EQ(prompts_->messageBoxes().back().text,
            QStringLiteral("Die Standardgrößen konnten nicht gelesen werden.\n\nMaterialdatenbank: ") +
                ui::Q(material) + QStringLiteral("\nDie Datei wird von einem anderen Programm verwendet."));
  EXPECT_TRUE(frmVolumen::instanz().trvVolumen->Children(QStringLiteral("Standard")).isEmpty());
}

// The general material, pot and substrate saves fill their defaults in one by one: the short
// name from the name, and the "1" accepted for units, price and volume. Each shows in its box
// before the next question is asked, as the user sees it behind the question's box.
TEST_F(TopfEditorTest, EachDefaultShowsInItsBoxBeforeTheNextQuestion) {
  // Each case gives the editor's opener for a new record, its save's writer, the name typed, the
  // expected short name, and the boxes whose emptiness raises a question, in asking order.
  struct Fall {
    const char* editor;
    std::function<QWidget*()> oeffnen;  // the editor for a new record
    const char* schreiber;              // the writer of the editor's save
    const char* name;
    const char* kuerzel;               // the short name the save fills in
    std::vector<const char*> gefragt;  // the boxes the questions offer "1" for, in order
  };
  // Each short name is the first ten characters of the name: "Netzmittel Spezial" gives
  // "Netzmittel", "Kokossubstrat" gives "Kokossubst".
  const Fall faelle[] = {
      {"general material",
       [] {
         state().selection.AktuellerBaum = "Material";
         state().selection.MaterialIndex = Index("M1004");
         // The general editor is opened as the tree's "new" popup command does, under M1004 in the
         // material tree.
         mdlPopUp::PopUpNeu();
         return static_cast<QWidget*>(&frmMaterial4opt::instanz());
       },
       kMaterialSpeichern,
       "Netzmittel Spezial",
       "Netzmittel",
       {"txtMenge", "txtPreis"}},
      {"pot",
       [] { return static_cast<QWidget*>(&TopfOeffnen("Neu")); },
       kTopfSpeichern,
       "Container 3 Liter eckig",
       "Container ",
       {"txtMenge", "txtPreis", "txtVolumen"}},
      {"substrate",
       [] {
         state().selection.BearbeitungsmodusSubstrat = "Neu";
         frmSubstrat& form = frmSubstrat::instanz();
         form.Show();
         return static_cast<QWidget*>(&form);
       },
       kSubstratSpeichern,
       "Kokossubstrat",
       "Kokossubst",
       {"txtPreis"}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.editor);
    QWidget* form = fall.oeffnen();
    // Boxes are looked up by object name, so all three editors must use the same names.
    const auto box = [form](const char* name) { return form->findChild<QLineEdit*>(QLatin1String(name)); };
    ASSERT_NE(box("txtKuerzel"), nullptr);
    ASSERT_TRUE(test::TypeInto(box("txtName"), QString::fromUtf8(fall.name)));
    // The short name is cleared after the name is typed, so the save has to fill it in.
    ASSERT_TRUE(test::TypeInto(box("txtKuerzel"), QString()));
    for (const char* name : fall.gefragt) {
      ASSERT_NE(box(name), nullptr) << name;
      ASSERT_TRUE(test::TypeInto(box(name), QString()));
    }
    // What the boxes show behind each question: the short name, then the asked boxes in order.
    std::vector<QStringList> gesehen;
    const auto ansehen = [&] {
      QStringList texte{box("txtKuerzel")->text()};
      for (const char* name : fall.gefragt) texte << box(name)->text();
      gesehen.push_back(texte);
    };
    std::vector<QStringList> erwartet;
    // At question k the short name is already filled and the boxes asked before it show "1". The
    // pot's second question expects "Container ", "1", "", "".
    for (std::size_t frage = 0; frage < fall.gefragt.size(); ++frage) {
      // Each Yes runs ansehen first, so the snapshot is taken while its question is on screen.
      prompts_->AnswerMsgBox(ui::msgbox::Yes, ansehen);
      QStringList texte{QString::fromUtf8(fall.kuerzel)};
      for (std::size_t i = 0; i < fall.gefragt.size(); ++i) texte << (i < frage ? QStringLiteral("1") : QString());
      erwartet.push_back(texte);
    }
    test::ClickFor(form->findChild<QPushButton*>(QStringLiteral("cmbSpeichern")), test::StoresThrough(fall.schreiber));
    EXPECT_EQ(gesehen, erwartet);
    test::UnloadAllWindows();
  }
}

// Picking a listed size fills the pot's volume and moves that size to the end rather than adding
// it again.
TEST_F(TopfEditorTest, ChosenStandardSizeGoesToThePotAndMovesToTheEnd) {
  frmTopf& topf = TopfOeffnen("Neu");
  test::ClickFor(topf.cmbVolumen, test::Opens(QStringLiteral("frmVolumen")));
  frmVolumen& volumen = frmVolumen::instanz();
  // Nodes are keyed by name and volume joined; the shown text spaces them apart and adds "Liter".
  EXPECT_EQ(volumen.trvVolumen->Text(QStringLiteral("12er Topf0,8")), QStringLiteral("12er Topf   0,8 Liter"));
  ASSERT_TRUE(test::ClickNode(volumen.trvVolumen, QStringLiteral("12er Topf0,8")));
  // Clicking an existing node takes the window out of new-size mode.
  EXPECT_FALSE(volumen.Formular().NeuesVolumen);
  EXPECT_EQ(volumen.txtBezeichnung->text(), QStringLiteral("12er Topf"));
  GroesseSpeichern(volumen.cmbOK);
  EXPECT_FALSE(frmVolumen::IsLoaded());
  EXPECT_EQ(topf.txtVolumen->text(), QStringLiteral("0,8"));
  // The chosen size is now the last row and the count stays 4, so it was moved, not duplicated.
  EXPECT_EQ(Wert("SELECT Bezeichnung FROM Standardgroessen ORDER BY rowid DESC LIMIT 1"), "12er Topf");
  EXPECT_EQ(Wert("SELECT COUNT(*) FROM Standardgroessen"), "4");
}

TEST_F(TopfEditorTest, StandardSizeAlreadyListedIsNotAddedAndOkStaysOpen) {
  frmVolumen& volumen = frmVolumen::instanz();
  volumen.Show();
  ASSERT_TRUE(test::Click(volumen.cmbNeu));
  ASSERT_TRUE(test::TypeInto(volumen.txtBezeichnung, QStringLiteral("9er Topf")));
  ASSERT_TRUE(test::TypeInto(volumen.txtVolumen, QStringLiteral("0,4")));
  // "9er Topf" with 0,4 is already listed, so OK neither adds it nor closes the window.
  ASSERT_TRUE(test::Click(volumen.cmbOK));
  EXPECT_TRUE(frmVolumen::IsLoaded());
  EXPECT_EQ(Wert("SELECT COUNT(*) FROM Standardgroessen"), "4");

  // The same name with another volume: a question; Yes lists both.
  ASSERT_TRUE(test::TypeInto(volumen.txtVolumen, QStringLiteral("0,45")));
  prompts_->AnswerMsgBox(ui::msgbox::Yes);
  GroesseSpeichern();
  ASSERT_EQ(prompts_->messageBoxes().size(), 1u);
  EXPECT_EQ(prompts_->messageBoxes()[0].text,
            QStringLiteral("Die eingegebene Bezeichnung existiert bereits.\n\nWollen Sie denselben Namen für 2 "
                           "unterschiedliche Gefäße vergeben?"));
  EXPECT_EQ(Wert("SELECT COUNT(*) FROM Standardgroessen WHERE Bezeichnung = '9er Topf'"), "2");
  // Both "9er Topf" entries now show, five sizes in all.
  EXPECT_EQ(volumen.trvVolumen->Children(QStringLiteral("Standard")).size(), 5);

  // "Löschen" removes the size the boxes show.
  GroesseLoeschen();
  EXPECT_TRUE(volumen.Formular().NeuesVolumen);
  EXPECT_TRUE(volumen.txtBezeichnung->text().isEmpty());
  EXPECT_EQ(Wert("SELECT COUNT(*) FROM Standardgroessen WHERE Bezeichnung = '9er Topf'"), "1");
}

// A new substrate aims the calculator at its price and starts not current with the first Bezug
// choice. An empty price is offered 1, and the record is stored.
TEST_F(TopfEditorTest, NewSubstrateStartsNotCurrentAndOffersOneForAnEmptyPrice) {
  state().selection.BearbeitungsmodusSubstrat = "Neu";
  frmSubstrat& form = frmSubstrat::instanz();
  form.Show();
  EXPECT_EQ(state().windows.Merkwert, masterdata::kSubstratPreis);
  EXPECT_FALSE(form.chbAktuell->isChecked());
  EXPECT_TRUE(form.opbBezug[1]->isChecked());
  EXPECT_FALSE(form.cmbNeu->isVisible());
  const std::string nr = "M1" + ui::S(form.txtCode->text().right(3));
  ASSERT_TRUE(test::TypeInto(form.txtName, QStringLiteral("Kokossubstrat")));
  ASSERT_TRUE(test::Click(form.opbBezug[2]));
  prompts_->AnswerMsgBox(ui::msgbox::Yes);
  SubstratSpeichern();
  ASSERT_EQ(prompts_->messageBoxes().size(), 1u);
  EXPECT_EQ(prompts_->messageBoxes()[0].text,
            QStringLiteral("Sie haben keinen Preis eingegeben.\n\nSoll der Wert mit 1 besetzt werden?"));
  EXPECT_FALSE(frmSubstrat::IsLoaded());
  EXPECT_EQ(Wert("SELECT Aktuell FROM Material WHERE MaterialNr = '" + nr + "'"), "0");
  EXPECT_EQ(Wert("SELECT Bezug FROM Material WHERE MaterialNr = '" + nr + "'"), "2");
  EXPECT_EQ(Wert("SELECT UeberPNr FROM Material WHERE MaterialNr = '" + nr + "'"), "1008");
}

// Choosing another pot recomputes the price, and reactivating the window must not reload the
// stored pair over the choice. 0,8 × 42 / 1000 is 0,0336, so 0,07 + 0,0336 shows as 0,10.
TEST_F(TopfEditorTest, CombinationShowsItsStoredPairAndKeepsTheUsersChoiceOnReactivation) {
  frmTopfSubstrat& form = KombinationOeffnen("Aendern", "M1016");
  // In change mode the price box is shown; a new combination hides it.
  EXPECT_TRUE(form.fraInfo->isVisible());
  EXPECT_EQ(form.comTopf->currentText(), QStringLiteral("Topf 12 cm"));
  EXPECT_EQ(form.comSubstrat->currentText(), QStringLiteral("Einheitserde ED73"));
  // 0,07 + 0,8 l × 42 €/m³ / 1000, recomputed from the current values.
  EXPECT_EQ(form.txtPreis->text(), QStringLiteral("0,10"));

  ASSERT_TRUE(test::ChooseEntry(form.comTopf, QStringLiteral("Topf 14 cm")));
  EXPECT_EQ(form.txtPreis->text(), QStringLiteral("0,15"));
  // Activation must leave the user's chosen pot in place.
  ui::FormAccess::Activate(form);
  EXPECT_EQ(form.comTopf->currentText(), QStringLiteral("Topf 14 cm"));

  state().selection.MaterialIndex = Index("M1017");  // the tree's selection moves meanwhile
  KombinationSpeichern();
  EXPECT_FALSE(frmTopfSubstrat::IsLoaded());
  EXPECT_EQ(Anzahl("Material", "M1016"), 1);
  EXPECT_EQ(Anzahl("Topfsubstrat", "M1016"), 1);
  EXPECT_EQ(Anzahl("Material", "M1017"), 1);
  // The chosen "Topf 14 cm" is stored as pot M1013, and the save writes to M1016 although the
  // selection moved.
  EXPECT_EQ(Wert("SELECT TopfNr FROM Topfsubstrat WHERE MaterialNr = 'M1016'"), "M1013");
}

// The combination's pot button opens the pot editor on its pot. Saving there must update the
// combination's shown price once the pot editor closes.
TEST_F(TopfEditorTest, CombinationOpensItsPotAndShowsTheNewPriceWhenThePotEditorCloses) {
  frmTopfSubstrat& form = KombinationOeffnen("Aendern", "M1016");
  ASSERT_TRUE(test::Click(form.cmbTopf));
  ASSERT_TRUE(frmTopf::IsLoaded());
  frmTopf& topf = frmTopf::instanz();
  EXPECT_TRUE(topf.cmbNeu->isVisible());
  EXPECT_EQ(topf.txtName->text(), QStringLiteral("Topf 12 cm"));
  ASSERT_TRUE(test::TypeInto(topf.txtPreis, QStringLiteral("1")));
  TopfSpeichern();
  test::ProcessEvents();
  // Pot price 1 plus 0,0336 for the substrate gives 1,0336, shown as 1,03.
  EXPECT_EQ(form.txtPreis->text(), QStringLiteral("1,03"));
  EXPECT_EQ(form.comTopf->currentText(), QStringLiteral("Topf 12 cm"));
}

// "Neuer Datensatz" clears the name and proposes a new code but keeps the typed reuse count. It
// switches both the form and the shared state to "Neu" and leaves the starting pot unchanged.
TEST_F(TopfEditorTest, NewRecordInThePotEditorKeepsTheShownPot) {
  // "Neuer Datensatz" is offered when the combination editor opened the pot editor.
  test::ClickFor(KombinationOeffnen("Aendern", "M1016").cmbTopf, test::Opens(QStringLiteral("frmTopf")));
  frmTopf& form = frmTopf::instanz();
  ASSERT_EQ(form.txtName->text(), QStringLiteral("Topf 12 cm"));
  ASSERT_TRUE(test::TypeInto(form.txtWdh, QStringLiteral("4")));
  const QString alterCode = form.txtCode->text();
  ASSERT_TRUE(test::Click(form.cmbNeu));
  EXPECT_TRUE(form.txtName->text().isEmpty());
  EXPECT_EQ(form.txtWdh->text(), QStringLiteral("4"));
  EXPECT_NE(form.txtCode->text(), alterCode);
  EXPECT_EQ(form.Kontext().Bearbeitungsmodus, "Neu");
  EXPECT_EQ(state().selection.BearbeitungsmodusTopf, "Neu");
  ASSERT_TRUE(test::TypeInto(form.txtName, QStringLiteral("Topf 17 cm")));
  ASSERT_TRUE(test::TypeInto(form.txtMenge, QStringLiteral("1")));
  ASSERT_TRUE(test::TypeInto(form.txtPreis, QStringLiteral("0,8")));
  ASSERT_TRUE(test::TypeInto(form.txtVolumen, QStringLiteral("2,5")));
  TopfSpeichern();
  EXPECT_EQ(Anzahl("Material", "M1011"), 1);
  // The old pot's stored price is still 0,07, so the reuse 4 typed before "Neuer Datensatz" was
  // not written to it.
  EXPECT_EQ(Wert("SELECT Preis FROM Material WHERE MaterialNr = 'M1" + ui::S(alterCode.right(3)) + "'"), "0,07");
  // The new pot's price of one use is 0,8 ÷ 4 = 0,2.
  EXPECT_EQ(Wert("SELECT Preis FROM Material WHERE Materialname = 'Topf 17 cm'"), "0,2");
}

// The combination's price box takes typing through the numeric filter; a typed number is
// stored, a text that is no number is refused and the window keeps it.
TEST_F(TopfEditorTest, CombinationStoresATypedPriceAndRefusesOneThatIsNoNumber) {
  // The numeric filter drops the x, and the shown 0,25 is what gets stored.
  frmTopfSubstrat& form = KombinationOeffnen("Aendern", "M1016");
  ASSERT_TRUE(test::TypeInto(form.txtPreis, QStringLiteral("0,2x5")));
  EXPECT_EQ(form.txtPreis->text(), QStringLiteral("0,25"));
  KombinationSpeichern();
  EXPECT_FALSE(frmTopfSubstrat::IsLoaded());
  EXPECT_EQ(Wert("SELECT Preis FROM Material WHERE MaterialNr = 'M1016'"), "0,25");

  // Lets the closed window finish before the editor is opened again.
  test::ProcessEvents();
  frmTopfSubstrat& wieder = KombinationOeffnen("Aendern", "M1016");
  // Extra commas pass the filter and are refused only at the save.
  ASSERT_TRUE(test::TypeInto(wieder.txtPreis, QStringLiteral("1,2,3")));
  prompts_->AnswerMsgBox(ui::msgbox::Ok);
  ASSERT_TRUE(test::Click(wieder.cmbSpeichern));
  ASSERT_EQ(prompts_->messageBoxes().size(), 1u);
  EXPECT_EQ(prompts_->messageBoxes()[0].text,
            QStringLiteral("Der Wert für \"Gesamtkosten (Gefäß + Substrat)\" ist keine gültige Zahl."));
  ASSERT_TRUE(frmTopfSubstrat::IsLoaded());
  // A refusal keeps the typed text, focuses the box and leaves the stored price at 0,25.
  EXPECT_EQ(wieder.txtPreis->text(), QStringLiteral("1,2,3"));
  EXPECT_EQ(test::FocusWidget(), wieder.txtPreis);
  EXPECT_EQ(Wert("SELECT Preis FROM Material WHERE MaterialNr = 'M1016'"), "0,25");
}

// A new combination starts as current with a proposed barcode, four pots and two substrates. A
// save without a name is refused, and the window stays open.
TEST_F(TopfEditorTest, NewCombinationHidesThePriceAndProposesABarcode) {
  frmTopfSubstrat& form = KombinationOeffnen("Neu", "M1001");
  EXPECT_FALSE(form.fraInfo->isVisible());
  EXPECT_TRUE(form.chbAktuell->isChecked());
  EXPECT_FALSE(form.txtCode->text().isEmpty());
  EXPECT_EQ(form.comTopf->count(), 4);
  EXPECT_EQ(form.comSubstrat->count(), 2);
  prompts_->AnswerMsgBox(ui::msgbox::Ok);
  ASSERT_TRUE(test::Click(form.cmbSpeichern));
  ASSERT_EQ(prompts_->messageBoxes().size(), 1u);
  EXPECT_EQ(prompts_->messageBoxes()[0].text, QStringLiteral("Sie müssen erst einen Namen vergeben"));
  EXPECT_TRUE(frmTopfSubstrat::IsLoaded());
}

}  // namespace
}  // namespace tolvar
