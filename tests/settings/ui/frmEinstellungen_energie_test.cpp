// The fuel and covering list editors on the settings tab and as stand-alone windows, and the
// electricity price.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <functional>
#include <source_location>
#include <utility>
#include <vector>

#include "data/state.h"
#include "platform/ui/builders.h"
#include "platform/ui/prompts.h"
#include "platform/ui/tabstrip.h"
#include "settings/ui/einstellungen_fixture.h"
#include "settings/ui/frmBrennstoff.h"
#include "settings/ui/frmEindeckung.h"
#include "settings/ui/frmEinstellungen.h"
#include "settings/ui/vantel_editors.h"
#include "support/tables.h"
#include "support/ui_input.h"
#include "support/ui_steps.h"

namespace tolvar::test {
namespace {

// The writers behind the tab's and the stand-alone windows' "Speichern" and "Löschen".
constexpr const char* kBrennstoffSpeichern = "Brennstoff-Verwaltung: Speichern";
// The covering editor's store has its own writer, separate from the fuel editor's. StoresThrough
// is handed these names so that a click passes only if that writer ran and wrote.
constexpr const char* kEindeckungSpeichern = "GWH-Materialverwaltung: Speichern";
// The electricity price has a writer of its own, apart from the two list editors; StromSpeichern
// uses it.
constexpr const char* kStromSpeichern = "Einstellungen, Energie/GWH Material: Speichern (Elektrische Energie)";

// Each test gets the settings window opened on the energy tab (index 2). That tab holds the price
// box, the fuel editor and the covering editor.
class EnergieTest : public EinstellungenTest {
 protected:
  frmEinstellungen& Tab() { return Oeffnen(2); }

