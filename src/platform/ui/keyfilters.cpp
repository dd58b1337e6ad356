#include "platform/ui/keyfilters.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <QValidator>
#include <QVariant>
#include <algorithm>
#include <utility>

#include "platform/ui/prompts.h"

namespace tolvar::ui {

namespace {

bool IsEnter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

// Keys that type no character into the box, or only edit it as a person expects.
bool TypesNothing(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) ||
      event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Undo) ||
      event->matches(QKeySequence::Redo)) {
    return true;
  }
  switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
      return true;
    default:
      break;
  }
  // Arrows, Home, End, function keys and modifiers alone type nothing.
  return event->text().isEmpty();
}

// A character the rule takes; control characters (a line break inside a text) never pass.
bool Takes(const KeyRule& rule, QChar c) { return c.unicode() >= 32 && c.unicode() != 127 && rule.character(c); }

// Whether a box that holds `before` characters may hold `after` characters: a box the program
// filled beyond the limit may still lose characters.
bool FitsLength(const KeyRule& rule, qsizetype after, qsizetype before) {
  return rule.maxLength <= 0 || after <= rule.maxLength || after <= before;
}

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Checks the text that enters the box by any way the box offers (typing, paste, drop) against
// its rule. The box asks it for every change; the part of the new text that is not the held
// text is what enters.
class EnteringText : public QValidator {
 public:
  EnteringText(QLineEdit* box, KeyRule rule)
      : QValidator(box), m_box(box), m_rule(std::move(rule)), m_held(box->text()) {
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
      if (!m_earlier.contains(m_held)) m_earlier.append(m_held);
      m_held = text;
    });
  }

  const KeyRule& Rule() const { return m_rule; }

  State validate(QString& input, int& pos) const override {
    if (input == m_held) return Acceptable;
    // setText clears the box's undo steps before it asks: the program's own text always stands.
    if (!m_box->isUndoAvailable()) {
      m_earlier.clear();
      return Acceptable;
    }
    // Undo and redo bring back a text the box held since then; they cannot be refused.
    if (m_earlier.contains(input)) return Acceptable;
    const qsizetype shorter = std::min(input.size(), m_held.size());
    qsizetype prefix = 0;
    while (prefix < shorter && input[prefix] == m_held[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && input[input.size() - 1 - suffix] == m_held[m_held.size() - 1 - suffix]) {
      ++suffix;
    }
    const QString entered = input.mid(prefix, input.size() - prefix - suffix);
    const QString trimmed = PastedText(entered);
    const bool characters = std::all_of(trimmed.begin(), trimmed.end(), [this](QChar c) { return Takes(m_rule, c); });
    const qsizetype after = input.size() - entered.size() + trimmed.size();
    if (!characters || !FitsLength(m_rule, after, m_held.size())) {
      Beep();
      return Invalid;
    }
    if (trimmed != entered) {
      input = input.left(prefix) + trimmed + input.right(suffix);
      pos = static_cast<int>(prefix + trimmed.size());
    }
    return Acceptable;
  }

 private:
  QLineEdit* m_box;
  KeyRule m_rule;
  QString m_held;                 // the text the box holds, as its last change left it
  mutable QStringList m_earlier;  // the texts it held before, since the program last set one
};

// The keys of a filtered box. `strict` (the numeric filter) also moves on at Enter and drops
// Ctrl and Alt combinations other than the editing ones.
class KeyFilter : public QObject {
 public:
  KeyFilter(QLineEdit* box, bool strict) : QObject(box), m_box(box), m_strict(strict) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || watched != m_box) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsEnter(key)) {
      if (!m_strict) return false;
      FocusNextControl(m_box);
      return true;
    }
    if (IsPasteKey(*key) || key->key() == Qt::Key_Backspace || TypesNothing(key)) return false;
    const bool modified = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
    if (modified && !m_strict) return false;
    const QString text = key->text();
    const KeyRule* rule = KeyRuleOf(m_box);
    if (!modified && text.size() == 1 && rule != nullptr && Takes(*rule, text.front())) {
      const qsizetype before = m_box->text().size();
      if (FitsLength(*rule, before - m_box->selectedText().size() + 1, before)) return false;
    }
    Beep();
    return true;
  }

 private:
  QLineEdit* m_box;
  bool m_strict;
};

