// Every date box of the program takes a date typed as its label shows it (tt.mm.jjjj), with the
// dots or without them, also when the box is empty, and keeps it when the window stores it.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app_fixture.h"
#include "base/values.h"
#include "calculation/ui/frmKalkulation.h"
#include "comparison/ui/frmKulturVergleichBearbeiten.h"
#include "culture/mdlKulturPhasenInfo.h"
#include "culture/ui/frmBewegungsdaten.h"
#include "culture/ui/frmKultur.h"
#include "data/comparison_table.h"
#include "masterdata/ui/frmLohneinteilung.h"
#include "masterdata/ui/frmPersonal.h"
#include "masterdata/ui/frmWochenarbeitszeit.h"
#include "platform/ui/controls.h"
#include "platform/ui/datecontrols.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/prompts.h"
#include "support/fixtures.h"
#include "support/messages.h"
#include "support/tables.h"
#include "support/ui_closebox.h"
#include "support/ui_fixture.h"
#include "support/ui_input.h"
#include "support/ui_steps.h"
#include "trees/ui/frmStammdaten.h"
#include "window_catalogue.h"

namespace tolvar::test {
namespace {

base::Date D(int y, int m, int d) { return *base::MakeDate(y, m, d); }

class DateBoxTest : public AppTest {
 protected:
  // The culture dialog as the culture tree's pop-up opens it: a new culture below the root,
  // or a change of the culture K1003.
  static frmKultur& Kultur(bool neu) {
    ui::KeyedTree* baum = frmBewegungsdaten::instanz().trvKulturen;
    EXPECT_TRUE(neu ? PopUpCommand(baum, QStringLiteral("Kultur"), QStringLiteral("mnuPopUp1Neu"))
                    : PopUpCommand(baum, QStringLiteral("K1003"), QStringLiteral("mnuPopUp3Aendern")));
    return frmKultur::instanz();
  }
  // The staff editor on P1004, opened from the staff tree of the master-data window.
  static frmPersonal& Personal() {
    Befehl("mnuStammdaten");
    EXPECT_TRUE(PopUpCommand(frmStammdaten::instanz().trvPersonal, QStringLiteral("P1004"),
                             QStringLiteral("mnuPopUp3Aendern")));
    return frmPersonal::instanz();
  }
};

// Each date box, typed into with and without the dots and after Delete emptied it (the new
// culture's "Arbeitsende" is empty from the start): the box holds exactly the typed date when
// the focus leaves it, and shows it as tt.mm.jjjj.
TEST_F(DateBoxTest, EveryDateBoxTakesTheDateTypedAsItsLabelShowsIt) {
  MusterOeffnen();
  struct Fall {
    const char* box;
    std::function<ui::DatePicker*()> oeffnen;
    bool leeren;  // Delete first
    const char* getippt;
    base::Date datum;
  };
  const auto anfang = [](bool neu) { return [neu] { return Kultur(neu).dtpAnfang; }; };
  const auto ende = [](bool neu) { return [neu] { return Kultur(neu).dtpEnde; }; };
  const auto geburtstag = [] { return Personal().dtpGeburtstag; };
  const Fall faelle[] = {
      {"frmKultur Neu dtpAnfang", anfang(true), false, "01.08.2026", D(2026, 8, 1)},
      {"frmKultur Neu dtpAnfang", anfang(true), false, "01082026", D(2026, 8, 1)},
      {"frmKultur Neu dtpAnfang", anfang(true), true, "15.11.2026", D(2026, 11, 15)},
      {"frmKultur Neu dtpEnde (empty)", ende(true), false, "31.12.2026", D(2026, 12, 31)},
      {"frmKultur Neu dtpEnde (empty)", ende(true), false, "31122026", D(2026, 12, 31)},
      {"frmKultur Aendern dtpAnfang", anfang(false), false, "01.08.2026", D(2026, 8, 1)},
      {"frmKultur Aendern dtpAnfang", anfang(false), false, "01082026", D(2026, 8, 1)},
      {"frmKultur Aendern dtpAnfang", anfang(false), true, "1.8.2026", D(2026, 8, 1)},
      {"frmKultur Aendern dtpEnde", ende(false), false, "28.02.2027", D(2027, 2, 28)},
      {"frmKultur Aendern dtpEnde", ende(false), false, "28022027", D(2027, 2, 28)},
      {"frmKultur Aendern dtpEnde", ende(false), true, "29022028", D(2028, 2, 29)},
      {"frmPersonal dtpGeburtstag", geburtstag, false, "07.03.1985", D(1985, 3, 7)},
      {"frmPersonal dtpGeburtstag", geburtstag, false, "07031985", D(1985, 3, 7)},
      {"frmPersonal dtpGeburtstag", geburtstag, true, "07.03.1985", D(1985, 3, 7)},
      {"frmPersonal dtpGeburtstag", geburtstag, true, "07031985", D(1985, 3, 7)},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::string(fall.box) + (fall.leeren ? " emptied, " : ", ") + fall.getippt);
    ui::DatePicker* box = fall.oeffnen();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(FocusByClick(box));
    if (fall.leeren) {
      ASSERT_TRUE(Press(Qt::Key_Delete));
      ASSERT_FALSE(box->HasDate());
    }
    ASSERT_TRUE(Type(QString::fromLatin1(fall.getippt)));
    ASSERT_TRUE(FocusByTab());
    EXPECT_EQ(box->Value(), fall.datum);
    EXPECT_EQ(box->text(), QString::fromStdString(base::DateText(fall.datum)));
    EXPECT_TRUE(Texte(*prompts).empty());
    ASSERT_TRUE(box->window() != nullptr);
    qobject_cast<ui::Form*>(box->window())->Unload();
    ProcessEvents();
  }
}

// The fault as it was met: "01.08.2026" typed into "Arbeitsbeginn" after Tab, and "Speichern"
// stores 01.08.2026, not 01.01.2026; an "Arbeitsende" typed into the empty box is stored too.
TEST_F(DateBoxTest, TheCultureDialogStoresTheTypedDates) {
  MusterOeffnen();
  frmKultur& dialog = Kultur(false);
  ASSERT_TRUE(FocusByClick(dialog.txtCode));
  ASSERT_TRUE(FocusByTab());
  ASSERT_EQ(FocusWidget(), dialog.dtpAnfang);
  ASSERT_TRUE(Type(QStringLiteral("01.08.2026")));
  ASSERT_TRUE(FocusByTab());
  ASSERT_EQ(FocusWidget(), dialog.dtpEnde);
  ASSERT_TRUE(Press(Qt::Key_Delete));
  ASSERT_TRUE(Type(QStringLiteral("30112026")));
  ClickFor(dialog.cmbSpeichern, StoresThrough("Kultur bearbeiten: Speichern"));
  ProcessEvents();
  EXPECT_FALSE(frmKultur::IsLoaded());
  EXPECT_EQ(Abfragezeilen(state().enterprise.AktuellerBetrieb,
                          "SELECT Arbeitsbeginn, Arbeitsende FROM Kulturen WHERE KulturNr = 'K1003'"),
            std::vector<std::string>{"2026-08-01|2026-11-30"});
  EXPECT_TRUE(Texte(*prompts).empty());
}

// A cancel with a date half typed ("0101") closes the window at the first key or click and
// gives the typing up without a message: Escape in the staff editor (its cancel key),
// "Abbrechen" and the close box in both windows. Escape in the culture dialog, which has no
// cancel key, gives the typing up and leaves the dialog open.
TEST_F(DateBoxTest, ACancelWithAHalfTypedDateClosesAtOnceWithoutAMessage) {
  MusterOeffnen();
  enum class Weg { Escape, Abbrechen, Schliessfeld };
  struct Fall {
    const char* name;
    bool personal;
    Weg weg;
    bool schliesst;
  };
  const Fall faelle[] = {
      // The culture dialogs first: the master-data window of the staff editor takes the place
      // of the culture data window, whose tree opens them.
      {"culture dialog, Escape", false, Weg::Escape, false},
      {"culture dialog, Abbrechen", false, Weg::Abbrechen, true},
      {"culture dialog, close box", false, Weg::Schliessfeld, true},
      {"staff editor, Escape", true, Weg::Escape, true},
      {"staff editor, Abbrechen", true, Weg::Abbrechen, true},
      {"staff editor, close box", true, Weg::Schliessfeld, true},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    ui::DatePicker* box = nullptr;
    QWidget* abbrechen = nullptr;
    if (fall.personal) {
      frmPersonal& editor = Personal();
      box = editor.dtpGeburtstag;
      abbrechen = editor.cmbAbbrechen;
    } else {
      frmKultur& dialog = Kultur(false);
      box = dialog.dtpAnfang;
      abbrechen = dialog.cmbAbbruch;
    }
    ASSERT_NE(box, nullptr);
    const base::Date vorher = box->Value();
    ASSERT_TRUE(FocusByClick(box));
    ASSERT_TRUE(Type(QStringLiteral("0101")));
    ASSERT_TRUE(box->IsTyping());
    QWidget* fenster = box->window();
    switch (fall.weg) {
      case Weg::Escape:
        ASSERT_TRUE(Press(Qt::Key_Escape));
        break;
      case Weg::Abbrechen:
        ASSERT_TRUE(Click(abbrechen));
        break;
      case Weg::Schliessfeld:
        ASSERT_TRUE(CloseByCloseBox(fenster));
        break;
    }
    ProcessEvents();
    EXPECT_TRUE(Texte(*prompts).empty());
    const bool offen = fall.personal ? frmPersonal::IsLoaded() : frmKultur::IsLoaded();
    EXPECT_EQ(offen, !fall.schliesst);
    if (offen) {
      EXPECT_FALSE(box->IsTyping());
      EXPECT_EQ(box->Value(), vorher);
      EXPECT_EQ(box->text(), QString::fromStdString(base::DateText(vorher)));
      qobject_cast<ui::Form*>(box->window())->Unload();
      ProcessEvents();
    }
  }
}

}  // namespace
}  // namespace tolvar::test