  // Stores row 1 of the fuel list by a click on its "Speichern" (cmbBrennstoffSpeichern): a run
  // of its writer that wrote, or the step fails at the caller's line naming the writer.
  static void BrennstoffSpeichern(settings::ui::BrennstoffEditor& b,
                                  std::source_location where = std::source_location::current()) {
    // The default argument is evaluated at each call site. A failing store therefore reports the
    // test line that called BrennstoffSpeichern, not this one.
    ClickFor(b.cmbBrennstoffSpeichern, StoresThrough(kBrennstoffSpeichern), where);
  }
  // Stores the price of electricity by a click on its "Speichern" (cmbStromOK), as above.
  static void StromSpeichern(frmEinstellungen& f, std::source_location where = std::source_location::current()) {
    // Same pattern as BrennstoffSpeichern, for cmbStromOK and the price writer.
    ClickFor(f.cmbStromOK, StoresThrough(kStromSpeichern), where);
  }
};

// On opening, the fuel frame is shown and the covering frame is hidden until cmbWechsel switches.
// Heating and gross values show one decimal place and the price shows two.
TEST_F(EnergieTest, TheTabShowsThePriceAndTheFirstFuelsFormatted) {
  frmEinstellungen& f = Tab();
  settings::ui::BrennstoffEditor& b = *f.brennstoff;
  EXPECT_EQ(f.txtKWH->text(), QStringLiteral("0,22"));
  EXPECT_FALSE(f.fraHeizung->isHidden());
  EXPECT_TRUE(f.fraEindeckung->isHidden());
  // Rows 1 to 5 show consecutive entries: row 1 holds the first stored fuel and row 5 the fifth.
  EXPECT_EQ(b.txtName[1]->text(), QStringLiteral("Heizöl EL (l)"));
  EXPECT_EQ(b.txtHeizwert[1]->text(), QStringLiteral("10,0"));
  EXPECT_EQ(b.txtBrennwert[1]->text(), QStringLiteral("10,6"));
  EXPECT_EQ(b.txtPreis[1]->text(), QStringLiteral("0,95"));
  EXPECT_EQ(b.txtName[5]->text(), QStringLiteral("Steinkohle (kg)"));
}

TEST_F(EnergieTest, ArrowsMoveWithinTheList) {
  // Eleven coverings: ">>" four on, "<<" five back, both kept within the list.
  frmEinstellungen& f = Tab();
  // cmbWechsel swaps to the covering editor, and its caption then names the editor it would switch
  // back to.
  ASSERT_TRUE(Click(f.cmbWechsel));
  settings::ui::EindeckungEditor& e = *f.eindeckung;
  EXPECT_EQ(f.cmbWechsel->text(), QStringLiteral("Brennstoff-Verwaltung"));
  // Trace from index 0 over eleven entries (0 to 10). "<" at 0 stays at 0. ">>" goes 0→4→8, then
  // 10 instead of 12. ">" at 10 stays at 10. "<<" goes 10→5→0.
  const std::vector<std::pair<QPushButton*, int>> schritte = {{e.cmbZurueckE, 0}, {e.cmb5VorE, 4}, {e.cmb5VorE, 8},
                                                              {e.cmb5VorE, 10},   {e.cmbVorE, 10}, {e.cmb5ZurueckE, 5},
                                                              {e.cmb5ZurueckE, 0}};
  for (const auto& [knopf, index] : schritte) {
    ASSERT_TRUE(Click(knopf));
    EXPECT_EQ(e.EindeckungIndex, index);
  }
  // Four ">>" from 0 give 4, 8, 10, 10. The last entry then sits in row 1 and the rows below it
  // are empty.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Click(e.cmb5VorE));  // to the last entry and on
  EXPECT_EQ(e.txtEindeckung[1]->text(), QStringLiteral("Sandwichpaneel 40 mm"));
  EXPECT_TRUE(e.txtEindeckung[2]->text().isEmpty());
}

TEST_F(EnergieTest, ANewFuelWithAStoredNameIsRefusedAndStaysPending) {
  settings::ui::BrennstoffEditor& b = *Tab().brennstoff;
  // cmbNeu empties row 1 and moves the stored list down a row, so the first fuel appears in row 2.
  // It also disables stepping and renames the delete button.
  ASSERT_TRUE(Click(b.cmbNeu));
  EXPECT_EQ(b.cmbBrennstoffLoeschen->text(), QStringLiteral("Neueingabe beenden"));
  EXPECT_FALSE(b.cmbVor->isEnabled());
  EXPECT_TRUE(b.txtName[1]->text().isEmpty());
  EXPECT_EQ(b.txtName[2]->text(), QStringLiteral("Heizöl EL (l)"));
  // The table still holds five rows (see the check on its size below), and the number offered to
  // the new fuel is 6.
  EXPECT_EQ(b.NeueBrennstoffNummer, 6);
  ASSERT_TRUE(TypeInto(b.txtName[1], QStringLiteral("Erdgas H (m³)")));
  ASSERT_TRUE(TypeInto(b.txtHeizwert[1], QStringLiteral("10")));
  ASSERT_TRUE(TypeInto(b.txtBrennwert[1], QStringLiteral("11")));
  ASSERT_TRUE(TypeInto(b.txtPreis[1], QStringLiteral("0,8")));
  // A name already stored brings up a Cancel/TryAgain/Continue box. Answered with TryAgain, the
  // entry stays pending and no row is written.
  prompts->AnswerMsgBox(ui::msgbox::TryAgain);
  ClickFor(b.cmbBrennstoffSpeichern, ShowsAMessage(*prompts));
  ASSERT_EQ(prompts->messageBoxes().size(), 1u);
  EXPECT_EQ(prompts->messageBoxes()[0].style, ui::msgbox::CancelTryAgainContinue);
  EXPECT_EQ(prompts->messageBoxes()[0].title, QStringLiteral("Tolvar-Information"));
  EXPECT_TRUE(b.NeueingabeLaeuft());
  EXPECT_EQ(Spalte(Vantel(), "Heizmaterialien", "Nummer").size(), 5u);

  // With a free name the store runs and the entry ends. Index 5 is the sixth entry, and its Nummer
  // 6 is the last in the table.
  ASSERT_TRUE(TypeInto(b.txtName[1], QStringLiteral("Erdgas L (m³)")));
  BrennstoffSpeichern(b);
  EXPECT_FALSE(b.NeueingabeLaeuft());
  EXPECT_EQ(b.cmbBrennstoffLoeschen->text(), QStringLiteral("Löschen"));
  EXPECT_EQ(b.BrennstoffIndex, 5);
  EXPECT_EQ(b.txtName[1]->text(), QStringLiteral("Erdgas L (m³)"));
  EXPECT_EQ(Spalte(Vantel(), "Heizmaterialien", "Nummer").back(), "6");
}

// The light box is left empty, and the stored Durchlässigkeit is "0". The checked roof box of row
// 1 is stored as Eignung "1".
TEST_F(EnergieTest, ANewCoveringWithoutLightTransmissionIsStoredWithZero) {
  frmEinstellungen& f = Tab();
  ASSERT_TRUE(Click(f.cmbWechsel));
  settings::ui::EindeckungEditor& e = *f.eindeckung;
  ASSERT_TRUE(Click(e.cmbNeuE));
  ASSERT_TRUE(TypeInto(e.txtEindeckung[1], QStringLiteral("Noppenfolie")));
  ASSERT_TRUE(TypeInto(e.txtKWert[1], QStringLiteral("4,5")));
  ASSERT_TRUE(Click(e.chbDach[1]));
  ClickFor(e.cmbSpeichernE, StoresThrough(kEindeckungSpeichern));
  EXPECT_EQ(Spalte(Vantel(), "GWHMaterial", "Material").back(), "Noppenfolie");
  EXPECT_EQ(Spalte(Vantel(), "GWHMaterial", "Eignung").back(), "1");
  EXPECT_EQ(Spalte(Vantel(), "GWHMaterial", "Durchlässigkeit").back(), "0");
}

TEST_F(EnergieTest, DeletingMovesOneBackAndEndingANewEntryReturnsToBrowsing) {
  settings::ui::BrennstoffEditor& b = *Tab().brennstoff;
  // ">>" from 0 lands on index 4, the last of five fuels.
  ASSERT_TRUE(Click(b.cmb5Vor));
  ASSERT_EQ(b.BrennstoffIndex, 4);
  // Deleting the last entry steps back to index 3 and leaves four rows.
  ClickFor(b.cmbBrennstoffLoeschen, StoresThrough("Brennstoff-Verwaltung: Löschen"));
  EXPECT_EQ(b.BrennstoffIndex, 3);
  EXPECT_EQ(Spalte(Vantel(), "Heizmaterialien", "Nummer").size(), 4u);
  ASSERT_TRUE(Click(b.cmbNeu));
  // During a new entry, cmbBrennstoffLoeschen ends the entry instead of deleting. Stepping and
  // cmbNeu come back, and the table keeps its four rows.
  ASSERT_TRUE(Click(b.cmbBrennstoffLoeschen));
  EXPECT_FALSE(b.NeueingabeLaeuft());
  EXPECT_TRUE(b.cmbVor->isEnabled());
  EXPECT_FALSE(b.cmbNeu->isHidden());
  EXPECT_EQ(Spalte(Vantel(), "Heizmaterialien", "Nummer").size(), 4u);
}

TEST_F(EnergieTest, NumericColumnsDropOtherKeysWithABeep) {
  settings::ui::BrennstoffEditor& b = *Tab().brennstoff;
  // Trace of "7a,/9": 'a' and '/' are dropped with a beep each, leaving "7,9" and two beeps.
  // Digits and the comma pass.
  ASSERT_TRUE(TypeInto(b.txtBrennwert[1], QStringLiteral("7a,/9")));
  EXPECT_EQ(b.txtBrennwert[1]->text(), QStringLiteral("7,9"));
  EXPECT_EQ(prompts->beeps(), 2);
  ASSERT_TRUE(Press(Qt::Key_Backspace));
  EXPECT_EQ(b.txtBrennwert[1]->text(), QStringLiteral("7,"));
  // Enter neither inserts anything nor beeps. It moves the focus from the gross value to the next
  // field of row 1, the price.
  ASSERT_TRUE(PressEnter());
  EXPECT_EQ(b.txtBrennwert[1]->text(), QStringLiteral("7,")) << "Enter is dropped";
  EXPECT_EQ(FocusWidget(), b.txtPreis[1]);
  EXPECT_EQ(prompts->beeps(), 2);
}

// Rows 2 to 5 show the entries after row 1, and only row 1 is stored: in both editors of the
// settings window and in the stand-alone windows, a key that would type, delete or paste there
// is dropped with a beep and a click on a roof check box changes nothing, with a beep; the
// boxes keep the focus they are given, and Enter moves to row 1 (a number box to the next
// field of row 1, a name box or a roof check box to its column in row 1).
TEST_F(EnergieTest, RowsTwoToFiveTakeNoTypingAndEnterMovesToRowOne) {
  // box is the widget tested; enter is the widget expected to hold the focus after Enter.
  struct Fall {
    QWidget* box;
    QWidget* enter;
  };
  // For each case the loop records the box's text, check state and beep count, focuses the box by
  // a click, then types, deletes and pastes into it.
  const auto pruefen = [this](const std::vector<Fall>& faelle) {
    for (const Fall& fall : faelle) {
      SCOPED_TRACE(ui::S(fall.box->objectName()));
      auto* text = qobject_cast<QLineEdit*>(fall.box);
      auto* dach = qobject_cast<QCheckBox*>(fall.box);
      const QString vorher = text != nullptr ? text->text() : QString();
      const bool angekreuzt = dach != nullptr && dach->isChecked();
      const int beeps = prompts->beeps();
      ASSERT_TRUE(FocusByClick(fall.box));
      EXPECT_EQ(FocusWidget(), fall.box);
      ASSERT_TRUE(Type(QStringLiteral("1,5 ")));
      ASSERT_TRUE(Press(Qt::Key_Backspace));
      ASSERT_TRUE(Press(Qt::Key_Delete));
      SetClipboardText(QStringLiteral("7"));
      ASSERT_TRUE(Press(Qt::Key_V, Qt::ControlModifier));
      // "1,5 " is four keys; Backspace, Delete and Ctrl+V add three, for seven beeps. A roof check
      // box adds one more, for the click that gave it the focus.
      EXPECT_EQ(prompts->beeps(), beeps + 7 + (dach != nullptr ? 1 : 0));
      if (text != nullptr) {
        EXPECT_EQ(text->text(), vorher);
      }
      if (dach != nullptr) {
        EXPECT_EQ(dach->isChecked(), angekreuzt);
      }
      ASSERT_TRUE(PressEnter());
      EXPECT_EQ(FocusWidget(), fall.enter);
    }
  };
  frmEinstellungen& f = Tab();
  settings::ui::BrennstoffEditor& b = *f.brennstoff;
  // Enter from a number box goes to the next field of row 1: Heizwert to Brennwert, Brennwert to
  // Preis, and Preis on to the save button.
  pruefen({{b.txtName[2], b.txtName[1]},
           {b.txtHeizwert[3], b.txtBrennwert[1]},
           {b.txtBrennwert[4], b.txtPreis[1]},
           {b.txtPreis[5], b.cmbBrennstoffSpeichern}});
  ASSERT_TRUE(Click(f.cmbWechsel));
  settings::ui::EindeckungEditor& e = *f.eindeckung;
  // The box is checked in code rather than by a click. This way a checked box is tested too, and
  // the click in pruefen must leave it checked.
  e.chbDach[3]->setChecked(true);
  pruefen({{e.txtEindeckung[2], e.txtEindeckung[1]},
           {e.txtKWert[4], e.txtLicht[1]},
           {e.txtLicht[5], e.chbDach[1]},
           {e.chbDach[2], e.chbDach[1]},
           {e.chbDach[3], e.chbDach[1]}});
  // Row 1 stays the row to edit.
  ASSERT_TRUE(TypeInto(e.txtKWert[1], QStringLiteral("2,5")));
  // Row 1 still accepts typing and clicks after the rows below it have refused theirs.
  EXPECT_EQ(e.txtKWert[1]->text(), QStringLiteral("2,5"));
  ASSERT_TRUE(Click(e.chbDach[1]));
  // Unloading and processing events first lets the settings window's close run before the
  // stand-alone windows are shown.
  f.Unload();
  ProcessEvents();

  // The stand-alone windows are reached through instanz(). Each is activated so that the simulated
  // keys reach it.
  frmBrennstoff& brennstoff = frmBrennstoff::instanz();
  brennstoff.Show();
  ASSERT_TRUE(ActivateWindowOf(&brennstoff));
  pruefen({{brennstoff.editor->txtName[3], brennstoff.editor->txtName[1]},
           {brennstoff.editor->txtPreis[2], brennstoff.editor->cmbBrennstoffSpeichern}});
  brennstoff.Unload();
  frmEindeckung& eindeckung = frmEindeckung::instanz();
  eindeckung.Show();
  ASSERT_TRUE(ActivateWindowOf(&eindeckung));
  pruefen({{eindeckung.editor->txtKWert[2], eindeckung.editor->txtLicht[1]},
           {eindeckung.editor->chbDach[5], eindeckung.editor->chbDach[1]}});
  eindeckung.Unload();
  ProcessEvents();
}

// Each number box of row 1, typed through its key filter and saved: a value the heating
// model cannot use is refused, nothing is stored, and the box keeps its text and the focus.
TEST_F(EnergieTest, SavingRefusesNumbersOutsideTheirBoxRule) {
  const QString pruefen = QStringLiteral("Überprüfen Sie bitte Ihre Werte");
  const QString fehlen = QStringLiteral("Sie haben nicht alle notwendigen Werte eingegeben");
  // angezeigt is the text after the key filter; null means every key was dropped and the earlier
  // text stays. meldung is the expected refusal; null means the value is stored.
  struct Fall {
    ui::NumberBox* (*box)(frmEinstellungen&);
    const char* getippt;
    const char* angezeigt;   // after the key filter
    const QString* meldung;  // null: stored
  };
  auto heizwert = [](frmEinstellungen& f) { return f.brennstoff->txtHeizwert[1]; };
  auto preis = [](frmEinstellungen& f) { return f.brennstoff->txtPreis[1]; };
  auto kWert = [](frmEinstellungen& f) { return f.eindeckung->txtKWert[1]; };
  auto licht = [](frmEinstellungen& f) { return f.eindeckung->txtLicht[1]; };
  // Traces: "-5" shows "5" and "1e308" shows "1308", since '-' and 'e' are dropped. "1308" is
  // accepted as a heating value but refused as light, as is "100,5", while "85" passes. An empty
  // Licht is stored; an empty Heizwert or KWert is a missing value.
  const std::vector<Fall> faelle = {
      {heizwert, "abc", nullptr, nullptr}, {heizwert, "1,2,3", "1,2,3", &pruefen},
      {heizwert, "-5", "5", nullptr},      {heizwert, "1e308", "1308", nullptr},
      {heizwert, "", "", &fehlen},         {heizwert, "9,5", "9,5", nullptr},
      {preis, "1,2,3", "1,2,3", &pruefen}, {preis, "0,85", "0,85", nullptr},
      {kWert, "1,2,3", "1,2,3", &pruefen}, {kWert, "", "", &fehlen},
      {kWert, "4,2", "4,2", nullptr},      {licht, "abc", nullptr, nullptr},
      {licht, "1,2,3", "1,2,3", &pruefen}, {licht, "-5", "5", nullptr},
      {licht, "1e308", "1308", &pruefen},  {licht, "", "", nullptr},
      {licht, "100,5", "100,5", &pruefen}, {licht, "85", "85", nullptr},
  };
  for (const Fall& fall : faelle) {
    // Every case starts from a freshly opened window, so typed text or a pending message cannot
    // carry over into the next case.
    ui::Forms::UnloadAllExcept();
    frmEinstellungen& f = Tab();
    QLineEdit* box = fall.box(f);
    // The covering boxes are only reachable after cmbWechsel has shown the covering editor.
    const bool eindeckung = box == f.eindeckung->txtKWert[1] || box == f.eindeckung->txtLicht[1];
    SCOPED_TRACE(ui::S(box->objectName()) + " \"" + fall.getippt + "\"");
    if (eindeckung) {
      ASSERT_TRUE(Click(f.cmbWechsel));
    }
    const QString vorherText = box->text();
    ASSERT_TRUE(TypeInto(box, QString::fromUtf8(fall.getippt)));
    ASSERT_EQ(box->text(), fall.angezeigt != nullptr ? QString::fromUtf8(fall.angezeigt) : vorherText);
    const char* tabelle = eindeckung ? "GWHMaterial" : "Heizmaterialien";
    // The table snapshot is taken before the click, so a refusal can be shown to have written
    // nothing.
    const std::string vorher = Tabelleninhalt(Vantel(), tabelle);
    const std::size_t gezeigt = Meldungen().size();
    // The answer is queued before the click because the message box blocks until it is answered.
    if (fall.meldung != nullptr) prompts->AnswerMsgBox(ui::msgbox::Ok);
    QWidget* speichern = eindeckung ? static_cast<QWidget*>(f.eindeckung->cmbSpeichernE)
                                    : static_cast<QWidget*>(f.brennstoff->cmbBrennstoffSpeichern);
    ClickFor(speichern, fall.meldung != nullptr
                            ? ShowsAMessage(*prompts)
                            : StoresThrough(eindeckung ? kEindeckungSpeichern : kBrennstoffSpeichern));
    if (fall.meldung == nullptr) {
      EXPECT_EQ(Meldungen().size(), gezeigt);
      continue;
    }
    ASSERT_EQ(Meldungen().size(), gezeigt + 1);
    EXPECT_EQ(Meldungen().back(), *fall.meldung);
    EXPECT_EQ(Tabelleninhalt(Vantel(), tabelle), vorher);
    EXPECT_EQ(box->text(), QString::fromUtf8(fall.angezeigt));
    // The focus is checked only for the "check your values" refusal.
    if (fall.meldung == &pruefen) {
      EXPECT_EQ(FocusWidget(), box);
    }
  }
}

// "Speichern" stores a price as typed and refuses one the calculation cannot use.
TEST_F(EnergieTest, ThePriceIsCheckedThenStoredAsTyped) {
  frmEinstellungen& f = Tab();
  // This is the price as loaded, used to show that the refused value changes neither the state nor
  // the table.
  const std::string vorher = state().enterprise.AktuelleEinstellungen.Strom;
  prompts->AnswerMsgBox(ui::msgbox::Ok);
  // The price box takes every key (see below), so "-5" reaches the check at saving and is refused
  // there.
  ASSERT_TRUE(test::TypeInto(f.txtKWH, QStringLiteral("-5")));
  ClickFor(f.cmbStromOK, ShowsAMessage(*prompts));
  ASSERT_EQ(prompts->messageBoxes().size(), 1u);
  EXPECT_EQ(prompts->messageBoxes()[0].text, QStringLiteral("Überprüfen Sie bitte Ihre Werte"));
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Strom, vorher);
  // BetriebEinstellungen holds a single row, so the whole Strom column is compared.
  EXPECT_EQ(Spalte(Tolvar(), "BetriebEinstellungen", "Strom"), std::vector<std::string>{vorher});
  ASSERT_TRUE(test::TypeInto(f.txtKWH, QStringLiteral("0,18")));
  StromSpeichern(f);
  EXPECT_EQ(state().enterprise.AktuelleEinstellungen.Strom, "0,18");
  EXPECT_EQ(Spalte(Tolvar(), "BetriebEinstellungen", "Strom"), std::vector<std::string>{"0,18"});
}

// The price box takes every key; a price pasted with a blank and a line end, by every way a
// text is pasted or dropped, is read as the same price typed: " 0,32⏎" is 0,32.
TEST_F(EnergieTest, APastedPriceLosesItsBlanksAndLineEnd) {
  frmEinstellungen& f = Tab();
  // The text has a leading blank and a line end, which each way of pasting must strip.
  const QString text = QStringLiteral(" 0,32\n");
  const std::vector<std::pair<const char*, std::function<bool()>>> wege = {
      {"\"Einfügen\"", [&] { return PasteByContextMenu(f.txtKWH, text); }},
      {"Ctrl+V",
       [&] {
         SetClipboardText(text);
         return Press(Qt::Key_V, Qt::ControlModifier);
       }},
      {"Shift+Insert",
       [&] {
         SetClipboardText(text);
         return Press(Qt::Key_Insert, Qt::ShiftModifier);
       }},
      {"a drop", [&] { return DropText(f.txtKWH, text); }},
  };
  for (const auto& [weg, eingeben] : wege) {
    SCOPED_TRACE(weg);
    // The box is emptied before each way of pasting, so the result comes from that way alone.
    ASSERT_TRUE(test::TypeInto(f.txtKWH, QString()));
    ASSERT_TRUE(eingeben());
    EXPECT_EQ(f.txtKWH->text(), QStringLiteral("0,32"));
    // Only the first pass changes the stored price. Later passes find "0,32" already stored, where
    // the writer does not run and StoresThrough would fail.
    if (state().enterprise.AktuelleEinstellungen.Strom != "0,32") {
      StromSpeichern(f);
    } else {
      ASSERT_TRUE(test::Click(f.cmbStromOK));  // the price as stored: nothing to write
    }
    EXPECT_TRUE(prompts->messageBoxes().empty());
    EXPECT_EQ(Spalte(Tolvar(), "BetriebEinstellungen", "Strom"), std::vector<std::string>{"0,32"});
  }
  // A blank typed into the box stays where it was typed.
  ASSERT_TRUE(test::TypeInto(f.txtKWH, QStringLiteral("0,3 ")));
  EXPECT_EQ(f.txtKWH->text(), QStringLiteral("0,3 "));
}

TEST_F(EnergieTest, StandAloneWindowsCloseAfterASaveAndTheCoveringsAlsoOnCancel) {
  frmBrennstoff& b = frmBrennstoff::instanz();
  b.Show();
  ASSERT_TRUE(ActivateWindowOf(&b));
  EXPECT_EQ(b.editor->txtName[1]->text(), QStringLiteral("Heizöl EL (l)"));
  // Cancel in the fuel window leaves it open.
  ASSERT_TRUE(Click(b.editor->cmbBrennstoffAbbruch));
  // Events are processed so that a deferred close has run before IsLoaded is asked.
  ProcessEvents();
  EXPECT_TRUE(frmBrennstoff::IsLoaded());
  ASSERT_TRUE(TypeInto(b.editor->txtPreis[1], QStringLiteral("1,05")));
  BrennstoffSpeichern(*b.editor);
  ProcessEvents();
  // A successful store closes the fuel window. Its price then leads the Preis column as typed.
  EXPECT_FALSE(frmBrennstoff::IsLoaded());
  EXPECT_EQ(Spalte(Vantel(), "Heizmaterialien", "Preis").front(), "1,05");

  frmEindeckung& e = frmEindeckung::instanz();
  e.Show();
  // The covering window closes on cancel alone, without a save.
  ASSERT_TRUE(Click(e.editor->cmbAbbruchE));
  ProcessEvents();
  EXPECT_FALSE(frmEindeckung::IsLoaded());
}

}  // namespace
}  // namespace tolvar::test
