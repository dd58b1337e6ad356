#pragma once
// Window base: every window of the program exists at most once, is created and loaded on first
// use, shown, hidden and unloaded; unloading destroys it and the next use builds it afresh.

#include <QAbstractButton>
#include <QMdiSubWindow>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/database_kinds.h"

class QEventLoop;

namespace tolvar::ui {

class MainForm;

enum class FormKind {
  MdiChild,  // child window inside the main window's MDI area
  Window,    // modeless top-level window
  Dialog,    // fixed dialog: a title bar with a close box only, its size fixed when first shown
};

// Where a top-level window opens the first time it is shown. Wherever it opens, its whole
// frame lies inside the screen's available area.
enum class StartPosition {
  SystemDefault,  // where the window manager puts it
  CentreOwner,    // centred on the main window (on the screen when there is none)
  CentreScreen,   // centred on the screen
};

// Modifier mask handed to Form_KeyDown: 1 Shift, 2 Ctrl, 4 Alt.
inline constexpr int ShiftMask = 1;
inline constexpr int CtrlMask = 2;
inline constexpr int AltMask = 4;

// How a window follows a database it declared once that database is another file than the one
// it read (another path chosen, or the same path put in place anew).
enum class Follow {
  Close,        // it shows rows of the former database only: it closes
  CloseEditor,  // it holds what was typed for the former database: it closes and says so
  Reopen,       // it closes and, where it was shown, opens afresh on the database in use
  Refresh,      // it reads its lists of the database afresh and keeps what was typed
};

// The functions of the follows a window whose mode decides may answer besides closing.
struct WithRefresh {
  std::function<void()> refresh;  // reads the window's lists of the database afresh
};
struct WithReopen {
  std::function<void()> reopen;  // opens the window afresh once it has closed
};

class DatabaseUse;

// Called with the window's name, the database's code name (base::Kennung) and what is wrong when
// a window declares a follow that would do nothing or do it twice (a database declared twice, a
// follow with an empty function, a mode's answer its declaration gave no function for): a fault
// of the window's code. With no check installed the program ends naming them; the test mains
// install one that fails the running test, and the window then goes on without the faulty
// declaration (a follow without its function closes the window). Returns the check installed
// before.
using DeclarationFaultCheck = std::function<void(const QString& window, const char* database, const char* fault)>;
DeclarationFaultCheck SetDeclarationFaultCheck(DeclarationFaultCheck check);

// A database a window reads rows of (data/databases.h), and how the window follows it. Each is
// made by the maker of its follow, which takes the function that follow runs, so that no
// declaration leaves its follow without one:
DatabaseUse Closes(base::Datenbank database);
DatabaseUse ClosesEditor(base::Datenbank database);
DatabaseUse RefreshesWith(base::Datenbank database, std::function<void()> refresh);
DatabaseUse ReopensWith(base::Datenbank database, std::function<void()> reopen);
// Where the window's mode decides how it follows: `decide` is asked when it follows, and the
// function of every follow it may answer besides closing comes with it.
DatabaseUse DecidesWith(base::Datenbank database, std::function<Follow()> decide, WithRefresh refresh);
DatabaseUse DecidesWith(base::Datenbank database, std::function<Follow()> decide, WithReopen reopen);
DatabaseUse DecidesWith(base::Datenbank database, std::function<Follow()> decide, WithRefresh refresh,
                        WithReopen reopen);

class DatabaseUse {
 public:
  const base::Datenbank database;

  // How the window follows now: its follow, or its mode's answer where the mode decides. An
  // answer the declaration gave no function for is a fault of the window (SetDeclarationFaultCheck);
  // where the program goes on, the window closes.
  Follow Now() const;
  // Reads the window's lists of the database afresh (Follow::Refresh).
  void Refresh() const;
  // Opens the window afresh once it has closed (Follow::Reopen).
  void Reopen() const;

