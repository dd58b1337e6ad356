// Test main for window tests: one QApplication for the whole run, on the offscreen platform
// unless QT_QPA_PLATFORM names another (the desktop run of test.sh uses xcb).
// No test may reach a real dialog: an answer-less scripted prompt service stands behind every
// test's own, so an unscripted prompt fails the test instead of waiting for a person; a dialog
// made past the program's prompts fails it at its show and is closed; a window unloaded while
// a box or modal window of its command is open fails it; and a
// message of the logic that no test expected fails it too, as does a field asked for by a
// column name its table does not have and a database file below the data root created, renamed
// or removed past the placement (support/file_guard.h); and the program-end hook does nothing, so unloading the
// last window never quits the test run.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/appearance.h"
#include "platform/ui/forms.h"
#include "support/cpu_time.h"
#include "support/file_guard.h"
#include "support/messages.h"
#include "support/steps.h"
#include "support/ui_forms.h"
#include "support/ui_input.h"
#include "support/ui_prompts.h"
#include "support/unknown_columns.h"
#include "support/writer_runs.h"

namespace {

// The offscreen platform reports every raise() and size hint it ignores; keep the log readable.
QtMessageHandler g_defaultHandler = nullptr;
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) return;
  g_defaultHandler(type, context, message);
}

// Windows a test left loaded are unloaded after it, so tests do not see each other's windows.
class LeftoverWindows : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo& /*info*/) override { tolvar::test::UnloadAllWindows(); }
};

// Every event is delivered inside the program's handling, where a failed step is held back
// until the input helper that caused it has control again (support/steps.h).
class TestApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    const tolvar::test::InsideEvent inside;
    return QApplication::notify(receiver, event);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  g_defaultHandler = qInstallMessageHandler(QuietOffscreen);
  tolvar::ui::PrepareApplication();
  // A dialog made past the program's prompts is then a widget the prompt guard sees, on the
  // desktop too.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  TestApplication app(argc, argv);
  tolvar::ui::SetUpApplication(app);
  ::testing::InitGoogleTest(&argc, argv);

  tolvar::test::ScriptedPrompts strict;
  strict.SetExpectAllUsed(false);
  tolvar::ui::SetPrompts(&strict);
  tolvar::ui::Forms::SetQuitHandler([] {});
  ::testing::UnitTest::GetInstance()->listeners().Append(new LeftoverWindows);
  tolvar::test::InstallUnexpectedMessages();
  tolvar::test::InstallUnknownColumnCheck();
  tolvar::test::InstallWriterChecks();
  tolvar::test::InstallFileGuard();
  tolvar::test::InstallInputChecks();
  tolvar::test::InstallFatalSteps();
  tolvar::test::InstallPromptGuard();
  tolvar::test::InstallUnloadCheck();
  tolvar::test::InstallDeclarationCheck();

  const int result = RUN_ALL_TESTS();
  tolvar::test::PrintCpuTime();
  tolvar::ui::SetPrompts(nullptr);
  return result;
}
