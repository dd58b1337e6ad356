// Mouse events go through the window system's path (QWindowSystemInterface), so that Qt's
// own routing picks the receiver, gives the focus on a press and closes open pop-ups.
#define QTEST_QPA_MOUSE_HANDLING
#include "support/ui_input.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/builders.h"
#include "platform/ui/datecontrols.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/tabstrip.h"
#include "support/steps.h"
#include "support/ui_desktop.h"
#include "support/ui_prompts.h"

namespace tolvar::test {

namespace {

QString Describe(const QObject* object) {
  if (object == nullptr) return QStringLiteral("<null>");
  const QString name = object->objectName();
  return name.isEmpty() ? QString::fromLatin1(object->metaObject()->className()) : name;
}

}  // namespace

QWidget* BlockingWindow(QWidget* window) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || modal == window) return nullptr;
  for (QWidget* w = window; w != nullptr; w = w->parentWidget()) {
    if (w == modal) return nullptr;
  }
  if (modal->windowModality() == Qt::WindowModal) {
    for (QWidget* w = modal->parentWidget(); w != nullptr; w = w->parentWidget()) {
      if (w->window() == window) return modal;
    }
    return nullptr;
  }
  return modal;
}

namespace {

// Whether a person can give `control` input at all: it exists, is shown, and no modal window
// keeps input away from its window (a click there would go nowhere, a key to the modal one).
bool Usable(QWidget* control, const char* what) {
  if (control == nullptr) {
    TOLVAR_STEP_FAILED() << what << ": no control";
    return false;
  }
  if (!control->isVisible()) {
    TOLVAR_STEP_FAILED() << what << ": " << ui::S(Describe(control)) << " is not shown";
    return false;
  }
  if (QWidget* modal = BlockingWindow(control->window())) {
    TOLVAR_STEP_FAILED() << what << ": " << ui::S(Describe(control)) << " cannot be reached: the modal window "
                         << ui::S(Describe(modal)) << " keeps input from " << ui::S(Describe(control->window()));
    return false;
  }
  return true;
}

// Where the keyboard's input goes: an open pop-up, else the focus widget, else the active window.
QWidget* KeyboardTarget() {
  // An open pop-up has the keyboard; its focus control (a combo box's list) gets the keys.
  if (QWidget* popup = QApplication::activePopupWidget()) {
    QWidget* focus = popup->focusWidget();
    return focus != nullptr && popup->isAncestorOf(focus) ? focus : popup;
  }
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  return QApplication::activeWindow();
}

// A control named with its window, for the messages of a step that missed.
QString Where(const QWidget* control) {
  if (control == nullptr) return QStringLiteral("no control");
  const QWidget* window = control->window();
  return window == control ? Describe(control) : Describe(control) + QStringLiteral(" in ") + Describe(window);
}

// The windows a test shows and activates: top-level windows and dialogs, not pop-ups.
bool IsTrackedWindow(const QWidget* widget) {
  if (!widget->isWindow()) return false;
  const Qt::WindowType type = widget->windowType();
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

// The windows the test showed or activated, the latest last.
std::vector<QPointer<QWidget>>& ShownWindows() {
  static std::vector<QPointer<QWidget>> windows;
  return windows;
}
// Windows shown since Settle last waited for the window manager.
std::vector<QPointer<QWidget>>& NewWindows() {
  static std::vector<QPointer<QWidget>> windows;
  return windows;
}

void NoteWindow(QWidget* window) {
  std::vector<QPointer<QWidget>>& windows = ShownWindows();
  std::erase_if(windows, [window](const QPointer<QWidget>& w) { return w.isNull() || w == window; });
  windows.emplace_back(window);
}

// Notes every window shown, whoever shows it: the test, or the program on the test's input.
class WindowsShown : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (IsTrackedWindow(widget)) {
        NoteWindow(widget);
        NewWindows().emplace_back(widget);
      }
    }
    return false;
  }
};

// On a desktop a window just shown appears a moment later, when the window manager has mapped
// and framed it, and it may then make it the active window: input waits until the window
// manager has done with every window shown so far. Nothing to wait for offscreen, and no
// events are handled when no window is new. Waiting runs events, which may show or delete
// windows: they are held by guards.
void WaitForNewWindows() {
  if (!OnDesktop() || NewWindows().empty()) return;
  while (!NewWindows().empty()) {
    const QPointer<QWidget> window = NewWindows().front();
    NewWindows().erase(NewWindows().begin());
    // A widget shown as a window for a moment and then put into another (a date box's
    // calendar goes into its pop-up) is no window the window manager takes care of.
    if (window.isNull() || !window->isVisible() || !IsTrackedWindow(window)) continue;
    // Managed includes settled: what the window manager and the program answer each other
    // on the mapping is done before the next input.
    if (!WaitUntilManaged(window)) return;
  }
}

