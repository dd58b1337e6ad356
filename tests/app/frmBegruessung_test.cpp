// Start-up screen: screen check, recorded path and version, the wait and the double-click.
#include "app/frmBegruessung.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "app/mdlGroesse.h"
#include "app/version.h"
#include "app_fixture.h"
#include "data/state.h"
#include "door/write_key.h"
#include "platform/sys/files.h"
#include "platform/ui/builders.h"
#include "platform/ui/helpviewer.h"
#include "platform/ui/placement.h"
#include "support/ui_desktop.h"
#include "support/ui_input.h"
#include "support/ui_prompts.h"

namespace tolvar::test {
namespace {

using namespace std::chrono_literals;

class StartScreenTest : public AppTest {
 protected:
  ~StartScreenTest() override { frmBegruessung::SetWartezeit(5000ms); }

  // Lets the event loop run until `done`. The bound only keeps a broken start screen from
  // hanging the run; a loaded machine never comes near it.
  template <class Pred>
  static bool WartenBis(Pred done, int ms = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }
};

TEST_F(StartScreenTest, ScreenCheckDecidesWhetherTheMainWindowOpens) {
  struct Fall {
    int breite, hoehe;
    bool ok;
  };
  for (const Fall& fall : {Fall{1023, 768, false}, Fall{1024, 767, false}, Fall{800, 600, false}, Fall{1024, 768, true},
                           Fall{1920, 1080, true}}) {
    SCOPED_TRACE(std::to_string(fall.breite) + " x " + std::to_string(fall.hoehe));
    ScopedScreen bildschirm(fall.breite, fall.hoehe);
    ScriptedPrompts antworten;
    ScopedPrompts eingesetzt(antworten);
    if (!fall.ok) antworten.AnswerMsgBox(ui::msgbox::Ok);
    frmBegruessung::SetWartezeit(0ms);

    frmBegruessung::instanz();
    WartenBis([] { return !frmBegruessung::IsLoaded(); });
    ProcessEvents();

    EXPECT_FALSE(frmBegruessung::IsLoaded());
    EXPECT_EQ(state().windows.AufloesungOk, fall.ok ? 1 : 0);
    EXPECT_EQ(mdiTolvarZentral::IsLoaded(), fall.ok);
    if (fall.ok) {
      EXPECT_TRUE(antworten.messageBoxes().empty());
    } else {
      ASSERT_EQ(antworten.messageBoxes().size(), 1u);
      const ShownPrompt meldung = antworten.messageBoxes()[0];
      EXPECT_EQ(meldung.text, QStringLiteral("Für die Nutzung von Tolvar benötigen Sie eine Mindestauflösung "
                                             "von 768 x 1024 Pixeln."));
      EXPECT_EQ(meldung.style, ui::msgbox::Critical);
      EXPECT_EQ(meldung.title, QStringLiteral("Tolvar-Information"));
    }
    UnloadAllWindows();
  }
}

TEST_F(StartScreenTest, PathAndVersionAreRecordedBeforeTheWait) {
  frmBegruessung::SetWartezeit(60s);
  frmBegruessung::instanz();
  EXPECT_TRUE(frmBegruessung::IsLoaded());
  EXPECT_FALSE(mdiTolvarZentral::IsLoaded());
  EXPECT_EQ(state().enterprise.Programmpfad, root.Path());
  EXPECT_EQ(state().enterprise.Programmversion, app::Programmversion());
  EXPECT_EQ(app::Programmversion(), std::to_string(TOLVAR_VERSION_MAJOR) + "." + std::to_string(TOLVAR_VERSION_MINOR) +
                                        "." + std::to_string(TOLVAR_VERSION_PATCH));
}

TEST_F(StartScreenTest, F1DuringTheWaitShowsTheHelpStartPageAndTheWaitGoesOn) {
  frmBegruessung::SetWartezeit(60s);
  frmBegruessung& start = frmBegruessung::instanz();
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(&start, &f1);
  ProcessEvents();
  ASSERT_TRUE(ui::HelpViewer::Exists());
  EXPECT_EQ(ui::HelpViewer::Instance().CurrentPage(), QStringLiteral("index.htm"));
  ui::HelpViewer::Instance().hide();
  EXPECT_TRUE(frmBegruessung::IsLoaded());
  EXPECT_FALSE(mdiTolvarZentral::IsLoaded());
}

TEST(VersionText, PlainIntegersJoinedByPoints) {
  EXPECT_EQ(app::Versionstext(2, 0, 14), "2.0.14");
  EXPECT_EQ(app::Versionstext(1, 10, 7), "1.10.7");
  EXPECT_EQ(app::Versionstext(0, 0, 0), "0.0.0");
}

TEST_F(StartScreenTest, DoubleClickOpensTheMainWindowAtOnce) {
  frmBegruessung::SetWartezeit(60s);
  frmBegruessung& start = frmBegruessung::instanz();
  QLabel* bild = start.pcbBegruessung;
  ASSERT_NE(bild, nullptr);
  EXPECT_EQ(bild->objectName(), QStringLiteral("pcbBegruessung"));
  EXPECT_FALSE(bild->pixmap().isNull());

  const QPointF punkt(5, 5);
  QMouseEvent doppelklick(QEvent::MouseButtonDblClick, punkt, bild->mapToGlobal(punkt), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
  QCoreApplication::sendEvent(bild, &doppelklick);

  EXPECT_FALSE(frmBegruessung::IsLoaded());
  EXPECT_TRUE(mdiTolvarZentral::IsLoaded());
  // The main window opened on the shipped system database: no enterprise.
  EXPECT_FALSE(state().enterprise.BetriebOffen);
}

// When the start-up picture ends, the main window takes the focus only while the program is
// the active one: a user who went to another program during the wait keeps working there (the
// other program exists on a desktop only).
TEST_F(StartScreenTest, TheMainWindowTakesTheFocusOnlyWhileTheProgramIsActive) {
  for (const bool anderesProgramm : {false, true}) {
    if (anderesProgramm && !OnDesktop()) continue;
    SCOPED_TRACE(anderesProgramm ? "another program active" : "the start-up screen active");
    frmBegruessung::SetWartezeit(60s);
    frmBegruessung& start = frmBegruessung::instanz();
    ASSERT_TRUE(WaitUntilPlaced(&start));
    std::optional<OtherProgramWindow> anderes;
    if (anderesProgramm) {
      anderes.emplace();
      ASSERT_TRUE(anderes->Activate());
    } else {
      ASSERT_TRUE(ActivateWindowOf(&start));
    }
    // The wait ends.
    auto* warten = start.findChild<QTimer*>();
    ASSERT_NE(warten, nullptr);
    warten->start(0);
    ASSERT_TRUE(WartenBis([] { return !frmBegruessung::IsLoaded(); }));
    ASSERT_TRUE(mdiTolvarZentral::IsLoaded());
    mdiTolvarZentral& haupt = mdiTolvarZentral::instanz();
    ASSERT_TRUE(WaitUntilPlaced(&haupt));
    if (anderesProgramm) {
      ASSERT_TRUE(SettleWithWindowManager());
      EXPECT_EQ(ProgramHasTheFocus(), false);
      EXPECT_TRUE(anderes->Active());
      EXPECT_EQ(QApplication::activeWindow(), nullptr);
    } else {
      EXPECT_TRUE(WaitForWindowManager([&] { return QApplication::activeWindow() == &haupt; }));
    }
    UnloadAllWindows();
    ProcessEvents();
  }
}

// A message shown while the main window opens, confirmed with a click on its button: the user
// was in the program at the end of the start, and the main window is the active window
// afterwards, so that keys reach it at once. Each message of the opening: the fallback for a
// material database that is missing, and a folder in place of the enterprise's ".Tolvar".
// Offscreen the closed box hands the activation back at once; the desktop run shows the
// window manager handing it on late.
TEST_F(StartScreenTest, AfterAMessageOfTheOpeningTheMainWindowIsTheActiveWindow) {
  struct Fall {
    const char* meldung;
    std::function<void(const std::string& betrieb, const std::string& tolvar)> vorbereiten;
  };
  const Fall faelle[] = {
      {"material database missing",
       [this](const std::string&, const std::string& tolvar) {
         FeldSetzen(tolvar, "BetriebEinstellungen", "MaterialPfad", root.Join("Fehlt/Material.mdb"));
       }},
      {"a folder in place of the .Tolvar",
       [](const std::string&, const std::string& tolvar) {
         ASSERT_TRUE(sys::DeleteFile(FileKeyForTests(), tolvar));
         ASSERT_TRUE(sys::CreateFolder(tolvar));
       }},
  };
  int nummer = 0;
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.meldung);
    const std::string betrieb = MusterKopieren(root.Join("Betriebe/Start" + std::to_string(++nummer) + "/Start.mdb"));
    const std::string tolvar = sys::WithoutExtension(betrieb) + ".Tolvar";
    fall.vorbereiten(betrieb, tolvar);
    SystemInfoSetzen(betrieb);
    const ScopedQtPrompts qt;
    frmBegruessung::SetWartezeit(60s);
    frmBegruessung& start = frmBegruessung::instanz();
    ASSERT_TRUE(WaitUntilPlaced(&start));
    ASSERT_TRUE(ActivateWindowOf(&start));
    // The message is confirmed as the user does it, with a click on its button, once it shows.
    QStringList gesehen;
    WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
      gesehen << box->text();
      ASSERT_TRUE(WaitUntilPlaced(box));
      ASSERT_TRUE(Click(box->buttons().front()));
    });
    // The wait ends.
    auto* warten = start.findChild<QTimer*>();
    ASSERT_NE(warten, nullptr);
    warten->start(0);
    ASSERT_TRUE(WartenBis([] { return !frmBegruessung::IsLoaded() && mdiTolvarZentral::IsLoaded(); }));
    EXPECT_EQ(gesehen.size(), 1) << ui::S(gesehen.join(QLatin1Char('\n')));
    mdiTolvarZentral& haupt = mdiTolvarZentral::instanz();
    ASSERT_TRUE(WaitUntilPlaced(&haupt));
    EXPECT_TRUE(WaitForWindowManager([&] { return QApplication::activeWindow() == &haupt; }))
        << "active: "
        << (QApplication::activeWindow() != nullptr ? ui::S(QApplication::activeWindow()->objectName())
                                                    : std::string("none"));
    if (OnDesktop()) {
      ASSERT_TRUE(SettleWithWindowManager());
      EXPECT_EQ(ProgramHasTheFocus(), true);
    }
    UnloadAllWindows();
    ProcessEvents();
  }
}

