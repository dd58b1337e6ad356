// Window lifecycle and registry: load on first use, unload, find by name, unload all, key preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/prompts.h"
#include "support/steps.h"
#include "support/ui_desktop.h"
#include "support/ui_forms.h"
#include "support/ui_input.h"
#include "support/ui_prompts.h"

namespace tolvar::ui {
namespace {

// Counts handler calls per window class across instances.
struct Calls {
  int loads = 0;
  int unloads = 0;
  int activates = 0;
  std::vector<std::pair<int, int>> keys;
};

template <class Derived>
class CountingForm : public FormOf<Derived> {
 public:
  // Each window class gets its own counters and cancel flag, because a static member of a template
  // exists once per instantiation. frmEins::calls therefore survives an unload, so a test can
  // count a second load on a fresh instance: 1, then 2.
  inline static Calls calls;
  // Form_Unload copies this into its cancel argument, so true keeps every instance of the class
  // loaded. TearDown resets it before unloading all windows, so a test that leaves it set cannot
  // block the cleanup.
  inline static bool cancelUnload = false;

  QLabel* lblStatus;
  QLineEdit* txtMenge;

 protected:
  // Sets the design-time state: the label text "Alles anzeigen" and the object names. A window
  // built again after an unload shows this text, whatever the previous instance was changed to.
  // FindControl looks up txtMenge by the object name set here.
  CountingForm(const QString& name, FormKind kind) : FormOf<Derived>(name, kind) {
    lblStatus = new QLabel(QStringLiteral("Alles anzeigen"), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    txtMenge = new QLineEdit(this);
    txtMenge->setObjectName(QStringLiteral("txtMenge"));
  }
  void Form_Load() override { ++calls.loads; }
  void Form_Unload(bool& cancel) override {
    ++calls.unloads;
    cancel = cancelUnload;
  }
  void Form_Activate() override { ++calls.activates; }
  // Records one (key, shift) pair per call. The key preview test expects exactly one entry for
  // each press sent to a child control.
  void Form_KeyDown(int key, int shift) override { calls.keys.emplace_back(key, shift); }
};

class frmEins : public CountingForm<frmEins> {
 public:
  frmEins() : CountingForm(QStringLiteral("frmEins"), FormKind::Window) {}
};
class frmZwei : public CountingForm<frmZwei> {
 public:
  frmZwei() : CountingForm(QStringLiteral("frmZwei"), FormKind::Window) {}
};
class frmDrei : public CountingForm<frmDrei> {
 public:
  frmDrei() : CountingForm(QStringLiteral("frmDrei"), FormKind::Dialog) {}
};

// Its unload handler loads another window, as editors reach the master-data window by name.
class frmNachlader : public FormOf<frmNachlader> {
 public:
  frmNachlader() : FormOf(QStringLiteral("frmNachlader"), FormKind::Window) {}

