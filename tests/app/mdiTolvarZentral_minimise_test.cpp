// The program minimises as one and never takes the focus from another program: a minimise of
// the main window takes its dialogs down with it, modal or not, and they come back in front
// when the user restores the program; while another program is active nothing of this
// program becomes active. All of it is the window manager's: the desktop run tests it.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <optional>

#include "app/frmUeberTolvar.h"
#include "app_fixture.h"
#include "masterdata/ui/frmMaterial4opt.h"
#include "platform/ui/builders.h"
#include "platform/ui/forms.h"
#include "platform/ui/prompts.h"
#include "settings/ui/frmEinstellungen.h"
#include "settings/ui/frmLandkarte.h"
#include "support/ui_desktop.h"
#include "support/ui_input.h"
#include "support/ui_prompts.h"
#include "window_catalogue.h"

namespace tolvar::test {
namespace {

class MinimiseTest : public AppTest {
 protected:
  void SetUp() override {
    if (!OnDesktop()) GTEST_SKIP() << "minimising and activation are the window manager's: see the desktop run";
  }

  // Opens the catalogue's window `name` as a person reaches it.
  static ui::Form* Open(const char* name) {
    for (const WindowEntry& entry : AllWindows()) {
      if (entry.name == name) {
        const Opened opened = test::Open(entry);
        EXPECT_TRUE(opened.fault.isEmpty()) << name << ": " << ui::S(opened.fault);
        return opened.fault.isEmpty() ? opened.window.data() : nullptr;
      }
    }
    ADD_FAILURE() << name << " is not in the catalogue";
    return nullptr;
  }
};

// The about box and a cost menu beside the calculation window: the main window minimised, by
// its title bar while it is active or from a pager while the dialog is, takes the program
// down until it is restored; the dialog then comes back in front, active where it was.
TEST_F(MinimiseTest, AMinimiseOfTheMainWindowTakesTheProgramDownUntilItIsRestored) {
  mdiTolvarZentral& haupt = MusterOeffnen();
  ASSERT_TRUE(WaitUntilPlaced(&haupt));
  for (const char* name : {"frmUeberTolvar", "frmHeizkostenMenu"}) {
    SCOPED_TRACE(name);
    ui::Form* dialog = Open(name);
    ASSERT_NE(dialog, nullptr);
    for (QWidget* aktiv : {static_cast<QWidget*>(&haupt), static_cast<QWidget*>(dialog)}) {
      SCOPED_TRACE(ui::S(aktiv->objectName()) + " active");
      ASSERT_TRUE(ActivateWindowOf(aktiv));
      const QStringList faults = MinimiseFaults(dialog, &haupt);
      EXPECT_TRUE(faults.isEmpty()) << ui::S(faults.join(QLatin1Char('\n')));
    }
    dialog->Unload();
    Settle();
  }
}

// A modal message box goes down with the program and comes back with it, in front.
TEST_F(MinimiseTest, AModalMessageBoxGoesDownAndComesBackWithTheProgram) {
  mdiTolvarZentral& haupt = MusterOeffnen();
  ASSERT_TRUE(WaitUntilPlaced(&haupt));
  ASSERT_TRUE(ActivateWindowOf(&haupt));
  const ScopedQtPrompts qt;
  QStringList faults;
  bool gesehen = false;
  WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
    gesehen = true;
    if (WaitUntilPlaced(box)) faults << MinimiseFaults(box, &haupt);
    box->buttons().front()->click();
  });
  ui::MsgBox(QStringLiteral("Der Datensatz wurde gespeichert."), ui::msgbox::OkOnly);
  EXPECT_TRUE(gesehen) << "no message box shown";
  EXPECT_TRUE(faults.isEmpty()) << ui::S(faults.join(QLatin1Char('\n')));
}

// While another program is active, neither the mouse over the about box nor a minimise of the
// program from a pager makes a window of the program active.
TEST_F(MinimiseTest, NothingOfTheProgramTakesTheFocusFromAnotherProgram) {
  mdiTolvarZentral& haupt = MusterOeffnen();
  ASSERT_TRUE(WaitUntilPlaced(&haupt));
  ui::Form* ueber = Open("frmUeberTolvar");
  ASSERT_NE(ueber, nullptr);
  OtherProgramWindow anderes;
  ASSERT_TRUE(anderes.Activate());

  ASSERT_TRUE(MoveMouseOver(ueber, QPoint(3, 3)));
  ASSERT_TRUE(SettleWithWindowManager());
  EXPECT_EQ(ProgramHasTheFocus(), false) << "the mouse over the about box";
  EXPECT_TRUE(anderes.Active());

  ASSERT_TRUE(MinimiseAsTheButtonDoes(&haupt));
  ASSERT_TRUE(WaitForWindowManager([&] { return haupt.isMinimized() && ueber->isMinimized(); }));
  ASSERT_TRUE(SettleWithWindowManager());
  EXPECT_EQ(MinimisedByWindowManager(&haupt), true);
  EXPECT_EQ(MinimisedByWindowManager(ueber), true);
  EXPECT_EQ(ProgramHasTheFocus(), false) << "the program minimised from a pager";
  EXPECT_TRUE(anderes.Active());
  EXPECT_EQ(QApplication::activeWindow(), nullptr);

  // The user restores the program: it is active again, the about box in front.
  ASSERT_TRUE(RestoreAsTheTaskBarDoes(&haupt));
  EXPECT_TRUE(WaitForWindowManager([&] { return !ueber->isMinimized() && QApplication::activeWindow() != nullptr; }));
  ueber->Unload();
}