 private:
  friend class Form;
  friend DatabaseUse Closes(base::Datenbank);
  friend DatabaseUse ClosesEditor(base::Datenbank);
  friend DatabaseUse RefreshesWith(base::Datenbank, std::function<void()>);
  friend DatabaseUse ReopensWith(base::Datenbank, std::function<void()>);
  friend DatabaseUse DecidesWith(base::Datenbank, std::function<Follow()>, WithRefresh);
  friend DatabaseUse DecidesWith(base::Datenbank, std::function<Follow()>, WithReopen);
  friend DatabaseUse DecidesWith(base::Datenbank, std::function<Follow()>, WithRefresh, WithReopen);

  // A function its maker was not given is absent; one given empty is a fault of the window.
  DatabaseUse(base::Datenbank which, Follow how, std::optional<std::function<void()>> refresh = std::nullopt,
              std::optional<std::function<void()>> reopen = std::nullopt,
              std::optional<std::function<Follow()>> decide = std::nullopt);

  Follow m_follow;
  std::optional<std::function<void()>> m_refresh;
  std::optional<std::function<void()>> m_reopen;
  std::optional<std::function<Follow()>> m_decide;
  // The window that declared it, named by a fault of the declaration.
  QString m_window;
};

// The state of `database` in use now, as the data layer words it (its file and how often that
// was put in place anew); a window records it for each database it declared when it has loaded
// and whenever it refreshes. Set by the program (app/database_windows.h).
using DatabaseStateSource = std::string (*)(base::Datenbank database);
DatabaseStateSource SetDatabaseStateSource(DatabaseStateSource source);

class Form : public QWidget {
  Q_OBJECT

 public:
  ~Form() override;

  // Class name of the window ("frmStammdaten"); also the objectName.
  QString Name() const { return objectName(); }
  FormKind Kind() const { return m_kind; }

  QString Caption() const { return m_caption; }
  // An empty caption shows an empty title bar; the window system would otherwise put the
  // program's name there.
  void setCaption(const QString& caption) {
    m_caption = caption;
    setWindowTitle(caption.isEmpty() ? QStringLiteral(" ") : caption);
  }

  // Shows the window. Modal: returns when the window is hidden or unloaded. An MDI child is
  // always shown modeless; without a main window it shows as a top-level window. The first
  // showing puts the focus on the first control of the tab order that is shown and takes the
  // focus, whatever had the focus while the window was still hidden.
  void Show(bool modal = false);
  void Hide();
  // Runs Form_Unload; unless cancelled, removes the window from the registry at once and
  // destroys it (deferred, so calling it from the window's own handlers is safe).
  // Returns false when Form_Unload cancelled.
  bool Unload();

  bool IsUnloaded() const { return m_state == State::Unloaded; }
  // A helper window of its caller (the built-in calculation workbook): going to it and
  // coming back is no activation from another window for the caller's Form_Activate.
  bool IsHelperWindow() const { return m_helperWindow; }
  bool IsShownModal() const { return m_modalLoop != nullptr; }
  // Makes the top-level window belong to `owner` (a top-level window of the program; null: the
  // main window, every top-level window's owner unless it is given another): the window
  // manager keeps the window in front of its owner, takes it down and back together with its
  // owners as far as they are dialogs and never the main window with it, and the window is
  // unloaded with its owner. Call it before showing the window.
  void SetOwner(QWidget* owner);
  // Where the window opens; applied on its first show unless the window was moved before.
  // Top-level windows open centred on their owner unless they say otherwise.
  void SetStartPosition(StartPosition position) { m_startPosition = position; }
  // Puts the top-level window's frame at `topLeft` (screen pixels), or as near as the screen's
  // available area allows: at once when it is shown, else when it is shown first.
  void MoveFrameTo(QPoint topLeft);
  // Puts the top-level window beside `anchor` (another top-level window): to its right where
  // the screen has room, else to its left, else over it as far right as the screen allows.
  void PlaceBeside(QWidget* anchor);
  // An MDI child without border or title bar; call before the window is hosted.
  void SetFrameless() { m_frameless = true; }
  // The tab order: Tab goes from each control of `order` to the next. The window's first
  // focus is the first of them that is shown and enabled when the window is first shown.
  void SetTabOrder(const std::vector<QWidget*>& order);
  // The default button: Enter anywhere in the window clicks it, and does nothing else (a box
  // of several lines takes no new line), unless the focus is on another button, which Enter
  // clicks instead.
  void SetDefaultButton(QAbstractButton* button) { m_defaultButton = button; }
  QAbstractButton* DefaultButton() const { return m_defaultButton; }