 protected:
  // Loads frmEins while this window is being unloaded. Forms::UnloadAllExcept must then also
  // unload that newly loaded window before its registry can be empty.
  void Form_Unload(bool&) override { frmEins::instanz(); }
};

// Declares the databases a case gives it.
class frmErklaert : public FormOf<frmErklaert> {
 public:
  frmErklaert() : FormOf(QStringLiteral("frmErklaert"), FormKind::Window) {}
  // Hands the list straight to DeclareDatabases. Faults are reported through whatever declaration
  // check is installed at the time of the call.
  void Erklaeren(std::initializer_list<DatabaseUse> uses) { DeclareDatabases(uses); }
};

class FormTest : public ::testing::Test {
 protected:
  // The counters are static and outlive each test, so they start from zero here. Otherwise counts
  // such as loads == 1 would carry over from earlier tests.
  void SetUp() override {
    frmEins::calls = {};
    frmZwei::calls = {};
    frmDrei::calls = {};
    frmEins::cancelUnload = frmZwei::cancelUnload = frmDrei::cancelUnload = false;
  }
  // The flags are cleared before UnloadAllWindows. A window still set to cancel would otherwise
  // stay loaded into the next test.
  void TearDown() override {
    frmEins::cancelUnload = frmZwei::cancelUnload = frmDrei::cancelUnload = false;
    test::UnloadAllWindows();
  }
};

TEST_F(FormTest, FirstUseLoadsOnceWithoutShowing) {
  EXPECT_FALSE(frmEins::IsLoaded());
  // The first instanz() call creates and loads the window. The second returns the same object
  // without loading again, so loads stays 1 and the window stays hidden.
  frmEins& first = frmEins::instanz();
  frmEins& again = frmEins::instanz();
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(frmEins::calls.loads, 1);
  EXPECT_TRUE(frmEins::IsLoaded());
  EXPECT_FALSE(first.isVisible());
  EXPECT_EQ(first.Name(), QStringLiteral("frmEins"));
  EXPECT_EQ(first.objectName(), QStringLiteral("frmEins"));
}

TEST_F(FormTest, UnloadRunsHandlerAndNextUseBuildsFreshDesignState) {
  frmEins& first = frmEins::instanz();
  first.lblStatus->setText(QStringLiteral("Auswahl anzeigen"));
  first.setCaption(QStringLiteral("Geändert"));
  first.Show();
  // A QPointer turns null when its object is deleted. Unload only hides and deregisters the
  // window, and the object stays usable until ProcessEvents runs the event loop.
  QPointer<frmEins> old(&first);

  EXPECT_TRUE(first.Unload());
  EXPECT_EQ(frmEins::calls.unloads, 1);
  EXPECT_FALSE(frmEins::IsLoaded());
  EXPECT_FALSE(old->isVisible());
  EXPECT_EQ(Forms::Find(QStringLiteral("frmEins")), nullptr);

  test::ProcessEvents();
  EXPECT_TRUE(old.isNull()) << "an unloaded window is destroyed";

  frmEins& fresh = frmEins::instanz();
  EXPECT_EQ(frmEins::calls.loads, 2);
  EXPECT_EQ(fresh.lblStatus->text(), QStringLiteral("Alles anzeigen"));
  // The caption set on the old instance does not carry over. The fresh instance starts with an
  // empty caption.
  EXPECT_EQ(fresh.Caption(), QString());
}

TEST_F(FormTest, CancelledUnloadKeepsTheWindow) {
  frmEins& form = frmEins::instanz();
  form.Show();
  frmEins::cancelUnload = true;
  // The handler set cancel, so Unload returns false and the window stays loaded and visible.
  EXPECT_FALSE(form.Unload());
  EXPECT_TRUE(frmEins::IsLoaded());
  EXPECT_TRUE(form.isVisible());

  // The close button goes the same way.
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(frmEins::IsLoaded());
  // Two handler calls so far: one from Unload and one from close(). Both go through Form_Unload,
  // and the third call lets the close succeed.
  EXPECT_EQ(frmEins::calls.unloads, 2);

  frmEins::cancelUnload = false;
  EXPECT_TRUE(form.close());
  EXPECT_FALSE(frmEins::IsLoaded());
  EXPECT_EQ(frmEins::calls.unloads, 3);
}

TEST_F(FormTest, UnloadFromItsOwnHandlerIsSafe) {
  frmEins& form = frmEins::instanz();
  auto* cmbSchliessen = new QPushButton(&form);
  QObject::connect(cmbSchliessen, &QPushButton::clicked, &form, [&form] {
    // Unloading from inside a slot of the window's own button is allowed. The object survives
    // until the event loop, so the next line may still touch txtMenge.
    form.Unload();
    form.txtMenge->setText(QStringLiteral("noch da"));  // the object lives until the event loop
  });
  form.Show();
  cmbSchliessen->click();
  EXPECT_FALSE(frmEins::IsLoaded());
  test::ProcessEvents();
}

TEST_F(FormTest, RegistryFindsAndEnumeratesByName) {
  frmZwei::instanz();
  frmEins::instanz();
  std::vector<QString> names;
  for (Form* form : Forms::Loaded()) names.push_back(form->Name());
  // Loaded() lists windows in load order, not by name: frmZwei was loaded first, so it comes
  // first.
  EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("frmZwei"), QStringLiteral("frmEins")}));
  EXPECT_EQ(Forms::Find(QStringLiteral("frmEins")), &frmEins::instanz());
  EXPECT_EQ(Forms::Find(QStringLiteral("frmeins")), nullptr) << "names compare exactly";
  EXPECT_EQ(Forms::Find(QStringLiteral("frmDrei")), nullptr);
}

