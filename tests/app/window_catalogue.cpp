#include "window_catalogue.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/frmBegruessung.h"
#include "app/frmUeberTolvar.h"
#include "app/mdiTolvarZentral.h"
#include "base/values.h"
#include "calculation/ui/cost_info.h"
#include "calculation/ui/cost_menu.h"
#include "calculation/ui/cost_windows.h"
#include "calculation/ui/frmKalkulation.h"
#include "comparison/ui/frmKulturVergleichBearbeiten.h"
#include "comparison/ui/frmKulturvergleich.h"
#include "comparison/ui/frmSachkostenInfo.h"
#include "comparison/ui/frmTQM.h"
#include "comparison/ui/frmVergleichInfo.h"
#include "culture/mdlKulturPhasenInfo.h"
#include "culture/ui/frmBewegungsdaten.h"
#include "culture/ui/frmKultur.h"
#include "data/cost_types.h"
#include "data/databases.h"
#include "data/state.h"
#include "heating/ui/frmStandort.h"
#include "masterdata/ui/frmAufwandmenge.h"
#include "masterdata/ui/frmLohneinteilung.h"
#include "masterdata/ui/frmMaterial.h"
#include "masterdata/ui/frmMaterial4opt.h"
#include "masterdata/ui/frmPersonal.h"
#include "masterdata/ui/frmRechner.h"
#include "masterdata/ui/frmSubstrat.h"
#include "masterdata/ui/frmTaetigkeiten.h"
#include "masterdata/ui/frmTopf.h"
#include "masterdata/ui/frmTopfSubstrat.h"
#include "masterdata/ui/frmVolumen.h"
#include "masterdata/ui/frmWochenarbeitszeit.h"
#include "platform/db/database.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/tabstrip.h"
#include "settings/ui/frmArbeitMaterial.h"
#include "settings/ui/frmBrennstoff.h"
#include "settings/ui/frmEindeckung.h"
#include "settings/ui/frmEinstellungen.h"
#include "settings/ui/frmLandkarte.h"
#include "settings/ui/frmStatInfo.h"
#include "settings/ui/frmTabellenrechner.h"
#include "settings/ui/frmTarif.h"
#include "support/tables.h"
#include "support/ui_desktop.h"
#include "support/ui_fixture.h"
#include "support/ui_forms.h"
#include "support/ui_input.h"
#include "support/ui_prompts.h"
#include "support/ui_steps.h"
#include "trees/ui/frmStammdaten.h"