// Whether the keys given where the keyboard is reach the window the test expects: an open
// pop-up of the program has them, else the active window must be the window the test showed
// or activated last (still shown), or a modal box opened over it.
bool KeyboardInExpectedWindow(const QString& step) {
  WaitForNewWindows();
  if (QApplication::activePopupWidget() != nullptr) return true;
  QWidget* expected = ExpectedWindow();
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && (active == expected || (expected != nullptr && active->isModal()))) return true;
  TOLVAR_STEP_FAILED() << ui::S(step) << ": the keyboard should be in " << ui::S(Describe(expected))
                       << ", but it is in "
                       << ui::S(active != nullptr ? Describe(active) : QStringLiteral("no window"));
  return false;
}

// Whether `control` holds the keyboard (no pop-up open over it).
bool ControlHasKeyboard(QWidget* control, const QString& step) {
  WaitForNewWindows();
  if (QApplication::activePopupWidget() == nullptr && control->hasFocus()) return true;
  TOLVAR_STEP_FAILED() << ui::S(step) << ": " << ui::S(Where(control)) << " should have the keyboard, but "
                       << ui::S(Where(KeyboardTarget())) << " has it";
  return false;
}

// Whether `control` is what a press at `at` (its own coordinates) hits: inside its window no
// other control covers the point, and on a desktop no other window lies over it.
bool UnderPointer(QWidget* control, QPoint at, const QString& step) {
  WaitForNewWindows();
  QWidget* window = control->window();
  const QPoint inWindow = control->mapTo(window, at);
  QWidget* hit = nullptr;
  if (window->rect().contains(inWindow)) {
    hit = window->childAt(inWindow);
    if (hit == nullptr) hit = window;
  }
  bool reached = hit != nullptr && (hit == control || control->isAncestorOf(hit));
  QString other = hit != nullptr ? Where(hit) : QStringLiteral("nothing of its window");
  if (reached && OnDesktop()) {
    const QPoint global = control->mapToGlobal(at);
    QWindow* top = QGuiApplication::topLevelAt(global);
    // A window that closed a moment ago, or one the window manager is still raising, stands
    // where it stood until the window manager has handled the requests made so far.
    if (top != window->windowHandle() && SettleWithWindowManager()) top = QGuiApplication::topLevelAt(global);
    if (top != window->windowHandle()) {
      reached = false;
      other = QStringLiteral("another window");
      for (QWidget* candidate : QApplication::topLevelWidgets()) {
        if (top != nullptr && candidate->windowHandle() == top) other = Describe(candidate);
      }
    }
  }
  if (reached) return true;
  TOLVAR_STEP_FAILED() << ui::S(step) << ": " << ui::S(Where(control)) << " is not under the pointer at (" << at.x()
                       << "," << at.y() << "); there is " << ui::S(other);
  return false;
}

// Presses and releases `key` at `target`, as the keyboard delivers it there.
void KeyTo(QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

// Types the character `c` at `target`.
void CharacterTo(QWidget* target, QChar c) {
  // Keys of Latin-1 characters carry the code of their upper-case letter.
  Qt::Key key = Qt::Key_unknown;
  if (c == QLatin1Char('\n')) {
    key = Qt::Key_Return;
  } else if (c.unicode() < 0x100) {
    key = static_cast<Qt::Key>(c.toUpper().unicode() < 0x100 ? c.toUpper().unicode() : c.unicode());
  }
  const Qt::KeyboardModifiers modifiers = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
  QTest::sendKeyEvent(QTest::Click, target, key, QString(c), modifiers);
}

QWidget* ViewportOf(ui::KeyedTree* tree) {
  auto* view = tree->findChild<QTreeWidget*>();
  return view != nullptr ? view->viewport() : nullptr;
}

// The centre of the node's label, in the tree view port's coordinates; null when not shown.
bool NodePoint(ui::KeyedTree* tree, const QString& key, QWidget** viewport, QPoint* at) {
  if (!Usable(tree, "tree node")) return false;
  *viewport = ViewportOf(tree);
  const QRect rect = tree->NodeRect(key);
  if (*viewport == nullptr || rect.isEmpty()) {
    TOLVAR_STEP_FAILED() << ui::S(Describe(tree)) << ": node \"" << ui::S(key) << "\" is missing or not shown";
    return false;
  }
  // The row reaches from the label to the right edge; a point near the label's start hits it.
  const QPoint inTree(rect.left() + std::min(12, rect.width() / 2), rect.center().y());
  *at = (*viewport)->mapFrom(tree, inTree);
  return true;
}

QPoint FreeSpace(ui::KeyedTree* tree, QWidget* viewport) {
  int bottom = 0;
  for (const QString& key : tree->Keys()) {
    const QRect rect = tree->NodeRect(key);
    if (!rect.isEmpty()) bottom = std::max(bottom, viewport->mapFrom(tree, rect.bottomLeft()).y());
  }
  return QPoint(viewport->width() / 2, std::min(viewport->height() - 2, bottom + 8));
}

// Where a person clicks a control: on the box of a check box or option button (a wide one
// takes no click right of its caption), elsewhere at the centre.
QPoint ClickPoint(QWidget* control) {
  if (qobject_cast<QCheckBox*>(control) != nullptr || qobject_cast<QRadioButton*>(control) != nullptr) {
    return QPoint(std::min(8, control->width() / 2), control->height() / 2);
  }
  return control->rect().center();
}

// Mouse action on the top-level window of `widget` at `at` (coordinates of `widget`).
void MouseOnWindow(QTest::MouseAction action, QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                   QPoint at) {
  QWidget* window = widget->window();
  QTest::mouseEvent(action, window, button, modifiers, widget->mapTo(window, at));
}

}  // namespace