TEST_F(FormTest, UnloadAllExceptRunsEveryHandlerHiddenOnesIncluded) {
  frmEins::instanz().Show();
  frmZwei::instanz();  // loaded, never shown
  frmDrei& kept = frmDrei::instanz();
  // Returns true when every window other than the kept one unloaded. frmZwei was never shown, and
  // its handler runs all the same.
  EXPECT_TRUE(Forms::UnloadAllExcept(&kept));
  EXPECT_EQ(frmEins::calls.unloads, 1);
  EXPECT_EQ(frmZwei::calls.unloads, 1);
  EXPECT_EQ(frmDrei::calls.unloads, 0);
  EXPECT_TRUE(frmDrei::IsLoaded());
  EXPECT_EQ(Forms::Loaded().size(), 1u);
}

TEST_F(FormTest, UnloadAllExceptAlsoUnloadsWindowsLoadedByHandlers) {
  frmNachlader::instanz();
  // Called with no window to keep. frmNachlader's handler loads frmEins, and that window is
  // unloaded in the same call, so it counts one load and one unload.
  EXPECT_TRUE(Forms::UnloadAllExcept());
  EXPECT_EQ(frmEins::calls.loads, 1);
  EXPECT_EQ(frmEins::calls.unloads, 1);
  EXPECT_TRUE(Forms::Loaded().empty());
}

TEST_F(FormTest, UnloadAllExceptReportsAWindowThatCancels) {
  frmEins::instanz();
  frmZwei::instanz();
  frmZwei::cancelUnload = true;
  // Returns false because frmZwei cancels. frmEins is still unloaded, and frmZwei's handler runs
  // only once instead of being retried.
  EXPECT_FALSE(Forms::UnloadAllExcept());
  EXPECT_FALSE(frmEins::IsLoaded());
  EXPECT_TRUE(frmZwei::IsLoaded());
  EXPECT_EQ(frmZwei::calls.unloads, 1) << "asked once, not in an endless loop";
}

TEST_F(FormTest, ModalShowReturnsWhenHiddenOrUnloaded) {
  // The first pass hides the dialog and the second unloads it. The dialog is unloaded at the end
  // of each pass, so each pass loads a fresh frmDrei.
  for (bool unload : {false, true}) {
    SCOPED_TRACE(unload ? "unloaded" : "hidden");
    frmDrei& dialog = frmDrei::instanz();
    bool wasModal = false;
    // Show(true) blocks in a modal loop, and a zero-delay timer only fires inside that loop. There
    // the dialog can report that it is shown modal and then end the modal show by hiding or
    // unloading itself.
    QTimer::singleShot(0, &dialog, [&dialog, &wasModal, unload] {
      wasModal = dialog.IsShownModal() && dialog.isModal();
      if (unload) {
        dialog.Unload();
      } else {
        dialog.Hide();
      }
    });
    dialog.Show(true);
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(frmDrei::IsLoaded(), !unload);
    if (!unload) {
      EXPECT_FALSE(dialog.IsShownModal());
      dialog.Unload();
    }
    // Lets the event loop delete the unloaded dialog before the next pass calls instanz().
    test::ProcessEvents();
  }
}

