#include "support/ui_forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>

#include "platform/ui/builders.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/modal.h"
#include "support/steps.h"
#include "support/ui_desktop.h"
#include "support/ui_input.h"

namespace tolvar::test {

void ProcessEvents() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EndTestIfStepFailed();
}

void InstallUnloadCheck() {
  ui::SetUnloadInsideLoopCheck([](const QString& window, const QString& loop) {
    // Told from inside the program's unload, which goes on and closes the box: the test ends
    // once the step that led here has control again, not by an exception through the program.
    const InsideEvent inside;
    TOLVAR_STEP_FAILED() << "the window " << window.toStdString() << " was unloaded while " << loop.toStdString()
                         << ", opened by its command, still runs";
  });
}

void InstallDeclarationCheck() {
  ui::SetDeclarationFaultCheck([](const QString& window, const char* database, const char* fault) {
    const InsideEvent inside;
    TOLVAR_STEP_FAILED() << window.toStdString() << ": the database " << database << " " << fault;
  });
}

void UnloadAllWindows() {
  for (int round = 0; round < 3; ++round) {
    if (ui::MainForm* main = ui::Forms::Main()) main->Unload();
    for (ui::Form* form : ui::Forms::Loaded()) ui::FormAccess::UnloadForced(*form);
    ProcessEvents();
  }
  // Every other window a test left shown (the help viewer, a message box or file dialog of
  // Qt's own) goes too, so that none is shown or active when the next test starts.
  for (int round = 0; round < 3; ++round) {
    bool closed = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (!window->isVisible()) continue;
      if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
      if (window->isVisible()) window->close();
      if (window->isVisible()) window->hide();
      closed = true;
    }
    if (!closed) break;
    ProcessEvents();
  }
  // On a desktop the window manager has unmapped them before the next test shows its own.
  if (OnDesktop()) static_cast<void>(SettleWithWindowManager());
  ForgetShownWindows();
}

bool MoveIntoView(QWidget* control) {
  QWidget* window = control->window();
  auto* frame = qobject_cast<QMdiSubWindow*>(control->parentWidget());
  for (QWidget* w = control; frame == nullptr && w != nullptr; w = w->parentWidget()) {
    frame = qobject_cast<QMdiSubWindow*>(w);
  }
  if (frame == nullptr) return true;  // a window of its own: the window system places it
  const QRect rect(control->mapTo(window, QPoint(0, 0)), control->size());
  int dx = 0;
  if (rect.right() >= window->width()) dx = window->width() - rect.right() - 40;
  if (rect.left() + dx < 0) dx = 40 - rect.left();
  int dy = 0;
  if (rect.bottom() >= window->height()) dy = window->height() - rect.bottom() - 40;
  if (rect.top() + dy < 0) dy = 40 - rect.top();
  if (dx != 0 || dy != 0) frame->move(frame->pos() + QPoint(dx, dy));
  ProcessEvents();
  const QRect moved(control->mapTo(window, QPoint(0, 0)), control->size());
  if (!window->rect().contains(moved.center())) {
    TOLVAR_STEP_FAILED() << ui::S(control->objectName()) << " cannot be brought into view";
    return false;
  }
  return true;
}

}  // namespace tolvar::test
