#include "platform/ui/textbox.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tolvar::ui {

namespace {
// QLineEdit keeps this many pixels free on each side of its text inside its contents.
constexpr int kInnerMargin = 2;
}  // namespace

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
