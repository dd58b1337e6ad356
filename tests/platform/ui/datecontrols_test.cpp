// Date picker with "no date" and the month calendar that refuses dates outside its range.
#include "platform/ui/datecontrols.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "base/values.h"
#include "support/ui_input.h"
#include "support/ui_prompts.h"

namespace tolvar::ui {
namespace {

base::Date D(int y, int m, int d) { return *base::MakeDate(y, m, d); }

TEST(DateConversion, SerialDaysRoundTrip) {
  struct Case {
    base::Date serial;
    QDate date;
  } const cases[] = {{0, QDate(1899, 12, 30)},
                     {2, QDate(1900, 1, 1)},
                     {61, QDate(1900, 3, 1)},
                     {D(2024, 2, 29), QDate(2024, 2, 29)},
                     {D(2024, 2, 29) + 0.75, QDate(2024, 2, 29)}};
  for (const Case& c : cases) {
    EXPECT_EQ(ToQDate(c.serial), c.date) << c.serial;
    EXPECT_EQ(FromQDate(c.date), std::floor(c.serial)) << c.serial;
  }
  EXPECT_FALSE(FromQDate(QDate()).has_value());
}

TEST(DatePicker, NoDateRoundTripAndChange) {
  DatePicker picker;
  int changes = 0;
  QObject::connect(&picker, &DatePicker::Change, [&] { ++changes; });
  EXPECT_EQ(picker.Value(), base::kNoDate);  // starts empty
  EXPECT_FALSE(picker.HasDate());
  EXPECT_EQ(picker.text().trimmed(), QString());

  struct Step {
    base::Date set;
    base::Date expect;
    int changes;  // total so far
  } const steps[] = {
      {D(2025, 3, 14), D(2025, 3, 14), 1},
      {D(2025, 3, 14) + 0.5, D(2025, 3, 14), 1},  // the time is dropped: no change
      {base::kNoDate, base::kNoDate, 2},
      {base::kNoDate, base::kNoDate, 2},
      {base::kZeroDate, base::kNoDate, 2},  // earlier serials mean "no date" too
      {D(1999, 12, 31), D(1999, 12, 31), 3},
      {D(1900, 1, 2), D(1900, 1, 2), 4},
  };
  for (const Step& s : steps) {
    picker.SetValue(s.set);
    EXPECT_EQ(picker.Value(), s.expect) << s.set;
    EXPECT_EQ(changes, s.changes) << s.set;
  }
  picker.SetValue(D(2025, 3, 14));
  EXPECT_EQ(picker.text(), QStringLiteral("14.03.2025"));
  picker.ClearDate();
  EXPECT_EQ(picker.text().trimmed(), QString());
}

TEST(DatePicker, DeleteKeyClearsTheDate) {
  DatePicker picker;
  picker.SetValue(D(2025, 6, 1));
  int changes = 0;
  QObject::connect(&picker, &DatePicker::Change, [&] { ++changes; });
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(&picker, &del);
  EXPECT_EQ(picker.Value(), base::kNoDate);
  EXPECT_EQ(changes, 1);
}

TEST(DatePicker, DropDownWithoutDateOpensAtTheCurrentMonth) {
  DatePicker picker;
  picker.show();
  QCalendarWidget* popup = picker.calendarWidget();
  ASSERT_NE(popup, nullptr);
  popup->window()->show();
  const base::Date today = base::Today();
  EXPECT_EQ(popup->yearShown(), base::Year(today));
  EXPECT_EQ(popup->monthShown(), base::Month(today));
  popup->window()->hide();
  EXPECT_EQ(picker.Value(), base::kNoDate);  // only the page moved
}

// Tab and Shift+Tab leave the picker at once, empty or holding a date, and change nothing.
TEST(DatePicker, TabAndShiftTabLeaveWithAndWithoutDate) {
  QWidget window;
  auto* before = new QLineEdit(&window);
  auto* picker = new DatePicker(&window);
  auto* after = new QLineEdit(&window);
  // One below the other, so that each is where a click at it lands.
  auto* layout = new QVBoxLayout(&window);
  for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(picker), static_cast<QWidget*>(after)}) {
    layout->addWidget(w);
  }
  QWidget::setTabOrder(before, picker);
  QWidget::setTabOrder(picker, after);
  window.show();
  ASSERT_TRUE(test::ActivateWindowOf(&window));
  for (const base::Date value : {base::kNoDate, D(2025, 6, 1)}) {
    for (const bool forward : {true, false}) {
      picker->SetValue(value);
      ASSERT_TRUE(test::FocusByClick(picker));
      ASSERT_TRUE(test::FocusByTab(forward));
      EXPECT_EQ(test::FocusWidget(), forward ? after : before) << value << (forward ? " Tab" : " Shift+Tab");
      EXPECT_EQ(picker->Value(), value);
    }
  }
}

