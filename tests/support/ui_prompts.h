#pragma once
// Scripted prompts for window tests: the test queues the answers, every prompt shown is
// recorded, and a prompt nobody scripted fails the test at once and gets a harmless answer.
// Each prompt is the program's own box or file dialog, shown with its owner and running its own
// loop, as a person sees it; the scripted answer is given from inside that loop once one pass
// of it delivers nothing else (and, on the desktop, once the box is the active window): what
// the loop runs while a real box is shown (queued calls, timers, deletions posted meanwhile, a
// mouse release) has run by then.

#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/prompts.h"

namespace tolvar::test {

enum class PromptKind { MsgBox, OpenFile, SaveFile };

struct ShownPrompt {
  PromptKind kind;
  QString text;   // message text, or the file dialog's title
  int style = 0;  // message box style
  QString title;  // message box title
  ui::FileDialogRequest file;
};

class ScriptedPrompts : public ui::Prompts {
 public:
  ScriptedPrompts() = default;
  // Answers left unused when the test ends fail it: the prompt they were meant for never came.
  ~ScriptedPrompts() override;
  ScriptedPrompts(const ScriptedPrompts&) = delete;
  ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

  // Queue, in the order the prompts will come. `whileOpen` runs inside the message box's loop,
  // before it is answered: what it sees is what a person sees behind the box.
  ScriptedPrompts& AnswerMsgBox(int answer, std::function<void()> whileOpen = {});
  ScriptedPrompts& AnswerFile(const QString& path);
  ScriptedPrompts& CancelFile();
  // Unused answers are not an error (for a shared, answer-less fallback).
  void SetExpectAllUsed(bool expect) { m_expectAllUsed = expect; }

  const std::vector<ShownPrompt>& shown() const { return m_shown; }
  std::vector<ShownPrompt> messageBoxes() const;
  int beeps() const { return m_beeps; }
  std::size_t unusedAnswers() const { return m_answers.size(); }

  int MsgBox(const QString& text, int style, const QString& title) override;
  std::optional<QString> OpenFileDialog(const ui::FileDialogRequest& request) override;
  std::optional<QString> SaveFileDialog(const ui::FileDialogRequest& request) override;
  void Beep() override { ++m_beeps; }

 private:
  struct Answer {
    bool file = false;
    int msgBox = 0;
    std::optional<QString> path;
    std::function<void()> whileOpen;
  };
  std::optional<QString> fileAnswer(PromptKind kind, const ui::FileDialogRequest& request);

  std::deque<Answer> m_answers;
  std::vector<ShownPrompt> m_shown;
  int m_beeps = 0;
  bool m_expectAllUsed = true;
};

// Installs a ScriptedPrompts for its lifetime (its own, or one given) and restores the
// service installed before.
class ScopedPrompts {
 public:
  ScopedPrompts();
  explicit ScopedPrompts(ui::Prompts& prompts);
  ~ScopedPrompts();
  ScopedPrompts(const ScopedPrompts&) = delete;
  ScopedPrompts& operator=(const ScopedPrompts&) = delete;

  // The own ScriptedPrompts (only for the default constructor).
  ScriptedPrompts& operator*() { return m_own; }
  ScriptedPrompts* operator->() { return &m_own; }
  const ScriptedPrompts& operator*() const { return m_own; }
  const ScriptedPrompts* operator->() const { return &m_own; }

 private:
  ScriptedPrompts m_own;
  ui::Prompts* m_previous;
};

// Qt's own dialogs (real message boxes and file dialogs) instead of the scripted ones while
// it lives; the prompts in use before come back when it goes.
class ScopedQtPrompts {
 public:
  ScopedQtPrompts() : m_previous(ui::SetPrompts(nullptr)) {}
  ~ScopedQtPrompts() { ui::SetPrompts(m_previous); }
  ScopedQtPrompts(const ScopedQtPrompts&) = delete;
  ScopedQtPrompts& operator=(const ScopedQtPrompts&) = delete;

 private:
  ui::Prompts* m_previous;
};

// The input helpers' part of an answer (ui_input.cpp). A click on `button` of the program's
// modal box, the active window, from inside the box's own loop: the box closes and its loop
// goes on, with nothing waited for afterwards.
bool ClickAnswer(QWidget* button);
// The release of a click whose press is being handled, when a box opened meanwhile: delivered
// from the box's loop before it is answered. False when there is none.
bool DeliverPendingRelease();

// The prompt guard of the window tests' main: a dialog or a modal window shown that the
// program's prompts or a window's modal show did not make (ui::IsProgramModal) fails the test
// at once, naming its class, title and text, and is closed at the first pass of its own loop,
// so that nothing waits for it. A test that shows a dialog of its own marks it
// (ui::MarkProgramModal).
void InstallPromptGuard();

// After a scripted box closed on the desktop, the window manager gives the activation back to
// a window of the program, as it does after a person's answer: the input helpers wait for it
// when they settle.
void AwaitActivationAfterBoxes();

// Runs `answer` from inside the loop of the modal `dialog` that is about to run it, once one pass
// of that loop delivers nothing else and, on the desktop, the dialog is the active window. A
// dialog left open by its answer, or one never answered, fails the test after a bound only a
// hung program reaches.
void AnswerInsideLoop(QWidget* dialog, std::function<void()> answer);

// Runs `answer` on the program's modal dialog once it has opened, as a person answers a
// dialog when it shows: events are handled until a modal window for which `fits` holds is the
// active modal one (a file dialog may need a moment to open), not only at the first turn of
// the event loop. A dialog that never opens fails the test after a bound only a hung program
// reaches.
void WhenModalOpens(std::function<bool(QWidget*)> fits, std::function<void(QWidget*)> answer);
template <class T>
void WhenModalOpens(std::function<void(T*)> answer) {
  WhenModalOpens([](QWidget* window) { return qobject_cast<T*>(window) != nullptr; },
                 [answer = std::move(answer)](QWidget* window) { answer(qobject_cast<T*>(window)); });
}

}  // namespace tolvar::test
