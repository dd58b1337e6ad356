#pragma once
// The text box every window builds (builders.h): a line box that shows the start of a text the
// program puts into it, and the whole text as its tooltip where the box is too narrow for it,
// so that a figure such as 160409,00 in a narrow box can never be read as "60409,00".

#include <QLineEdit>

#include "platform/ui/keyfilters.h"

namespace tolvar::ui {

class TextBox : public QLineEdit {
 public:
  // A box of `kind` (Declare); `maxLength` > 0 limits the characters.
  TextBox(QWidget* parent, const BoxKind& kind, int maxLength = 0);

  // Whether the whole text fits the box's inner width.
  bool TextFits() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void TextSet();
  void UpdateToolTip();

  // The tooltip this box set itself; a tooltip a window gives the box is left alone.
  QString m_ownToolTip;
};

}  // namespace tolvar::ui
