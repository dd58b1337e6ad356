// Every number box of every window, as the catalogue opens it, takes a pasted number as the same
// number typed: the blanks and the line end at the ends of the pasted text are dropped.
#include <QLineEdit>
#include <QSet>
#include <QStringList>
#include <optional>

#include "app_fixture.h"
#include "platform/ui/builders.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyfilters.h"
#include "support/ui_input.h"
#include "window_catalogue.h"

namespace tolvar::test {
namespace {

class NumberPasteTest : public AppTest {
 protected:
  // Pastes " 12,5" and a line end by Ctrl+V into `box`, which a person clicked first; a fault
  // where the box does not hold "12,5" (" 12" and "12" in a box that takes no comma).
  static void PasteInto(QLineEdit* box, QStringList& faults) {
    Click(box);
    Settle();
    if (!box->hasFocus()) return;  // a box that hands the focus on at once takes no keys
    const QString held = box->text();
    const ui::KeyRule* rule = ui::KeyRuleOf(box);
    const bool komma =
        rule == nullptr || (rule->character(QLatin1Char(',')) && (rule->maxLength <= 0 || rule->maxLength >= 4));
    const QString expected = komma ? QStringLiteral("12,5") : QStringLiteral("12");
    box->setText(QString());
    SetClipboardText(QLatin1Char(' ') + expected + QLatin1Char('\n'));
    Press(Qt::Key_V, Qt::ControlModifier);
    if (box->text() != expected) {
      QString shown = box->text();
      shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
      faults << QStringLiteral("%1: Ctrl+V of \" %2\\n\" holds \"%3\"").arg(box->objectName(), expected, shown);
    }
    box->setText(held);
  }
};

// The windows of the catalogue in this many parts, each a case of its own (WindowsOfPart): one
// case over every window would near its limit on a busy machine.
constexpr int kTeile = 3;

class NumberPasteWalkTest : public NumberPasteTest, public ::testing::WithParamInterface<int> {};

// A box is a number box by the kind it was made with: the walk enters every box of every window
// that was declared a number and shows on one of the window's tabs.
TEST_P(NumberPasteWalkTest, EveryNumberBoxTakesAPastedNumberWithoutItsBlanksAndLineEnd) {
  MusterOeffnen();
  QStringList faults;
  int entered = 0;
  CheckWindows(
      WindowsOfPart(GetParam(), kTeile),
      [&](const WindowEntry& entry, ui::Form& window) {
        QStringList own;
        QSet<QLineEdit*> done;
        ForEachView(window, ui::Q(entry.name), [&](QWidget&, const QString&) {
          for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
            if (done.contains(box)) continue;
            const std::optional<ui::BoxKind> kind = ui::KindOf(box);
            if (!kind || kind->holds != ui::Holds::Number) continue;
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
            done.insert(box);
            PasteInto(box, own);
            ++entered;
          }
        });
        return own;
      },
      &faults);
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << ui::S(faults.join(QLatin1Char('\n')));
  EXPECT_GT(entered, 0);
}

INSTANTIATE_TEST_SUITE_P(Teil, NumberPasteWalkTest, ::testing::Range(0, kTeile));

}  // namespace
}  // namespace tolvar::test
