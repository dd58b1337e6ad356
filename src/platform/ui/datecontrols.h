#pragma once
// Date controls holding serial days (base::Date, days since 30.12.1899).
// - DatePicker: a date box with a "no date" state. "No date" is 01.01.1900 (base::kNoDate) and
//   shows as an empty box; any serial before it also means "no date". A date is typed whole,
//   as its label shows it (tt.mm.jjjj), with or without the dots, also into an empty box. A
//   pasted or dropped text (the paste keys, the context menu's "Einfügen", the middle button's
//   paste of the selection, a drop) is read whole, exactly as the same text typed.
// - MonthCalendar: a month sheet whose Value, MinDate and MaxDate refuse invalid settings
//   (a value outside [MinDate, MaxDate], MinDate > MaxDate) and report it, instead of clamping.

#include <QDate>
#include <QDateEdit>
#include <QPointer>
#include <QValidator>
#include <QWidget>

#include "base/values.h"

class QAbstractButton;
class QCalendarWidget;
class QContextMenuEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;

namespace tolvar::ui {

// Conversions between serial days and QDate; an invalid QDate gives nullopt / is invalid.
QDate ToQDate(base::Date date);
std::optional<base::Date> FromQDate(const QDate& date);

// Makes `button` its window's cancel: it closes the window and keeps nothing, so a date being
// typed in a date box of the window is given up, without a message, when the button takes the
// focus (a press on it), and the press goes on to close the window.
void MarkAsCancel(QAbstractButton* button);

class DatePicker : public QDateEdit {
  Q_OBJECT

 public:
  explicit DatePicker(QWidget* parent = nullptr);

  // The day shown (whole days), or base::kNoDate when no date is set.
  base::Date Value() const;
  // Shows the day of `date` (its time is dropped); base::kNoDate or earlier clears the box.
  void SetValue(base::Date date);
  bool HasDate() const { return Value() != base::kNoDate; }
  void ClearDate() { SetValue(base::kNoDate); }
  // Whether the user is typing a date that has not been taken yet.
  bool IsTyping() const { return m_typing; }

 Q_SIGNALS:
  // The value changed, by the user or from code; once per change.
  void Change();

 protected:
  // Typing: a digit or "." begins a typed date in place of the box's text; the box shows what
  // is typed (ten characters at most, a further one is dropped with a beep) and takes the date
  // as soon as it is whole (ttmmjjjj, or tt.mm.jjjj with a four-digit year), or on Enter or
  // when the focus leaves. Backspace takes the last character back, Escape gives up the typing.
  // A typed text that is no date changes nothing: a message says so and what the box keeps,
  // and the cursor stays in the box. A cancel gives the typing up without a message: the
  // focus going to the window's cancel button (MarkAsCancel), or the window closing (Escape,
  // its close box).
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // The context menu of the box, with its "Einfügen" reading the clipboard as typed text.
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Tab and Shift+Tab leave the picker at once, with a date or without one, instead of
  // walking its day, month and year.
  bool focusNextPrevChild(bool next) override;

 private:
  void type(QChar c);
  void showTyped();
  void endTyping();
  // Gives the typed text up: the box shows again the date it holds.
  void dropTyped();
  // Takes the typed text: the date it stands for, or a message and the date as it was.
  void takeTyped();
  // Reads `typed` (base::ParseTypedDate): the date it stands for, or a message and the date as
  // it was; an empty text changes nothing.
  void readTyped(const QString& typed);
  // A pasted or dropped text: read as the same text typed, without its blanks and line breaks
  // at the ends (ui::PastedText), in place of any typing under way.
  void takeText(const QString& text);

  base::Date m_last = base::kNoDate;
  bool m_typing = false;
  QString m_typed;
  QPointer<const QValidator> m_validator;
};

class MonthCalendar : public QWidget {
  Q_OBJECT

 public:
  explicit MonthCalendar(QWidget* parent = nullptr);

  base::Date Value() const;
  // Selects the day of `date`; false (and no change) outside [MinDate, MaxDate].
  bool SetValue(base::Date date);
  base::Date MinDate() const { return m_min; }
  base::Date MaxDate() const { return m_max; }
  // False (and no change) when the range would be empty. A value outside the new range is
  // moved to its nearest end.
  bool SetMinDate(base::Date date);
  bool SetMaxDate(base::Date date);

 Q_SIGNALS:
  // The user clicked a day; the value is that day.
  void DateClick(tolvar::base::Date date);

 private:
  void applyRange();

  QCalendarWidget* m_calendar = nullptr;
  base::Date m_min;
  base::Date m_max;
};

}  // namespace tolvar::ui
