#include "platform/ui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QtGlobal>
#include <algorithm>
#include <utility>

#include "platform/ui/formregistry.h"
#include "platform/ui/forms.h"
#include "platform/ui/mainform.h"
#include "platform/ui/modal.h"
#include "platform/ui/optiongroup.h"
#include "platform/ui/placement.h"

namespace tolvar::ui {

Form::Form(const QString& name, FormKind kind) : m_kind(kind) {
  detail::EnsureRegistryReady();
  setObjectName(name);
  // Top-level windows stay above the main window; an MDI child is hosted when shown or loaded.
  // A fixed dialog tells the window manager that it has a close box only.
  if (kind == FormKind::Dialog) {
    setParent(Forms::Main(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  } else if (kind == FormKind::Window) {
    setParent(Forms::Main(), Qt::Window);
  }
  // A fixed dialog, or a window while it is shown modal, never stays minimised alone: the
  // program would seem stuck without it. Minimised with the program, it comes back with it.
  if (kind != FormKind::MdiChild) {
    KeepRestored(this, [this] { return m_kind == FormKind::Dialog || IsShownModal(); });
  }
}

Form::~Form() {
  // Destroyed without Unload (e.g. with its parent): the registry must not keep it.
  if (m_state != State::Unloaded) detail::Unregister(this);
  exitModalLoop();
}

namespace {

// The frame of a child window: a thin border, so that a child window as wide as the main
// window's design fits its work area with its title row and close box.
class ChildFrameStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_MdiSubWindowFrameWidth) return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

QStyle* ChildFrame() {
  static QPointer<QStyle> style;
  if (!style) {
    style = new ChildFrameStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(qApp);
  }
  return style;
}

}  // namespace

namespace {
// The windows running their Form_Load, the innermost last.
std::vector<Form*>& LoadingForms() {
  static std::vector<Form*> loading;
  return loading;
}

DatabaseStateSource& StateSource() {
  static DatabaseStateSource source = nullptr;
  return source;
}

}  // namespace

DatabaseStateSource SetDatabaseStateSource(DatabaseStateSource source) { return std::exchange(StateSource(), source); }

void FormAccess::Load(Form& form) {
  if (form.m_kind == FormKind::MdiChild) form.hostIn(Forms::Main());
  LoadingForms().push_back(&form);
  form.Form_Load();
  LoadingForms().pop_back();
  // What the loading read, a file restored on the way included.
  if (form.m_state == Form::State::Loaded) form.RecordDatabaseStates();
}

Form* Forms::Loading() { return LoadingForms().empty() ? nullptr : LoadingForms().back(); }

namespace {

DeclarationFaultCheck& FaultCheck() {
  static DeclarationFaultCheck check;
  return check;
}

// A declaration of a follow that would do nothing, or do it twice, is a fault of the window's
// code: it ends the program naming both, or is told to the check installed (the tests').
void DeclarationFault(const QString& window, base::Datenbank database, const char* fault) {
  if (!FaultCheck()) qFatal("%s: the database %s %s", qUtf8Printable(window), base::Kennung(database), fault);
  FaultCheck()(window, base::Kennung(database), fault);
}

}  // namespace

DeclarationFaultCheck SetDeclarationFaultCheck(DeclarationFaultCheck check) {
  return std::exchange(FaultCheck(), std::move(check));
}

DatabaseUse::DatabaseUse(base::Datenbank which, Follow how, std::optional<std::function<void()>> refresh,
                         std::optional<std::function<void()>> reopen, std::optional<std::function<Follow()>> decide)
    : database(which),
      m_follow(how),
      m_refresh(std::move(refresh)),
      m_reopen(std::move(reopen)),
      m_decide(std::move(decide)) {}

DatabaseUse Closes(base::Datenbank database) { return DatabaseUse(database, Follow::Close); }

DatabaseUse ClosesEditor(base::Datenbank database) { return DatabaseUse(database, Follow::CloseEditor); }

DatabaseUse RefreshesWith(base::Datenbank database, std::function<void()> refresh) {
  return DatabaseUse(database, Follow::Refresh, std::move(refresh));
}

DatabaseUse ReopensWith(base::Datenbank database, std::function<void()> reopen) {
  return DatabaseUse(database, Follow::Reopen, std::nullopt, std::move(reopen));
}

DatabaseUse DecidesWith(base::Datenbank database, std::function<Follow()> decide, WithRefresh refresh) {
  return DatabaseUse(database, Follow::Refresh, std::move(refresh.refresh), std::nullopt, std::move(decide));
}

DatabaseUse DecidesWith(base::Datenbank database, std::function<Follow()> decide, WithReopen reopen) {
  return DatabaseUse(database, Follow::Reopen, std::nullopt, std::move(reopen.reopen), std::move(decide));
}

DatabaseUse DecidesWith(base::Datenbank database, std::function<Follow()> decide, WithRefresh refresh,
                        WithReopen reopen) {
  return DatabaseUse(database, Follow::Refresh, std::move(refresh.refresh), std::move(reopen.reopen),
                     std::move(decide));
}

Follow DatabaseUse::Now() const {
  if (!m_decide) return m_follow;
  const Follow answer = (*m_decide)();
  if (answer == Follow::Refresh && !m_refresh) {
    DeclarationFault(m_window, database, "is refreshed without a refresh");
    return Follow::Close;
  }
  if (answer == Follow::Reopen && !m_reopen) {
    DeclarationFault(m_window, database, "is reopened without an opening");
    return Follow::Close;
  }
  return answer;
}

void DatabaseUse::Refresh() const { (*m_refresh)(); }

void DatabaseUse::Reopen() const { (*m_reopen)(); }

void Form::DeclareDatabases(std::initializer_list<DatabaseUse> uses) {
  for (const DatabaseUse& use : uses) {
    if (Declares(use.database)) {
      DeclarationFault(Name(), use.database, "is declared twice");
      continue;
    }
    if ((use.m_refresh && !*use.m_refresh) || (use.m_reopen && !*use.m_reopen) || (use.m_decide && !*use.m_decide)) {
      DeclarationFault(Name(), use.database, "is declared with an empty function");
      continue;
    }
    m_uses.push_back(use);
    m_uses.back().m_window = Name();
  }
}

bool Form::Declares(base::Datenbank database) const {
  return std::any_of(m_uses.begin(), m_uses.end(),
                     [database](const DatabaseUse& use) { return use.database == database; });
}

std::string Form::ReadState(base::Datenbank database) const {
  const auto it = m_readStates.find(database);
  return it == m_readStates.end() ? std::string() : it->second;
}

void Form::RecordDatabaseStates() {
  for (const DatabaseUse& use : m_uses) RecordDatabaseState(use.database);
}

void Form::RecordDatabaseState(base::Datenbank database) {
  if (StateSource() != nullptr) m_readStates[database] = StateSource()(database);
}

void Form::hostIn(MainForm* main) {
  if (m_subWindow || main == nullptr || main->IsUnloaded()) return;
  auto* sub = new QMdiSubWindow;
  // Closing the frame closes the form (our closeEvent unloads it); the frame is destroyed on unload.
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  // The frame is no stop of the tab order: Tab goes from the form's last control to its first.
  sub->setFocusPolicy(Qt::ClickFocus);
  sub->setStyle(ChildFrame());
  if (m_frameless) sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
  m_designSize = size();
  sub->setWidget(this);
  main->mdiArea()->addSubWindow(sub);
  m_subWindow = sub;
}

QWidget* Form::Frame() {
  if (m_subWindow) return m_subWindow;
  return this;
}

void Form::Show(bool modal) {
  if (m_state != State::Loaded) return;
  // Each option group is one stop of Tab, at its selected option.
  KeepOptionStops(this);
  if (m_kind == FormKind::MdiChild) {
    hostIn(Forms::Main());
    if (m_subWindow) {
      if (!m_frameSized && m_designSize.isValid()) {
        // A form without a layout has no size hint, so the frame would shrink to its title
        // bar: give the frame room for the form as it was built.
        m_frameSized = true;
        const QStyle* style = m_subWindow->style();
        const int border =
            m_frameless ? 0 : style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, m_subWindow);
        const int title = m_frameless ? 0 : style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, m_subWindow);
        m_subWindow->resize(m_designSize.width() + 2 * border, m_designSize.height() + title + border);
      }
      QWidget::show();
      if (m_subWindow->isMinimized()) m_subWindow->showNormal();
      m_subWindow->show();
      m_subWindow->raise();
      m_subWindow->mdiArea()->setActiveSubWindow(m_subWindow);
      placeFirstFocus();
      return;
    }
  }
  placeOnFirstShow();
  placeFirstFocus();
  if (!modal || m_kind == FormKind::MdiChild) {
    // A window open but minimised comes back as it was.
    Restore(this);
    return;
  }
  if (m_modalLoop != nullptr) return;  // already running its modal loop
  QWidget* const openedFor = WindowOfRunningCommand();
  if (isVisible()) hide();
  MarkProgramModal(*this);
  setWindowModality(Qt::ApplicationModal);
  Restore(this);
  const ModalLoop modalLoop(QStringLiteral("the modal show of ") + Name(), openedFor, this);
  QEventLoop loop;
  m_modalLoop = &loop;
  QPointer<Form> self(this);
  loop.exec(QEventLoop::DialogExec);
  if (self) {
    m_modalLoop = nullptr;
    setWindowModality(Qt::NonModal);
  }
}