void InstallInputChecks() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  qApp->installEventFilter(new WindowsShown(qApp));
}

QWidget* ExpectedWindow() {
  const std::vector<QPointer<QWidget>>& windows = ShownWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (!it->isNull() && (*it)->isVisible() && IsTrackedWindow(*it)) return *it;
  }
  return nullptr;
}

void ForgetShownWindows() {
  ShownWindows().clear();
  NewWindows().clear();
}

void Settle() {
  for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
  AwaitActivationAfterBoxes();
  WaitForNewWindows();
  EndTestIfStepFailed();
}

QWidget* FocusWidget() { return QApplication::focusWidget(); }

bool ActivateWindowOf(QWidget* control) {
  if (!Usable(control, "activate")) return false;
  QWidget* window = control->window();
  // An open pop-up (a list, a calendar, a menu) has the input while it is open; the window
  // manager neither frames nor activates it.
  if (window->windowType() == Qt::Popup) return true;
  if (OnDesktop()) {
    // The window manager is asked, as a task bar asks it when the user picks the window there,
    // once it has taken the window into its care; its answer is the activation event.
    Settle();
    if (!WaitUntilManaged(window)) return false;
    if (QApplication::activeWindow() != window) {
      RestoreAsTheTaskBarDoes(window);
      if (!WaitForWindowManager([window] { return QApplication::activeWindow() == window; })) {
        TOLVAR_STEP_FAILED() << "activate: the window manager did not make " << ui::S(Describe(window))
                             << " the active window; the active window is "
                             << ui::S(Describe(QApplication::activeWindow()));
        return false;
      }
      Settle();
    }
  } else if (QApplication::activeWindow() != window) {
    // Without a window manager the platform activates at once, or never: then it is set as Qt
    // does on activation.
    window->activateWindow();
    Settle();
    if (QApplication::activeWindow() != window) QApplication::setActiveWindow(window);
    Settle();
  }
  if (QApplication::activeWindow() != window) {
    TOLVAR_STEP_FAILED() << "activate: " << ui::S(Describe(window)) << " did not become active; the active window is "
                         << ui::S(Describe(QApplication::activeWindow()));
    return false;
  }
  NoteWindow(window);
  return true;
}

namespace {

// The release of the click whose press is being handled (Click), until it is delivered.
std::function<void()>& PendingRelease() {
  static std::function<void()> release;
  return release;
}

}  // namespace

bool DeliverPendingRelease() {
  std::function<void()> release = std::exchange(PendingRelease(), {});
  if (!release) return false;
  release();
  return true;
}

// One button of the mouse pressed or released on the top-level `window` at `inWindow`, as the
// window system delivers it, with nothing handled after it (QTest's own press handles the
// events posted meanwhile before the release comes).
void MouseButtonEvent(QWidget* window, QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                      QPoint inWindow) {
  QWindow* handle = window->windowHandle();
  if (handle == nullptr) return;
  const QPoint local = handle->mapFromGlobal(window->mapToGlobal(inWindow));
  QTestPrivate::qtestMouseButtons.setFlag(button, type == QEvent::MouseButtonPress);
  QTest::lastMouseTimestamp += 1;
  qt_handleMouseEvent(handle, local, handle->mapToGlobal(local), QTestPrivate::qtestMouseButtons, button, type,
                      modifiers, QTest::lastMouseTimestamp);
  // No double click out of two clicks in a row.
  if (type == QEvent::MouseButtonRelease) QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
}

