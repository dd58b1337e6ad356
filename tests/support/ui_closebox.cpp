#include "support/ui_closebox.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

namespace tolvar::test {

bool CloseByCloseBox(QWidget* window) {
  if (window == nullptr || !window->isVisible() || !window->isWindow() || window->windowHandle() == nullptr) {
    ADD_FAILURE() << "no shown top-level window to close";
    return false;
  }
  // The window system hands the close box's request to the platform window as a close event;
  // the platform window passes it on to the widget's close handling.
  QCloseEvent request;
  QCoreApplication::sendEvent(window->windowHandle(), &request);
  return true;
}

}  // namespace tolvar::test