// A fixed dialog, and any window while it is shown modal, comes back when it is minimised; a
// plain window may stay minimised until a command shows it again.
// A window unloaded while a message box of its command is still shown fails the test, naming
// the window and the box. Its own modal show, which its unload ends, is no such loop
// (ModalShowReturnsWhenHiddenOrUnloaded).
TEST_F(FormTest, UnloadUnderABoxOfItsCommandIsNamed) {
  frmEins& eins = frmEins::instanz();
  eins.Show();
  ASSERT_TRUE(test::ActivateWindowOf(&eins));
  QPointer<frmEins> fenster(&eins);
  test::ScopedPrompts prompts;
  prompts->AnswerMsgBox(msgbox::Ok, [fenster] {
    if (fenster) fenster->Unload();
  });
  // Runs MsgBox and captures the fatal failure it raises. The window of the active command was
  // unloaded under the box, and the message names both the window and the box text.
  const std::string fehler = test::FatalFailureOf([] { MsgBox(QStringLiteral("Weiter?"), msgbox::OkCancel); });
  EXPECT_EQ(fehler,
            "the window frmEins was unloaded while the message box \"Weiter?\", opened by its command, "
            "still runs");
  EXPECT_FALSE(frmEins::IsLoaded());
}

TEST_F(FormTest, MinimisedDialogComesBackAndShowingRestoresAMinimisedWindow) {
  // Offscreen a window's state changes at once; on a desktop the window manager changes it in
  // its own time, and the frames test minimises the windows there as its button does.
  if (test::OnDesktop()) GTEST_SKIP() << "minimising through the window manager: see the frames and minimise tests";
  frmEins& fenster = frmEins::instanz();
  frmDrei& dialog = frmDrei::instanz();
  fenster.Show();
  dialog.Show();
  test::ProcessEvents();
  // The frmDrei dialog (FormKind::Dialog) is restored and becomes the active window. The plain
  // frmEins window stays minimised.
  for (Form* form : std::initializer_list<Form*>{&fenster, &dialog}) form->setWindowState(Qt::WindowMinimized);
  test::ProcessEvents();
  EXPECT_FALSE(dialog.isMinimized());
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(QApplication::activeWindow(), &dialog);
  EXPECT_TRUE(fenster.isMinimized());

  // Calling Show on a minimised window restores it and makes it the active window.
  fenster.Show();
  test::ProcessEvents();
  EXPECT_FALSE(fenster.isMinimized());
  EXPECT_EQ(QApplication::activeWindow(), &fenster);

  bool zurueck = false;
  // This runs inside the modal loop of fenster.Show(true). It minimises the window, records
  // whether it came back, and hides it, which ends the modal show so Show(true) returns.
  QTimer::singleShot(0, &fenster, [&] {
    // Minimised while the user is in the program (while another program is active it would
    // stay down until the user comes back).
    QApplication::setActiveWindow(&fenster);
    test::ProcessEvents();
    fenster.setWindowState(Qt::WindowMinimized);
    test::ProcessEvents();
    zurueck = !fenster.isMinimized() && fenster.isVisible();
    fenster.Hide();
  });
  fenster.Hide();
  fenster.Show(true);
  EXPECT_TRUE(zurueck) << "a window shown modal stayed minimised";
}

TEST_F(FormTest, KeyPreviewSeesKeysOfItsControlsOnce) {
  frmEins& form = frmEins::instanz();
  form.Show();
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int shift;
  };
  const Case cases[] = {
      {Qt::Key_F1, Qt::NoModifier, 0},
      {Qt::Key_A, Qt::NoModifier, 0},  // taken by the text box, still seen first by the window
      {Qt::Key_F1, Qt::ShiftModifier, ShiftMask},
      {Qt::Key_F2, Qt::ControlModifier | Qt::AltModifier, CtrlMask | AltMask},
  };
  for (const Case& c : cases) {
    frmEins::calls.keys.clear();
    // Only the letter key carries text, so txtMenge takes it as typed input. The window still
    // records it first through Form_KeyDown.
    QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.key == Qt::Key_A ? QStringLiteral("a") : QString());
    // The event goes to the child text box, not to the window. The window's key preview must see
    // it exactly once.
    QCoreApplication::sendEvent(form.txtMenge, &press);
    ASSERT_EQ(frmEins::calls.keys.size(), 1u) << c.key;
    // Qt modifiers map to the shift argument: Shift gives ShiftMask, and Ctrl+Alt gives CtrlMask |
    // AltMask.
    EXPECT_EQ(frmEins::calls.keys[0], std::make_pair(static_cast<int>(c.key), c.shift));
  }
}