void Form::placeOnFirstShow() {
  if (m_placed || m_subWindow) return;
  m_placed = true;
  // A window arranged by its layouts takes its size now, as showing it would, so that it is
  // placed with the size it shows.
  if (!testAttribute(Qt::WA_Resized)) adjustSize();
  if (m_kind == FormKind::Dialog) setFixedSize(size());
  // A window that moved itself before it was shown keeps its place.
  if (testAttribute(Qt::WA_Moved) && !m_frameAt && !m_beside) m_frameAt = pos();
  place();
}

void Form::MoveFrameTo(QPoint topLeft) {
  m_frameAt = topLeft;
  m_beside = nullptr;
  if (m_placed && !m_subWindow) place();
}

void Form::PlaceBeside(QWidget* anchor) {
  m_beside = anchor;
  m_frameAt.reset();
  if (m_placed && !m_subWindow) place();
}

void Form::place() {
  PlaceByFrame(this, [this](QSize outer) -> std::optional<QRect> {
    const QRect screen = AvailableArea();
    if (m_frameAt) return KeptInside(QRect(*m_frameAt, outer), screen);
    if (m_beside) return Beside(outer, m_beside->frameGeometry(), screen);
    const QWidget* owner = parentWidget();
    switch (m_startPosition) {
      case StartPosition::SystemDefault:
        // The window manager places it; once it has, the frame is kept inside the screen.
        if (!isVisible()) return std::nullopt;
        return KeptInside(frameGeometry(), screen);
      case StartPosition::CentreOwner:
        if (owner != nullptr && owner->isVisible()) return CentredOn(outer, owner->frameGeometry(), screen);
        return CentredOn(outer, screen, screen);
      case StartPosition::CentreScreen:
        return CentredOn(outer, screen, screen);
    }
    return std::nullopt;
  });
}