bool Click(QWidget* control, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
  if (!Usable(control, "click") || !ActivateWindowOf(control)) return false;
  if (at.isNull()) at = ClickPoint(control);
  if (!UnderPointer(control, at, QStringLiteral("click"))) return false;
  // The release follows the press as the window system delivers it: at once, or, when the
  // press opened a box, while that box is shown (to the window the box blocks).
  QPointer<QWidget> window = control->window();
  const QPoint inWindow = control->mapTo(window, at);
  PendingRelease() = [window, button, modifiers, inWindow] {
    if (!window.isNull()) MouseButtonEvent(window, QEvent::MouseButtonRelease, button, modifiers, inWindow);
  };
  MouseButtonEvent(window, QEvent::MouseButtonPress, button, modifiers, inWindow);
  DeliverPendingRelease();
  Settle();
  return true;
}

bool ClickAnswer(QWidget* button) {
  // On the desktop, waiting for the window manager runs what the box's loop held back; that may
  // take the box along with its owner (a window unloaded while the box was shown), and then there
  // is no answer left to give.
  const QPointer<QWidget> antwort(button);
  WaitForNewWindows();
  if (antwort.isNull()) return false;
  if (!Usable(button, "click")) return false;
  if (QApplication::activeWindow() != button->window()) {
    TOLVAR_STEP_FAILED() << "answer: " << ui::S(Describe(button->window())) << " is not the active window; it is "
                         << ui::S(Describe(QApplication::activeWindow()));
    return false;
  }
  const QPoint at = ClickPoint(button);
  if (!UnderPointer(button, at, QStringLiteral("click"))) return false;
  MouseOnWindow(QTest::MouseClick, button, Qt::LeftButton, Qt::NoModifier, at);
  return true;
}

bool DoubleClick(QWidget* control, QPoint at) {
  if (!Usable(control, "double click") || !ActivateWindowOf(control)) return false;
  if (at.isNull()) at = control->rect().center();
  if (!UnderPointer(control, at, QStringLiteral("double click"))) return false;
  // A double click is press, release, second press (the double-click event), release.
  QTest::mouseDClick(control->window(), Qt::LeftButton, Qt::NoModifier, control->mapTo(control->window(), at));
  Settle();
  return true;
}

bool MoveMouseOver(QWidget* control, QPoint at) {
  if (!Usable(control, "move the mouse over")) return false;
  if (at.isNull()) at = control->rect().center();
  if (!UnderPointer(control, at, QStringLiteral("move the mouse over"))) return false;
  QWidget* window = control->window();
  QTest::mouseMove(window, control->mapTo(window, at));
  Settle();
  return true;
}

bool ClickNode(ui::KeyedTree* tree, const QString& key, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  QWidget* viewport = nullptr;
  QPoint at;
  if (!NodePoint(tree, key, &viewport, &at)) return false;
  return Click(viewport, button, modifiers, at);
}

bool DoubleClickNode(ui::KeyedTree* tree, const QString& key) {
  QWidget* viewport = nullptr;
  QPoint at;
  if (!NodePoint(tree, key, &viewport, &at)) return false;
  return DoubleClick(viewport, at);
}

bool ClickTreeSpace(ui::KeyedTree* tree, Qt::MouseButton button) {
  if (!Usable(tree, "tree space")) return false;
  QWidget* viewport = ViewportOf(tree);
  const QPoint at = FreeSpace(tree, viewport);
  if (!tree->HitTest(viewport->mapTo(tree, at)).isEmpty()) {
    TOLVAR_STEP_FAILED() << ui::S(Describe(tree)) << ": no free space below the nodes";
    return false;
  }
  return Click(viewport, button, Qt::NoModifier, at);
}

bool DragNodeTo(ui::KeyedTree* tree, const QString& from, QWidget* target, QPoint at) {
  QWidget* viewport = nullptr;
  QPoint start;
  if (!NodePoint(tree, from, &viewport, &start) || !Usable(target, "drop") || !ActivateWindowOf(tree)) {
    return false;
  }
  if (at.isNull()) at = target->rect().center();
  if (!UnderPointer(viewport, start, QStringLiteral("drag from \"") + from + QLatin1Char('"'))) return false;
  MouseOnWindow(QTest::MousePress, viewport, Qt::LeftButton, Qt::NoModifier, start);
  Settle();
  // First a move beyond the drag distance inside the source (the window starts the drag),
  // then to the drop point; the window that took the press keeps the mouse, as on a desktop.
  const QPoint nudge = start + QPoint(QApplication::startDragDistance() + 2, 2);
  MouseOnWindow(QTest::MouseMove, viewport, Qt::LeftButton, Qt::NoModifier, nudge);
  Settle();
  QWidget* window = viewport->window();
  if (!UnderPointer(target, at, QStringLiteral("drop of \"") + from + QLatin1Char('"'))) {
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, nudge);
    Settle();
    return false;
  }
  const QPoint drop = window->mapFromGlobal(target->mapToGlobal(at));
  QTest::mouseMove(window, drop);
  Settle();
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, drop);
  Settle();
  return true;
}

