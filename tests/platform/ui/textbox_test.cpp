// The program's text box: a text the program puts in shows from its start, with the whole
// text as the tooltip where the box is too narrow for it.
#include "platform/ui/textbox.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "platform/ui/builders.h"
#include "support/ui_input.h"

namespace tolvar::ui {
namespace {

// A value written into a narrow box of a window (as the calculation window writes its costs):
// the cursor stands at its start, so its first digit is in sight, and the tooltip names it
// whole; a value that fits has no tooltip. Right-aligned boxes as well as left-aligned ones.
TEST(TextBox, AValueTheProgramWritesShowsFromItsStartWithTheWholeValueAsTooltip) {
  QWidget window;
  QLineEdit* schmal =
      MakeTextBox(&window, QStringLiteral("txtSchmal"), Number(TypedKeys::Any), 0, 0, 600, 300, /*rightAligned=*/true);
  QLineEdit* links = MakeTextBox(&window, QStringLiteral("txtLinks"), Number(TypedKeys::Any), 0, 400, 600, 300);
  QLineEdit* breit = MakeTextBox(&window, QStringLiteral("txtBreit"), Number(TypedKeys::Any), 0, 800, 3000, 300, true);
  window.show();
  struct Fall {
    QLineEdit* box;
    QString wert;
    bool passt;
  } const faelle[] = {
      {schmal, QStringLiteral("160409,00"), false},
      {schmal, QStringLiteral("1"), true},
      {links, QStringLiteral("1000000000000,00"), false},
      {breit, QStringLiteral("160409,00"), true},
      {schmal, QString(), true},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(S(fall.box->objectName() + QStringLiteral(" ") + fall.wert));
    fall.box->setText(fall.wert);
    EXPECT_EQ(fall.box->cursorPosition(), 0);
    EXPECT_EQ(static_cast<TextBox*>(fall.box)->TextFits(), fall.passt);
    EXPECT_EQ(fall.box->toolTip(), fall.passt ? QString() : fall.wert);
  }
  // A box made wide enough drops the tooltip; narrowed again it shows it again.
  schmal->setText(QStringLiteral("160409,00"));
  schmal->resize(breit->width(), schmal->height());
  EXPECT_EQ(schmal->toolTip(), QString());
  schmal->resize(links->width(), schmal->height());
  EXPECT_EQ(schmal->toolTip(), QStringLiteral("160409,00"));
}

// What the user types keeps its cursor where the typing puts it, and a tooltip the window gives
// the box is left as it is.
TEST(TextBox, TypingKeepsItsCursorAndTheWindowsOwnTooltipStays) {
  QWidget window;
  QLineEdit* box = MakeTextBox(&window, QStringLiteral("txtWert"), Number(TypedKeys::Any), 0, 0, 600, 300);
  QLineEdit* eigen = MakeTextBox(&window, QStringLiteral("txtEigen"), Number(TypedKeys::Any), 0, 400, 600, 300);
  window.show();
  ASSERT_TRUE(test::ActivateWindowOf(&window));
  ASSERT_TRUE(test::TypeInto(box, QStringLiteral("123456789012345")));
  EXPECT_EQ(box->cursorPosition(), 15);
  EXPECT_EQ(box->text(), QStringLiteral("123456789012345"));

  eigen->setToolTip(QStringLiteral("Kosten je 1000 Pflanzen"));
  eigen->setText(QStringLiteral("1000000000000,00"));
  EXPECT_EQ(eigen->toolTip(), QStringLiteral("Kosten je 1000 Pflanzen"));
  EXPECT_EQ(eigen->cursorPosition(), 0);
}

}  // namespace
}  // namespace tolvar::ui