// The about box closed with "OK" after the program was minimised and restored through the
// box's own window hands the keyboard back to the main window, which the window manager then
// names its active window, though another program's window was active before.
TEST_F(MinimiseTest, TheAboutBoxClosedAfterAMinimiseHandsTheKeyboardBackToTheMainWindow) {
  mdiTolvarZentral& haupt = MusterOeffnen();
  ASSERT_TRUE(WaitUntilPlaced(&haupt));
  // Another program's window, which the window manager may give the keyboard to.
  OtherProgramWindow anderes;
  ASSERT_TRUE(anderes.Activate());
  ui::Form* ueber = Open("frmUeberTolvar");
  ASSERT_NE(ueber, nullptr);
  ASSERT_TRUE(ActivateWindowOf(ueber));
  ASSERT_TRUE(MinimiseAsTheButtonDoes(ueber));
  ASSERT_TRUE(WaitForWindowManager([&] { return ueber->isMinimized(); }));
  ASSERT_TRUE(SettleWithWindowManager());
  ASSERT_TRUE(RestoreAsTheTaskBarDoes(ueber));
  ASSERT_TRUE(WaitForWindowManager([&] { return !ueber->isMinimized() && ueber->isActiveWindow(); }));
  ASSERT_TRUE(Click(frmUeberTolvar::instanz().cmbOK));
  ASSERT_TRUE(WaitForWindowManager([&] { return ActiveByWindowManager(&haupt) == true; }));
  EXPECT_EQ(ProgramHasTheFocus(), true);
  EXPECT_FALSE(haupt.isMinimized());
}

// The settings window with its weather-station map: a minimise of either, by its title bar
// while the map is active or from a pager while another program is, takes both down and they
// stay down, the main window shown as it was, and nothing of the program takes the focus from
// the other program; restoring either from the task bar brings both back, the map in front, and
// both in front of the other program's window.
TEST_F(MinimiseTest, TheSettingsWindowAndItsMapGoDownAsOneAndStayDown) {
  mdiTolvarZentral& haupt = MusterOeffnen();
  ASSERT_TRUE(WaitUntilPlaced(&haupt));
  Befehl("mnuEinstellungen");
  frmEinstellungen& einstellungen = frmEinstellungen::instanz();
  ASSERT_TRUE(WaitUntilPlaced(&einstellungen));
  ASSERT_TRUE(Click(einstellungen.cmbVantel));
  ASSERT_TRUE(frmLandkarte::IsLoaded());
  frmLandkarte& karte = frmLandkarte::instanz();
  ASSERT_TRUE(WaitUntilPlaced(&karte));
  struct Fall {
    const char* was;
    QWidget* minimiert;
    QWidget* zurueck;
    bool anderesProgramm;
  };
  const Fall faelle[] = {
      {"the map minimised, the settings window restored", &karte, &einstellungen, false},
      {"the settings window minimised, the map restored", &einstellungen, &karte, false},
      {"the map minimised while another program is active", &karte, &karte, true},
      {"the settings window minimised while another program is active", &einstellungen, &einstellungen, true},
      {"the map minimised while another program is active, the settings window restored", &karte, &einstellungen, true},
      {"the settings window minimised while another program is active, the map restored", &einstellungen, &karte, true},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.was);
    std::optional<OtherProgramWindow> anderes;
    if (fall.anderesProgramm) {
      anderes.emplace();
      ASSERT_TRUE(anderes->Activate());
    } else {
      ASSERT_TRUE(ActivateWindowOf(&karte));
    }
    ASSERT_TRUE(MinimiseAsTheButtonDoes(fall.minimiert));
    ASSERT_TRUE(WaitForWindowManager([&] { return karte.isMinimized() && einstellungen.isMinimized(); }));
    ASSERT_TRUE(SettleWithWindowManager());
    EXPECT_EQ(MinimisedByWindowManager(&karte), true) << "the map came back by itself";
    EXPECT_EQ(MinimisedByWindowManager(&einstellungen), true) << "the settings window came back by itself";
    EXPECT_EQ(MinimisedByWindowManager(&haupt), false);
    EXPECT_FALSE(haupt.isMinimized());
    if (anderes) {
      EXPECT_TRUE(anderes->Active());
      EXPECT_EQ(ProgramHasTheFocus(), false);
      EXPECT_EQ(QApplication::activeWindow(), nullptr);
    }
    ASSERT_TRUE(RestoreAsTheTaskBarDoes(fall.zurueck));
    EXPECT_TRUE(WaitForWindowManager([&] {
      return !karte.isMinimized() && !einstellungen.isMinimized() && QApplication::activeWindow() != nullptr;
    }));
    ASSERT_TRUE(SettleWithWindowManager());
    EXPECT_EQ(MinimisedByWindowManager(&karte), false);
    EXPECT_EQ(MinimisedByWindowManager(&einstellungen), false);
    EXPECT_EQ(StackedInFront(&karte, &einstellungen), true) << "the map is back behind the settings window";
    if (anderes) {
      EXPECT_TRUE(anderes->Behind(&einstellungen)) << "the settings window is back behind the other program";
      EXPECT_TRUE(anderes->Behind(&karte)) << "the map is back behind the other program";
    }
  }
}