bool DragNode(ui::KeyedTree* tree, const QString& from, ui::KeyedTree* target, const QString& to) {
  if (target == nullptr) {
    TOLVAR_STEP_FAILED() << "drag: no target tree";
    return false;
  }
  if (to.isEmpty()) {
    QWidget* viewport = ViewportOf(target);
    return DragNodeTo(tree, from, viewport, FreeSpace(target, viewport));
  }
  QWidget* viewport = nullptr;
  QPoint at;
  if (!NodePoint(target, to, &viewport, &at)) return false;
  return DragNodeTo(tree, from, viewport, at);
}

namespace {

// The centre of the cell (row, col) in the grid's own coordinates; false when not shown.
bool CellPoint(ui::Grid* grid, int row, int col, QPoint* at) {
  if (!Usable(grid, "grid cell")) return false;
  grid->ShowRow(row);
  int top = -1, bottom = -1, left = -1, right = -1;
  for (int y = 0; y < grid->height(); ++y) {
    if (grid->RowAt(y) != row) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  for (int x = 0; x < grid->width(); ++x) {
    if (grid->ColAt(x) != col) continue;
    if (left < 0) left = x;
    right = x;
  }
  if (top < 0 || left < 0) {
    TOLVAR_STEP_FAILED() << ui::S(Describe(grid)) << ": cell " << row << "," << col << " is not shown";
    return false;
  }
  *at = QPoint((left + right) / 2, (top + bottom) / 2);
  return true;
}

}  // namespace

bool ClickCell(ui::Grid* grid, int row, int col, Qt::MouseButton button) {
  QPoint at;
  return CellPoint(grid, row, col, &at) && Click(grid, button, Qt::NoModifier, at);
}

bool DoubleClickCell(ui::Grid* grid, int row, int col) {
  QPoint at;
  return CellPoint(grid, row, col, &at) && DoubleClick(grid, at);
}

namespace {

// Pages `calendar` to the month of `date`, as a person does with its arrows, and finds the
// day's cell on the page; invalid when the page does not show it. The page shows the days of
// the months around it too: a small day of this month is its first cell with that number, a
// large one its last.
QModelIndex DayCell(QCalendarWidget* calendar, base::Date date, QTableView** view) {
  calendar->setCurrentPage(base::Year(date), base::Month(date));
  *view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
  if (*view == nullptr) return {};
  const QString day = QString::number(base::Day(date));
  // The week numbers and the day names stand in the first column and row when shown.
  const int firstRow = calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
  const int firstCol = calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
  const QAbstractItemModel* model = (*view)->model();
  QModelIndex cell;
  for (int row = firstRow; row < model->rowCount(); ++row) {
    for (int col = firstCol; col < model->columnCount(); ++col) {
      const QModelIndex at = model->index(row, col);
      if (model->data(at).toString() != day) continue;
      if (!cell.isValid() || base::Day(date) >= 15) cell = at;
    }
  }
  return cell;
}

}  // namespace

bool ClickDate(ui::MonthCalendar* calendar, base::Date date) {
  if (!Usable(calendar, "calendar")) return false;
  auto* inner = calendar->findChild<QCalendarWidget*>();
  QTableView* view = nullptr;
  const QModelIndex cell = inner != nullptr && date >= calendar->MinDate() && date <= calendar->MaxDate()
                               ? DayCell(inner, date, &view)
                               : QModelIndex();
  if (!cell.isValid()) {
    TOLVAR_STEP_FAILED() << ui::S(Describe(calendar)) << ": the day cannot be chosen";
    return false;
  }
  return Click(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cell).center());
}

bool ChooseDate(ui::DatePicker* picker, base::Date date) {
  if (!Usable(picker, "date picker")) return false;
  const QString name = Describe(picker);
  QStyleOptionComboBox option;
  option.initFrom(picker);
  option.editable = true;
  option.subControls = QStyle::SC_All;
  const QPoint arrow =
      picker->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, picker).center();
  if (!Click(picker, Qt::LeftButton, Qt::NoModifier, arrow)) return false;
  QCalendarWidget* calendar = picker->calendarWidget();
  QWidget* popup = QApplication::activePopupWidget();
  if (calendar == nullptr || popup == nullptr || !popup->isAncestorOf(calendar)) {
    TOLVAR_STEP_FAILED() << ui::S(name) << ": the click on the arrow did not open the calendar";
    return false;
  }
  QTableView* view = nullptr;
  const QModelIndex cell = DayCell(calendar, date, &view);
  if (!cell.isValid()) {
    TOLVAR_STEP_FAILED() << ui::S(name) << ": the calendar does not show the day";
    PressEscape();
    return false;
  }
  if (!Click(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cell).center())) return false;
  Settle();
  if (QApplication::activePopupWidget() != nullptr) {
    TOLVAR_STEP_FAILED() << ui::S(name) << ": the click on the day did not close the calendar";
    return false;
  }
  // The window manager gives the keyboard back to the picker's window when the calendar
  // closes; the offscreen platform leaves no window active, so the window is activated here.
  return QApplication::activeWindow() == picker->window() || ActivateWindowOf(picker);
}

