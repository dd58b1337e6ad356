#include "platform/ui/controls.h"

#include <QComboBox>
#include <QFont>
#include <QSignalBlocker>
#include <QVariant>

namespace tolvar::ui {

namespace {

// Marks the entry FillComboBox sets apart, and a box whose closed face follows it.
constexpr int kApartRole = Qt::UserRole + 0x7a;
constexpr const char* kApartFollowed = "tolvarApartFollowed";

bool IsApart(const QComboBox* box, int index) { return index >= 0 && box->itemData(index, kApartRole).toBool(); }

// The closed box in italics with the entry's tool tip while the entry set apart is selected.
// The list keeps its own upright font.
void ShowApart(QComboBox* box) {
  const bool apart = IsApart(box, box->currentIndex());
  QFont font = box->font();
  if (font.italic() != apart) {
    font.setItalic(apart);
    box->setFont(font);
  }
  box->setToolTip(apart ? box->itemData(box->currentIndex(), Qt::ToolTipRole).toString() : QString());
}

}  // namespace

QString ControlName(const QString& name, int index) {
  return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

bool ParseControlName(const QString& objectName, QString* name, int* index) {
  const qsizetype open = objectName.indexOf(QLatin1Char('('));
  if (open <= 0 || !objectName.endsWith(QLatin1Char(')'))) return false;
  const QString digits = objectName.mid(open + 1, objectName.size() - open - 2);
  if (digits.isEmpty()) return false;
  for (QChar c : digits) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  bool ok = false;
  const int value = digits.toInt(&ok);
  if (!ok) return false;
  if (name != nullptr) *name = objectName.left(open);
  if (index != nullptr) *index = value;
  return true;
}

void FillComboBox(QComboBox* box, const QStringList& entries, const QString& current, const QString& apart,
                  const QString& apartTip) {
  {
    const QSignalBlocker block(box);
    box->clear();
    // The list draws its entries in the closed box's font: each takes its own, so that only the
    // entry apart is in italics whatever the closed box shows.
    QFont upright = box->font();
    upright.setItalic(false);
    QFont italic = upright;
    italic.setItalic(true);
    if (!apart.isEmpty()) {
      box->addItem(apart);
      box->setItemData(0, true, kApartRole);
      box->setItemData(0, italic, Qt::FontRole);
      box->setItemData(0, apartTip, Qt::ToolTipRole);
    }
    for (const QString& entry : entries) {
      box->addItem(entry);
      box->setItemData(box->count() - 1, upright, Qt::FontRole);
    }
    box->setCurrentIndex(current.isEmpty() ? -1 : box->findText(current, Qt::MatchExactly));
  }
  if (!box->property(kApartFollowed).toBool()) {
    box->setProperty(kApartFollowed, true);
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [box] { ShowApart(box); });
  }
  ShowApart(box);
}

QStringList ComboEntries(const QComboBox* box) {
  QStringList entries;
  for (int i = 0; i < box->count(); ++i) {
    if (!IsApart(box, i)) entries.append(box->itemText(i));
  }
  return entries;
}

}  // namespace tolvar::ui
