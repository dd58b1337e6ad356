#include "platform/ui/datecontrols.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "base/field_rules.h"
#include "platform/ui/form.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/prompts.h"

namespace tolvar::ui {

namespace {

const QDate kEpoch(1899, 12, 30);
const QDate kFirstDay(1900, 1, 1);  // base::kNoDate
const QDate kLastDay(9999, 12, 31);
const QDate kCalendarFirstDay(1753, 1, 1);
// The most characters of a typed date: tt.mm.jjjj.
constexpr int kTypedLength = 10;

// The day a typed text stands for, invalid for a text that is no date or one the box cannot
// hold (01.01.1900 and earlier mean "no date").
QDate TypedDay(const QString& typed) {
  const std::optional<base::Date> date = base::ParseTypedDate(typed.toStdString());
  const QDate day = date ? ToQDate(*date) : QDate();
  return day > kFirstDay && day <= kLastDay ? day : QDate();
}

constexpr const char* kCancelProperty = "tolvarCancel";

// Whether the focus leaving `box` is a cancel: it goes to the window's cancel button, or the
// window that holds the box is closing or gone from the screen.
bool CancelTakesFocus(const QWidget* box) {
  const QWidget* next = QApplication::focusWidget();
  if (next != nullptr && next != box && next->property(kCancelProperty).toBool()) return true;
  for (const QWidget* w = box; w != nullptr; w = w->parentWidget()) {
    if (const auto* form = qobject_cast<const Form*>(w)) return form->IsUnloaded() || !form->isVisible();
    if (w->isWindow()) return !w->isVisible();
  }
  return false;
}

// The text a drag brings, or none.
std::optional<QString> DraggedText(const QMimeData* data) {
  if (data == nullptr || !data->hasText()) return std::nullopt;
  return data->text();
}

}  // namespace

void MarkAsCancel(QAbstractButton* button) {
  if (button != nullptr) button->setProperty(kCancelProperty, true);
}

QDate ToQDate(base::Date date) {
  if (!std::isfinite(date) || std::abs(date) > 4.0e6) return QDate();
  return kEpoch.addDays(static_cast<qint64>(std::floor(date)));
}

std::optional<base::Date> FromQDate(const QDate& date) {
  if (!date.isValid()) return std::nullopt;
  return static_cast<base::Date>(kEpoch.daysTo(date));
}

// --- DatePicker ------------------------------------------------------------------------------

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
  setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  setCalendarPopup(true);
  // The first day stands for "no date" and shows as an empty box.
  setDateRange(kFirstDay, kLastDay);
  setSpecialValueText(QStringLiteral(" "));
  setDate(kFirstDay);
  calendarWidget()->installEventFilter(this);
  // Drops and the middle button's paste reach the box's line first; they are read here.
  setAcceptDrops(true);
  lineEdit()->installEventFilter(this);
  connect(this, &QDateEdit::dateChanged, this, [this] {
    const base::Date now = Value();
    if (now == m_last) return;
    m_last = now;
    Q_EMIT Change();
  });
}

base::Date DatePicker::Value() const {
  // A whole date being typed counts already: a window that reads the box before the typing
  // is taken (a button pressed by its shortcut) reads what the box shows.
  if (m_typing) {
    if (const QDate day = TypedDay(m_typed); day.isValid()) return *FromQDate(day);
  }
  const auto value = FromQDate(date());
  return value && *value > base::kNoDate ? *value : base::kNoDate;
}