namespace tolvar::test {
namespace {

// Only a bound for a shown window the window manager never places; waiting ends with the
// event that places it.
constexpr int kGiveUpMs = 30000;

// Whether the window T is open and shown.
template <class T>
bool IsShown() {
  return T::IsLoaded() && T::instanz().isVisible();
}

// Chooses a command of the main window's menus, which shows the window T.
template <class T>
T& Command(Steps& steps, const char* name) {
  steps(QStringLiteral("the menu command %1 shows its window").arg(QLatin1String(name)), [name] {
    const bool done = TriggerCommand(&mdiTolvarZentral::instanz(), QString::fromLatin1(name));
    Settle();
    return done && IsShown<T>();
  });
  return T::instanz();
}

// A click on `control`, after which `reached` holds; `purpose` says what the click is for
// ("shows its window").
bool ClickTo(Steps& steps, QWidget* control, const QString& purpose, const std::function<bool()>& reached) {
  return steps(QStringLiteral("a click on %1 %2").arg(control->objectName(), purpose), [&] {
    const bool done = Click(control);
    Settle();
    return done && reached();
  });
}

// A click on `button`, which shows the window T.
template <class T>
bool ClickShows(Steps& steps, QPushButton* button) {
  return ClickTo(steps, button, QStringLiteral("shows its window"), IsShown<T>);
}

// A click on the node `key` of `tree`, after which `reached` holds.
bool ClickNodeTo(Steps& steps, ui::KeyedTree* tree, const QString& key, const char* purpose,
                 const std::function<bool()>& reached) {
  return steps(QStringLiteral("a click on %1 in %2 %3").arg(key, tree->objectName(), QLatin1String(purpose)),
               [&] { return ClickNode(tree, key) && reached(); });
}

// The rows of `grid` in the marking colour of the culture data window, in order.
std::vector<int> MarkedRows(const ui::Grid* grid) {
  std::vector<int> rows;
  for (int r = 1; r < grid->Rows(); ++r) {
    if (grid->CellBackColor(r, 0) == frmBewegungsdaten::kMarkierung) rows.push_back(r);
  }
  return rows;
}

// A click on a cell of `grid`, which makes the cell's row the current one.
bool ClickRow(Steps& steps, ui::Grid* grid, int row, int col) {
  return steps(QStringLiteral("a click on row %1 of %2 makes it the current row").arg(row).arg(grid->objectName()),
               [=] { return ClickCell(grid, row, col) && grid->Row() == row; });
}

template <class T>
T& Shown() {
  T& window = T::instanz();
  window.Show();
  ProcessEvents();
  return window;
}

template <class T>
ui::Form& Plain(Steps& /*steps*/) {
  return Shown<T>();
}

// The calculation window with a culture chosen and calculated, as the menus and detail
// windows find it.
frmKalkulation& Calculated(Steps& steps) {
  if (!frmKalkulation::IsLoaded()) Command<frmKalkulation>(steps, "mnuNach");
  frmKalkulation& window = frmKalkulation::instanz();
  if (!window.cmbErgebnisSpeichern->isEnabled()) {
    // The culture's group is opened first, as a person opens it to reach the culture.
    window.trvKulturen->EnsureVisible(QStringLiteral("K1003"));
    ClickNodeTo(steps, window.trvKulturen, QStringLiteral("K1003"), "chooses it",
                [&window] { return window.trvKulturen->SelectedItem() == QStringLiteral("K1003"); });
    steps(QStringLiteral("3,20 typed into txtPreis"),
          [&] { return TypeInto(window.txtPreis, QStringLiteral("3,20")); });
    ClickTo(steps, window.cmbStart, QStringLiteral("calculates the culture"),
            [&window] { return window.cmbErgebnisSpeichern->isEnabled(); });
  }
  Settle();
  return window;
}
ui::Form& CalculatedWindow(Steps& steps) { return Calculated(steps); }

ui::Form& MasterData(Steps& steps) { return Command<frmStammdaten>(steps, "mnuStammdaten"); }

// A command of a tree's pop-up menu on the node `key`, which shows the window T.
template <class T>
T& PopUpShows(Steps& steps, ui::KeyedTree* tree, const QString& key, const char* command) {
  steps(QStringLiteral("the pop-up command %1 on %2 in %3 shows its window")
            .arg(QLatin1String(command), key, tree->objectName()),
        [&] { return PopUpCommand(tree, key, QString::fromLatin1(command)) && (Settle(), IsShown<T>()); });
  return T::instanz();
}

// A staff window with a person's rows, opened from that person's editor, which is opened from
// the staff tree of the master-data window.
template <class T>
std::function<ui::Form&(Steps&)> StaffRecords(QPushButton* frmPersonal::*button) {
  return [button](Steps& steps) -> ui::Form& {
    frmStammdaten& stammdaten = Command<frmStammdaten>(steps, "mnuStammdaten");
    if (steps.Missed()) return T::instanz();
    frmPersonal& personal =
        PopUpShows<frmPersonal>(steps, stammdaten.trvPersonal, QStringLiteral("P1004"), "mnuPopUp3Aendern");
    if (!steps.Missed()) ClickShows<T>(steps, personal.*button);
    return T::instanz();
  };
}

// The activity editor, opened to change the activity "Topfen" from the activity tree of the
// master-data window: the mode a window opened before it left does not choose its controls.
ui::Form& ActivityEditor(Steps& steps) {
  frmStammdaten& stammdaten = Command<frmStammdaten>(steps, "mnuStammdaten");
  if (steps.Missed()) return frmTaetigkeiten::instanz();
  stammdaten.trvTaetigkeit->EnsureVisible(QStringLiteral("StdT1002"));
  return PopUpShows<frmTaetigkeiten>(steps, stammdaten.trvTaetigkeit, QStringLiteral("StdT1002"), "mnuPopUp3Aendern");
}

ui::Form& CultureDataWindow(Steps& steps) { return Command<frmBewegungsdaten>(steps, "mnuBegleit"); }

// The culture data window with the sample culture chosen, then brought into a mode by `mode`.
std::function<ui::Form&(Steps&)> CultureData(void (*mode)(frmBewegungsdaten&, Steps&)) {
  return [mode](Steps& steps) -> ui::Form& {
    frmBewegungsdaten& window = Command<frmBewegungsdaten>(steps, "mnuBegleit");
    if (steps.Missed()) return window;
    window.trvKulturen->EnsureVisible(QStringLiteral("K1003"));
    ClickNodeTo(steps, window.trvKulturen, QStringLiteral("K1003"), "shows its phases",
                [&window] { return window.trvPhasen->Count() > 0; });
    mode(window, steps);
    Settle();
    return window;
  };
}
// A button of the culture data window that shows the frame of its mode.
bool ModeShown(Steps& steps, QPushButton* button, QFrame* mode) {
  return ClickTo(steps, button, QStringLiteral("shows ") + mode->objectName(), [mode] { return mode->isVisible(); });
}
// The culture data window's three modes with a culture chosen and a row of its grid marked
// while another row is the grid's current one.
void PhaseMode(frmBewegungsdaten& window, Steps& steps) {
  const QString phase = window.trvPhasen->Keys().value(1);
  ClickNodeTo(steps, window.trvPhasen, phase, "marks its row", [&window, phase] {
    const int row = window.trvPhasen->IndexOf(phase);
    return window.trvPhasen->SelectedItem() == phase && row >= 1 &&
           MarkedRows(window.dtgPhase) == std::vector<int>{row};
  });
  ClickRow(steps, window.dtgPhase, 1, 1);
}
void SiteMode(frmBewegungsdaten& window, Steps& steps) {
  ModeShown(steps, window.cmbStandorte, window.fraBearbeitenModus2);
  steps(QStringLiteral("a double click on row 2 of dtgStandorteModus2"),
        [&window] { return DoubleClickCell(window.dtgStandorteModus2, 2, 0); });
  ClickRow(steps, window.dtgStandorteModus2, 1, 1);
}
void MaterialMode(frmBewegungsdaten& window, Steps& steps) {
  ModeShown(steps, window.cmbMaterial, window.fraMaterial);
  if (steps.Missed()) return;
  // The phase's rows are those dated within it: the sample culture's first phase has some.
  const QString phase = window.trvPhasenMaterial->Keys().value(1);
  ClickNodeTo(steps, window.trvPhasenMaterial, phase, "marks its row", [&window, phase] {
    return window.trvPhasenMaterial->SelectedItem() == phase && !MarkedRows(window.dtgMaterial).empty();
  });
  ClickRow(steps, window.dtgMaterial, 1, 1);
}

// A culture with phases, material, sites and work, changed from the culture tree's menu, so
// the summary trees are filled.
ui::Form& CultureChanged(Steps& steps) {
  frmBewegungsdaten& daten = Command<frmBewegungsdaten>(steps, "mnuBegleit");
  if (steps.Missed()) return frmKultur::instanz();
  return PopUpShows<frmKultur>(steps, daten.trvKulturen, QStringLiteral("K1003"), "mnuPopUp3Aendern");
}

// The window a cost line of the calculation window opens through its "[Menü]" button (the
// type's origin menu) or its cost button (the type's detail window).
ui::Form& FromCostLine(Steps& steps, Kostenart art, bool menu) {
  frmKalkulation& calculation = Calculated(steps);
  if (!steps.Missed()) {
    // A cost line the sample culture has no figure for says so and opens nothing: the window
    // is then looked at as it opens by itself.
    ScopedPrompts zeroCost;
    zeroCost->AnswerMsgBox(1);
    zeroCost->SetExpectAllUsed(false);
    ClickTo(steps, menu ? calculation.Menueknopf(art) : calculation.Kostenknopf(art),
            QStringLiteral("opens its window or says it has no figure"), [&zeroCost, art, menu] {
              const QWidget* opened = menu ? static_cast<QWidget*>(Menuefenster(art)) : Detailfenster(art);
              const std::size_t said = zeroCost->messageBoxes().size();
              return opened->isVisible() ? said == 0 : said == 1;
            });
  }
  ui::Form& window = menu ? static_cast<ui::Form&>(*Menuefenster(art)) : *Detailfenster(art);
  if (!steps.Missed() && !window.isVisible()) {
    window.Show();
    ProcessEvents();
  }
  return window;
}

// A detail window in its comparison presentation: the line's origin menu, its second option
// ("... einer vergleichbaren Kultur aus der Ergebnisdatenbank laden.") and OK.
ui::Form& FromComparisonOption(Steps& steps, Kostenart art) {
  frmKalkulation& calculation = Calculated(steps);
  // The origin menu is looked up once the click has opened it.
  const auto shown = [art] { return Menuefenster(art)->isVisible(); };
  if (ClickTo(steps, calculation.Menueknopf(art), QStringLiteral("shows the origin menu"), shown)) {
    KostenMenue& menu = *Menuefenster(art);
    auto* option = qobject_cast<QAbstractButton*>(ui::FindControl<QWidget>(&menu, QStringLiteral("opbHerkunft"), 2));
    if (steps(QStringLiteral("the origin menu has opbHerkunft(2)"), [option] { return option != nullptr; }) &&
        ClickTo(steps, option, QStringLiteral("chooses it"), [option] { return option->isChecked(); })) {
      ClickTo(steps, menu.cmbOK, QStringLiteral("shows the detail window"),
              [art] { return Detailfenster(art)->isVisible(); });
    }
  }
  return *Detailfenster(art);
}

// The entries of a cost type's windows: its origin menu, its detail window and the detail
// window in its comparison presentation, named by the type's row, with `e`'s expectations.
WindowEntry CostMenu(Kostenart art, WindowEntry e) {
  e.name = std::string(Daten(art).menuefenster);
  e.open = [art](Steps& steps) -> ui::Form& { return FromCostLine(steps, art, true); };
  return e;
}
WindowEntry CostDetail(Kostenart art, WindowEntry e) {
  e.name = std::string(Daten(art).detailfenster);
  e.open = [art](Steps& steps) -> ui::Form& { return FromCostLine(steps, art, false); };
  return e;
}
WindowEntry CostComparison(Kostenart art, WindowEntry e) {
  e.name = std::string(Daten(art).detailfenster) + " Vergleich";
  e.open = [art](Steps& steps) -> ui::Form& { return FromComparisonOption(steps, art); };
  e.showsOnly = true;
  return e;
}

ui::Form& ComparisonEditor(Steps& steps) { return Command<frmKulturVergleichBearbeiten>(steps, "mnuVergleichNeu"); }

ui::Form& ComparisonWindow(Steps& steps) { return Command<frmKulturvergleich>(steps, "mnuVergleichExe"); }

// A window the comparison window opens by one of the "Info" buttons of its right column.
template <class T>
std::function<ui::Form&(Steps&)> FromComparison(QPushButton* (*button)(frmKulturvergleich&)) {
  return [button](Steps& steps) -> ui::Form& {
    if (!frmKulturvergleich::IsLoaded()) Command<frmKulturvergleich>(steps, "mnuVergleichExe");
    if (!steps.Missed()) ClickShows<T>(steps, button(frmKulturvergleich::instanz()));
    return T::instanz();
  };
}

ui::Form& Settings(Steps& steps) { return Command<frmEinstellungen>(steps, "mnuEinstellungen"); }

// The overheads spread by area, with the grid of the sites' overheads.
ui::Form& SettingsByArea(Steps& steps) {
  frmEinstellungen& window = Command<frmEinstellungen>(steps, "mnuEinstellungen");
  steps(QStringLiteral("a click on tab 4 of regEinstellungen shows it"),
        [&window] { return ClickTab(window.regEinstellungen, 4) && (Settle(), window.regEinstellungen->Tab() == 4); });
  ClickTo(steps, window.opbGemeinkosten[1], QStringLiteral("chooses it"),
          [&window] { return window.opbGemeinkosten[1]->isChecked(); });
  return window;
}

// A window the site editor opens beside itself, by the button on its tab `tab`.
template <class T>
std::function<ui::Form&(Steps&)> BesideSiteEditor(int tab, QPushButton* frmStandort::*button) {
  return [tab, button](Steps& steps) -> ui::Form& {
    frmStandort& standort = Shown<frmStandort>();
    steps(QStringLiteral("a click on tab %1 of regStandort shows it").arg(tab),
          [&standort, tab] { return ClickTab(standort.regStandort, tab) && standort.regStandort->Tab() == tab; });
    if (!steps.Missed()) ClickShows<T>(steps, standort.*button);
    return T::instanz();
  };
}

// ---------------------------------------------------------------- taking an entered date

// "OK" of the wage classification: the person's classification dates afterwards.
std::string WageOK(ui::Form& window, QWidget* /*box*/) {
  Click(static_cast<frmLohneinteilung&>(window).cmbOK);
  std::string dates;
  for (const std::string& date : Abfragezeilen(state().enterprise.AktuellerBetrieb,
                                               "SELECT DatumAb FROM Lohneinteilung WHERE PersonalNr = 'P1004' "
                                               "ORDER BY DatumAb")) {
    const auto day = base::ParseAnyDate(date);
    dates += (day ? base::DateText(*day) : date) + " ";
  }
  return dates;
}

// "OK" of the weekly hours with 40 hours: the date of the row it adds.
std::string WeeklyHoursOK(ui::Form& window, QWidget* /*box*/) {
  auto& w = static_cast<frmWochenarbeitszeit&>(window);
  w.txtStunden->setText(QStringLiteral("40"));
  Click(w.cmbOK);
  const std::vector<std::string> dates =
      Abfragezeilen(state().enterprise.AktuellerBetrieb,
                    "SELECT DatumAb FROM Wochenarbeitszeit WHERE PersonalNr = 'P1004' ORDER BY rowid");
  return dates.empty() ? std::string() : dates.back();
}

// The start and end of the comparison culture that a click on `save` wrote last (a first save
// of the editor appends one, a further one replaces it; the result save appends one), or
// "refused" when the result database stayed as it was; a click that neither stores nor refuses
// with a message fails naming the button.
std::string ComparisonRow(QWidget* save) {
  const std::string path = state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank;
  const std::string before = FileContents(path);
  const auto& prompts = dynamic_cast<const ScriptedPrompts&>(ui::CurrentPrompts());
  const std::size_t shown = prompts.messageBoxes().size();
  ClickFor(save, {QStringLiteral("stored no comparison culture and showed no message"),
                  [&] { return FileContents(path) != before || prompts.messageBoxes().size() > shown; }});
  if (FileContents(path) == before) return "refused";
  return Abfragezeilen(path, "SELECT Beginn, Ende FROM Vergleichskulturen ORDER BY rowid").back();
}

// "Speichern" of the comparison-culture editor.
std::string ComparisonSave(ui::Form& window, QWidget* /*box*/) {
  return ComparisonRow(static_cast<frmKulturVergleichBearbeiten&>(window).cmbSpeichern);
}

// "Kalkulation in Ergebnisdatenbank speichern" of the calculation window.
std::string ResultSave(ui::Form& window, QWidget* /*box*/) {
  return ComparisonRow(static_cast<frmKalkulation&>(window).cmbErgebnisSpeichern);
}

// The culture data window with the culture's first phase open for editing; its start box
// holds the phase's start, and its end box is empty while the start is walked, so the start
// check judges the start alone.
void PhaseOpen(ui::Form& window, QWidget* box) {
  auto& w = static_cast<frmBewegungsdaten&>(window);
  if (state().selection.PhasenIndex != 1 || !w.txtName->isEnabled()) {
    ASSERT_TRUE(ClickNode(w.trvPhasen, w.trvPhasen->Keys().value(0)));
    ASSERT_EQ(state().selection.PhasenIndex, 1);
  }
  w.txtBeginn->setText(QString::fromLatin1(kPhaseStart));
  w.txtEnde->setText(box == w.txtBeginn ? QString() : QStringLiteral("28.07.2024"));
}

// Enter takes the phase box's date: the focus moves on and the phase check judges the box.
// The phase's grid row holds what the phase save stores.
std::string PhaseEnter(ui::Form& window, QWidget* box) {
  auto& w = static_cast<frmBewegungsdaten&>(window);
  EXPECT_TRUE(PressEnter());
  const int column = box == w.txtBeginn ? mdlKulturPhasenInfo::kSpalteBeginn : mdlKulturPhasenInfo::kSpalteEnde;
  return ui::S(w.dtgPhase->TextMatrix(state().selection.PhasenIndex, column));
}

// The staff windows' notice lies behind their grid and shows when the grid is hidden.
const std::vector<std::string> kWageNotice = {"dtgLohn/lblKeineEintraege"};
const std::vector<std::string> kWorkingTimeNotice = {"QLabel \"Noch keine Einträge vorhanden!\"/dtgWochenarbeitszeit"};
// The frames drawn around the culture dialog's boxes.
const std::vector<std::string> kCultureDialogFrames = {
    "dtpAnfang/shpDatumA",
    "shpCode/txtCode",
    "shpKuerzel/txtKuerzel",
    "shpName/txtName",
};

// Each cost button of the calculation window reaches 15 twips under its "[Menü]" button.
std::vector<std::string> CostButtonsUnderTheirMenus() {
  std::vector<std::string> pairs;
  for (const KostenartDaten& d : kKostenartTabelle) {
    pairs.push_back(std::string(d.kostenknopf) + "/" + std::string(d.kostenknopf) + "Menu");
  }
  return pairs;
}

// Layout faults kept on purpose. The culture data window: the culture name ends 15 twips below
// the top of the phase tree, the tree and the "Standortverwaltung" button 15 twips below the top
// of the frame of the edit boxes.
const std::vector<std::string> kCultureDataEdges = {
    "cmbStandorte: overlaps fraModus2 (153 x 1 px)",
    "lblKultur: overlaps trvPhasen (177 x 1 px)",
    "trvPhasen: overlaps fraModus2 (177 x 1 px)",
};
// The culture dialog's three summary frames, each 15 twips over the next.
const std::vector<std::string> kCultureSummaryFrames = {
    "tab 2/fraMaterial: overlaps fraStandort (1 x 409 px)",
    "tab 2/fraStandort: overlaps fraKulturarbeiten (1 x 409 px)",
};

}  // namespace

bool Steps::operator()(const QString& what, const std::function<bool()>& step) {
  if (m_missed) return false;
  // A helper's failed step misses this step only: the walk goes on with the next window.
  bool reached = false;
  const std::string failure = FatalFailureOf([&] { reached = step(); });
  if (!failure.empty()) {
    m_missed = what + QStringLiteral(" (") + QString::fromStdString(failure).trimmed() + QLatin1Char(')');
  } else if (!reached) {
    m_missed = what;
  }
  return !m_missed;
}

// The windows in the order of the program's menus; the cost types' windows type by type in
// table order: the origin menus, the detail windows, then the detail windows in their
// comparison presentation.
std::vector<WindowEntry> AllWindows() {
  return {
      {.name = "frmBegruessung",
       .open = Plain<frmBegruessung>,
       .frame = {.place = Place::Anywhere},
       .focus = {.first = ""}},
      {.name = "frmUeberTolvar",
       .open = Plain<frmUeberTolvar>,
       .frame = {.place = Place::CentreOwner, .fixedDialog = true},
       .focus = {.first = "cmbOK"},
       // The product's name and its shadow, offset below it.
       .overlapping = {"Label3/Label4"}},
      {.name = "frmStammdaten",
       .open = MasterData,
       .frame = {.place = Place::WorkArea, .left = -200},
       .focus = {.first = "trvKulturen"}},
      {.name = "frmKultur",
       .open = Plain<frmKultur>,
       .frame = {.place = Place::CentreOwner},
       .focus = {.first = "regKultur",
                 .order = {"regKultur", "opbKultur", "txtName", "txtKuerzel", "txtCode", "dtpAnfang", "dtpEnde",
                           "txtBemerkung", "chbAktuell", "cmbSpeichern", "cmbAbbruch", "cmbHilfe"}},
       .knownFaults = kCultureSummaryFrames,
       .overlapping = kCultureDialogFrames},
      {.name = "frmStandort",
       .open = Plain<frmStandort>,
       .frame = {.place = Place::CentreOwner},
       .focus = {.first = "txtName",
                 .order = {"txtName", "txtKuerzel", "txtCode", "txtFlaeche", "chbAktuell", "opbHaus", "txtLaenge",
                           "txtBreite", "txtStehwand", "txtHaus", "txtWege", "opbTyp(1)", "txtKappenzahl",
                           "txtBemerkung", "cmbHilfe", "cmbSpeichern", "cmbAbbruch", "regStandort"}}},
      {.name = "frmMaterial",
       .open = Plain<frmMaterial>,
       .frame = {.place = Place::CentreOwner},
       .focus = {.first = "txtName",
                 .order = {"txtName", "txtKuerzel", "txtCode", "txtBemerkungen", "chbAktuell", "cmbSpeichern",
                           "cmbAbbruch", "cmbHilfe"}}},
      {
          .name = "frmMaterial4opt",
          .open = Plain<frmMaterial4opt>,
          .frame = {.place = Place::CentreOwner},
          .focus = {.first = "txtName",
                    .order = {"txtName", "txtKuerzel", "chbAktuell", "txtCode", "txtBemerkungen", "txtMenge",
                              "opbBezug(1)", "txtWdh", "txtPreis", "cmbSpeichern", "cmbRechner", "cmbAbbruch",
                              "cmbHilfe"}},
      },
      {
          .name = "frmTopf",
          .open = Plain<frmTopf>,
          .frame = {.place = Place::CentreOwner},
          .focus = {.first = "txtName",
                    .order = {"txtName", "txtKuerzel", "chbAktuell", "txtCode", "txtBemerkungen", "txtMenge",
                              "opbBezug(1)", "txtPreis", "txtWdh", "txtVolumen", "cmbSpeichern", "cmbAbbruch",
                              "cmbRechner", "cmbVolumen"}},
      },
      {
          .name = "frmSubstrat",
          .open = Plain<frmSubstrat>,
          .frame = {.place = Place::CentreOwner},
          .focus = {.first = "cmbSpeichern",
                    .order = {"cmbSpeichern", "cmbAbbruch", "cmbRechner", "opbBezug(1)", "txtPreis", "txtBemerkungen",
                              "txtCode", "txtKuerzel", "txtName", "chbAktuell"}},
      },
      {
          .name = "frmTopfSubstrat",
          .open = Plain<frmTopfSubstrat>,
          .frame = {.place = Place::CentreOwner},
          .focus = {.first = "txtName",
                    .order = {"txtName", "txtKuerzel", "txtCode", "txtBemerkung", "chbAktuell", "comTopf", "cmbTopf",
                              "comSubstrat", "cmbErde", "cmbHilfe", "cmbAbbruch", "cmbSpeichern"}},
      },
      {.name = "frmRechner",
       .open = Plain<frmRechner>,
       .frame = {.place = Place::CentreOwner},
       .focus = {.first = "Number(0)"}},
      {.name = "frmVolumen",
       .open = Plain<frmVolumen>,
       .frame = {.place = Place::CentreOwner},
       .focus = {.first = "trvVolumen"}},
      {
          .name = "frmAufwandmenge",
          .open = Plain<frmAufwandmenge>,
          .frame = {.place = Place::CentreOwner},
          .focus = {.first = "txtKonzentration"},
      },
      {.name = "frmPersonal",
       .open = Plain<frmPersonal>,
       .frame = {.place = Place::CentreOwner},
       .focus = {.first = "txtName",
                 .order = {"txtName", "txtVorname", "txtKuerzel", "txtCode", "txtStrasse", "txtPostleitzahl", "txtOrt",
                           "txtTelefon", "dtpGeburtstag", "cmdAusbildung", "cmbWochenarbeitszeit", "txtBemerkungen",
                           "chbAktuell", "opbPerson", "cmbHilfe", "cmbSpeichern", "cmbAbbrechen"}}},
      {.name = "frmWochenarbeitszeit",
       .open = Plain<frmWochenarbeitszeit>,
       .frame = {.place = Place::CentreOwner},
       .focus = {.first = "dtgWochenarbeitszeit"},
       .overlapping = kWorkingTimeNotice},
      {.name = "frmLohneinteilung",
       .open = Plain<frmLohneinteilung>,
       .frame = {.place = Place::CentreOwner},
       .focus = {.first = "comLohngruppen"},
       .overlapping = kWageNotice},
      {.name = "frmLohneinteilung P1004",
       .open = StaffRecords<frmLohneinteilung>(&frmPersonal::cmdAusbildung),
       .frame = {.place = Place::CentreOwner},
       .focus = {.first = kAsLeft},
       .dates = {{.box = "txtDatum", .take = WageOK}},
       .overlapping = kWageNotice},
      {.name = "frmWochenarbeitszeit P1004",
       .open = StaffRecords<frmWochenarbeitszeit>(&frmPersonal::cmbWochenarbeitszeit),
       .frame = {.place = Place::CentreOwner},
       .focus = {.first = kAsLeft},
       .dates = {{.box = "txtDatum", .take = WeeklyHoursOK}},
       .overlapping = kWorkingTimeNotice},
      {.name = "frmTaetigkeiten",
       .open = ActivityEditor,
       .frame = {.place = Place::CentreOwner},
       .focus = {.first = "txtName",
                 .order = {"txtName", "txtKuerzel", "txtCode", "txtBemerkungen", "chbAktuell", "cmbArbeitMaterial",
                           "cmbHilfe", "cmbAbbrechen", "cmbSpeichern"}}},
      {.name = "frmBewegungsdaten",
       .open = CultureDataWindow,
       .frame = {.place = Place::WorkArea},
       .focus = {.first = "trvKulturen"},
       .knownFaults = kCultureDataEdges},
      {.name = "frmBewegungsdaten Phasen",
       .open = CultureData(PhaseMode),
       .frame = {.place = Place::WorkArea},
       .focus = {.first = kAsLeft},
       .dates = {{.box = "txtBeginn", .prepare = PhaseOpen, .take = PhaseEnter},
                 {.box = "txtEnde", .prepare = PhaseOpen, .take = PhaseEnter}},
       .knownFaults = kCultureDataEdges},
      {.name = "frmBewegungsdaten Standorte",
       .open = CultureData(SiteMode),
       .frame = {.place = Place::WorkArea},
       .focus = {.first = kAsLeft},
       .knownFaults =
           {
               // In the site mode the culture name and "Standorte:" are 495 twips high and reach 135
               // twips over the tree below them; their text stands clear of it.
               "QLabel \"Standorte:\": overlaps trvStandort (137 x 9 px)",
               "lblPhasenUeberschrift: overlaps trvPhasen_B (177 x 9 px)",
           }},
      {
          .name = "frmBewegungsdaten Material",
          .open = CultureData(MaterialMode),
          .frame = {.place = Place::WorkArea},
          .focus = {.first = kAsLeft},
      },
      {.name = "frmKultur Aendern",
       .open = CultureChanged,
       .frame = {.place = Place::CentreOwner},
       .focus = {.first = "regKultur"},
       .knownFaults = kCultureSummaryFrames,
       .overlapping = kCultureDialogFrames},
      {.name = "frmKalkulation",
       .open = CalculatedWindow,
       .frame = {.place = Place::WorkArea, .left = -100, .width = 15255, .height = 9900, .titleRow = false},
       .focus = {.first = kAsLeft},
       .dates = {{.box = "txtAnfang", .take = ResultSave}, {.box = "txtEnde", .take = ResultSave}},
       .overlapping = CostButtonsUnderTheirMenus()},
      CostMenu(Kostenart::Heizung,
               {.frame = {.place = Place::CentreOwner, .width = 5760, .height = 3165, .fixedDialog = true},
                .focus = {.first = "opbHerkunft(1)"}}),
      CostMenu(Kostenart::Material,
               {.frame = {.place = Place::CentreOwner, .width = 5670, .height = 3270, .fixedDialog = true},
                .focus = {.first = "opbHerkunft(1)"}}),
      CostMenu(Kostenart::Energie,
               {.frame = {.place = Place::CentreScreen, .fixedDialog = true}, .focus = {.first = "cmbOK"}}),
      CostMenu(Kostenart::Maschinen,
               {.frame = {.place = Place::CentreScreen, .fixedDialog = true}, .focus = {.first = "cmbOK"}}),
      CostMenu(Kostenart::PSM,
               {.frame = {.place = Place::CentreScreen, .fixedDialog = true}, .focus = {.first = "cmbOK"}}),
      CostMenu(Kostenart::Vermarktung,
               {.frame = {.place = Place::CentreScreen, .fixedDialog = true}, .focus = {.first = "cmbOK"}}),
      CostMenu(Kostenart::Arbeit,
               {.frame = {.place = Place::CentreScreen, .fixedDialog = true}, .focus = {.first = "cmbOK"}}),
      CostMenu(Kostenart::Gemeinkosten,
               {.frame = {.place = Place::CentreScreen, .fixedDialog = true}, .focus = {.first = "cmbOK"}}),
      CostDetail(Kostenart::Heizung,
                 {.frame = {.place = Place::CentreOwner, .width = 13365, .height = 7230}, .focus = {.first = kAsLeft}}),
      CostDetail(Kostenart::Material, {.frame = {.place = Place::CentreScreen, .width = 13350, .height = 7215},
                                       .focus = {.first = kAsLeft}}),
      CostDetail(Kostenart::Energie, {.frame = {.place = Place::CentreScreen, .width = 13335, .height = 6690},
                                      .focus = {.first = kAsLeft}}),
      CostDetail(Kostenart::Maschinen,
                 {.frame = {.place = Place::Anywhere, .width = 13335, .height = 7230}, .focus = {.first = kAsLeft}}),
      CostDetail(Kostenart::PSM,
                 {.frame = {.place = Place::Anywhere, .width = 12960, .height = 6420}, .focus = {.first = kAsLeft}}),
      CostDetail(Kostenart::Vermarktung, {.frame = {.place = Place::CentreScreen, .width = 10000, .height = 4320},
                                          .focus = {.first = kAsLeft}}),
      CostDetail(Kostenart::Arbeit,
                 {.frame = {.place = Place::Anywhere, .width = 12855, .height = 5835}, .focus = {.first = kAsLeft}}),
      CostDetail(Kostenart::Gemeinkosten,
                 {.frame = {.place = Place::CentreScreen, .width = 9405, .height = 4515}, .focus = {.first = kAsLeft}}),
      CostComparison(Kostenart::Heizung, {.frame = {.place = Place::CentreOwner, .width = 13365, .height = 7230},
                                          .focus = {.first = kAsLeft}}),
      CostComparison(Kostenart::Material, {.frame = {.place = Place::CentreScreen, .width = 13350, .height = 7215},
                                           .focus = {.first = kAsLeft}}),
      CostComparison(Kostenart::Energie, {.frame = {.place = Place::CentreScreen, .width = 13335, .height = 6690},
                                          .focus = {.first = kAsLeft}}),
      CostComparison(Kostenart::Maschinen, {.frame = {.place = Place::Anywhere, .width = 13335, .height = 7230},
                                            .focus = {.first = kAsLeft}}),
      CostComparison(Kostenart::PSM, {.frame = {.place = Place::Anywhere, .width = 12960, .height = 6420},
                                      .focus = {.first = kAsLeft}}),
      CostComparison(Kostenart::Vermarktung, {.frame = {.place = Place::CentreScreen, .width = 12960, .height = 4320},
                                              .focus = {.first = kAsLeft}}),
      CostComparison(Kostenart::Arbeit, {.frame = {.place = Place::Anywhere, .width = 12855, .height = 5835},
                                         .focus = {.first = kAsLeft}}),
      CostComparison(Kostenart::Gemeinkosten, {.frame = {.place = Place::CentreScreen, .width = 9405, .height = 4515},
                                               .focus = {.first = kAsLeft}}),
      {
          .name = "frmKulturVergleichBearbeiten",
          .open = ComparisonEditor,
          .frame = {.place = Place::WorkArea, .width = 14895, .height = 9900},
          .focus = {.first = "opbKultur(0)",
                    .order = {"opbKultur(0)",
                              "trvKulturvergleich",
                              "txtKultur",
                              "chbImport",
                              "txtBeginn",
                              "txtEnde",
                              "txtTQM",
                              "txtAkh",
                              "txtMenge",
                              "txtPreis",
                              "txtHeizkosten",
                              "txtMaterialkosten",
                              "txtEnergiekosten",
                              "txtMaschinenkosten",
                              "txtArbeitMaterialkosten",
                              "txtVermarktungskosten",
                              "txtArbeitskosten",
                              "txtGemeinkosten",
                              "txtBemerkung",
                              "cmbSpeichern"}},
          .dates = {{.box = "txtBeginn", .take = ComparisonSave}, {.box = "txtEnde", .take = ComparisonSave}},
      },
      {.name = "frmKulturvergleich",
       .open = ComparisonWindow,
       .frame = {.place = Place::WorkArea, .left = -100, .width = 15255, .height = 9900, .titleRow = false},
       .focus = {.first = "comKultur(0)"},
       .knownFaults =
           {
               // The culture lists reach 15 twips under their "OK" buttons; the left column's frame
               // reaches 15 twips over the strip of the deviation gauges, and each gauge's frame 15
               // twips over the next one's.
               "comKultur(0): overlaps cmbOK(0) (1 x 21 px)",
               "comKultur(1): overlaps cmbOK(1) (1 x 21 px)",
               "fraBasisKultur: overlaps fraArbeitskosten (1 x 33 px)",
               "fraBasisKultur: overlaps fraDKFL (1 x 33 px)",
               "fraBasisKultur: overlaps fraEKFL (1 x 33 px)",
               "fraBasisKultur: overlaps fraGemeinkosten (1 x 33 px)",
               "fraBasisKultur: overlaps fraGewinn (1 x 33 px)",
               "fraBasisKultur: overlaps fraHeizkosten (1 x 33 px)",
               "fraBasisKultur: overlaps fraMaterialkosten (1 x 33 px)",
               "fraBasisKultur: overlaps fraPreis (1 x 33 px)",
               "fraBasisKultur: overlaps fraSachkosten (1 x 33 px)",
               "fraHeizkosten: overlaps fraMaterialkosten (169 x 1 px)",
               "fraMaterialkosten: overlaps fraSachkosten (169 x 1 px)",
           },
       .showsOnly = true},
      {.name = "frmVergleichInfo",
       .open = FromComparison<frmVergleichInfo>([](frmKulturvergleich& w) { return w.cmbKulturInfo[1]; }),
       .frame = {.place = Place::At, .left = 9000, .top = 3000, .width = 6030, .height = 3405},
       .focus = {.first = "cmbBeenden", .order = {"cmbBeenden", "chbBetrieb", "chbImport", "txtBemerkung"}},
       .knownFaults =
           {
               // "Bemerkung:" ends 15 twips inside the remark box.
               "Label1: overlaps txtBemerkung (1 x 25 px)",
           },
       .showsOnly = true,
       .feeder = "frmKulturvergleich"},
      {.name = "frmTQM",
       .open = FromComparison<frmTQM>([](frmKulturvergleich& w) { return w.cmbTQM[2]; }),
       .frame = {.place = Place::At, .left = 9000, .top = 2000, .width = 3825, .height = 2640},
       .focus = {.first = "cmbEnde"},
       .showsOnly = true,
       .feeder = "frmKulturvergleich"},
      {.name = "frmSachkostenInfo",
       .open = FromComparison<frmSachkostenInfo>([](frmKulturvergleich& w) { return w.cmbSachkostenInfo[1]; }),
       .frame = {.place = Place::At, .left = 9000, .top = 3000, .width = 4950, .height = 3405},
       .focus = {.first = "cmbBeenden"},
       .showsOnly = true,
       .feeder = "frmKulturvergleich"},
      {
          .name = "frmEinstellungen",
          .open = Settings,
          .frame = {.place = Place::CentreOwner},
          .focus = {.first = "regEinstellungen"},
      },
      {
          .name = "frmEinstellungen Flaechen",
          .open = SettingsByArea,
          .frame = {.place = Place::CentreOwner},
          .focus = {.first = kAsLeft},
      },
      {.name = "frmTarif",
       .open = Plain<frmTarif>,
       .frame = {.place = Place::CentreOwner},
       .focus = {.first = "opbBearbeiten"}},
      {
          .name = "frmEindeckung",
          .open = BesideSiteEditor<frmEindeckung>(1, &frmStandort::cmbMaterialverwaltung),
          .frame = {.place = Place::BesideSite},
          .focus = {.first = "txtEindeckung(1)"},
      },
      {
          .name = "frmBrennstoff",
          .open = BesideSiteEditor<frmBrennstoff>(2, &frmStandort::cmbBrennstoffverwaltung),
          .frame = {.place = Place::BesideSite},
          .focus = {.first = "txtName(1)"},
      },
      {.name = "frmLandkarte",
       .open = Plain<frmLandkarte>,
       .frame = {.place = Place::CentreOwner, .fixedDialog = true},
       .focus = {.first = "opbStation(0)"}},
      {.name = "frmStatInfo",
       .open = Plain<frmStatInfo>,
       .frame = {.place = Place::CentreOwner},
       .focus = {.first = "txtStatName"}},
      {
          .name = "frmTabellenrechner",
          .open = Plain<frmTabellenrechner>,
          .frame = {.place = Place::CentreOwner},
          .focus = {.first = "txtBruttolohn",
                    .order = {"txtBruttolohn", "txtArbeitgeberanteil", "txtSonderzahlungen", "txtStunden",
                              "txtLohnErgebnis", "cmbUebernehmen", "cmbAbbrechen", "regBlatt"}},
      },
      {.name = "frmArbeitMaterial",
       .open = Plain<frmArbeitMaterial>,
       .frame = {.place = Place::CentreOwner},
       .focus = {.first = "trvTaetigkeit"}},
  };
}

void OpenEntry(const std::string& name) {
  const std::vector<WindowEntry> windows = AllWindows();
  const auto entry = std::find_if(windows.begin(), windows.end(), [&](const WindowEntry& e) { return e.name == name; });
  ASSERT_NE(entry, windows.end()) << name;
  const Opened opened = Open(*entry);
  ASSERT_TRUE(opened.fault.isEmpty()) << name << ": " << ui::S(opened.fault);
}

void CheckEveryWindow(const WindowCheck& check, QStringList* faults) { CheckWindows(AllWindows(), check, faults); }

std::vector<WindowEntry> WindowsOfPart(int part, int parts) {
  std::vector<WindowEntry> all = AllWindows();
  std::vector<WindowEntry> some;
  for (std::size_t n = static_cast<std::size_t>(part); n < all.size(); n += static_cast<std::size_t>(parts)) {
    some.push_back(std::move(all[n]));
  }
  return some;
}

Opened Open(const WindowEntry& entry) {
  Steps steps;
  Opened opened{.window = &entry.open(steps), .fault = {}};
  // A window its steps did not show (a wiring cut) can never appear: it is reported at once.
  // A shown one is waited for; the bound only ends a wait that would never end.
  if (steps.Missed()) {
    opened.fault = QStringLiteral("not reached: ") + *steps.Missed();
  } else if (opened.window.isNull() || opened.window->isHidden()) {
    opened.fault = QStringLiteral("never shown");
  } else if (opened.window->Kind() != ui::FormKind::MdiChild && !Placed(opened.window, kGiveUpMs)) {
    opened.fault = QStringLiteral("never appeared on the screen");
  }
  return opened;
}

namespace {

// The files opened while a window loaded, with the window.
std::vector<std::pair<QPointer<ui::Form>, std::string>>& Read() {
  static std::vector<std::pair<QPointer<ui::Form>, std::string>> read;
  return read;
}

void Record(const std::string& path) {
  if (ui::Form* loading = ui::Forms::Loading()) Read().emplace_back(loading, path);
}

// Records the files opened while windows load, as long as it lives.
class RecordReads {
 public:
  RecordReads() : m_before(db::SetOpenWatcher(&Record)) { Read().clear(); }
  ~RecordReads() { db::SetOpenWatcher(m_before); }
  RecordReads(const RecordReads&) = delete;
  RecordReads& operator=(const RecordReads&) = delete;