// Enter and the keypad's Enter on a focused command button click it (the button takes the key);
// on a text box they do not click any button: no button is the window's default.
TEST_F(FormTest, EnterClicksTheFocusedButtonOnly) {
  frmEins& form = frmEins::instanz();
  auto* speichern = new QPushButton(QStringLiteral("Speichern"), &form);
  speichern->move(0, 60);
  form.Show();
  int clicks = 0;
  QObject::connect(speichern, &QPushButton::clicked, [&] { ++clicks; });
  ASSERT_TRUE(test::FocusByClick(form.txtMenge));
  // Counting starts only after focusing, so a click used to move the focus is not counted.
  clicks = 0;
  ASSERT_TRUE(test::PressEnter());
  EXPECT_EQ(clicks, 0);
  // Tab moves from txtMenge to the button created after it, the next focusable control.
  ASSERT_TRUE(test::FocusByTab());
  ASSERT_EQ(test::FocusWidget(), speichern);
  frmEins::calls.keys.clear();
  ASSERT_TRUE(test::PressEnter());
  ASSERT_TRUE(test::PressKeypadEnter());
  EXPECT_EQ(clicks, 2);
  // Enter and keypad Enter are taken by the focused button, which counts two clicks. Neither
  // reaches the window's Form_KeyDown.
  EXPECT_TRUE(frmEins::calls.keys.empty());
  speichern->setEnabled(false);
  // A disabled button does not click, so the count stays 2.
  ASSERT_TRUE(test::Press(Qt::Key_Return));
  EXPECT_EQ(clicks, 2);
}

TEST_F(FormTest, ControlsAreFoundByNameAndArrayIndex) {
  frmEins& form = frmEins::instanz();
  auto* fraAuswahl = new QWidget(&form);
  // The buttons sit inside fraAuswahl, not directly on the form. The lookups below therefore
  // search the form's nested children.
  for (int i : {0, 2, 10}) {
    auto* button = new QPushButton(fraAuswahl);
    button->setObjectName(ControlName(QStringLiteral("cmbAnzeigen"), i));
  }
  EXPECT_EQ(FindControl<QLineEdit>(&form, QStringLiteral("txtMenge")), form.txtMenge);
  EXPECT_EQ(FindControl<QPushButton>(&form, QStringLiteral("txtMenge")), nullptr) << "wrong type";
  EXPECT_EQ(FindControl<QPushButton>(&form, QStringLiteral("cmbAnzeigen"), 2)->objectName(),
            QStringLiteral("cmbAnzeigen(2)"));
  // No element with index 1 exists, so the lookup returns null rather than a neighbouring element.
  EXPECT_EQ(FindControl<QPushButton>(&form, QStringLiteral("cmbAnzeigen"), 1), nullptr);
  const auto array = ControlArray<QPushButton>(&form, QStringLiteral("cmbAnzeigen"));
  std::vector<int> indexes;
  // Elements come ordered by numeric index: 0, 2, 10. A text order of the names would put "10"
  // before "2".
  for (const auto& [index, button] : array) indexes.push_back(index);
  EXPECT_EQ(indexes, (std::vector<int>{0, 2, 10}));
}

