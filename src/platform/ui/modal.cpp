#include "platform/ui/modal.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMetaMethod>
#include <QMetaObject>
#include <QVariant>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/forms.h"

namespace tolvar::ui {

namespace {

// The loops open now, the innermost last.
std::vector<ModalLoop*>& Offen() {
  static std::vector<ModalLoop*> offen;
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

UnloadInsideLoopCheck& Pruefung() {
  static UnloadInsideLoopCheck pruefung;
  return pruefung;
}

constexpr const char* kProgrammeigen = "tolvarProgramModal";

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
  if (!Offen().empty()) return;
  std::vector<std::function<void()>> arbeiten = std::exchange(Wartend(), {});
  for (std::function<void()>& arbeit : arbeiten) arbeit();
}

}  // namespace

ModalLoop::ModalLoop(QString what, QWidget* openedFor, QWidget* own)
    : m_what(std::move(what)), m_openedFor(openedFor), m_own(own) {
  Offen().push_back(this);
}

ModalLoop::ModalLoop(QString what, QWidget* openedFor, QDialog& dialog)
    : m_what(std::move(what)), m_openedFor(openedFor), m_dialog(&dialog) {
  Offen().push_back(this);
}

ModalLoop::~ModalLoop() {
  std::erase(Offen(), this);
  if (Offen().empty()) Einreihen();
}

int OpenModalLoops() { return static_cast<int>(Offen().size()); }

QWidget* WindowOfRunningCommand() {
  if (Form* loading = Forms::Loading()) return loading;
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active == Forms::Main()) {
    if (Form* child = Forms::ActiveChild()) return child;
  }
  return active;
}

void WaitFor(QObject& sender, const QMetaMethod& signal, const QString& what) {
  QEventLoop warten;
  const QMetaObject& schleife = QEventLoop::staticMetaObject;
  QObject::connect(&sender, signal, &warten, schleife.method(schleife.indexOfSlot("quit()")));
  QObject::connect(&sender, &QObject::destroyed, &warten, &QEventLoop::quit);
  const ModalLoop modal(what, nullptr);
  warten.exec();
}

UnloadInsideLoopCheck SetUnloadInsideLoopCheck(UnloadInsideLoopCheck check) {
  return std::exchange(Pruefung(), std::move(check));
}

void EndLoopsOpenedFor(const QWidget& window, const QString& name) {
  std::vector<ModalLoop*> betroffen;
  std::vector<QString> namen;
  for (ModalLoop* loop : Offen()) {
    if (loop->OpenedFor() != &window || loop->Own() == &window) continue;
    betroffen.push_back(loop);
    namen.push_back(loop->What());
  }
  // The dialogs close after the check was told, also where the check ends the test by an
  // exception: the program goes on as it does without a check.
  struct Schliessen {
    const std::vector<ModalLoop*>& loops;
    ~Schliessen() {
      for (ModalLoop* loop : loops) {
        // Rejecting a dialog hides it; a loop closed meanwhile is no longer open.
        if (std::ranges::find(Offen(), loop) == Offen().end() || loop->m_dialog.isNull()) continue;
        loop->m_ended = true;
        loop->m_dialog->reject();
      }
    }
  } const schliessen{betroffen};
  if (!Pruefung()) return;
  for (const QString& loop : namen) Pruefung()(name, loop);
}

void MarkProgramModal(QWidget& window) { window.setProperty(kProgrammeigen, true); }

bool IsProgramModal(const QWidget& window) { return window.property(kProgrammeigen).toBool(); }

void AfterCommand(std::function<void()> work) {
  Wartend().push_back(std::move(work));
  if (Offen().empty()) Einreihen();
}

}  // namespace tolvar::ui