 private:
  db::OpenWatcher m_before;
};

}  // namespace

std::vector<WindowEntry> NamingUndeclaredReads(std::vector<WindowEntry> entries, QStringList* faults) {
  for (WindowEntry& entry : entries) {
    entry.open = [open = entry.open, feeder = entry.feeder, faults](Steps& steps) -> ui::Form& {
      const RecordReads recording;
      ui::Form& form = open(steps);
      const auto naming = [faults](const QString& fault) {
        if (!faults->contains(fault)) *faults << fault;
      };
      if (!feeder.empty()) {
        const ui::Form* von = ui::Forms::Find(ui::Q(feeder));
        if (von == nullptr)
          naming(form.objectName() + QStringLiteral(" is fed by ") + ui::Q(feeder) +
                 QStringLiteral(", which its steps did not load"));
        for (const ui::DatabaseUse& nutzung : von != nullptr ? von->DatabaseUses() : std::vector<ui::DatabaseUse>()) {
          if (form.Declares(nutzung.database)) continue;
          naming(form.objectName() + QStringLiteral(" shows what ") + ui::Q(feeder) +
                 QStringLiteral(" read of the database \"") + ui::Q(data::Name(nutzung.database)) +
                 QStringLiteral("\", but does not declare it"));
        }
      }
      for (const auto& [reader, path] : Read()) {
        const std::optional<data::Datenbank> database = data::DatenbankVon(path);
        if (!database || reader.isNull() || reader->Declares(*database)) continue;
        naming(reader->objectName() + QStringLiteral(" reads the database \"") + ui::Q(data::Name(*database)) +
               QStringLiteral("\" while it loads, but does not declare it"));
      }
      return form;
    };
  }
  return entries;
}

void CheckWindows(const std::vector<WindowEntry>& entries, const WindowCheck& check, QStringList* faults) {
  for (const WindowEntry& entry : entries) {
    const Opened opened = Open(entry);
    if (!opened.fault.isEmpty()) {
      *faults << ui::Q(entry.name) + QStringLiteral(": ") + opened.fault;
    } else {
      for (const QString& fault : check(entry, *opened.window)) {
        *faults << ui::Q(entry.name) + QStringLiteral(": ") + fault;
      }
    }
    if (opened.window) opened.window->Unload();
    ProcessEvents();
  }
}

void ForEachView(ui::Form& window, const QString& name, const ViewVisitor& visit) {
  visit(window, name);
  for (ui::TabStrip* strip : window.findChildren<ui::TabStrip*>()) {
    if (!strip->isVisible()) continue;
    const int shown = strip->Tab();
    for (int tab = 0; tab < strip->Count(); ++tab) {
      if (tab == shown || !strip->TabVisible(tab) || !strip->TabEnabled(tab)) continue;
      strip->SetTab(tab);
      ProcessEvents();
      visit(window, QStringLiteral("%1 tab %2").arg(name).arg(tab));
    }
    strip->SetTab(shown);
    ProcessEvents();
  }
}

}  // namespace tolvar::test
