#include "support/ui_steps.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "support/ui_input.h"

// Fails the step fatally at the caller's line.
#define TOLVAR_STEP_FAILED_AT(where) \
  GTEST_MESSAGE_AT_((where).file_name(), static_cast<int>((where).line()), "", ::testing::TestPartResult::kFatalFailure)

namespace tolvar::test {

bool PressFor(const QString& what, const std::function<bool()>& press, const Purpose& purpose,
              std::source_location where) {
  if (!press()) {
    TOLVAR_STEP_FAILED_AT(where) << what.toStdString() << " could not be given, so it " << purpose.missed.toStdString();
    return false;
  }
  Settle();
  if (purpose.done()) return true;
  TOLVAR_STEP_FAILED_AT(where) << what.toStdString() << " " << purpose.missed.toStdString();
  return false;
}

bool ClickFor(QWidget* control, const Purpose& purpose, std::source_location where) {
  const QString name = control != nullptr ? control->objectName() : QStringLiteral("(no control)");
  return PressFor(
      QStringLiteral("a click on ") + name, [control] { return Click(control); }, purpose, where);
}

bool CommandFor(QObject* owner, const QString& textOrName, const Purpose& purpose, std::source_location where) {
  return PressFor(
      QStringLiteral("the menu command ") + textOrName, [&] { return TriggerCommand(owner, textOrName); }, purpose,
      where);
}

Purpose ShowsAMessage(const ScriptedPrompts& prompts) {
  const std::size_t shown = prompts.messageBoxes().size();
  return {QStringLiteral("showed no message"), [&prompts, shown] { return prompts.messageBoxes().size() > shown; }};
}

}  // namespace tolvar::test