bool ChooseEntry(QComboBox* combo, int index) {
  if (!Usable(combo, "choose entry")) return false;
  const QString name = Describe(combo);
  if (!combo->isEnabled() || index < 0 || index >= combo->count()) {
    TOLVAR_STEP_FAILED() << ui::S(name) << ": entry " << index << " cannot be chosen";
    return false;
  }
  // A box that takes typing opens its list on the arrow only.
  QPoint at;
  if (combo->isEditable()) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    at = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo).center();
  }
  if (!Click(combo, Qt::LeftButton, Qt::NoModifier, at)) return false;
  QWidget* popup = QApplication::activePopupWidget();
  QAbstractItemView* list = combo->view();
  if (popup == nullptr || list == nullptr || !popup->isAncestorOf(list)) {
    TOLVAR_STEP_FAILED() << ui::S(name) << ": the click did not open the list";
    return false;
  }
  if (!Press(Qt::Key_Home)) return false;
  for (int step = 0; step < index; ++step) {
    if (!Press(Qt::Key_Down)) return false;
  }
  if (list->currentIndex().row() != index) {
    TOLVAR_STEP_FAILED() << ui::S(name) << ": the keys do not reach entry " << index;
    PressEscape();
    return false;
  }
  return PressEnter();
}

bool ChooseEntry(QComboBox* combo, const QString& text) {
  if (combo == nullptr) return Usable(combo, "choose entry");
  const int index = combo->findText(text, Qt::MatchExactly);
  if (index < 0) {
    TOLVAR_STEP_FAILED() << ui::S(Describe(combo)) << ": no entry \"" << ui::S(text) << "\"";
    return false;
  }
  return ChooseEntry(combo, index);
}

