#pragma once
// Helpers for window tests.

namespace tolvar::test {

// Delivers posted events and destroys windows whose deletion was deferred by Unload.
void ProcessEvents();

// The unload check of the window tests' main: a window unloaded while a modal loop opened by
// its command still runs (a message box, a file dialog, a window shown modal from it) fails the
// test, naming the window and the loop. The unload and the program go on (the box closes with
// its dismiss answer) until the step that led there has control again; the test ends there.
void InstallUnloadCheck();

// Installs the check of the windows' declarations of the databases they read: a window that
// declares a database twice, or a follow without its function, fails the running test naming the
// window, the database and the fault, and the binary goes on with the next test (the program
// itself ends on such a fault).
void InstallDeclarationCheck();

// Unloads every loaded window and the main window (their handlers run; cancelling is
// overridden) and destroys them, so the next test starts with none loaded.
void UnloadAllWindows();

}  // namespace tolvar::test

class QString;
class QWidget;
namespace tolvar::ui {
class KeyedTree;
}

namespace tolvar::test {

// Moves the window hosting `control` inside the main window, as a person drags a window by
// its title, so that the control lies on the main window (the offscreen screen is narrower
// than some windows). False (the test has failed) when it cannot be brought into view.
bool MoveIntoView(QWidget* control);

}  // namespace tolvar::test

#include <QString>
#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
