#include "support/ui_prompts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTimerEvent>
#include <algorithm>
#include <utility>

#include "platform/ui/builders.h"
#include "platform/ui/modal.h"
#include "support/steps.h"
#include "support/ui_desktop.h"
#include "support/ui_input.h"
#include "support/writer_runs.h"

namespace tolvar::test {

namespace {

// Harmless when nobody answers: No for a question, Cancel where offered, otherwise OK.
int HarmlessAnswer(int style) {
  const std::vector<int> answers = ui::MsgBoxAnswers(style);
  for (int preferred : {ui::msgbox::No, ui::msgbox::Cancel}) {
    if (std::find(answers.begin(), answers.end(), preferred) != answers.end()) return preferred;
  }
  return answers.front();
}

// A closed modal box gives the activation back to its owner: the window manager does so on the
// desktop; without one, the window is asked for it here, and it comes as the window manager's
// answer does, from the event loop.
QPointer<QWidget>& ActivationAwaited() {
  static QPointer<QWidget> owner;
  return owner;
}

void ActivateAgain(const QPointer<QWidget>& owner) {
  if (owner.isNull() || !owner->window()->isVisible()) return;
  if (OnDesktop()) {
    ActivationAwaited() = owner->window();
  } else if (QApplication::activeWindow() != owner->window()) {
    owner->window()->activateWindow();
  }
}

}  // namespace

void AwaitActivationAfterBoxes() {
  const QPointer<QWidget> owner = std::exchange(ActivationAwaited(), nullptr);
  if (owner.isNull() || !owner->isVisible()) return;
  // A window that does not come back is named by the test's own check of the focus.
  static_cast<void>(WaitForWindowManager([] { return QApplication::activeWindow() != nullptr; }));
}

ScriptedPrompts::~ScriptedPrompts() {
  if (m_expectAllUsed && !m_answers.empty()) {
    ADD_FAILURE() << m_answers.size() << " scripted prompt answer(s) never used";
  }
}

ScriptedPrompts& ScriptedPrompts::AnswerMsgBox(int answer, std::function<void()> whileOpen) {
  m_answers.push_back({false, answer, std::nullopt, std::move(whileOpen)});
  return *this;
}

ScriptedPrompts& ScriptedPrompts::AnswerFile(const QString& path) {
  m_answers.push_back({true, 0, path, {}});
  return *this;
}

ScriptedPrompts& ScriptedPrompts::CancelFile() {
  m_answers.push_back({true, 0, std::nullopt, {}});
  return *this;
}

std::vector<ShownPrompt> ScriptedPrompts::messageBoxes() const {
  std::vector<ShownPrompt> result;
  std::copy_if(m_shown.begin(), m_shown.end(), std::back_inserter(result),
               [](const ShownPrompt& p) { return p.kind == PromptKind::MsgBox; });
  return result;
}

int ScriptedPrompts::MsgBox(const QString& text, int style, const QString& title) {
  NoMessageInsideATransaction(ui::S(text));
  m_shown.push_back({PromptKind::MsgBox, text, style, title, {}});
  const std::vector<int> offered = ui::MsgBoxAnswers(style);
  int answer = HarmlessAnswer(style);
  std::function<void()> whileOpen;
  if (m_answers.empty() || m_answers.front().file) {
    ADD_FAILURE() << "Unscripted message box: \"" << ui::S(text) << "\" (style " << style << ", title \""
                  << ui::S(title) << "\")" << (m_answers.empty() ? "" : "; a file dialog was scripted next");
  } else {
    const int scripted = m_answers.front().msgBox;
    whileOpen = std::move(m_answers.front().whileOpen);
    m_answers.pop_front();
    if (std::find(offered.begin(), offered.end(), scripted) != offered.end()) {
      answer = scripted;
    } else {
      ADD_FAILURE() << "Scripted answer " << scripted << " is no button of the message box \"" << ui::S(text)
                    << "\" (style " << style << ")";
    }
  }
  QPointer<QWidget> owner;
  const int given =
      ui::ShowMessageBox(text, style, title, [answer, whileOpen, &owner](const ui::MessageBoxOpening& opening) {
        owner = opening.box->parentWidget();
        QPointer<QWidget> box = opening.box;
        QPointer<QAbstractButton> button;
        for (const auto& [offeredAnswer, offeredButton] : opening.buttons) {
          if (offeredAnswer == answer) button = offeredButton;
        }
        AnswerInsideLoop(opening.box, [box, button, whileOpen] {
          if (whileOpen) whileOpen();
          // What whileOpen did may have closed the box (a window unloaded with its owner).
          if (box.isNull() || !box->isVisible() || button.isNull()) return;
          ClickAnswer(button);
        });
      });
  ActivateAgain(owner);
  return given;
}

std::optional<QString> ScriptedPrompts::fileAnswer(PromptKind kind, const ui::FileDialogRequest& request) {
  m_shown.push_back({kind, request.title, 0, request.title, request});
  std::optional<QString> path;
  if (m_answers.empty() || !m_answers.front().file) {
    ADD_FAILURE() << "Unscripted file dialog: \"" << ui::S(request.title) << "\""
                  << (m_answers.empty() ? "" : "; a message box answer was scripted next");
  } else {
    path = m_answers.front().path;
    m_answers.pop_front();
  }
  QPointer<QWidget> owner;
  std::optional<QString> chosen =
      ui::ShowFileDialog(request, kind == PromptKind::SaveFile, [path, &owner](QFileDialog& dialog) {
        owner = dialog.parentWidget();
        QPointer<QFileDialog> shown = &dialog;
        AnswerInsideLoop(&dialog, [shown, path] {
          if (!shown.isNull() && shown->isVisible()) ui::CloseFileDialog(*shown, path);
        });
      });
  ActivateAgain(owner);
  return chosen;
}

std::optional<QString> ScriptedPrompts::OpenFileDialog(const ui::FileDialogRequest& request) {
  return fileAnswer(PromptKind::OpenFile, request);
}

std::optional<QString> ScriptedPrompts::SaveFileDialog(const ui::FileDialogRequest& request) {
  return fileAnswer(PromptKind::SaveFile, request);
}

ScopedPrompts::ScopedPrompts() : m_previous(ui::SetPrompts(&m_own)) {}

ScopedPrompts::ScopedPrompts(ui::Prompts& prompts) : m_previous(ui::SetPrompts(&prompts)) {}

ScopedPrompts::~ScopedPrompts() { ui::SetPrompts(m_previous); }

namespace {

// What a modal window says of itself in a failure: its class, title and, for a message box,
// its text.
std::string Described(QWidget* window) {
  QString text = QString::fromLatin1(window->metaObject()->className()) + QStringLiteral(" \"") +
                 window->windowTitle() + QLatin1Char('"');
  if (auto* box = qobject_cast<QMessageBox*>(window)) text += QStringLiteral(": ") + box->text();
  return text.toStdString();
}

// Fails the test at the show of a dialog or modal window the program's paths did not make and
// closes it from the loop it runs: closed at its show, it would leave that loop waiting.
class PromptGuard final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || (qobject_cast<QDialog*>(window) == nullptr && !window->isModal())) return false;
    if (ui::IsProgramModal(*window)) return false;
    TOLVAR_STEP_FAILED() << "a dialog made past the program's prompts was shown: " << Described(window);
    QMetaObject::invokeMethod(
        window,
        [shown = QPointer<QWidget>(window)] {
          if (shown.isNull()) return;
          if (auto* dialog = qobject_cast<QDialog*>(shown.data())) dialog->reject();
          if (!shown.isNull() && shown->isVisible()) shown->close();
          if (!shown.isNull() && shown->isVisible()) shown->hide();
        },
        Qt::QueuedConnection);
    return false;
  }
};