// A window with a box before the picker and one after it, active, for typing.
struct PickerWindow {
  QWidget window;
  QLineEdit* before = new QLineEdit(&window);
  DatePicker* picker = new DatePicker(&window);
  QLineEdit* after = new QLineEdit(&window);
  PickerWindow() {
    // One below the other, so that each is where a click at it lands.
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(picker), static_cast<QWidget*>(after)}) {
      layout->addWidget(w);
    }
    QWidget::setTabOrder(before, picker);
    QWidget::setTabOrder(picker, after);
    window.show();
  }
  // Tabs into the picker from the box before it, as a person does.
  bool TabIn() {
    return test::ActivateWindowOf(&window) && test::FocusByClick(before) && test::FocusByTab() &&
           test::FocusWidget() == picker;
  }
};

// A date typed as the label shows it, tt.mm.jjjj, with or without the dots, into a box with a
// date or an empty one, is taken as it is typed: the "." after the day never skips the month.
// Backspace ("<" below) takes a character back; the date is taken when it is whole, on Enter, or when the
// focus leaves.
TEST(DatePicker, ADateTypedAsItsLabelShowsItIsTakenExactly) {
  test::ScopedPrompts prompts;
  PickerWindow w;
  struct Fall {
    base::Date vorher;
    const char* getippt;
    int verlassen;  // 0: nothing, 1: Tab, 2: Enter
    base::Date datum;
  } const faelle[] = {
      {D(2025, 6, 1), "01.08.2026", 0, D(2026, 8, 1)},    {D(2025, 6, 1), "01082026", 0, D(2026, 8, 1)},
      {base::kNoDate, "01.08.2026", 0, D(2026, 8, 1)},    {base::kNoDate, "01082026", 0, D(2026, 8, 1)},
      {D(2025, 6, 1), "1.8.2026", 0, D(2026, 8, 1)},      {D(2025, 6, 1), "29.02.2028", 0, D(2028, 2, 29)},
      {D(2025, 6, 1), "02.01.1900", 0, D(1900, 1, 2)},    {D(2025, 6, 1), "31.12.9999", 0, D(9999, 12, 31)},
      {base::kNoDate, "1.8.26", 1, D(2026, 8, 1)},        {base::kNoDate, "1.8.26", 2, D(2026, 8, 1)},
      {D(2025, 6, 1), "01.09<<8.2026", 0, D(2026, 8, 1)},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.getippt) + (f.vorher == base::kNoDate ? " into an empty box" : ""));
    w.picker->SetValue(f.vorher);
    ASSERT_TRUE(w.TabIn());
    const QStringList teile = QString::fromLatin1(f.getippt).split(QLatin1Char('<'));
    for (qsizetype i = 0; i < teile.size(); ++i) {
      if (i > 0) {
        ASSERT_TRUE(test::Press(Qt::Key_Backspace));
      }
      ASSERT_TRUE(test::Type(teile[i]));
    }
    if (f.verlassen == 1) {
      ASSERT_TRUE(test::FocusByTab());
    }
    if (f.verlassen == 2) {
      ASSERT_TRUE(test::PressEnter());
    }
    EXPECT_EQ(w.picker->Value(), f.datum);
    EXPECT_EQ(w.picker->text(), QString::fromStdString(base::DateText(f.datum)));
    EXPECT_FALSE(w.picker->IsTyping());
  }
  EXPECT_TRUE(prompts->messageBoxes().empty());
  EXPECT_EQ(prompts->beeps(), 0);
}

