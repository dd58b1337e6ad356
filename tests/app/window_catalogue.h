#pragma once
// Every window of the program, each with a way to open it on the sample enterprise as a
// person reaches it and what the walks over the windows expect of it: the layout, frame,
// focus and date walks and the window pictures read this one record per window. The walks find
// a window's boxes by the kinds they were made with.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tolvar::ui {
class Form;
}

namespace tolvar::test {

// Where a top-level window opens (the frame walk).
enum class Place {
  Anywhere,      // where the window manager puts it, or the layout leaves open
  CentreOwner,   // centred on the main window
  CentreScreen,  // centred on the screen
  At,            // its frame's top left corner at (left, top) twips of the screen
  BesideSite,    // beside the site editor that opened it
  WorkArea,      // a child window at (left, top) twips of the main window's work area
};

// Where and how large the window opens, on a 1024 x 768 screen.
struct Frame {
  Place place = Place::Anywhere;
  int left = 0;  // twips, for At and WorkArea
  int top = 0;
  int width = 0;  // client area in twips where the layout gives it
  int height = 0;
  bool fixedDialog = false;  // a fixed dialog with a close box only
  bool titleRow = true;      // for a child window: whether it shows its title row
};

// The focus after opening (the focus walk).
struct Focus {
  // The control the window opens with, "" for none; kAsLeft where the steps that open the
  // window work in it, so the focus lies where they left it.
  const char* first;
  // The whole round of Tab from `first`, where the window's layout gives the tab order.
  std::vector<std::string> order = {};
};
inline constexpr const char* kAsLeft = nullptr;

// The steps by which a person brings a window into a presentation. Each step names what the
// person does and what it is for, and says whether it reached that ("a click on cmbStandorte
// shows the site mode"); after a step that did not, the further steps are not taken, and the
// presentation counts as not reached.
class Steps {
 public:
  // Takes the step `what` when every step before it reached its state: `step` performs it and
  // says whether its state was reached. False where this step or an earlier one did not.
  bool operator()(const QString& what, const std::function<bool()>& step);
  // The first step that did not reach its state.
  const std::optional<QString>& Missed() const { return m_missed; }

 private:
  std::optional<QString> m_missed;
};

// How a person takes a date entered into one date box of a window (the date walk).
struct DateEntry {
  // The box, by its name.
  std::string box;
  // Sets the window up before each way in, as a person left it (empty when nothing is to do).
  std::function<void(ui::Form& window, QWidget* box)> prepare = {};
  // Takes the entry as a person does (Enter, "OK", "Speichern") and gives what the window
  // stored of it.
  std::function<std::string(ui::Form& window, QWidget* box)> take = {};
};
// The start the phase record gives the culture's first phase before the walk enters its end:
// the phase check takes an end after it.
inline constexpr const char* kPhaseStart = "01.07.2024";

// One window as a walk finds it: how a person opens it and what each walk expects of it. The
// frame and the focus are written for every entry (a missing one is a compiler warning that
// names it, an error in the test build).
struct WindowEntry {
  // The window's name, followed by the presentation where a window has several
  // ("frmEnergieInfo Vergleich").
  std::string name = {};
  // Opens and shows the window by its steps (the sample enterprise and the main window are
  // open) and gives it; the window is unloaded after it was looked at.
  std::function<ui::Form&(Steps& steps)> open = {};
  Frame frame;
  Focus focus;
  // How the date walk enters the window's date boxes where a person does more than go to the
  // box and leave it by Tab (a phase opened first, "OK" or "Speichern" to take the date). A
  // date box of a window is walked in the presentation that names it here, else in the first
  // that shows it.
  std::vector<DateEntry> dates = {};
  // Layout faults the window keeps on purpose (the layout walk), as the layout check words them
  // after the view's name: "lblKultur: overlaps trvPhasen (177 x 1 px)" for the window as it
  // opens, "tab 2/fraMaterial: overlaps ..." for a further tab.
  std::vector<std::string> knownFaults = {};
  // Sibling controls the window's design places over each other (the layout walk), as
  // "control/control" with the two names in alphabetical order.
  std::vector<std::string> overlapping = {};
  // The window shows values in boxes a person can type into but keeps nothing typed there (the
  // comparison window, its pop-ups, the comparison frame of the detail windows): the follow walk
  // does not type into it.
  bool showsOnly = false;
  // The window that opens this one and fills it with what it read ("frmKulturvergleich" for its
  // pop-ups), empty for a window that reads for itself. A fed window reads nothing while it
  // loads, but shows its feeder's rows and stays open when the feeder closes, so it declares at
  // least what its feeder declares (the declaration walk).
  std::string feeder = {};
};

// All windows, in the order of the program's menus.
std::vector<WindowEntry> AllWindows();

// Every `parts`-th window of AllWindows(), from the `part`-th on (0 <= part < parts): a walk
// over every window runs in parts, each a case of its own, so that none nears its limit.
std::vector<WindowEntry> WindowsOfPart(int part, int parts);

// A window as its entry's steps left it: `fault` says why the presentation cannot be looked
// at ("not reached: ...", "never shown", "never appeared on the screen"), empty where it can.
struct Opened {
  QPointer<ui::Form> window;
  QString fault;
};
// Opens `entry` by its steps and, for a top-level window, waits until it has taken its place on
// the screen. A presentation whose steps did not reach it is "not reached: " and the step.
Opened Open(const WindowEntry& entry);

// Opens the entry `name` of the catalogue by its steps, as Open does; the test fails where the
// catalogue has no such entry or its steps did not reach it.
void OpenEntry(const std::string& name);

// Opens each window of the catalogue in turn, waits until a top-level one has taken its place
// on the screen, lets `check` look at it and unloads it again. `check` gives the window's
// faults; each is added to `faults` after the entry's name. A presentation its steps did not
// reach, a window they leave unshown, or one that never takes its place, is such a fault ("not
// reached: " and the step, "never shown", "never appeared on the screen") and is not looked
// at, and the walk goes on with the next.
using WindowCheck = std::function<QStringList(const WindowEntry& entry, ui::Form& window)>;
void CheckEveryWindow(const WindowCheck& check, QStringList* faults);
// The same walk over `entries`.
void CheckWindows(const std::vector<WindowEntry>& entries, const WindowCheck& check, QStringList* faults);

// `entries`, each recording while its steps open it the database files a window reads while it
// loads: a file of a database the loading window did not declare adds "<window> reads the
// database "<name>" while it loads, but does not declare it" to *faults, once. A window its
// steps load on the way (the calculation window before a detail window) answers for its own
// reads. A fed window (WindowEntry::feeder) that does not declare a database its feeder declares
// adds "<window> shows what <feeder> read of the database "<name>", but does not declare it".
// `faults` outlives the walk over the entries.
std::vector<WindowEntry> NamingUndeclaredReads(std::vector<WindowEntry> entries, QStringList* faults);

// One look at a window: `view` names it ("frmEinstellungen", "frmEinstellungen tab 2").
using ViewVisitor = std::function<void(QWidget& window, const QString& view)>;
// Visits the window as shown, named `name`, then each further tab of each of its tab strips,
// one at a time.
void ForEachView(ui::Form& window, const QString& name, const ViewVisitor& visit);

}  // namespace tolvar::test
