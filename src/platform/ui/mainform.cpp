#include "platform/ui/mainform.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

#include "platform/ui/formregistry.h"
#include "platform/ui/forms.h"
#include "platform/ui/placement.h"

namespace tolvar::ui {

MainForm::MainForm(const QString& name) : m_mdiArea(new QMdiArea(this)) {
  detail::EnsureRegistryReady();
  setObjectName(name);
  m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
  // The work area reaches from border to border, so child windows of the design's width fit.
  m_mdiArea->setFrameShape(QFrame::NoFrame);
  setCentralWidget(m_mdiArea);
  connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MainForm::onSubWindowActivated);
}

MainForm::~MainForm() {
  if (m_state != State::Unloaded) detail::UnregisterMain(this);
}

void MainForm::SetFrameGeometry(const QRect& frame) {
  PlaceByFrame(
      this, [frame](QSize) -> std::optional<QRect> { return frame; }, true);
}

void MainForm::Show(bool activate) {
  if (m_state != State::Loaded) return;
  if (!activate && !isVisible()) {
    // Shown while another program is active, the window asks the window manager not to give
    // it the focus, and takes none until it has appeared: a window manager that gives a new
    // window the focus regardless of that request passes over a window that takes none.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    create();
    if (QWindow* native = windowHandle()) {
      native->setFlag(Qt::WindowDoesNotAcceptFocus, true);
      native->installEventFilter(this);
      m_focusHeldBack = true;
    }
  }
  show();
  setAttribute(Qt::WA_ShowWithoutActivating, false);
  if (!activate) return;
  raise();
  activateWindow();
}

bool MainForm::eventFilter(QObject* watched, QEvent* event) {
  // Once the window has appeared it takes the focus again when the user goes to it.
  auto* native = qobject_cast<QWindow*>(watched);
  if (m_focusHeldBack && native != nullptr && native == windowHandle() && event->type() == QEvent::Expose &&
      native->isExposed()) {
    m_focusHeldBack = false;
    native->removeEventFilter(this);
    native->setFlag(Qt::WindowDoesNotAcceptFocus, false);
  }
  return QMainWindow::eventFilter(watched, event);
}

namespace {
constexpr int kMaxUnloadRounds = 16;

bool IsWithin(const QObject* object, const QObject* ancestor) {
  for (; object != nullptr; object = object->parent()) {
    if (object == ancestor) return true;
  }
  return false;
}
}  // namespace

bool MainForm::Unload() {
  if (m_state != State::Loaded) return true;
  m_state = State::Unloading;
  bool cancel = false;
  MDIForm_Unload(cancel);
  if (cancel) {
    m_state = State::Loaded;
    return false;
  }
  // Windows inside or owned by this one would die with it: give them their unload handlers.
  // Their handlers may load further windows here; the rounds are bounded against ping-pong.
  for (int round = 0; round < kMaxUnloadRounds; ++round) {
    bool unloadedAny = false;
    for (Form* form : Forms::Loaded()) {
      if (IsWithin(form, this)) unloadedAny = FormAccess::UnloadForced(*form) || unloadedAny;
    }
    if (!unloadedAny) break;
  }
  m_state = State::Unloaded;
  detail::UnregisterMain(this);
  hide();
  deleteLater();
  detail::ScheduleQuitCheck();
  return true;
}

void MainForm::closeEvent(QCloseEvent* event) {
  if (m_state == State::Unloaded || Unload()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void MainForm::onSubWindowActivated(QMdiSubWindow* window) {
  if (window == nullptr || m_state != State::Loaded) return;
  if (auto* form = qobject_cast<Form*>(window->widget())) detail::ChildActivated(form);
}

}  // namespace tolvar::ui