void DatePicker::SetValue(base::Date date) {
  const QDate day = ToQDate(date);
  setDate(day.isValid() && day > kFirstDay ? day : kFirstDay);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
  if (IsPasteKey(*event)) {
    takeText(QGuiApplication::clipboard()->text());
    event->accept();
    return;
  }
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  // Delete empties the box: the user's way to "no date".
  if (event->key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
    endTyping();
    SetValue(base::kNoDate);
    event->accept();
    return;
  }
  const QString text = event->text();
  if (modifiers == Qt::NoModifier && text.size() == 1 && (text[0].isDigit() || text[0] == QLatin1Char('.'))) {
    type(text[0]);
    event->accept();
    return;
  }
  if (m_typing) {
    switch (event->key()) {
      case Qt::Key_Backspace:
        m_typed.chop(1);
        showTyped();
        event->accept();
        return;
      case Qt::Key_Escape:
        dropTyped();
        event->accept();
        return;
      default:
        // Enter and every other key take the typed date first, then do what they do.
        takeTyped();
        break;
    }
  }
  QDateEdit::keyPressEvent(event);
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
  if (m_typing) {
    if (CancelTakesFocus(this)) {
      dropTyped();
    } else {
      takeTyped();
    }
  }
  QDateEdit::focusOutEvent(event);
}

void DatePicker::type(QChar c) {
  if (!m_typing) {
    // The box's own reading of sections (which moves on to the month by itself after two
    // digits, so that a "." then skips it, and which takes nothing in an empty box) is set
    // aside while a date is typed.
    m_typing = true;
    m_typed.clear();
    m_validator = lineEdit()->validator();
    lineEdit()->setValidator(nullptr);
  }
  if (m_typed.size() >= kTypedLength) {
    Beep();
    return;
  }
  m_typed += c;
  showTyped();
  static const QRegularExpression kWhole(QStringLiteral("^(\\d{8}|\\d{1,2}\\.\\d{1,2}\\.\\d{4})$"));
  if (kWhole.match(m_typed).hasMatch()) takeTyped();
}

void DatePicker::showTyped() {
  const QSignalBlocker blocker(lineEdit());
  lineEdit()->setText(m_typed);
  lineEdit()->setCursorPosition(static_cast<int>(m_typed.size()));
}

void DatePicker::endTyping() {
  if (!m_typing) return;
  m_typing = false;
  lineEdit()->setValidator(m_validator);
}

void DatePicker::dropTyped() {
  endTyping();
  SetValue(Value());  // shows the date as it was
}

void DatePicker::takeTyped() {
  const QString typed = m_typed;
  endTyping();
  readTyped(typed);
}

void DatePicker::takeText(const QString& text) {
  endTyping();
  readTyped(PastedText(text));
}

void DatePicker::readTyped(const QString& typed) {
  if (typed.isEmpty()) {
    SetValue(Value());  // nothing typed: the box shows what it holds
    return;
  }
  const QDate day = TypedDay(typed);
  if (day.isValid()) {
    setDate(day);
    return;
  }
  const base::Date kept = Value();
  SetValue(kept);  // the box shows again what it holds
  const std::string was = HasDate() ? "Das Datum " + base::DateText(kept) + " bleibt stehen." : "Das Feld bleibt leer.";
  MsgBox(QString::fromStdString(base::Zitiert(typed.toStdString()) +
                                " ist kein gültiges Datum. Bitte geben Sie das Datum als tt.mm.jjjj ein, mit oder "
                                "ohne Punkte. " +
                                was),
         msgbox::Critical, QStringLiteral("Tolvar-Information"));
  setFocus(Qt::OtherFocusReason);
}

bool DatePicker::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

void DatePicker::contextMenuEvent(QContextMenuEvent* event) {
  // The box's own menu (as the spin box builds it), except that "Einfügen" is read as typed
  // text instead of being handed to the box's reading of day, month and year sections, which
  // moved 31.04. to 30.04. and took nothing else.
  const QPointer<QMenu> menu = lineEdit()->createStandardContextMenu();
  if (menu.isNull()) return;
  RedirectPaste(*menu, this, [this] { takeText(QGuiApplication::clipboard()->text()); });
  menu->addSeparator();
  const StepEnabled steps = stepEnabled();
  QAction* up = menu->addAction(QCoreApplication::translate("QAbstractSpinBox", "&Step up"));
  up->setEnabled(steps.testFlag(StepUpEnabled));
  QAction* down = menu->addAction(QCoreApplication::translate("QAbstractSpinBox", "Step &down"));
  down->setEnabled(steps.testFlag(StepDownEnabled));
  const QPointer<DatePicker> self = this;
  const QPoint at = event->reason() == QContextMenuEvent::Mouse
                        ? event->globalPos()
                        : mapToGlobal(QPoint(event->pos().x(), 0)) + QPoint(width() / 2, height() / 2);
  const QAction* chosen = menu->exec(at);
  const bool stepUp = chosen != nullptr && chosen == up;
  const bool stepDown = chosen != nullptr && chosen == down;
  delete menu.data();
  if (!self.isNull()) {
    if (stepUp) stepBy(1);
    if (stepDown) stepBy(-1);
  }
  event->accept();
}