// Every way a text is pasted or dropped into a box (the paste keys, the context menu's
// "Einfügen", the middle button's paste of the selection, a drop from elsewhere) enters the
// whole text as the box reads a paste: cleaned, checked against the box's rule where it has
// one, and inserted in place of the selection with the cursor after it. The text is taken as
// a whole, never as the difference it makes to what the box held, so a line end pasted over
// the same figure is dropped as well.
class PasteRule : public QObject {
 public:
  PasteRule(QLineEdit* box, const BoxKind& kind)
      : QObject(box), m_box(box), m_kind(kind), m_blanks(kind.holds != Holds::FreeText) {}

  const BoxKind& Kind() const { return m_kind; }

  // The text as it enters: a number or date loses the blanks and the line break at its ends
  // (PastedText), any other text the line breaks at its ends; a line break left inside becomes
  // a blank, as a box of one line holds no line end.
  QString Cleaned(const QString& text) const {
    QString cleaned = text;
    if (m_blanks) {
      cleaned = PastedText(text);
    } else {
      while (cleaned.endsWith(QLatin1Char('\n')) || cleaned.endsWith(QLatin1Char('\r'))) cleaned.chop(1);
      while (cleaned.startsWith(QLatin1Char('\n')) || cleaned.startsWith(QLatin1Char('\r'))) cleaned.remove(0, 1);
    }
    cleaned.replace(QLatin1String("\r\n"), QLatin1String(" "));
    cleaned.replace(QLatin1Char('\n'), QLatin1Char(' '));
    cleaned.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return cleaned;
  }

  void Paste(const QString& text) {
    if (m_box->isReadOnly()) return;
    const QString cleaned = Cleaned(text);
    if (const KeyRule* rule = KeyRuleOf(m_box)) {
      const bool characters = std::all_of(cleaned.begin(), cleaned.end(), [&](QChar c) { return Takes(*rule, c); });
      const qsizetype before = m_box->text().size();
      const qsizetype after = before - m_box->selectedText().size() + cleaned.size();
      if (!characters || !FitsLength(*rule, after, before)) {
        Beep();
        return;
      }
    }
    if (cleaned.isEmpty() && !m_box->hasSelectedText()) return;
    m_box->insert(cleaned);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != m_box) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
        if (!IsPasteKey(*static_cast<QKeyEvent*>(event))) return false;
        Paste(QGuiApplication::clipboard()->text());
        return true;
      case QEvent::ContextMenu:
        ShowMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection()) return false;
        if (m_box->rect().contains(mouse->position().toPoint())) Paste(clipboard->text(QClipboard::Selection));
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // A text moved inside the box is the box's own.
        if (drop->source() == m_box || drop->mimeData() == nullptr || !drop->mimeData()->hasText()) return false;
        if (m_box->isReadOnly()) return false;
        drop->acceptProposedAction();
        m_box->deselect();
        m_box->setCursorPosition(m_box->cursorPositionAt(drop->position().toPoint()));
        Paste(drop->mimeData()->text());
        return true;
      }
      default:
        return false;
    }
  }

 private:
  // The box's own context menu, whose "Einfügen" enters the clipboard's text as a paste.
  void ShowMenu(const QPoint& at) {
    const QPointer<QMenu> menu = m_box->createStandardContextMenu();
    if (menu.isNull()) return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    RedirectPaste(*menu, this, [this] { Paste(QGuiApplication::clipboard()->text()); });
    menu->popup(at);
  }

  QLineEdit* m_box;
  BoxKind m_kind;
  bool m_blanks;
};

// The box keeps its paste rule under this property (its private children are not searched).
constexpr const char* kPasteRuleProperty = "tolvarPasteRule";

PasteRule* PasteRuleOf(const QLineEdit* box) {
  if (box == nullptr) return nullptr;
  return dynamic_cast<PasteRule*>(box->property(kPasteRuleProperty).value<QObject*>());
}

class EnterMovesOnFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    if (!IsEnter(static_cast<QKeyEvent*>(event))) return false;
    FocusNextControl(static_cast<QWidget*>(watched));
    return true;
  }
};

void InstallRule(QLineEdit* box, KeyRule rule) {
  // The box's own limit would cut a longer text silently: the rule refuses it whole instead.
  constexpr int kNoLimit = 32767;
  if (box->maxLength() < kNoLimit) {
    if (rule.maxLength <= 0 || box->maxLength() < rule.maxLength) rule.maxLength = box->maxLength();
    box->setMaxLength(kNoLimit);
  }
  box->setValidator(new EnteringText(box, std::move(rule)));
}

}  // namespace

QString PastedText(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  const auto blanks = [&] {
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
  };
  blanks();
  if (begin < end && text[begin] == QLatin1Char('\r')) ++begin;
  if (begin < end && text[begin] == QLatin1Char('\n')) ++begin;
  if (end > begin && text[end - 1] == QLatin1Char('\n')) --end;
  if (end > begin && text[end - 1] == QLatin1Char('\r')) --end;
  blanks();
  return text.mid(begin, end - begin);
}

void RedirectPaste(QMenu& menu, QObject* context, const std::function<void()>& paste) {
  // The line's paste entry, by its name or by its caption in the language in use.
  const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
  for (QAction* action : menu.actions()) {
    if (action->objectName() != QLatin1String("edit-paste") &&
        action->text().section(QLatin1Char('\t'), 0, 0) != caption) {
      continue;
    }
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QObject::connect(action, &QAction::triggered, context, paste);
  }
}

bool IsPasteKey(const QKeyEvent& event) {
  return event.matches(QKeySequence::Paste) ||
         (event.key() == Qt::Key_Insert && (event.modifiers() & Qt::ShiftModifier) != 0);
}

void Declare(QLineEdit* box, const BoxKind& kind) {
  if (box == nullptr || PasteRuleOf(box) != nullptr) return;
  if (kind.holds != Holds::FreeText && kind.keys != TypedKeys::Any) {
    InstallRule(box, kind.holds == Holds::Date ? DateRule() : NumberRule(kind.withSign));
  }
  // The paste rule sees a paste key after the key filter, which lets it pass.
  auto* paste = new PasteRule(box, kind);
  box->setProperty(kPasteRuleProperty, QVariant::fromValue<QObject*>(paste));
  box->installEventFilter(paste);
  if (kind.holds != Holds::FreeText && kind.keys != TypedKeys::Any) {
    box->installEventFilter(new KeyFilter(box, kind.keys == TypedKeys::RuleEnterMovesOn));
  }
}

std::optional<BoxKind> KindOf(const QLineEdit* box) {
  const PasteRule* rule = PasteRuleOf(box);
  if (rule == nullptr) return std::nullopt;
  return rule->Kind();
}

bool IsNumberCharacter(QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(','); }

bool IsSignedNumberCharacter(QChar c) { return IsNumberCharacter(c) || c == QLatin1Char('-'); }

bool IsDateCharacter(QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'); }

const KeyRule* KeyRuleOf(const QLineEdit* box) {
  const auto* check = box == nullptr ? nullptr : dynamic_cast<const EnteringText*>(box->validator());
  return check == nullptr ? nullptr : &check->Rule();
}

void InstallEnterMovesOn(QWidget* widget) {
  if (widget == nullptr) return;
  widget->installEventFilter(new EnterMovesOnFilter(widget));
}

int KeyAscii(const QKeyEvent& event) {
  if (IsEnter(&event)) return 13;
  if (event.key() == Qt::Key_Backspace) return 8;
  if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab || event.key() == Qt::Key_Escape) return 0;
  if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) return 0;
  const QString text = event.text();
  if (text.size() != 1 || text.front().unicode() < 32 || text.front().unicode() == 127) return 0;
  return text.front().unicode();
}

void FocusNextControl(QWidget* widget) {
  if (widget == nullptr) return;
  // Tab's own path: the widget's window moves the focus along the tab order.
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &tab);
}

}  // namespace tolvar::ui
