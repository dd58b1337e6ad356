#include "support/ui_closebox.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include "platform/ui/builders.h"
#include "support/steps.h"
#include "support/ui_input.h"

namespace tolvar::test {

bool CloseByCloseBox(QWidget* window) {
  if (window == nullptr || !window->isVisible() || !window->isWindow() || window->windowHandle() == nullptr) {
    TOLVAR_STEP_FAILED() << "close box: no shown top-level window to close";
    return false;
  }
  // The program drops a close request for a window a modal window blocks, as it drops a click.
  if (QWidget* modal = BlockingWindow(window)) {
    TOLVAR_STEP_FAILED() << "close box: the modal window " << ui::S(modal->objectName()) << " keeps input from "
                         << ui::S(window->objectName());
    return false;
  }
  // The window system hands the close box's request to the platform window as a close event;
  // the platform window passes it on to the widget's close handling.
  QCloseEvent request;
  QCoreApplication::sendEvent(window->windowHandle(), &request);
  return true;
}

}  // namespace tolvar::test