void DatePicker::dragEnterEvent(QDragEnterEvent* event) {
  if (DraggedText(event->mimeData())) event->acceptProposedAction();
}

void DatePicker::dragMoveEvent(QDragMoveEvent* event) {
  if (DraggedText(event->mimeData())) event->acceptProposedAction();
}

void DatePicker::dropEvent(QDropEvent* event) {
  const std::optional<QString> text = DraggedText(event->mimeData());
  if (!text) return;
  event->acceptProposedAction();
  takeText(*text);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit()) {
    switch (event->type()) {
      case QEvent::Drop:
        dropEvent(static_cast<QDropEvent*>(event));
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease: {
        // The middle button pastes the selection where the desktop has one, read as typed.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::MiddleButton) break;
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (event->type() == QEvent::MouseButtonRelease && clipboard->supportsSelection()) {
          takeText(clipboard->text(QClipboard::Selection));
        }
        return true;
      }
      default:
        break;
    }
  }
  // Without a date the drop-down calendar opens at the current month, not at 1900.
  if (watched == calendarWidget() && event->type() == QEvent::Show && !HasDate()) {
    const base::Date today = base::Today();
    calendarWidget()->setCurrentPage(base::Year(today), base::Month(today));
  }
  return QDateEdit::eventFilter(watched, event);
}

// --- MonthCalendar ---------------------------------------------------------------------------

MonthCalendar::MonthCalendar(QWidget* parent)
    : QWidget(parent),
      m_calendar(new QCalendarWidget(this)),
      m_min(*FromQDate(kCalendarFirstDay)),
      m_max(*FromQDate(kLastDay)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_calendar);
  m_calendar->setFirstDayOfWeek(Qt::Monday);
  m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  m_calendar->setLocale(QLocale(QLocale::German, QLocale::Germany));
  applyRange();
  SetValue(base::Today());
  connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate day) {
    if (const auto value = FromQDate(day)) Q_EMIT DateClick(*value);
  });
}

base::Date MonthCalendar::Value() const { return FromQDate(m_calendar->selectedDate()).value_or(m_min); }

bool MonthCalendar::SetValue(base::Date date) {
  const QDate day = ToQDate(date);
  if (!day.isValid()) return false;
  const base::Date whole = *FromQDate(day);
  if (whole < m_min || whole > m_max) return false;
  m_calendar->setSelectedDate(day);
  return true;
}

bool MonthCalendar::SetMinDate(base::Date date) {
  const QDate day = ToQDate(date);
  if (!day.isValid()) return false;
  const base::Date whole = *FromQDate(day);
  if (whole > m_max) return false;
  m_min = whole;
  applyRange();
  return true;
}

bool MonthCalendar::SetMaxDate(base::Date date) {
  const QDate day = ToQDate(date);
  if (!day.isValid()) return false;
  const base::Date whole = *FromQDate(day);
  if (whole < m_min) return false;
  m_max = whole;
  applyRange();
  return true;
}

void MonthCalendar::applyRange() {
  // The calendar itself moves a selection outside the range to the nearest end.
  m_calendar->setDateRange(ToQDate(m_min), ToQDate(m_max));
}

}  // namespace tolvar::ui