// A message of the opening shown after the user went to another program during the wait:
// it takes no keyboard there (a Return typed there must not confirm it unread) and waits, shown,
// until the user comes back and clicks it; then the main window is the active one.
TEST_F(StartScreenTest, AMessageOfTheOpeningWaitsWhileTheUserIsInAnotherProgram) {
  if (!OnDesktop()) GTEST_SKIP() << "another program exists on a desktop only: see the desktop run";
  const std::string betrieb = MusterKopieren(root.Join("Betriebe/Anderswo/Start.mdb"));
  FeldSetzen(sys::WithoutExtension(betrieb) + ".Tolvar", "BetriebEinstellungen", "MaterialPfad",
             root.Join("Fehlt/Material.mdb"));
  SystemInfoSetzen(betrieb);
  const ScopedQtPrompts qt;
  frmBegruessung::SetWartezeit(60s);
  frmBegruessung& start = frmBegruessung::instanz();
  ASSERT_TRUE(WaitUntilPlaced(&start));
  OtherProgramWindow anderes;
  ASSERT_TRUE(anderes.Activate());
  QStringList gesehen;
  std::optional<bool> programmHatteDenFokus;
  bool anderesAktiv = false;
  WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
    gesehen << box->text();
    ASSERT_TRUE(WaitUntilPlaced(box));
    ASSERT_TRUE(SettleWithWindowManager());
    programmHatteDenFokus = ProgramHasTheFocus();
    anderesAktiv = anderes.Active();
    // The user comes back and confirms it with a click.
    ASSERT_TRUE(Click(box->buttons().front()));
  });
  // The wait ends.
  auto* warten = start.findChild<QTimer*>();
  ASSERT_NE(warten, nullptr);
  warten->start(0);
  ASSERT_TRUE(WartenBis([] { return !frmBegruessung::IsLoaded() && mdiTolvarZentral::IsLoaded(); }));
  ASSERT_EQ(gesehen.size(), 1) << ui::S(gesehen.join(QLatin1Char('\n')));
  EXPECT_EQ(programmHatteDenFokus, false) << "the message took the keyboard from the other program";
  EXPECT_TRUE(anderesAktiv);
  mdiTolvarZentral& haupt = mdiTolvarZentral::instanz();
  ASSERT_TRUE(WaitUntilPlaced(&haupt));
  EXPECT_TRUE(WaitForWindowManager([&] { return QApplication::activeWindow() == &haupt; }));
  UnloadAllWindows();
  ProcessEvents();
}

}  // namespace
}  // namespace tolvar::test