// A typed text that is no date replaces nothing without a word: a message names it and what
// the box keeps, the box shows its date again and the cursor stays in it. Escape gives the
// typing up without a message.
TEST(DatePicker, ATypedTextThatIsNoDateKeepsTheDateWithAMessage) {
  test::ScopedPrompts prompts;
  PickerWindow w;
  struct Fall {
    base::Date vorher;
    const char* getippt;
    bool tab;  // leaves by Tab (a whole text is taken at once)
    const char* meldung;
  } const faelle[] = {
      {D(2025, 6, 1), "31.02.2026", false,
       "\"31.02.2026\" ist kein gültiges Datum. Bitte geben Sie das Datum als tt.mm.jjjj ein, mit oder ohne Punkte. "
       "Das Datum 01.06.2025 bleibt stehen."},
      {D(2025, 6, 1), "0108", true,
       "\"0108\" ist kein gültiges Datum. Bitte geben Sie das Datum als tt.mm.jjjj ein, mit oder ohne Punkte. Das "
       "Datum 01.06.2025 bleibt stehen."},
      {base::kNoDate, "13132026", false,
       "\"13132026\" ist kein gültiges Datum. Bitte geben Sie das Datum als tt.mm.jjjj ein, mit oder ohne Punkte. "
       "Das Feld bleibt leer."},
      {base::kNoDate, "01.01.1900", false,
       "\"01.01.1900\" ist kein gültiges Datum. Bitte geben Sie das Datum als tt.mm.jjjj ein, mit oder ohne Punkte. "
       "Das Feld bleibt leer."},
      {D(2025, 6, 1), "..", true,
       "\"..\" ist kein gültiges Datum. Bitte geben Sie das Datum als tt.mm.jjjj ein, mit oder ohne Punkte. Das "
       "Datum 01.06.2025 bleibt stehen."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.getippt);
    w.picker->SetValue(f.vorher);
    ASSERT_TRUE(w.TabIn());
    const std::size_t vorher = prompts->messageBoxes().size();
    prompts->AnswerMsgBox(ui::msgbox::Ok);
    ASSERT_TRUE(test::Type(QString::fromLatin1(f.getippt)));
    if (f.tab) {
      ASSERT_TRUE(test::FocusByTab());
    }
    test::Settle();
    ASSERT_EQ(prompts->messageBoxes().size(), vorher + 1);
    EXPECT_EQ(prompts->messageBoxes().back().text, QString::fromUtf8(f.meldung));
    EXPECT_EQ(prompts->messageBoxes().back().style, ui::msgbox::Critical);
    EXPECT_EQ(w.picker->Value(), f.vorher);
    EXPECT_EQ(w.picker->text().trimmed(),
              f.vorher == base::kNoDate ? QString() : QString::fromStdString(base::DateText(f.vorher)));
    EXPECT_EQ(test::FocusWidget(), w.picker);
  }
  const std::size_t gezeigt = prompts->messageBoxes().size();
  w.picker->SetValue(D(2025, 6, 1));
  ASSERT_TRUE(w.TabIn());
  ASSERT_TRUE(test::Type(QStringLiteral("0108")));
  ASSERT_TRUE(test::PressEscape());
  EXPECT_FALSE(w.picker->IsTyping());
  EXPECT_EQ(w.picker->text(), QStringLiteral("01.06.2025"));
  ASSERT_TRUE(test::FocusByTab());
  EXPECT_EQ(w.picker->Value(), D(2025, 6, 1));
  EXPECT_EQ(prompts->messageBoxes().size(), gezeigt);
}

TEST(MonthCalendar, RefusesValuesOutsideTheRange) {
  MonthCalendar calendar;
  ASSERT_TRUE(calendar.SetValue(D(2025, 5, 10)));
  ASSERT_TRUE(calendar.SetMinDate(D(2025, 1, 1)));
  ASSERT_TRUE(calendar.SetMaxDate(D(2025, 12, 31)));
  struct Case {
    base::Date date;
    bool accepted;
  } const cases[] = {
      {D(2024, 12, 31), false}, {D(2025, 1, 1), true},       {D(2025, 12, 31), true},
      {D(2026, 1, 1), false},   {D(2025, 7, 4) + 0.9, true},
  };
  base::Date expected = D(2025, 5, 10);
  for (const Case& c : cases) {
    EXPECT_EQ(calendar.SetValue(c.date), c.accepted) << c.date;
    if (c.accepted) expected = std::floor(c.date);
    EXPECT_EQ(calendar.Value(), expected) << c.date;  // a refused date leaves the value
  }
}

TEST(MonthCalendar, RefusesAnEmptyRange) {
  MonthCalendar calendar;
  ASSERT_TRUE(calendar.SetValue(D(2025, 5, 10)));
  ASSERT_TRUE(calendar.SetMaxDate(D(2025, 6, 30)));
  EXPECT_FALSE(calendar.SetMinDate(D(2025, 7, 1)));
  EXPECT_EQ(calendar.MinDate(), D(1753, 1, 1));
  ASSERT_TRUE(calendar.SetMinDate(D(2025, 6, 1)));
  EXPECT_FALSE(calendar.SetMaxDate(D(2025, 5, 31)));
  EXPECT_EQ(calendar.MaxDate(), D(2025, 6, 30));
  EXPECT_EQ(calendar.Value(), D(2025, 6, 1));  // moved into the narrowed range
}

TEST(MonthCalendar, ClickOnADayRaisesDateClick) {
  MonthCalendar calendar;
  calendar.resize(400, 300);
  calendar.show();
  ASSERT_TRUE(calendar.SetValue(D(2025, 5, 10)));
  std::vector<base::Date> clicked;
  QObject::connect(&calendar, &MonthCalendar::DateClick, [&](base::Date d) { clicked.push_back(d); });
  calendar.SetValue(D(2025, 5, 12));  // from code: no DateClick
  auto* view = calendar.findChild<QTableView*>();
  ASSERT_NE(view, nullptr);
  QApplication::processEvents();
  // The cell of the 20th: found by its text in the month view.
  QModelIndex target;
  for (int r = 0; r < view->model()->rowCount() && !target.isValid(); ++r) {
    for (int c = 0; c < view->model()->columnCount(); ++c) {
      const QModelIndex i = view->model()->index(r, c);
      if (r > 0 && view->model()->data(i).toString() == QStringLiteral("20")) target = i;
    }
  }
  ASSERT_TRUE(target.isValid());
  ASSERT_TRUE(test::Click(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(target).center()));
  EXPECT_EQ(clicked, (std::vector<base::Date>{D(2025, 5, 20)}));
  EXPECT_EQ(calendar.Value(), D(2025, 5, 20));
}

}  // namespace
}  // namespace tolvar::ui
