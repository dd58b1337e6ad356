#include "platform/ui/textbox.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/ui/builders.h"
#include "platform/ui/controls.h"

namespace tolvar::ui {

namespace {
// QLineEdit keeps this many pixels free on each side of its text inside its contents.
constexpr int kInnerMargin = 2;

template <class Box>
Box* PlacedBox(Box* box, int left, int top, int width, int height, bool rightAligned) {
  if (rightAligned) box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  PlaceTwips(box, left, top, width, height);
  return box;
}

// The name of the box a rule names; a rule without one names no box and makes none.
QString RuleName(const base::Feldregel& rule) {
  Q_ASSERT(!rule.feld.empty());
  return QString::fromUtf8(rule.feld.data(), static_cast<qsizetype>(rule.feld.size()));
}

// The kind of a box made from `rule` taking `keys`: a number, whole where the rule takes only
// whole numbers, with a sign where its range goes below 0.
BoxKind NumberKind(const base::Feldregel& rule, TypedKeys keys) {
  return {.holds = Holds::Number, .keys = keys, .whole = rule.ganz, .withSign = rule.bereich.low < 0.0};
}
}  // namespace

TextBox* MakeTextBox(QWidget* parent, const QString& name, const BoxKind& kind, int maxLength) {
  return Named(new TextBox(parent, kind, maxLength), name);
}

TextBox* MakeTextBox(QWidget* parent, const QString& name, const BoxKind& kind, int left, int top, int width,
                     int height, bool rightAligned) {
  return PlacedBox(Named(new TextBox(parent, kind), name), left, top, width, height, rightAligned);
}

NumberBox* MakeNumberBox(QWidget* parent, const base::Feldregel& rule, TypedKeys keys) {
  return Named(new NumberBox(parent, rule, keys), RuleName(rule));
}

NumberBox* MakeNumberBox(QWidget* parent, const base::Feldregel& rule, int index, TypedKeys keys) {
  return Named(new NumberBox(parent, rule, keys), ControlName(RuleName(rule), index));
}

NumberBox* MakeNumberBox(QWidget* parent, const base::Feldregel& rule, TypedKeys keys, int left, int top, int width,
                         int height, bool rightAligned) {
  return PlacedBox(Named(new NumberBox(parent, rule, keys), RuleName(rule)), left, top, width, height, rightAligned);
}

NumberBox::NumberBox(QWidget* parent, const base::Feldregel& rule, TypedKeys keys)
    : TextBox(parent, NumberKind(rule, keys)) {}

TextBox::TextBox(QWidget* parent, const BoxKind& kind, int maxLength) : QLineEdit(parent) {
  if (maxLength > 0) setMaxLength(maxLength);
  Declare(this, kind);
  connect(this, &QLineEdit::textChanged, this, [this] { TextSet(); });
}

bool TextBox::TextFits() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect inner = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
  return fontMetrics().horizontalAdvance(text()) <= inner.width() - 2 * kInnerMargin;
}

void TextBox::TextSet() {
  // A text the program put in (setText leaves the box unmodified) shows from its start, as the
  // beginning of a figure is what must not scroll out of sight; the user's own typing, pasting
  // and dropping keep their cursor.
  if (!isModified()) setCursorPosition(0);
  UpdateToolTip();
}

void TextBox::UpdateToolTip() {
  if (toolTip() != m_ownToolTip) return;  // the window's own tooltip
  m_ownToolTip = TextFits() ? QString() : text();
  setToolTip(m_ownToolTip);
}

void TextBox::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  UpdateToolTip();
}

void TextBox::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) UpdateToolTip();
}

}  // namespace tolvar::ui