void Form::SetTabOrder(const std::vector<QWidget*>& order) {
  m_tabOrder.assign(order.begin(), order.end());
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void Form::placeFirstFocus() {
  if (m_focusPlaced) return;
  m_focusPlaced = true;
  const auto takesFocus = [this](const QWidget* w) {
    return w != nullptr && isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(this) &&
           (w->focusPolicy() & Qt::TabFocus) != 0;
  };
  // The first control of the tab order the window gives, else of its focus chain.
  for (const QPointer<QWidget>& listed : m_tabOrder) {
    // An option of a group stands for the group, which is entered at its stop.
    QWidget* w = listed ? OptionStop(listed) : nullptr;
    if (!takesFocus(w)) continue;
    w->setFocus(Qt::OtherFocusReason);
    return;
  }
  for (QWidget* w = nextInFocusChain(); w != nullptr && w != this; w = w->nextInFocusChain()) {
    if (!takesFocus(w)) continue;
    w->setFocus(Qt::OtherFocusReason);
    return;
  }
}

void Form::Hide() {
  if (m_subWindow) m_subWindow->hide();
  hide();
  exitModalLoop();
}

bool Form::Unload() { return unloadImpl(false); }

void Form::SetOwner(QWidget* owner) {
  if (m_kind == FormKind::MdiChild) return;
  QWidget* target = owner != nullptr ? owner->window() : static_cast<QWidget*>(Forms::Main());
  if (target == this || parentWidget() == target) return;
  const bool shown = isVisible();
  setParent(target, windowFlags());  // keeps the window's kind; the window system takes the new owner
  if (shown) show();
}

bool Form::unloadImpl(bool forced) {
  if (m_state != State::Loaded) return true;  // unload already under way or done
  m_state = State::Unloading;
  bool cancel = false;
  Form_Unload(cancel);
  if (cancel && !forced) {
    m_state = State::Loaded;
    return false;
  }
  // A loop this window's command opened is told to the unload check; its message box or file
  // dialog closes with the dismiss answer.
  EndLoopsOpenedFor(*this, Name());
  // Windows this one owns would be destroyed with it: give them their unload handlers first.
  for (Form* form : Forms::Loaded()) {
    if (form != this && form->isWindow() && form->parentWidget() == this) FormAccess::UnloadForced(*form);
  }
  m_state = State::Unloaded;
  detail::Unregister(this);
  QWidget* frame = Frame();
  // A modeless top-level window that holds the keyboard hands it back to the window it belongs
  // to before it goes: left to the window manager as it closes, the keyboard may go to another
  // program, also after the program was minimised and restored through this window.
  if (frame->isWindow() && m_modalLoop == nullptr && frame->isActiveWindow()) {
    QWidget* zurueck = frame->parentWidget() != nullptr ? frame->parentWidget()->window() : Forms::Main();
    if (zurueck != nullptr && zurueck != frame && zurueck->isVisible()) {
      if (zurueck->isMinimized()) zurueck->setWindowState(zurueck->windowState() & ~Qt::WindowMinimized);
      zurueck->activateWindow();
    }
  }
  frame->hide();
  exitModalLoop();
  frame->deleteLater();
  detail::ScheduleQuitCheck();
  return true;
}

void Form::exitModalLoop() {
  if (m_modalLoop != nullptr) {
    m_modalLoop->quit();
    m_modalLoop = nullptr;
    setWindowModality(Qt::NonModal);
  }
}

void Form::closeEvent(QCloseEvent* event) {
  // The close button (of the window or of its MDI frame) unloads the window.
  if (m_state == State::Unloaded || unloadImpl(false)) {
    event->accept();
  } else {
    event->ignore();
  }
}

void Form::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous()) exitModalLoop();
}

}  // namespace tolvar::ui
