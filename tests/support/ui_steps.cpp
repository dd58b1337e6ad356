/*
 * Turns each press of a window test into a checked step. The press is given, the program settles,
 * and the step's Purpose is asked whether the press did what it was for; where it did not, the
 * step fails fatally at the caller's source location. Each Purpose maker reads its starting count
 * when it is built, before the press: messages shown, whether the window was shown, or the writer
 * runs recorded. Its `done` then compares with that earlier count.
 */
#include "support/ui_steps.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>

#include "data/writer.h"
#include "platform/ui/builders.h"
#include "platform/ui/forms.h"
#include "support/ui_input.h"

// Fails the step fatally at the caller's line.
#define TOLVAR_STEP_FAILED_AT(where) \
  GTEST_MESSAGE_AT_((where).file_name(), static_cast<int>((where).line()), "", ::testing::TestPartResult::kFatalFailure)

namespace tolvar::test {

bool PressFor(const QString& what, const std::function<bool()>& press, const Purpose& purpose,
              std::source_location where) {
  // A press that could not be given is reported on its own and nothing is settled, so the failure
  // names the press rather than an effect found missing.
  if (!press()) {
    TOLVAR_STEP_FAILED_AT(where) << what.toStdString() << " could not be given, so it " << purpose.missed.toStdString();
    return false;
  }
  // Settle before checking, because the effect of a click (a rebuilt tree, a writer run, a box)
  // may come only from events the press queued.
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
  // `shown` is captured by value now, so boxes already recorded before the press do not count.
  // `prompts` is captured by reference and must outlive the Purpose.
  return {QStringLiteral("showed no message"), [&prompts, shown] { return prompts.messageBoxes().size() > shown; }};
}

namespace {

bool Shown(const QString& name) {
  ui::Form* window = ui::Forms::Find(name);
  // A form counts as shown only when it is found, not unloaded, and both it and its frame are
  // visible.
  return window != nullptr && !window->IsUnloaded() && window->isVisible() && window->Frame()->isVisible();
}

}  // namespace

Purpose Opens(const QString& name) {
  // Where the window was already shown before the press, `done` can never hold, and the message
  // says why.
  const bool vorher = Shown(name);
  return {QStringLiteral("opened no window ") + name + (vorher ? QStringLiteral(" (it was shown before)") : QString()),
          [name, vorher] { return !vorher && Shown(name); }};
}

Purpose StoresThrough(const std::string& befehl) {
  const auto& deklariert = data::DeklarierteSchreiber();
  const bool bekannt = std::any_of(deklariert.begin(), deklariert.end(),
                                   [&befehl](const data::Schreiber* s) { return s->befehl == befehl; });
  // An undeclared command fails the test as soon as the Purpose is built, and it also keeps `done`
  // false later.
  if (!bekannt) ADD_FAILURE() << "no writer is declared with the command \"" << befehl << "\"";
  const std::size_t vorher = data::Schreiblaeufe().size();
  return {QStringLiteral("stored nothing through its writer \"") + ui::Q(befehl) + QStringLiteral("\""),
          [befehl, vorher, bekannt] {
            const auto& laeufe = data::Schreiblaeufe();
            // The start is clamped to the record's present size: with 5 runs before and 3 now, the
            // search starts at the end instead of past it.
            return bekannt && std::any_of(laeufe.begin() + static_cast<std::ptrdiff_t>(std::min(vorher, laeufe.size())),
                                          laeufe.end(), [&befehl](const data::Schreiblauf& l) {
                                            return l.befehl == befehl && l.geschrieben;
                                          });
          }};
}

}  // namespace tolvar::test