  // The outer window: the MDI sub-window frame for a hosted child, otherwise the form itself.
  // Geometry and window state of a window are set here.
  QWidget* Frame();

 protected:
  Form(const QString& name, FormKind kind);
  void setHelperWindow(bool helper) { m_helperWindow = helper; }

  // The databases the window reads rows of, declared when it loads, each with how the window
  // follows it (Closes, ClosesEditor, RefreshesWith, ReopensWith, DecidesWith). A window that
  // reads a database it did not declare fails the walk over every window; one that declares a
  // database twice, or a follow with an empty function, ends the program naming the window
  // and the database.
  void DeclareDatabases(std::initializer_list<DatabaseUse> uses);

  virtual void Form_Load() {}
  virtual void Form_Unload(bool& cancel) { (void)cancel; }
  // Fires when the window becomes the active MDI child (first show included) or regains
  // activation from another window of this program; not when returning from another program.
  virtual void Form_Activate() {}
  // Key preview: every key pressed in the window or any of its controls, before the control
  // sees it. key is the Qt key code (Qt::Key_F1), shift the mask of ShiftMask/CtrlMask/AltMask.
  virtual void Form_KeyDown(int key, int shift) { (void)key, (void)shift; }

  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 public:
  const std::vector<DatabaseUse>& DatabaseUses() const { return m_uses; }
  bool Declares(base::Datenbank database) const;
  // The state of the declared `database` when the window last read it ("" when never).
  std::string ReadState(base::Datenbank database) const;
  // Records the state of each declared database as the one the window shows: done when the
  // window has loaded and after it refreshed.
  void RecordDatabaseStates();
  void RecordDatabaseState(base::Datenbank database);

 private:
  enum class State { Loaded, Unloading, Unloaded };
  friend struct FormAccess;

  bool unloadImpl(bool forced);
  void hostIn(MainForm* main);
  void exitModalLoop();
  void placeOnFirstShow();
  void place();
  void placeFirstFocus();

  FormKind m_kind;
  QString m_caption;
  std::vector<DatabaseUse> m_uses;
  std::map<base::Datenbank, std::string> m_readStates;
  State m_state = State::Loaded;
  QPointer<QMdiSubWindow> m_subWindow;
  // Size the form was built with; its MDI frame takes it on the first show.
  QSize m_designSize;
  bool m_frameSized = false;
  StartPosition m_startPosition = StartPosition::CentreOwner;
  // Set by MoveFrameTo and PlaceBeside; they take precedence over the start position.
  std::optional<QPoint> m_frameAt;
  QPointer<QWidget> m_beside;
  bool m_placed = false;
  bool m_frameless = false;
  bool m_focusPlaced = false;
  std::vector<QPointer<QWidget>> m_tabOrder;
  QPointer<QAbstractButton> m_defaultButton;
  bool m_helperWindow = false;
  QEventLoop* m_modalLoop = nullptr;
};

// Internal access for the registry and the activation tracker.
struct FormAccess {
  static void Load(Form& form);
  static void Activate(Form& form) { form.Form_Activate(); }
  static void KeyDown(Form& form, int key, int shift) { form.Form_KeyDown(key, shift); }
  static bool UnloadForced(Form& form) { return form.unloadImpl(true); }
  static void HostIn(Form& form, MainForm* main) { form.hostIn(main); }
  static QMdiSubWindow* SubWindow(const Form& form) { return form.m_subWindow; }
};

}  // namespace tolvar::ui
