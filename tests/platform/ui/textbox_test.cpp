// The program's text box: a text the program puts in shows from its start, with the whole
// text as the tooltip where the box is too narrow for it; a number box takes its name and kind
// from the field rule that names it.
#include "platform/ui/textbox.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <QWidget>
#include <optional>
#include <string>

#include "base/field_rules.h"
#include "platform/ui/builders.h"
#include "support/ui_input.h"
#include "support/ui_prompts.h"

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

// A number box made from its rule carries the rule's name (an element of a control array with
// its index) and the rule's kind: a whole number where the rule takes only whole ones, a sign
// where its range goes below 0. Its keys are as the window gives them: under the number key
// rule a minus typed or pasted enters only where the rule could take a value below 0, every
// other character the rule could never take is dropped with a beep, and a box taking every key
// takes them all.
TEST(TextBox, ANumberBoxTakesItsNameAndKindFromTheRuleThatNamesIt) {
  test::ScopedPrompts prompts;
  QWidget window;
  constexpr base::Feldregel kMenge{.feld = "txtMenge", .ganz = true, .leer = "0"};
  constexpr base::Feldregel kTemperatur{.feld = "txtGrenz", .bereich = {.low = -base::kLargestAmount}, .leer = ""};
  constexpr base::Feldregel kPreis{.feld = "txtPreis"};
  struct Fall {
    NumberBox* box;
    const char* name;
    bool whole;
    bool withSign;
    TypedKeys keys;
    const char* typed;
    const char* expected;  // what the box holds after `typed`
    int beeps;
  } const faelle[] = {
      {MakeNumberBox(&window, kMenge, TypedKeys::Rule), "txtMenge", true, false, TypedKeys::Rule, "-12,0", "12,0", 1},
      {MakeNumberBox(&window, kTemperatur, TypedKeys::Rule), "txtGrenz", false, true, TypedKeys::Rule, "-3,5", "-3,5",
       0},
      {MakeNumberBox(&window, kTemperatur, TypedKeys::RuleEnterMovesOn, 0, 0, 900, 300, true), "txtGrenz", false, true,
       TypedKeys::RuleEnterMovesOn, "-1e3", "-13", 1},
      {MakeNumberBox(&window, kPreis, 2, TypedKeys::Rule), "txtPreis(2)", false, false, TypedKeys::Rule, "1.5a", "15",
       2},
      {MakeNumberBox(&window, kPreis, TypedKeys::Any), "txtPreis", false, false, TypedKeys::Any, "-1.5a", "-1.5a", 0},
  };
  auto* layout = new QVBoxLayout(&window);
  for (const Fall& fall : faelle) layout->addWidget(fall.box);
  window.show();
  ASSERT_TRUE(test::ActivateWindowOf(&window));
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::string(fall.name) + " " + fall.typed);
    EXPECT_EQ(fall.box->objectName(), QLatin1String(fall.name));
    const std::optional<BoxKind> kind = KindOf(fall.box);
    ASSERT_TRUE(kind.has_value());
    EXPECT_EQ(kind->holds, Holds::Number);
    EXPECT_EQ(kind->whole, fall.whole);
    EXPECT_EQ(kind->withSign, fall.withSign);
    EXPECT_EQ(kind->keys, fall.keys);
    const int beepsBefore = prompts->beeps();
    ASSERT_TRUE(test::TypeInto(fall.box, QLatin1String(fall.typed)));
    EXPECT_EQ(fall.box->text(), QLatin1String(fall.expected));
    EXPECT_EQ(prompts->beeps() - beepsBefore, fall.beeps);
  }
  // A pasted value below 0 enters a box whose rule takes one, whole; where the rule takes none
  // it is refused whole.
  for (const Fall& fall : faelle) {
    if (fall.keys == TypedKeys::Any) continue;
    SCOPED_TRACE(std::string(fall.name) + " pasted");
    fall.box->setText(QString());
    ASSERT_TRUE(test::PasteByContextMenu(fall.box, QStringLiteral(" -7,5\n")));
    EXPECT_EQ(fall.box->text(), fall.withSign ? QStringLiteral("-7,5") : QString());
  }
}

}  // namespace
}  // namespace tolvar::ui
