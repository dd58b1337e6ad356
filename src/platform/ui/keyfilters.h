#pragma once
// Key filters for text boxes: what text a box may hold, for typed keys and for pasted or
// dropped text, and "Enter moves on".

#include <QChar>
#include <QString>
#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QMenu;
class QObject;
class QWidget;

namespace tolvar::ui {

// What a filtered box may hold: the characters a key may type into it and, where the box has
// one, the most characters it holds (0: no limit).
struct KeyRule {
  std::function<bool(QChar)> character;
  int maxLength = 0;
};

// The digits and the decimal comma.
bool IsNumberCharacter(QChar c);
// The same and the minus sign, for a number whose rule takes values below 0.
bool IsSignedNumberCharacter(QChar c);
// The digits and the full stop of a date dd.mm.yyyy, which holds ten characters.
bool IsDateCharacter(QChar c);
inline constexpr int kDateLength = 10;
inline KeyRule NumberRule(bool withSign = false) { return {withSign ? IsSignedNumberCharacter : IsNumberCharacter, 0}; }
inline KeyRule DateRule() { return {IsDateCharacter, kDateLength}; }

// ---------------------------------------------------------------- what a box holds
// Every text box is made with its kind, declared where it is made (MakeTextBox; a number box
// read by a rule that names it is made from that rule, MakeNumberBox): free text, a number, or
// a date. The kind gives the box everything its field rule gives it while text
// enters: the key filter where the box has one and none where it takes every key, and the way
// a pasted or dropped text (the paste keys Ctrl+V and Shift+Insert, the context menu's
// "Einfügen", the middle button's paste of the selection, a drop from elsewhere) enters:
// - a number or a date loses the blanks and the line break at its ends (PastedText), whatever
//   the box held before: the whole pasted text is read, not the difference it makes;
// - free text loses the line breaks at its ends;
// - a line break left inside becomes a blank: a box of one line holds no line end;
// - under a key rule it is then refused whole with a beep when it holds a character the rule
//   refuses or would make the box hold more than its limit;
// - it replaces the selection, and the cursor stands after it, as after any paste.
// A key that types a character the rule refuses, or one more than the box holds, is dropped with
// a beep; every other key passes, to the window's own key handler where it has one (the box is
// declared before the window installs that handler, so the handler sees each key first). A box
// without a key rule takes every key as typed, blanks included. Text the program puts into the
// box (setText) is never refused. How the text is read when it is stored (the field's rule, its
// message) stays with the field's saver.

// What a box holds.
enum class Holds {
  FreeText,
  Number,
  Date,
};

// The keys a number or date box takes.
enum class TypedKeys {
  Any,               // every key: the box reads a pasted number or date whole (the price, "Wiederverwendung")
  Rule,              // the box's key rule, before the window's own key handler
  RuleEnterMovesOn,  // the key rule of a number, and Enter moves on as Tab does (the master data editors)
};

// How a date box's text is read, by the rule the box follows.
enum class DateReading {
  PhaseCheck,         // the phase boxes: ten characters the phase check takes, else its message
  CalendarFallback,   // the wage classification: a typed date, else the calendar's date
  ComparisonCulture,  // the comparison culture's date rule, refused by the save's message
  AsTyped,            // kept as typed: the weekly hours, the boxes of the site and material modes
  Shown,              // shown only: the comparison shows a stored culture's dates
};

struct BoxKind {
  Holds holds = Holds::FreeText;
  TypedKeys keys = TypedKeys::Any;
  DateReading reading = DateReading::AsTyped;  // for a date
  // A number box made from its field rule (MakeNumberBox) has the rule's kind: a whole number
  // or not, and a sign where the rule's range goes below 0, which its key rule then takes too.
  bool whole = false;
  bool withSign = false;
};

inline BoxKind FreeText() { return {}; }
// A number box whose saver reads it by no rule naming it (a box made from its rule takes its
// kind from the rule: MakeNumberBox, textbox.h).
inline BoxKind Number(TypedKeys keys) { return {.holds = Holds::Number, .keys = keys}; }
inline BoxKind Date(DateReading reading, TypedKeys keys = TypedKeys::Any) {
  return {.holds = Holds::Date, .keys = keys, .reading = reading};
}

// Gives `box` its kind (MakeTextBox does it for every box it makes).
void Declare(QLineEdit* box, const BoxKind& kind);
// The kind `box` was made with, or none for a box made without one.
std::optional<BoxKind> KindOf(const QLineEdit* box);

// The rule `box` is under, or nullptr when it has none.
const KeyRule* KeyRuleOf(const QLineEdit* box);

// A pasted or dropped text as a box reads it: without the blanks and the one line break at each
// of its ends, which typing never enters (" 0,32\n" is "0,32").
QString PastedText(const QString& text);
// Makes the "Einfügen" entry of a line box's standard context menu call `paste` (in the life of
// `context`) instead of the box's own paste.
void RedirectPaste(QMenu& menu, QObject* context, const std::function<void()>& paste);
// Whether `event` is a paste key: Ctrl+V (the platform's paste) or Shift+Insert.
bool IsPasteKey(const QKeyEvent& event);

// Enter (and the keypad's Enter) moves the focus to the next control in the tab order;
// every other key passes.
void InstallEnterMovesOn(QWidget* widget);

// The character code a key press hands to a box's KeyPress handler: 13 for Enter and the
// keypad's Enter, 8 for Backspace, the typed character for a key that types one; 0 for every
// key that types nothing: Tab, Shift+Tab and Escape (they move the focus or cancel, and never
// reach a KeyPress handler), arrows, Delete, function keys, and Ctrl or Alt combinations.
int KeyAscii(const QKeyEvent& event);

// Moves the focus from `widget` to the next control in the tab order, as Tab does.
void FocusNextControl(QWidget* widget);

}  // namespace tolvar::ui
