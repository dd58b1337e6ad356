#pragma once
// The text box every window builds, and its makers, the only way to make one: a line box of its
// kind (keyfilters.h) that shows the start of a text the program puts into it, and the whole
// text as its tooltip where the box is too narrow for it, so that a figure such as 160409,00 in
// a narrow box can never be read as "60409,00".
//
// A box whose saver reads it by a field rule that names the box (base::Feldregel::feld) is a
// NumberBox, made from that rule: its name and its kind (a number, whole or not, with a sign
// where the rule's range goes below 0) are the rule's, so the box and the rule that reads it
// cannot differ. Every other box is a TextBox made with its kind. A window's `txt…` members
// have these types, so a box made any other way does not build where one is assigned.

#include <QLineEdit>
#include <QString>

#include "base/field_rules.h"
#include "platform/ui/keyfilters.h"

class QWidget;

namespace tolvar::ui {

class TextBox;
class NumberBox;

// A box of `kind` for a layout; `maxLength` > 0 limits the characters.
TextBox* MakeTextBox(QWidget* parent, const QString& name, const BoxKind& kind, int maxLength = 0);
// A box of `kind` placed in twips.
TextBox* MakeTextBox(QWidget* parent, const QString& name, const BoxKind& kind, int left, int top, int width,
                     int height, bool rightAligned = false);

// The box `rule` names (its `feld`), a number of the rule's kind taking `keys`, for a layout;
// with `index` it is element `index` of the control array the rule names ("txtPreis(1)").
NumberBox* MakeNumberBox(QWidget* parent, const base::Feldregel& rule, TypedKeys keys);
NumberBox* MakeNumberBox(QWidget* parent, const base::Feldregel& rule, int index, TypedKeys keys);
// The same box placed in twips.
NumberBox* MakeNumberBox(QWidget* parent, const base::Feldregel& rule, TypedKeys keys, int left, int top, int width,
                         int height, bool rightAligned = false);

class TextBox : public QLineEdit {
  Q_OBJECT

 public:
  // Whether the whole text fits the box's inner width.
  bool TextFits() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  friend class NumberBox;
  friend TextBox* MakeTextBox(QWidget* parent, const QString& name, const BoxKind& kind, int maxLength);
  friend TextBox* MakeTextBox(QWidget* parent, const QString& name, const BoxKind& kind, int left, int top, int width,
                              int height, bool rightAligned);

  // A box of `kind` (Declare); `maxLength` > 0 limits the characters.
  TextBox(QWidget* parent, const BoxKind& kind, int maxLength = 0);

  void TextSet();
  void UpdateToolTip();

  // The tooltip this box set itself; a tooltip a window gives the box is left alone.
  QString m_ownToolTip;
};

class NumberBox final : public TextBox {
  Q_OBJECT

 private:
  friend NumberBox* MakeNumberBox(QWidget* parent, const base::Feldregel& rule, TypedKeys keys);
  friend NumberBox* MakeNumberBox(QWidget* parent, const base::Feldregel& rule, int index, TypedKeys keys);
  friend NumberBox* MakeNumberBox(QWidget* parent, const base::Feldregel& rule, TypedKeys keys, int left, int top,
                                  int width, int height, bool rightAligned);

  NumberBox(QWidget* parent, const base::Feldregel& rule, TypedKeys keys);
};

}  // namespace tolvar::ui