// A message box over the material editor (a refused "Preis"), minimised from a pager while
// another program is active: it stays down with the windows that went down with it and the
// other program keeps the focus; when the user goes to the program (the main window chosen in
// the task bar) the box comes back in front, active.
TEST_F(MinimiseTest, AModalBoxMinimisedWhileAnotherProgramIsActiveComesBackWhenTheUserDoes) {
  mdiTolvarZentral& haupt = MusterOeffnen();
  ASSERT_TRUE(WaitUntilPlaced(&haupt));
  auto* editor = dynamic_cast<frmMaterial4opt*>(Open("frmMaterial4opt"));
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(WaitUntilPlaced(editor));
  ASSERT_TRUE(TypeInto(editor->txtName, QStringLiteral("Netzmittel Spezial")));
  ASSERT_TRUE(TypeInto(editor->txtMenge, QStringLiteral("1")));
  ASSERT_TRUE(TypeInto(editor->txtPreis, QStringLiteral("1,2,3")));
  ASSERT_EQ(editor->txtPreis->text(), QStringLiteral("1,2,3"));
  const ScopedQtPrompts qt;
  QStringList faults;
  bool gesehen = false;
  WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
    gesehen = true;
    if (!WaitUntilPlaced(box)) {
      faults << QStringLiteral("the box was not placed");
      box->reject();
      return;
    }
    const QPointer<QMessageBox> guarded(box);
    // Whatever step misses, the box closes, so that the click that opened it returns.
    const auto schliessen = qScopeGuard([&] {
      if (guarded) guarded->reject();
    });
    {
      OtherProgramWindow anderes;
      if (!anderes.Activate()) faults << QStringLiteral("the other program could not be activated");
      MinimiseAsTheButtonDoes(box);
      if (!WaitForWindowManager([&] { return !guarded || guarded->isMinimized(); }) || !guarded) {
        faults << QStringLiteral("the box was not minimised");
        return;
      }
      if (!SettleWithWindowManager()) faults << QStringLiteral("the window manager does not answer");
      if (!guarded) return;
      if (MinimisedByWindowManager(guarded) != true) faults << QStringLiteral("the box came back by itself");
      if (!anderes.Active() || ProgramHasTheFocus() != false) {
        faults << QStringLiteral("the program took the focus from the other program");
      }
      // The user goes to the program.
      RestoreAsTheTaskBarDoes(&haupt);
      if (!WaitForWindowManager(
              [&] { return !guarded || (!guarded->isMinimized() && QApplication::activeWindow() == guarded); })) {
        faults << QStringLiteral("the box is not back and active when the user went to the program");
      }
    }
    if (!guarded) return;
    if (!SettleWithWindowManager()) faults << QStringLiteral("the window manager does not answer");
    if (StackedInFront(guarded, &haupt) != true) faults << QStringLiteral("the box is back behind the main window");
    if (!editor->isMinimized() && StackedInFront(guarded, editor) != true) {
      faults << QStringLiteral("the box is back behind the material editor");
    }
    guarded->buttons().front()->click();
  });
  ASSERT_TRUE(Click(editor->cmbSpeichern));
  EXPECT_TRUE(gesehen) << "no message box shown";
  EXPECT_TRUE(faults.isEmpty()) << ui::S(faults.join(QLatin1Char('\n')));
  editor->Unload();
  Settle();
}

}  // namespace
}  // namespace tolvar::test
