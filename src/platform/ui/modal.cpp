#include "platform/ui/modal.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMetaMethod>
#include <QMetaObject>
#include <QVariant>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/forms.h"

namespace tolvar::ui {

namespace {

// The loops open now, the innermost last.
std::vector<ModalLoop*>& OpenLoops() {
  static std::vector<ModalLoop*> open;
  return open;
}

std::vector<std::function<void()>>& WaitingWork() {
  static std::vector<std::function<void()>> waiting;
  return waiting;
}

// Whether a run of the waiting work is queued in the event loop.
bool& Queued() {
  static bool queued = false;
  return queued;
}

UnloadInsideLoopCheck& Check() {
  static UnloadInsideLoopCheck check;
  return check;
}

constexpr const char* kProgramModal = "tolvarProgramModal";

void RunWaitingWork();

void QueueWaitingWork() {
  if (Queued() || WaitingWork().empty() || QCoreApplication::instance() == nullptr) return;
  Queued() = true;
  QMetaObject::invokeMethod(QCoreApplication::instance(), &RunWaitingWork, Qt::QueuedConnection);
}

// Delivered by an event loop: a modal loop opened after the work was queued delivers it too,
// and then the work waits for that loop to close.
void RunWaitingWork() {
  Queued() = false;
  if (!OpenLoops().empty()) return;
  std::vector<std::function<void()>> works = std::exchange(WaitingWork(), {});
  for (std::function<void()>& work : works) work();
}

}  // namespace

ModalLoop::ModalLoop(QString what, QWidget* openedFor, QWidget* own)
    : m_what(std::move(what)), m_openedFor(openedFor), m_own(own) {
  OpenLoops().push_back(this);
}

ModalLoop::ModalLoop(QString what, QWidget* openedFor, QDialog& dialog)
    : m_what(std::move(what)), m_openedFor(openedFor), m_dialog(&dialog) {
  OpenLoops().push_back(this);
}

ModalLoop::~ModalLoop() {
  std::erase(OpenLoops(), this);
  if (OpenLoops().empty()) QueueWaitingWork();
}

int OpenModalLoops() { return static_cast<int>(OpenLoops().size()); }

QWidget* WindowOfRunningCommand() {
  if (Form* loading = Forms::Loading()) return loading;
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active == Forms::Main()) {
    if (Form* child = Forms::ActiveChild()) return child;
  }
  return active;
}

void WaitFor(QObject& sender, const QMetaMethod& signal, const QString& what) {
  QEventLoop wait;
  const QMetaObject& loopClass = QEventLoop::staticMetaObject;
  QObject::connect(&sender, signal, &wait, loopClass.method(loopClass.indexOfSlot("quit()")));
  QObject::connect(&sender, &QObject::destroyed, &wait, &QEventLoop::quit);
  const ModalLoop modal(what, nullptr);
  wait.exec();
}

UnloadInsideLoopCheck SetUnloadInsideLoopCheck(UnloadInsideLoopCheck check) {
  return std::exchange(Check(), std::move(check));
}

void EndLoopsOpenedFor(const QWidget& window, const QString& name) {
  std::vector<ModalLoop*> affected;
  std::vector<QString> names;
  for (ModalLoop* loop : OpenLoops()) {
    if (loop->OpenedFor() != &window || loop->Own() == &window) continue;
    affected.push_back(loop);
    names.push_back(loop->What());
  }
  // The dialogs close after the check was told, also where the check ends the test by an
  // exception: the program goes on as it does without a check.
  struct RejectOnExit {
    const std::vector<ModalLoop*>& loops;
    ~RejectOnExit() {
      for (ModalLoop* loop : loops) {
        // Rejecting a dialog hides it; a loop closed meanwhile is no longer open.
        if (std::ranges::find(OpenLoops(), loop) == OpenLoops().end() || loop->m_dialog.isNull()) continue;
        loop->m_ended = true;
        loop->m_dialog->reject();
      }
    }
  } const reject{affected};
  if (!Check()) return;
  for (const QString& loop : names) Check()(name, loop);
}

void MarkProgramModal(QWidget& window) { window.setProperty(kProgramModal, true); }

bool IsProgramModal(const QWidget& window) { return window.property(kProgramModal).toBool(); }

void AfterCommand(std::function<void()> work) {
  WaitingWork().push_back(std::move(work));
  if (OpenLoops().empty()) QueueWaitingWork();
}

}  // namespace tolvar::ui
