// Every text box of every window, as the catalogue opens it, is made with its kind, and every
// filtered box holds only what its keys may type: a text pasted (the context menu's
// "Einfügen", Ctrl+V, Shift+Insert) or dropped on the box is refused whole with a beep where it
// holds a character the box drops, or is longer than the box holds, and inserted otherwise.
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

#include "app_fixture.h"
#include "platform/ui/builders.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyfilters.h"
#include "support/ui_input.h"
#include "window_catalogue.h"

namespace tolvar::test {
namespace {

// The ways text enters a box without typing it.
enum class Route { Menu, Drop, CtrlV, ShiftInsert };

const char* Name(Route route) {
  switch (route) {
    case Route::Menu:
      return "\"Einfügen\"";
    case Route::Drop:
      return "a drop";
    case Route::CtrlV:
      return "Ctrl+V";
    case Route::ShiftInsert:
      return "Shift+Insert";
  }
  return "";
}

class WindowPasteTest : public AppTest {
 protected:
  // Enters `text` by `route` into `box`, which the test emptied; a fault where the box does
  // not end as `expected`, with a beep where `expected` is empty.
  void Enter(QLineEdit* box, Route route, const QString& text, const QString& expected, QStringList& faults) {
    box->setText(QString());
    const int before = prompts->beeps();
    switch (route) {
      case Route::Menu:
        PasteByContextMenu(box, text);
        break;
      case Route::Drop:
        DropText(box, text);
        break;
      case Route::CtrlV:
        SetClipboardText(text);
        Press(Qt::Key_V, Qt::ControlModifier);
        break;
      case Route::ShiftInsert:
        SetClipboardText(text);
        Press(Qt::Key_Insert, Qt::ShiftModifier);
        break;
    }
    const int beeps = prompts->beeps() - before;
    if (box->text() != expected || beeps != (expected.isEmpty() ? 1 : 0)) {
      QString shown = text;
      shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
      faults << QStringLiteral("%1 by %2 of \"%3\" holds \"%4\" after %5 beeps")
                    .arg(box->objectName(), QString::fromUtf8(Name(route)), shown, box->text())
                    .arg(beeps);
    }
  }

  // Every way into `box`, the paste keys as "Einfügen": refused texts leave it empty, allowed
  // ones are inserted (trimmed).
  void EnterEveryWay(QLineEdit* box, QStringList& faults) {
    // A person goes to the box first; the window's handlers of the focus change run. A box
    // that hands the focus on at once takes no keys.
    Click(box);
    Settle();
    const bool holdsKeys = box->hasFocus();
    const QString held = box->text();
    const ui::KeyRule& rule = *ui::KeyRuleOf(box);
    for (Route route : {Route::Menu, Route::Drop, Route::CtrlV, Route::ShiftInsert}) {
      if ((route == Route::CtrlV || route == Route::ShiftInsert) && !holdsKeys) continue;
      Enter(box, route, QStringLiteral("-5"), QString(), faults);
      Enter(box, route, QStringLiteral("5x"), QString(), faults);
      Enter(box, route, QStringLiteral("1e308"), QString(), faults);
      Enter(box, route, QStringLiteral(" 12\n"), QStringLiteral("12"), faults);
      if (rule.character(QLatin1Char(',')) && (rule.maxLength <= 0 || rule.maxLength >= 4)) {
        Enter(box, route, QStringLiteral("12,5"), QStringLiteral("12,5"), faults);
      }
      if (rule.maxLength > 0) {
        const QString full(rule.maxLength, QLatin1Char('1'));
        Enter(box, route, full + QLatin1Char('1'), QString(), faults);
        Enter(box, route, full, full, faults);
      }
    }
    box->setText(held);
  }
};

// The windows of the catalogue in this many parts, each a case of its own (WindowsOfPart): one
// case over every window would near its limit on a busy machine.
constexpr int kTeile = 3;

class WindowPasteWalkTest : public WindowPasteTest, public ::testing::WithParamInterface<int> {};

// The boxes under a key rule are those declared so where they were made.
TEST_P(WindowPasteWalkTest, EveryFilteredBoxTakesOnlyWhatItsKeysMayType) {
  MusterOeffnen();
  QStringList faults;
  int entered = 0;
  CheckWindows(
      WindowsOfPart(GetParam(), kTeile),
      [&](const WindowEntry&, ui::Form& window) {
        QStringList own;
        for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
          if (ui::KeyRuleOf(box) == nullptr || !box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
          EnterEveryWay(box, own);
          ++entered;
        }
        return own;
      },
      &faults);
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << ui::S(faults.join(QLatin1Char('\n')));
  EXPECT_GT(entered, 0);
}

// A line box inside another control (the editor of a date picker, a spin box or a list box) is
// that control's.
bool PartOfAnotherControl(const QLineEdit* box) {
  for (const QWidget* up = box->parentWidget(); up != nullptr && !up->isWindow(); up = up->parentWidget()) {
    if (qobject_cast<const QAbstractSpinBox*>(up) != nullptr || qobject_cast<const QComboBox*>(up) != nullptr) {
      return true;
    }
  }
  return false;
}

// Every text box of every window of the window index was made with its kind (free text, a
// number or a date): a box made without one is named.
TEST_P(WindowPasteWalkTest, EveryTextBoxOfEveryWindowIsMadeWithItsKind) {
  MusterOeffnen();
  QStringList faults;
  CheckWindows(
      WindowsOfPart(GetParam(), kTeile),
      [](const WindowEntry&, ui::Form& window) {
        QStringList own;
        for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
          if (PartOfAnotherControl(box) || ui::KindOf(box)) continue;
          own << box->objectName() + QStringLiteral(": a text box made without its kind");
        }
        return own;
      },
      &faults);
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << ui::S(faults.join(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(Teil, WindowPasteWalkTest, ::testing::Range(0, kTeile));

}  // namespace
}  // namespace tolvar::test
