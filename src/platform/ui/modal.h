#pragma once
// The modal loops the program runs inside a command (a message box, a file dialog, a window
// shown modal, a wait for a helper window) and the work that follows a command. Such a loop
// goes on delivering queued calls, timers and deletions; work that changes or closes windows
// (the windows following a database put in place anew) must not run there, under the box that
// is open or in the middle of the handler that opened it. AfterCommand runs it from the event
// loop once the command has returned and the last modal loop has closed.
//
// Each loop is recorded with the window whose command opened it. A window unloaded while such
// a loop still runs is told to the unload check, when one is installed (the tests install one),
// and the program itself goes on soundly: a message box or file dialog of the window's command
// is closed then, wherever it sits and whoever owns it, so that its loop returns at once with
// its dismiss answer (the answer of Escape; no file) and the code after it goes on with that.
// A window shown modal from the window keeps its own rule: its own unload or hide ends its show.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QDialog;
class QMetaMethod;
class QObject;

namespace tolvar::ui {

// Marks a modal loop of the program for its lifetime; open it before the loop starts. `what`
// names the loop ("the message box \"…\""); `openedFor` is the window whose command opens it
// (WindowOfRunningCommand; null where the loop may outlive that window by design), `own` the
// window whose modal show the loop is (its unload ends the loop by design).
class ModalLoop {
 public:
  ModalLoop(QString what, QWidget* openedFor, QWidget* own = nullptr);
  // The loop of `dialog`'s exec (a message box, a file dialog): the unload of `openedFor`
  // rejects the dialog, so that its exec returns at once.
  ModalLoop(QString what, QWidget* openedFor, QDialog& dialog);
  ~ModalLoop();
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

  const QString& What() const { return m_what; }
  const QWidget* OpenedFor() const { return m_openedFor; }
  const QWidget* Own() const { return m_own; }
  // Whether the unload of the window it was opened for ended it. A dialog ended before its
  // loop started is not shown: its exec would start anew.
  bool Ended() const { return m_ended; }

 private:
  friend void EndLoopsOpenedFor(const QWidget& window, const QString& name);

  QString m_what;
  QPointer<QWidget> m_openedFor;
  QPointer<QWidget> m_own;
  QPointer<QDialog> m_dialog;
  bool m_ended = false;
};

// How many modal loops are open now.
int OpenModalLoops();

// The window a command running now runs for: the window whose Form_Load runs, else the active
// window (the main window's active child window where the main window is active).
QWidget* WindowOfRunningCommand();

// Runs a modal loop of the program, named `what`, until `sender` emits `signal` or is
// destroyed: a command that waits for a helper window. The loop is opened for no window, so
// the window whose command waits may close meanwhile.
void WaitFor(QObject& sender, const QMetaMethod& signal, const QString& what);

// Called with the window's name and the loop's when a window is unloaded while a modal loop
// opened for it still runs. Returns the check installed before; an empty one checks nothing.
using UnloadInsideLoopCheck = std::function<void(const QString& window, const QString& loop)>;
UnloadInsideLoopCheck SetUnloadInsideLoopCheck(UnloadInsideLoopCheck check);
// The window's unload calls it: gives the installed check each loop still open for `window`
// (named `name`) other than its own modal show, then rejects the dialog of each such loop of a
// message box or file dialog, whose exec returns with its dismiss answer.
void EndLoopsOpenedFor(const QWidget& window, const QString& name);

// The program's own modal windows (its message box, its file dialog, a window shown modal) are
// marked when made: a dialog shown without the mark was made past these paths.
void MarkProgramModal(QWidget& window);
bool IsProgramModal(const QWidget& window);

// Runs `work` from the event loop once the command running now has returned and no modal loop
// is open; work due while one is open waits, without polling, until the last of them closes.
// Works are run in the order they were handed over.
void AfterCommand(std::function<void()> work);

}  // namespace tolvar::ui
