#pragma once
// Steps of window tests that press a control for a purpose. A press that does nothing fails its
// test by the control's name and what the press did not do ("a click on cmbErgebnisSpeichern
// stored no comparison culture"), where it happens, not by an effect found missing further on
// ("3 vs 4" rows, an answer never used). A failed step ends its test (support/steps.h).

#include <QString>
#include <functional>
#include <source_location>
#include <string>

#include "support/steps.h"
#include "support/ui_prompts.h"

class QObject;
class QWidget;

namespace tolvar::test {

// What a press is for. `missed` words what a press that did nothing did not do ("stored no
// comparison culture", "showed no message", "took no date"); `done` says whether it was done.
struct Purpose {
  QString missed;
  std::function<bool()> done;
};

// Gives the program `press` (a call of an input helper; false where the press could not be
// given), lets the program handle it (Settle) and checks its purpose: where `done` does not
// hold, the step fails fatally, naming the press `what` ("a click on cmbErgebnisSpeichern")
// and `purpose.missed`, at the caller's line. True where the purpose was reached.
bool PressFor(const QString& what, const std::function<bool()>& press, const Purpose& purpose,
              std::source_location where = std::source_location::current());
// A click on `control` (ui_input.h's Click) for `purpose`: "a click on <control> <missed>".
bool ClickFor(QWidget* control, const Purpose& purpose, std::source_location where = std::source_location::current());
// The menu command `textOrName` below `owner` (ui_input.h's TriggerCommand) for `purpose`:
// "the menu command <textOrName> <missed>".
bool CommandFor(QObject* owner, const QString& textOrName, const Purpose& purpose,
                std::source_location where = std::source_location::current());

// The purpose of a press that shows a message box (a refusal, a question) among `prompts`,
// counted from now: "showed no message" where none came.
Purpose ShowsAMessage(const ScriptedPrompts& prompts);

// The purpose of a press that opens the window `name` ("frmVolumen"): not shown before the
// press, loaded and shown after it; "opened no window frmVolumen" where it is not.
Purpose Opens(const QString& name);

// The purpose of a press that stores through the declared writer `befehl` (its command as
// declared with data::Deklarieren): a run of it that wrote, in the runner's record of runs
// (data::Schreiblaeufe) counted from now; "stored nothing through its writer "<befehl>"" where
// none came. A command no writer is declared with fails the step at once.
Purpose StoresThrough(const std::string& befehl);

}  // namespace tolvar::test