// An answered dialog closes. Where the answer leaves it open (the dialog refused it and
// opened a box of its own that nobody answers, say), the test would wait for ever: after a
// bound only such a hang reaches, the test fails naming what stays open, and every modal
// window is closed from the top so that the test ends.
void WatchUntilClosed(QWidget* dialog) {
  constexpr qint64 kLeftOpenMs = 120000;
  auto* watch = new QTimer(qApp);
  watch->setInterval(5);
  QElapsedTimer since;
  since.start();
  QObject::connect(watch, &QTimer::timeout, watch, [watch, since, answered = QPointer<QWidget>(dialog)] {
    if (answered.isNull() || !answered->isVisible()) {
      watch->stop();
      watch->deleteLater();
      return;
    }
    if (since.elapsed() < kLeftOpenMs) return;
    ADD_FAILURE() << "the answered dialog " << Described(answered) << " stays open; on top of it: "
                  << Described(QApplication::activeModalWidget() != nullptr ? QApplication::activeModalWidget()
                                                                            : answered.data());
    while (QWidget* top = QApplication::activeModalWidget()) {
      if (auto* box = qobject_cast<QDialog*>(top)) {
        box->reject();
      } else {
        top->close();
      }
      if (QApplication::activeModalWidget() == top) top->hide();
      if (QApplication::activeModalWidget() == top) break;
    }
  });
  watch->start();
}

}  // namespace

