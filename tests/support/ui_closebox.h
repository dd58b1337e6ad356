#pragma once
// The close box of a top-level window, for window tests that run offscreen and on a desktop.

class QWidget;

namespace tolvar::test {

// Closes the shown top-level `window` as a click on its close box does: the window system's
// close request goes to the window through Qt's own path, so that its close handling runs as
// for the real box. Fails the test (false) on a window that is missing or not shown.
bool CloseByCloseBox(QWidget* window);

}  // namespace tolvar::test