bool ClickTab(ui::TabStrip* strip, int index) {
  if (!Usable(strip, "tab")) return false;
  auto* bar = strip->findChild<QTabBar*>();
  if (bar == nullptr || index < 0 || index >= bar->count() || !bar->isTabVisible(index)) {
    TOLVAR_STEP_FAILED() << ui::S(Describe(strip)) << ": tab " << index << " is not shown";
    return false;
  }
  return Click(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

bool Press(int key, Qt::KeyboardModifiers modifiers) {
  const QString step = QStringLiteral("key ") + QKeySequence(key | modifiers).toString();
  if (!KeyboardInExpectedWindow(step)) return false;
  QWidget* target = KeyboardTarget();
  if (target == nullptr) {
    TOLVAR_STEP_FAILED() << ui::S(step) << ": no window has the keyboard";
    return false;
  }
  KeyTo(target, key, modifiers);
  Settle();
  return true;
}

bool PressIn(QWidget* control, int key, Qt::KeyboardModifiers modifiers) {
  if (!FocusByClick(control)) return false;
  const QString step = QStringLiteral("key ") + QKeySequence(key | modifiers).toString();
  if (!ControlHasKeyboard(control, step)) return false;
  KeyTo(QApplication::focusWidget(), key, modifiers);
  Settle();
  return true;
}

bool Type(const QString& text) {
  const QString step = QStringLiteral("typing \"") + text + QLatin1Char('"');
  for (const QChar c : text) {
    if (!KeyboardInExpectedWindow(step)) return false;
    QWidget* target = KeyboardTarget();
    if (target == nullptr) {
      TOLVAR_STEP_FAILED() << ui::S(step) << ": no window has the keyboard";
      return false;
    }
    CharacterTo(target, c);
  }
  Settle();
  return true;
}

bool TypeInto(QWidget* control, const QString& text) {
  if (!FocusByClick(control)) return false;
  const QString step = QStringLiteral("typing \"") + text + QStringLiteral("\" into ") + Describe(control);
  // Every key goes to the control, which must hold the keyboard when it comes.
  const auto key = [&](int code, Qt::KeyboardModifiers modifiers) {
    if (!ControlHasKeyboard(control, step)) return false;
    KeyTo(QApplication::focusWidget(), code, modifiers);
    Settle();
    return true;
  };
  // A line is selected by Home and Shift+End: keys without a character, so that a box's key
  // filter that drops control characters (Ctrl+A among them) lets them through.
  const bool zeile = qobject_cast<QLineEdit*>(control) != nullptr;
  if (zeile ? !key(Qt::Key_Home, Qt::NoModifier) || !key(Qt::Key_End, Qt::ShiftModifier)
            : !key(Qt::Key_A, Qt::ControlModifier)) {
    return false;
  }
  if (text.isEmpty()) {
    if (!key(Qt::Key_Delete, Qt::NoModifier)) return false;
  } else {
    for (const QChar c : text) {
      if (!ControlHasKeyboard(control, step)) return false;
      CharacterTo(QApplication::focusWidget(), c);
    }
    Settle();
  }
  // The text went into the control only if it still holds the keyboard.
  return ControlHasKeyboard(control, step + QStringLiteral(" (after typing)"));
}

void SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

namespace {

// The entry `caption` of `menu` (its text without the shortcut and the accelerator '&'), or null.
QAction* MenuEntry(QMenu* menu, const QString& caption) {
  QAction* found = nullptr;
  for (QAction* action : menu->actions()) {
    QString text = action->text().section(QLatin1Char('\t'), 0, 0);
    text.remove(QLatin1Char('&'));
    if (text == caption) found = action;
  }
  return found;
}

// Chooses the entry `caption` with the mouse in the next pop-up menu that opens while it lives,
// as soon as the menu takes input. A menu that blocks until an entry is chosen (a date box's
// context menu runs its own event loop) is got through this way as well as one that stays open.
class NextMenuChoice : public QObject {
 public:
  explicit NextMenuChoice(QString caption) : m_caption(std::move(caption)) { qApp->installEventFilter(this); }
  ~NextMenuChoice() override { qApp->removeEventFilter(this); }

  bool Opened() const { return m_opened; }
  // Whether the entry was there, enabled, and chosen; else the menu was closed again.
  bool Chosen() const { return m_chosen; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* menu = qobject_cast<QMenu*>(watched);
    if (m_opened || menu == nullptr || event->type() != QEvent::Show) return false;
    m_opened = true;
    // Posted: a blocking menu takes input only once its own event loop runs.
    QMetaObject::invokeMethod(
        this,
        [this, guarded = QPointer<QMenu>(menu)] {
          if (guarded.isNull() || !guarded->isVisible()) return;
          QAction* entry = MenuEntry(guarded, m_caption);
          if (entry == nullptr || !entry->isEnabled() || !entry->isVisible()) {
            ADD_FAILURE() << "menu: the context menu has no enabled \"" << ui::S(m_caption) << "\"";
            guarded->close();
            return;
          }
          const QRect rect = guarded->actionGeometry(entry);
          m_chosen = true;
          QTest::mouseClick(guarded->window(), Qt::LeftButton, Qt::NoModifier,
                            guarded->mapTo(guarded->window(), rect.center()));
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  QString m_caption;
  bool m_opened = false;
  bool m_chosen = false;
};

}  // namespace

bool PasteByContextMenu(QWidget* box, const QString& text) {
  if (!Usable(box, "paste")) return false;
  SetClipboardText(text);
  for (int open = 0; open < 8 && QApplication::activePopupWidget() != nullptr; ++open) {
    QApplication::activePopupWidget()->close();
    Settle();
  }
  // The box's own menu opens on the right button, as the window system reports it.
  if (!ActivateWindowOf(box)) return false;
  {
    // A menu that blocks until an entry is chosen is chosen in while the click runs.
    const NextMenuChoice choice(QStringLiteral("Einfügen"));
    const QPointer<QWidget> guarded(box);
    if (!Click(box, Qt::RightButton)) return false;
    if (choice.Opened()) {
      Settle();
      // The closed menu gives the activation back to the box's window, as a window manager
      // does (the offscreen platform does not).
      if (!guarded.isNull() && guarded->isVisible()) ActivateWindowOf(guarded);
      return choice.Chosen();
    }
  }
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) {
    TOLVAR_STEP_FAILED() << "paste: " << ui::S(Describe(box)) << " shows no context menu";
    return false;
  }
  QAction* paste = nullptr;
  for (QAction* action : menu->actions()) {
    QString caption = action->text().section(QLatin1Char('\t'), 0, 0);
    caption.remove(QLatin1Char('&'));
    if (caption == QStringLiteral("Einfügen")) paste = action;
  }
  if (paste == nullptr) {
    TOLVAR_STEP_FAILED() << "paste: the context menu of " << ui::S(Describe(box)) << " has no \"Einfügen\"";
    menu->close();
    Settle();
    return false;
  }
  return TriggerCommand(paste);
}

bool DropText(QWidget* control, const QString& text) {
  if (!Usable(control, "drop") || !UnderPointer(control, control->rect().center(), QStringLiteral("drop"))) {
    return false;
  }
  QMimeData data;
  data.setText(text);
  const QPointF at = control->rect().center();
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(at.toPoint(), actions, &data, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(control, &enter);
  if (!enter.isAccepted()) {
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(control, &leave);
    Settle();
    return true;  // the control takes no drop: nothing enters, as on a desktop
  }
  QDragMoveEvent move(at.toPoint(), actions, &data, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(control, &move);
  QDropEvent drop(at, actions, &data, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(control, &drop);
  Settle();
  return true;
}

bool FocusByClick(QWidget* control) {
  if (!Usable(control, "focus") || !ActivateWindowOf(control)) return false;
  if (control->hasFocus()) return true;
  QWidget* taker = control;
  while (taker->focusProxy() != nullptr) taker = taker->focusProxy();
  if ((taker->focusPolicy() & Qt::ClickFocus) != 0 && taker->isEnabled()) {
    if (!Click(taker)) return false;
  }
  if (!control->hasFocus()) taker->setFocus(Qt::MouseFocusReason);
  Settle();
  if (!control->hasFocus()) {
    TOLVAR_STEP_FAILED() << "focus: " << ui::S(Where(control)) << " did not take the focus; "
                         << ui::S(Where(KeyboardTarget())) << " has it";
    return false;
  }
  return true;
}

bool FocusByTab(bool forward) { return forward ? PressTab() : PressShiftTab(); }

QAction* FindCommand(QObject* owner, const QString& textOrName) {
  if (owner == nullptr) {
    TOLVAR_STEP_FAILED() << "menu command \"" << ui::S(textOrName) << "\": no owner";
    return nullptr;
  }
  for (QAction* action : owner->findChildren<QAction*>()) {
    // A menu's own entry in the bar opens the menu and is no command of it.
    if (action->isSeparator() || action->menu() != nullptr) continue;
    QString text = action->text();
    text.remove(QLatin1Char('&'));
    if (action->objectName() == textOrName || text == textOrName) return action;
  }
  TOLVAR_STEP_FAILED() << "menu command \"" << ui::S(textOrName) << "\" not found below " << ui::S(Describe(owner));
  return nullptr;
}

namespace {

// The window whose menu bar, tool bar or context menu shows `action`: an open menu's own window
// first, else the window of the widget the menu belongs to; null for a command no window shows.
QWidget* CommandWindow(QAction* action) {
  QWidget* found = nullptr;
  for (QObject* object : action->associatedObjects()) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) continue;
    if (widget->isVisible() && qobject_cast<QMenu*>(widget) != nullptr) return widget->window();
    QWidget* holder =
        qobject_cast<QMenu*>(widget) != nullptr && widget->parentWidget() != nullptr ? widget->parentWidget() : widget;
    if (found == nullptr) found = holder->window();
  }
  if (found == nullptr) {
    if (auto* parent = qobject_cast<QWidget*>(action->parent())) found = parent->window();
  }
  return found;
}

}  // namespace

bool TriggerCommand(QObject* owner, const QString& textOrName) {
  QAction* action = FindCommand(owner, textOrName);
  return action != nullptr && TriggerCommand(action);
}

bool TriggerCommand(QAction* action) {
  if (action == nullptr) {
    TOLVAR_STEP_FAILED() << "menu command: none";
    return false;
  }
  if (!action->isEnabled() || !action->isVisible()) {
    TOLVAR_STEP_FAILED() << "menu command \"" << ui::S(action->text()) << "\" is "
                         << (action->isEnabled() ? "hidden" : "disabled");
    return false;
  }
  // The window whose menu holds the command must take input: a modal window over it keeps its
  // menus from the user.
  QWidget* holder = CommandWindow(action);
  if (QWidget* modal = holder != nullptr ? BlockingWindow(holder) : nullptr) {
    TOLVAR_STEP_FAILED() << "menu command \"" << ui::S(action->text()) << "\" cannot be chosen: the modal window "
                         << ui::S(Describe(modal)) << " keeps input from " << ui::S(Describe(holder));
    return false;
  }
  // An open pop-up holding the command is chosen with the mouse, as a person does.
  for (QObject* object : action->associatedObjects()) {
    auto* menu = qobject_cast<QMenu*>(object);
    if (menu == nullptr || !menu->isVisible()) continue;
    const QRect rect = menu->actionGeometry(action);
    QTest::mouseClick(menu->window(), Qt::LeftButton, Qt::NoModifier, menu->mapTo(menu->window(), rect.center()));
    Settle();
    return true;
  }
  // Otherwise the menu is opened and the command chosen in one step: open pop-ups close first.
  for (int open = 0; open < 8 && QApplication::activePopupWidget() != nullptr; ++open) {
    QApplication::activePopupWidget()->close();
    Settle();
  }
  action->trigger();
  Settle();
  return true;
}

}  // namespace tolvar::test