// A declaration of a follow that would do nothing, or a database declared twice, is told to the
// declaration check, naming the window and the database, and is not kept (a mode's answer without
// its function closes the window); with no check installed, as in the program, it ends the
// program naming them. Sound declarations are kept.
TEST_F(FormTest, AFaultyDeclarationOfAFollowIsNamedAndNotKept) {
  frmErklaert& f = frmErklaert::instanz();
  // Two sound declarations, which are kept. The ReopensWith entry answers Follow::Reopen.
  f.Erklaeren({Closes(base::Datenbank::Material), ReopensWith(base::Datenbank::Ergebnis, [] {})});
  ASSERT_EQ(f.DatabaseUses().size(), 2u);
  EXPECT_EQ(f.DatabaseUses()[1].Now(), Follow::Reopen);
  // Starts at Refresh, so the Follow::Close read from the faulty Tolvar declaration shows up as a
  // change.
  Follow antwort = Follow::Refresh;
  struct Fall {
    const char* name;
    std::function<void()> erklaeren;
    const char* meldung;
  };
  const std::vector<Fall> faelle = {
      {"declared twice", [&f] { f.Erklaeren({ClosesEditor(base::Datenbank::Material)}); },
       "frmErklaert: the database Material is declared twice"},
      {"twice in one declaration",
       [&f] {
         f.Erklaeren({Closes(base::Datenbank::Vantel), Closes(base::Datenbank::Vantel)});
       },
       "frmErklaert: the database Vantel is declared twice"},
      {"empty refresh", [&f] { f.Erklaeren({RefreshesWith(base::Datenbank::Wetter, std::function<void()>())}); },
       "frmErklaert: the database Wetter is declared with an empty function"},
      {"a mode's answer without its function",
       [&f, &antwort] {
         // The decider answers Refresh, but only a reopen function is given. The fault is
         // reported, and the kept entry's Now() answers Close.
         f.Erklaeren({DecidesWith(
             base::Datenbank::Tolvar, [] { return Follow::Refresh; }, WithReopen{[] {}})});
         antwort = f.DatabaseUses().back().Now();
       },
       "frmErklaert: the database Tolvar is refreshed without a refresh"},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    std::vector<std::string> gehoert;
    // Installs a check that collects messages and returns the previous one, which is restored
    // after each case.
    const DeclarationFaultCheck vorher =
        SetDeclarationFaultCheck([&gehoert](const QString& fenster, const char* datenbank, const char* fehler) {
          gehoert.push_back(fenster.toStdString() + ": the database " + datenbank + " " + fehler);
        });
    fall.erklaeren();
    SetDeclarationFaultCheck(vorher);
    EXPECT_EQ(gehoert, std::vector<std::string>{fall.meldung});
  }
  // Faulty declarations are not kept. The repeated Material is dropped, Vantel appears once,
  // Wetter is absent, and Tolvar stays with its answer turned to Close.
  std::vector<base::Datenbank> erklaert;
  for (const DatabaseUse& nutzung : f.DatabaseUses()) erklaert.push_back(nutzung.database);
  EXPECT_EQ(erklaert, (std::vector<base::Datenbank>{base::Datenbank::Material, base::Datenbank::Ergebnis,
                                                    base::Datenbank::Vantel, base::Datenbank::Tolvar}));
  EXPECT_EQ(antwort, Follow::Close);

  // The googletest "threadsafe" style runs the death statement in a freshly started copy of the
  // test binary instead of a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // With no check installed, a duplicate declaration ends the process, and the message names the
  // window and the database.
  EXPECT_DEATH(
      {
        SetDeclarationFaultCheck({});
        f.Erklaeren({ClosesEditor(base::Datenbank::Material)});
      },
      "frmErklaert: the database Material is declared twice");
}

TEST(ControlNameTest, ParsesArrayElementNames) {
  struct Case {
    const char* name;
    bool element;
    const char* base;
    int index;
  };
  // Only "name(digits)" with a non-empty name counts as an element. Empty or non-digit
  // parentheses, a missing name, a missing ")" and a negative index are rejected.
  const Case cases[] = {
      {"cmbAnzeigen(2)", true, "cmbAnzeigen", 2},
      {"opbTolvar(10)", true, "opbTolvar", 10},
      {"cmbAnzeigen", false, "", 0},
      {"cmbAnzeigen()", false, "", 0},
      {"cmbAnzeigen(x)", false, "", 0},
      {"(2)", false, "", 0},
      {"cmbAnzeigen(2", false, "", 0},
      {"cmbAnzeigen(-1)", false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString base;
    // Preset to -1 because base and index are compared only for accepted names.
    int index = -1;
    EXPECT_EQ(ParseControlName(Q(c.name), &base, &index), c.element);
    if (c.element) {
      EXPECT_EQ(base, Q(c.base));
      EXPECT_EQ(index, c.index);
    }
  }
}

}  // namespace
}  // namespace tolvar::ui