// ---------------------------------------------------------------- the date boxes of the program

namespace tolvar::test {
namespace {

// The rule a date box follows: a date picker's typed-date reading (base::ParseTypedDate: d.m.yyyy,
// dd.mm.yy, ddmmyyyy, a day after 01.01.1900; a date it takes is taken, any other text gets the
// picker's message and the box keeps its date), or the reading a text box was declared with:
// - PhaseCheck: the ten-character phase check (mdlKulturPhasenInfo::PhasenanfangPruefen and
//   PhasenendePruefen): exactly ten characters and a date the check takes, else its message;
// - CalendarFallback: the wage classification: the typed-date reading, 01.01.1900 included;
//   any other text is replaced by the calendar's date without a message. A date is written back dd.mm.yyyy;
// - ComparisonCulture: data::Datumstext (a date the program reads, a year of two or four
//   digits, from 01.01.1900), stored dd.mm.yyyy; any other text is refused by the save's message;
// - AsTyped: the weekly hours validate nothing; the boxes of the site and material modes hand
//   their text as it stands to the row of a dropped site or material;
// - Shown: the comparison shows a stored culture's dates and reads nothing back.
enum class Datumsregel { GetipptesDatum, Phasenpruefung, Kalenderersatz, Vergleichsdatum, WieGetippt, Anzeige };

// The ways a text enters a date box.
enum class Weg { Getippt, CtrlV, ShiftInsert, Einfuegen, Mittelklick, Ablegen, Kalender };

const char* Name(Weg weg) {
  switch (weg) {
    case Weg::Getippt:
      return "typed";
    case Weg::CtrlV:
      return "Ctrl+V";
    case Weg::ShiftInsert:
      return "Shift+Insert";
    case Weg::Einfuegen:
      return "\"Einfügen\"";
    case Weg::Mittelklick:
      return "middle-click";
    case Weg::Ablegen:
      return "a drop";
    case Weg::Kalender:
      return "the calendar";
  }
  return "";
}

// What a box shows and its window stored after a text entered it and was taken.
struct Ausgang {
  QString gezeigt;
  std::string gespeichert;
  bool meldung = false;
  bool operator==(const Ausgang&) const = default;
};

// One date box as the walk finds it: its window's entry in the window catalogue, the box, its
// rule and how a person takes what was entered.
struct Datumsbox {
  std::string fenster;
  QString box;
  Datumsregel regel;
  std::function<std::string(ui::Form& fenster, QWidget* box)> nehmen;
  bool kalender = false;
  std::function<void(ui::Form& fenster, QWidget* box)> vorbereiten = {};
};

std::string PickerDatum(QWidget* box) {
  auto* picker = qobject_cast<ui::DatePicker*>(box);
  return picker->HasDate() ? base::DateText(picker->Value()) : std::string();
}

// The focus leaves the box by Tab; the picker holds what the window stores.
std::string TabWeiter(ui::Form& /*fenster*/, QWidget* box) {
  FocusByTab();
  return PickerDatum(box);
}

// The focus leaves the box by Tab; the box stores nothing of its own (the site and material
// modes hand its text to the row of a dropped site or material).
std::string FokusWeiter(ui::Form& /*fenster*/, QWidget* /*box*/) {
  FocusByTab();
  return std::string();
}

// The window a catalogue entry of the window index opens: its name before the presentation.
std::string Fensterklasse(const std::string& eintrag) { return eintrag.substr(0, eintrag.find(' ')); }

// The rule of `box` when it takes a date: a date picker, or a text box declared a date that a
// person can type into.
std::optional<Datumsregel> RegelVon(QWidget* box) {
  if (qobject_cast<ui::DatePicker*>(box) != nullptr) return Datumsregel::GetipptesDatum;
  auto* zeile = qobject_cast<QLineEdit*>(box);
  if (zeile == nullptr) return std::nullopt;
  const std::optional<ui::BoxKind> art = ui::KindOf(zeile);
  if (!art || art->holds != ui::Holds::Date) return std::nullopt;
  switch (art->reading) {
    case ui::DateReading::PhaseCheck:
      return Datumsregel::Phasenpruefung;
    case ui::DateReading::CalendarFallback:
      return Datumsregel::Kalenderersatz;
    case ui::DateReading::ComparisonCulture:
      return Datumsregel::Vergleichsdatum;
    case ui::DateReading::AsTyped:
      return Datumsregel::WieGetippt;
    case ui::DateReading::Shown:
      return Datumsregel::Anzeige;
  }
  return std::nullopt;
}

// Every date box of the windows of the window index whose class is the `gruppe`-th of every
// `gruppen` classes (in the order the index first names them), as the walk reaches it: each box
// once, in the presentation whose record says how its date is taken, else in the first that
// shows it to be typed into. A shown-only date box is not entered.
std::vector<std::pair<WindowEntry, std::vector<Datumsbox>>> Datumsboxen(QStringList& faults, int gruppe, int gruppen) {
  std::vector<WindowEntry> fenster;
  std::vector<std::string> klassen;
  std::set<std::pair<std::string, std::string>> mitEintrag;
  for (WindowEntry& e : AllWindows()) {
    const std::string klasse = Fensterklasse(e.name);
    auto stelle = std::find(klassen.begin(), klassen.end(), klasse);
    if (stelle == klassen.end()) stelle = klassen.insert(klassen.end(), klasse);
    if (static_cast<int>((stelle - klassen.begin()) % gruppen) != gruppe) continue;
    for (const DateEntry& d : e.dates) mitEintrag.insert({klasse, d.box});
    fenster.push_back(std::move(e));
  }
  std::set<std::pair<std::string, std::string>> gefunden;
  std::vector<std::pair<WindowEntry, std::vector<Datumsbox>>> walk;
  CheckWindows(
      fenster,
      [&](const WindowEntry& e, ui::Form& form) {
        std::vector<Datumsbox> boxen;
        ForEachView(form, ui::Q(e.name), [&](QWidget&, const QString&) {
          for (QWidget* box : form.findChildren<QWidget*>()) {
            const std::optional<Datumsregel> regel = RegelVon(box);
            if (!regel || *regel == Datumsregel::Anzeige) continue;
            if (!box->isVisible() || !box->isEnabled()) continue;
            const std::pair<std::string, std::string> schluessel = {Fensterklasse(e.name), ui::S(box->objectName())};
            const auto eintrag = std::find_if(e.dates.begin(), e.dates.end(),
                                              [&](const DateEntry& d) { return d.box == schluessel.second; });
            if (eintrag == e.dates.end() && mitEintrag.contains(schluessel)) continue;
            if (!gefunden.insert(schluessel).second) continue;
            Datumsbox d{.fenster = e.name, .box = box->objectName(), .regel = *regel, .nehmen = FokusWeiter};
            if (*regel == Datumsregel::GetipptesDatum) d.nehmen = TabWeiter;
            d.kalender = *regel == Datumsregel::GetipptesDatum || *regel == Datumsregel::Kalenderersatz;
            if (eintrag != e.dates.end()) {
              if (eintrag->take) d.nehmen = eintrag->take;
              d.vorbereiten = eintrag->prepare;
            }
            boxen.push_back(d);
          }
        });
        if (!boxen.empty()) walk.emplace_back(e, boxen);
        return QStringList();
      },
      &faults);
  // A box the catalogue records how to take a date from is found where it says.
  for (const auto& [klasse, box] : mitEintrag) {
    if (!gefunden.contains({klasse, box})) {
      faults << ui::Q(klasse + ": the recorded date box " + box + " was not found as a box to type a date into");
    }
  }
  return walk;
}

// What typing `text` gives under `regel`, as far as the rule says it without the window: the
// date taken (dd.mm.yyyy), or nullopt where the rule refuses the text.
std::optional<std::string> Genommen(const Datumsbox& box, const std::string& text) {
  switch (box.regel) {
    case Datumsregel::GetipptesDatum:
      if (const auto d = base::ParseTypedDate(text)) return base::DateText(*d);
      return std::nullopt;
    case Datumsregel::Kalenderersatz:
      if (const auto d = base::ParseTypedDateFrom1900(text)) return base::DateText(*d);
      return std::nullopt;
    case Datumsregel::Vergleichsdatum:
      return data::Datumstext(text);
    case Datumsregel::Phasenpruefung: {
      ScopedRecordingSink meldungen;
      // Ten characters that stand for a day after 01.01.1900, the program's "no date"; the
      // start alone, the end after the phase's start (the phase record of the catalogue).
      const auto tag = base::CharCount(text) == 10 ? base::ParseDate(text) : std::nullopt;
      const base::Date nach = box.box == QLatin1String("txtBeginn") ? base::kNoDate : *base::ParseDate(kPhaseStart);
      const bool genommen = tag && base::DateOnly(*tag) > nach;
      if (genommen) return text;
      return std::nullopt;
    }
    case Datumsregel::WieGetippt:
    case Datumsregel::Anzeige:
      return text;
  }
  return std::nullopt;
}

// Whether the rule answers a text it refuses with a message.
bool Meldet(Datumsregel regel) {
  return regel == Datumsregel::GetipptesDatum || regel == Datumsregel::Vergleichsdatum ||
         regel == Datumsregel::Phasenpruefung;
}

// The walk in this many parts, each a case of its own: one case holding every box by every way
// in would run for minutes. A part looks for boxes in one group of window classes (every
// kFenstergruppen-th class), so that no part opens every window, and walks every kBoxteile-th
// box found there; a part may find none to walk, while every box is walked in one part.
constexpr int kFenstergruppen = 4;
constexpr int kBoxteile = 4;
constexpr int kTeile = kFenstergruppen * kBoxteile;

class DateEntryWalkTest : public DateBoxTest, public ::testing::WithParamInterface<int> {
 protected:
  // Enters `text` into `box` by `weg`, as a person does: a text box is emptied first, a
  // picker keeps its date (a pasted or dropped date replaces it whole).
  void Eingeben(ui::Form& fenster, QWidget* box, Weg weg, const QString& text) {
    auto* zeile = qobject_cast<QLineEdit*>(box);
    if (zeile != nullptr && weg != Weg::Kalender) {
      ASSERT_TRUE(TypeInto(zeile, QString()));
    } else {
      ASSERT_TRUE(FocusByClick(box));
    }
    switch (weg) {
      case Weg::Getippt:
        ASSERT_TRUE(Type(text));
        break;
      case Weg::CtrlV:
        SetClipboardText(text);
        ASSERT_TRUE(Press(Qt::Key_V, Qt::ControlModifier));
        break;
      case Weg::ShiftInsert:
        SetClipboardText(text);
        ASSERT_TRUE(Press(Qt::Key_Insert, Qt::ShiftModifier));
        break;
      case Weg::Einfuegen:
        ASSERT_TRUE(PasteByContextMenu(box, text));
        break;
      case Weg::Mittelklick:
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        ASSERT_TRUE(Click(box, Qt::MiddleButton));
        break;
      case Weg::Ablegen:
        ASSERT_TRUE(DropText(box, text));
        break;
      case Weg::Kalender: {
        const auto tag = base::ParseTypedDate(ui::S(text));
        ASSERT_TRUE(tag.has_value());
        if (auto* picker = qobject_cast<ui::DatePicker*>(box)) {
          ASSERT_TRUE(ChooseDate(picker, *tag));
          break;
        }
        auto& lohn = static_cast<frmLohneinteilung&>(fenster);
        ASSERT_TRUE(DoubleClick(lohn.txtDatum));
        ASSERT_TRUE(ClickDate(lohn.movDatum, *tag));
        break;
      }
    }
  }
};

// Every date box the walk reaches, by every way in, with the same texts: what it shows and
// what its window stores is what typing the text gives, and typing gives what the box's rule
// says.
TEST_P(DateEntryWalkTest, EveryWayIntoEveryDateBoxReadsTheTextAsTyped) {
  MusterOeffnen();
  const char* const texte[] = {"1.8.2026", "01.08.26",  "01082026",   "31.04.2026", "29.02.2027",
                               "1.10.202", "1.10.0202", "01.01.1900", "abc"};
  const bool auswahl = QGuiApplication::clipboard()->supportsSelection();
  QStringList faults;
  int nummer = 0;
  for (const auto& [e, boxen] : Datumsboxen(faults, GetParam() % kFenstergruppen, kFenstergruppen)) {
    // The window opens afresh for each of its boxes, which is judged alone.
    for (const Datumsbox& d : boxen) {
      if (nummer++ % kBoxteile != GetParam() / kFenstergruppen) continue;
      const Opened geoeffnet = Open(e);
      ASSERT_TRUE(geoeffnet.fault.isEmpty()) << e.name << ": " << ui::S(geoeffnet.fault);
      ui::Form& form = *geoeffnet.window;
      auto* box = ui::FindControl<QWidget>(&form, d.box);
      ASSERT_NE(box, nullptr) << ui::S(d.box);
      auto* picker = qobject_cast<ui::DatePicker*>(box);
      const base::Date anfang = picker != nullptr ? picker->Value() : base::kNoDate;
      std::vector<Weg> wege = {Weg::Getippt, Weg::CtrlV, Weg::ShiftInsert, Weg::Einfuegen, Weg::Ablegen};
      if (auswahl) wege.push_back(Weg::Mittelklick);
      for (const char* text : texte) {
        const QString t = QString::fromLatin1(text);
        const std::optional<std::string> genommen = Genommen(d, text);
        std::vector<Weg> hier = wege;
        if (d.kalender && base::ParseTypedDate(text)) hier.push_back(Weg::Kalender);
        // Every way a paste comes in also with blanks and a line end around the text, as a
        // spreadsheet's cell is copied: it is read as the text typed.
        std::vector<std::pair<Weg, bool>> eingaben;
        for (Weg weg : hier) {
          eingaben.emplace_back(weg, false);
          if (weg != Weg::Getippt && weg != Weg::Kalender) eingaben.emplace_back(weg, true);
        }
        // Typing enters only digits and dots into a picker, which drops any other key without a
        // word; the same text pasted gets the picker's message.
        const bool tippbar =
            std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit() || c == QLatin1Char('.'); });
        std::optional<Ausgang> getippt;
        for (const auto& [weg, gerahmt] : eingaben) {
          SCOPED_TRACE(d.fenster + " " + ui::S(d.box) + ", \"" + (gerahmt ? " " : "") + text + (gerahmt ? "\\n" : "") +
                       "\" by " + Name(weg));
          if (picker != nullptr) picker->SetValue(anfang);
          if (d.vorbereiten) d.vorbereiten(form, box);
          // The wage classification's calendar shows one day that no text stands for, so that a
          // date taken from the calendar is told from a date read from the box.
          if (d.regel == Datumsregel::Kalenderersatz) {
            ASSERT_TRUE(static_cast<frmLohneinteilung&>(form).movDatum->SetValue(D(2025, 3, 15)));
          }
          const std::size_t vorher = prompts->messageBoxes().size();
          const bool meldung = !genommen && Meldet(d.regel) && !(weg == Weg::Getippt && picker != nullptr && !tippbar);
          if (meldung) prompts->AnswerMsgBox(ui::msgbox::Ok);
          Eingeben(form, box, weg, gerahmt ? QLatin1Char(' ') + t + QLatin1Char('\n') : t);
          Ausgang a;
          a.gespeichert = d.nehmen(form, box);
          Settle();
          a.gezeigt = picker != nullptr ? picker->text().trimmed() : qobject_cast<QLineEdit*>(box)->text();
          a.meldung = prompts->messageBoxes().size() > vorher;
          EXPECT_EQ(a.meldung, meldung);
          if (!getippt) {
            getippt = a;
            // Typing gives what the rule says.
            if (d.regel == Datumsregel::GetipptesDatum) {
              const std::string erwartet = genommen ? *genommen : anfang > base::kNoDate ? base::DateText(anfang) : "";
              EXPECT_EQ(a.gespeichert, erwartet);
              EXPECT_EQ(ui::S(a.gezeigt), erwartet);
            } else if (d.regel == Datumsregel::Kalenderersatz && genommen) {
              EXPECT_EQ(ui::S(a.gezeigt), *genommen);
              EXPECT_NE(a.gespeichert.find(*genommen), std::string::npos);
            } else if (d.regel == Datumsregel::Vergleichsdatum) {
              if (genommen) {
                EXPECT_EQ(ui::S(a.gezeigt), *genommen);
                EXPECT_NE(a.gespeichert.find(*genommen), std::string::npos) << "the date taken was not stored";
              } else {
                EXPECT_EQ(a.gespeichert, "refused");
              }
            } else if (d.regel == Datumsregel::Phasenpruefung) {
              // The box takes digits and dots; the phase save stores what it shows.
              const std::string erwartet = tippbar ? text : "";
              EXPECT_EQ(ui::S(a.gezeigt), erwartet);
              EXPECT_EQ(a.gespeichert, erwartet);
            } else if (d.regel == Datumsregel::WieGetippt) {
              EXPECT_EQ(ui::S(a.gezeigt), text);
              if (!a.gespeichert.empty()) {
                EXPECT_EQ(a.gespeichert, text);
              }
            }
          } else if (weg == Weg::Kalender) {
            // A day chosen in the calendar is the day the text stands for, taken as typed.
            EXPECT_EQ(a.gezeigt, getippt->gezeigt);
            EXPECT_EQ(a.gespeichert, getippt->gespeichert);
          } else {
            a.meldung = getippt->meldung;  // checked above
            EXPECT_EQ(a, *getippt) << "shows \"" << ui::S(a.gezeigt) << "\" and stored \"" << a.gespeichert
                                   << "\"; typed: \"" << ui::S(getippt->gezeigt) << "\", \"" << getippt->gespeichert
                                   << "\"";
          }
        }
      }
      form.Unload();
      ProcessEvents();
    }
  }
  EXPECT_TRUE(faults.isEmpty()) << ui::S(faults.join(QLatin1Char('\n')));
}

INSTANTIATE_TEST_SUITE_P(Teil, DateEntryWalkTest, ::testing::Range(0, kTeile));

}  // namespace
}  // namespace tolvar::test
