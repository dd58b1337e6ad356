#include "platform/ui/modal.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <utility>
#include <vector>

namespace tolvar::ui {

namespace {

int& Offen() {
  static int offen = 0;
  return offen;
}

std::vector<std::function<void()>>& Wartend() {
  static std::vector<std::function<void()>> wartend;
  return wartend;
}

// Whether a run of the waiting work is queued in the event loop.
bool& Eingereiht() {
  static bool eingereiht = false;
  return eingereiht;
}

void WartendeAusfuehren();

void Einreihen() {
  if (Eingereiht() || Wartend().empty() || QCoreApplication::instance() == nullptr) return;
  Eingereiht() = true;
  QMetaObject::invokeMethod(QCoreApplication::instance(), &WartendeAusfuehren, Qt::QueuedConnection);
}

// Delivered by an event loop: a modal loop opened after the work was queued delivers it too,
// and then the work waits for that loop to close.
void WartendeAusfuehren() {
  Eingereiht() = false;
  if (Offen() > 0) return;
  std::vector<std::function<void()>> arbeiten = std::exchange(Wartend(), {});
  for (std::function<void()>& arbeit : arbeiten) arbeit();
}

}  // namespace

ModalLoop::ModalLoop() { ++Offen(); }

ModalLoop::~ModalLoop() {
  if (--Offen() == 0) Einreihen();
}

int OpenModalLoops() { return Offen(); }

void AfterCommand(std::function<void()> work) {
  Wartend().push_back(std::move(work));
  if (Offen() == 0) Einreihen();
}

}  // namespace tolvar::ui