namespace {

// Counts the events delivered anywhere but to its own timer, and answers the dialog at the
// first turn of the timer that finds none delivered since the turn before: one pass of the
// dialog's loop delivered nothing else. Made a child of the dialog, it goes with it.
class QuietAnswer final : public QObject {
 public:
  QuietAnswer(QWidget* dialog, std::function<void()> answer)
      : QObject(dialog), m_dialog(dialog), m_answer(std::move(answer)) {
    m_since.start();
    m_turn = startTimer(0);
    qApp->installEventFilter(this);
  }
  ~QuietAnswer() override { qApp->removeEventFilter(this); }
  QuietAnswer(const QuietAnswer&) = delete;
  QuietAnswer& operator=(const QuietAnswer&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!(watched == this && event->type() == QEvent::Timer)) ++m_delivered;
    if (watched == m_dialog && event->type() == QEvent::Show) {
      m_wasShown = true;
      // Shown again after the program hid it: its turns go on.
      if (m_turn == 0) m_turn = startTimer(0);
    }
    return false;
  }

  void timerEvent(QTimerEvent* event) override {
    if (event->timerId() != m_turn) return;
    // Hidden by the program once shown (closed without an answer, as when the window whose
    // command opened it is unloaded; its loop ends when a loop opened meanwhile returns), it
    // takes no turns: each turn is an event to a box opened meanwhile, which would never come
    // quiet.
    if (m_wasShown && !m_dialog->isVisible()) {
      killTimer(m_turn);
      m_turn = 0;
      return;
    }
    // A click's release that arrives while the box is shown comes first.
    if (DeliverPendingRelease()) m_delivered = 1;
    const bool quiet = m_delivered == 0;
    m_delivered = 0;
    const bool shown = m_dialog->isVisible() && (!OnDesktop() || QApplication::activeWindow() == m_dialog->window());
    if (!(quiet && shown)) {
      if (m_since.elapsed() < kNeverAnsweredMs) return;
      ADD_FAILURE() << "the dialog " << Described(m_dialog) << " never became "
                    << (m_dialog->isVisible() ? "the active window" : "visible") << ", or its loop never came quiet";
    }
    killTimer(m_turn);
    qApp->removeEventFilter(this);
    const InsideEvent inside;
    WatchUntilClosed(m_dialog);
    const std::function<void()> answer = std::move(m_answer);
    // The answer may take the dialog, and this child of it, along (a window unloaded while its
    // box was shown): nothing of this is touched once it is gone.
    const QPointer<QuietAnswer> bleibt(this);
    if (quiet && shown) {
      answer();
    } else if (auto* dialog = qobject_cast<QDialog*>(m_dialog)) {
      dialog->reject();
    }
    if (!bleibt.isNull()) deleteLater();
  }

 private:
  // Only a bound for a dialog that never shows or whose loop never comes quiet.
  static constexpr qint64 kNeverAnsweredMs = 120000;
  QWidget* m_dialog;
  std::function<void()> m_answer;
  QElapsedTimer m_since;
  int m_turn = 0;
  long m_delivered = 0;
  bool m_wasShown = false;
};

}  // namespace

void InstallPromptGuard() { qApp->installEventFilter(new PromptGuard); }

void AnswerInsideLoop(QWidget* dialog, std::function<void()> answer) { new QuietAnswer(dialog, std::move(answer)); }

void WhenModalOpens(std::function<bool(QWidget*)> fits, std::function<void(QWidget*)> answer) {
  // Only a bound for a dialog that never opens: waiting ends when it shows.
  constexpr qint64 kNeverOpenedMs = 120000;
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  QElapsedTimer since;
  since.start();
  QObject::connect(timer, &QTimer::timeout, timer, [timer, since, fits = std::move(fits), answer = std::move(answer)] {
    QWidget* dialog = QApplication::activeModalWidget();
    const bool open = dialog != nullptr && fits(dialog);
    if (!open && since.elapsed() < kNeverOpenedMs) return;
    timer->stop();
    timer->deleteLater();
    if (!open) {
      ADD_FAILURE() << "the modal dialog the test waits for never opened";
      return;
    }
    WatchUntilClosed(dialog);
    answer(dialog);
  });
  timer->start();
}

}  // namespace tolvar::test
