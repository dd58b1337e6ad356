#pragma once
// The modal loops the program runs inside a command (a message box, a file dialog, a window
// shown modal, a wait for a helper window) and the work that follows a command. Such a loop
// goes on delivering queued calls, timers and deletions; work that changes or closes windows
// (the windows following a database put in place anew) must not run there, under the box that
// is open or in the middle of the handler that opened it. AfterCommand runs it from the event
// loop once the command has returned and the last modal loop has closed.

#include <functional>

namespace tolvar::ui {

// Marks a modal loop of the program for its lifetime; open it before the loop starts.
class ModalLoop {
 public:
  ModalLoop();
  ~ModalLoop();
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;
};

// How many modal loops are open now.
int OpenModalLoops();

// Runs `work` from the event loop once the command running now has returned and no modal loop
// is open; work due while one is open waits, without polling, until the last of them closes.
// Works are run in the order they were handed over.
void AfterCommand(std::function<void()> work);

}  // namespace tolvar::ui
