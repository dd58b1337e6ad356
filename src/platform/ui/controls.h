#pragma once
// Finding a window's controls by name. Control arrays are named "cmbAnzeigen(2)".

#include <QObject>
#include <QString>
#include <QStringList>
#include <map>

class QComboBox;

namespace tolvar::ui {

// objectName of element `index` of control array `name`: "cmbAnzeigen(2)".
QString ControlName(const QString& name, int index);
// Splits "cmbAnzeigen(2)" into "cmbAnzeigen" and 2; false for a name that is no array element.
bool ParseControlName(const QString& objectName, QString* name, int* index);

// The control named `name` anywhere below `parent` (inside frames too), or nullptr.
template <class T>
T* FindControl(const QObject* parent, const QString& name) {
  if (parent == nullptr) return nullptr;
  return parent->findChild<T*>(name, Qt::FindChildrenRecursively);
}

template <class T>
T* FindControl(const QObject* parent, const QString& name, int index) {
  return FindControl<T>(parent, ControlName(name, index));
}

// Every element of control array `name` below `parent`, by index.
template <class T>
std::map<int, T*> ControlArray(const QObject* parent, const QString& name) {
  std::map<int, T*> result;
  if (parent == nullptr) return result;
  for (T* control : parent->findChildren<T*>(QString(), Qt::FindChildrenRecursively)) {
    QString base;
    int index = 0;
    if (ParseControlName(control->objectName(), &base, &index) && base == name) result.emplace(index, control);
  }
  return result;
}

// Fills `box` with `entries` and selects the entry equal to `current` (none when `current` is
// empty). A non-empty `apart` is shown first as one more entry of exactly that text, set apart
// from `entries`: in italics, also in the closed box while it is selected, with the tool tip
// `apartTip`. It is no entry of the list: ComboEntries leaves it out.
void FillComboBox(QComboBox* box, const QStringList& entries, const QString& current, const QString& apart = {},
                  const QString& apartTip = {});

// The entries of `box`, without the one FillComboBox set apart.
QStringList ComboEntries(const QComboBox* box);

}  // namespace tolvar::ui
