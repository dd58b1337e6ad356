// Every date box of the program takes a date typed as its label shows it (tt.mm.jjjj), with the
// dots or without them, also when the box is empty, and keeps it when the window stores it.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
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
  ASSERT_TRUE(Click(dialog.cmbSpeichern));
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

// The rule a date box follows, named by what it does.
enum class Datumsregel {
  // The typed-date reading of the date pickers (base::ParseTypedDate: d.m.yyyy, dd.mm.yy,
  // ddmmyyyy, a day after 01.01.1900): a date it takes is taken; any other text gets the
  // picker's message, and the box keeps its date.
  GetipptesDatum,
  // The ten-character phase check (mdlKulturPhasenInfo::PhasenanfangPruefen and
  // PhasenendePruefen): exactly ten characters and a date the check takes, else its message.
  Phasenpruefung,
  // The calendar fallback of the wage classification: the typed-date reading, 01.01.1900
  // included; any other text is replaced by the calendar's date without a message. A date is
  // written back dd.mm.yyyy.
  Kalenderersatz,
  // The comparison culture's date rule (data::Datumstext: a date the program reads, a year of
  // two or four digits, from 01.01.1900), stored dd.mm.yyyy; any other text is refused by the
  // save's message.
  Vergleichsdatum,
  // Kept as typed: the weekly hours validate nothing; the boxes of the site and material
  // modes hand their text as it stands to the row of a dropped site or material.
  WieGetippt,
  // Shown only: the comparison shows a stored culture's dates and reads nothing back.
  Anzeige,
};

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

// One date box of the program: its window's entry in the window catalogue, its name, its rule
// and, where the walk reaches it, how a person takes what was entered.
struct Datumsbox {
  const char* fenster;
  const char* box;
  Datumsregel regel;
  // Takes the entry as a person does (the focus leaves, "OK", "Speichern") and gives what the
  // window stored of it. Empty for a box the walk does not enter (the catalogue still names it,
  // so that the search for date boxes finds none missing).
  std::function<std::string(ui::Form& fenster, QWidget* box)> nehmen = {};
  // The date chosen in a calendar is a way in.
  bool kalender = false;
  // Sets the window up before each way in, as a person left it (empty when nothing is to do).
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

// "OK" of the wage classification: the person's classification dates afterwards.
std::string LohnOK(ui::Form& fenster, QWidget* /*box*/) {
  Click(static_cast<frmLohneinteilung&>(fenster).cmbOK);
  std::string daten;
  for (const std::string& datum : Abfragezeilen(state().enterprise.AktuellerBetrieb,
                                                "SELECT DatumAb FROM Lohneinteilung WHERE PersonalNr = 'P1004' "
                                                "ORDER BY DatumAb")) {
    const auto tag = base::ParseAnyDate(datum);
    daten += (tag ? base::DateText(*tag) : datum) + " ";
  }
  return daten;
}

// "OK" of the weekly hours with 40 hours: the date of the row it adds.
std::string WochenOK(ui::Form& fenster, QWidget* /*box*/) {
  auto& w = static_cast<frmWochenarbeitszeit&>(fenster);
  w.txtStunden->setText(QStringLiteral("40"));
  Click(w.cmbOK);
  const std::vector<std::string> daten =
      Abfragezeilen(state().enterprise.AktuellerBetrieb,
                    "SELECT DatumAb FROM Wochenarbeitszeit WHERE PersonalNr = 'P1004' ORDER BY rowid");
  return daten.empty() ? std::string() : daten.back();
}

// The start and end of the comparison culture that a click on `speichern` wrote last (a first
// save of the editor appends one, a further one replaces it; the result save appends one), or
// "refused" when the result database stayed as it was; a click that neither stores nor refuses
// with a message fails naming the button.
std::string Vergleichszeile(QWidget* speichern) {
  const std::string pfad = state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank;
  const std::string vorher = FileContents(pfad);
  const auto& prompts = dynamic_cast<const ScriptedPrompts&>(ui::CurrentPrompts());
  const std::size_t gezeigt = prompts.messageBoxes().size();
  ClickFor(speichern, {QStringLiteral("stored no comparison culture and showed no message"),
                       [&] { return FileContents(pfad) != vorher || prompts.messageBoxes().size() > gezeigt; }});
  if (FileContents(pfad) == vorher) return "refused";
  return Abfragezeilen(pfad, "SELECT Beginn, Ende FROM Vergleichskulturen ORDER BY rowid").back();
}

// "Speichern" of the comparison-culture editor.
std::string VergleichSpeichern(ui::Form& fenster, QWidget* /*box*/) {
  return Vergleichszeile(static_cast<frmKulturVergleichBearbeiten&>(fenster).cmbSpeichern);
}

// "Kalkulation in Ergebnisdatenbank speichern" of the calculation window.
std::string ErgebnisSpeichern(ui::Form& fenster, QWidget* /*box*/) {
  return Vergleichszeile(static_cast<frmKalkulation&>(fenster).cmbErgebnisSpeichern);
}

// The first phase of the sample culture, whose start box is checked when the focus leaves it.
const QString kPhasenbeginn = QStringLiteral("01.07.2024");
const QString kPhasenende = QStringLiteral("28.07.2024");

// The culture data window with the culture's first phase open for editing; its start box
// holds the phase's start, and its end box is empty while the start is walked, so the start
// check judges the start alone.
void PhaseOeffnen(ui::Form& fenster, QWidget* box) {
  auto& w = static_cast<frmBewegungsdaten&>(fenster);
  if (state().selection.PhasenIndex != 1 || !w.txtName->isEnabled()) {
    ASSERT_TRUE(ClickNode(w.trvPhasen, w.trvPhasen->Keys().value(0)));
    ASSERT_EQ(state().selection.PhasenIndex, 1);
  }
  w.txtBeginn->setText(kPhasenbeginn);
  w.txtEnde->setText(box == w.txtBeginn ? QString() : kPhasenende);
}

// Enter takes the phase box's date: the focus moves on and the phase check judges the box.
// The phase's grid row holds what the phase save stores.
std::string PhaseEnter(ui::Form& fenster, QWidget* box) {
  auto& w = static_cast<frmBewegungsdaten&>(fenster);
  EXPECT_TRUE(PressEnter());
  const int spalte = box == w.txtBeginn ? mdlKulturPhasenInfo::kSpalteBeginn : mdlKulturPhasenInfo::kSpalteEnde;
  return ui::S(w.dtgPhase->TextMatrix(state().selection.PhasenIndex, spalte));
}

// The focus leaves the box by Tab; the box stores nothing of its own (the site and material
// modes hand its text to the row of a dropped site or material).
std::string FokusWeiter(ui::Form& /*fenster*/, QWidget* /*box*/) {
  FocusByTab();
  return std::string();
}

// Every date box of the program, by window, with the rule it follows.
const std::vector<Datumsbox>& Datumsboxen() {
  static const std::vector<Datumsbox> boxen = {
      {"frmKultur", "dtpAnfang", Datumsregel::GetipptesDatum, TabWeiter, true},
      {"frmKultur", "dtpEnde", Datumsregel::GetipptesDatum, TabWeiter, true},
      {"frmPersonal", "dtpGeburtstag", Datumsregel::GetipptesDatum, TabWeiter, true},
      {"frmLohneinteilung", "txtDatum", Datumsregel::Kalenderersatz, LohnOK, true},
      {"frmWochenarbeitszeit", "txtDatum", Datumsregel::WieGetippt, WochenOK},
      {"frmKulturVergleichBearbeiten", "txtBeginn", Datumsregel::Vergleichsdatum, VergleichSpeichern},
      {"frmKulturVergleichBearbeiten", "txtEnde", Datumsregel::Vergleichsdatum, VergleichSpeichern},
      // The phase boxes of the first phase, where leaving the start checks it.
      {"frmBewegungsdaten Phasen", "txtBeginn", Datumsregel::Phasenpruefung, PhaseEnter, false, PhaseOeffnen},
      {"frmBewegungsdaten Phasen", "txtEnde", Datumsregel::Phasenpruefung, PhaseEnter, false, PhaseOeffnen},
      {"frmBewegungsdaten Standorte", "txtBeginn_B", Datumsregel::WieGetippt, FokusWeiter},
      {"frmBewegungsdaten Standorte", "txtEnde_B", Datumsregel::WieGetippt, FokusWeiter},
      {"frmBewegungsdaten Material", "txtBeginnMaterial", Datumsregel::WieGetippt, FokusWeiter},
      {"frmBewegungsdaten Material", "txtEndeMaterial", Datumsregel::WieGetippt, FokusWeiter},
      // The calculation's dates, stored by the result save under the comparison culture's rule.
      {"frmKalkulation", "txtAnfang", Datumsregel::Vergleichsdatum, ErgebnisSpeichern},
      {"frmKalkulation", "txtEnde", Datumsregel::Vergleichsdatum, ErgebnisSpeichern},
      {"frmKulturvergleich", "txtBeginn(0)", Datumsregel::Anzeige},
      {"frmKulturvergleich", "txtEnde(0)", Datumsregel::Anzeige},
      {"frmKulturvergleich", "txtBeginn(1)", Datumsregel::Anzeige},
      {"frmKulturvergleich", "txtEnde(1)", Datumsregel::Anzeige},
      {"frmTQM", "txtBeginn", Datumsregel::Anzeige},
      {"frmTQM", "txtEnde", Datumsregel::Anzeige},
  };
  return boxen;
}

// The window a catalogue entry of the window index opens: its name before the presentation.
QString Fensterklasse(const std::string& eintrag) {
  return QString::fromStdString(eintrag).section(QLatin1Char(' '), 0, 0);
}

// Whether `box` takes a date: a date picker, a box under the date key rule, or a text box
// named for a date.
bool IstDatumsbox(QWidget* box) {
  if (qobject_cast<ui::DatePicker*>(box) != nullptr) return true;
  auto* zeile = qobject_cast<QLineEdit*>(box);
  if (zeile == nullptr || qobject_cast<ui::DatePicker*>(zeile->parentWidget()) != nullptr) return false;
  if (const ui::KeyRule* regel = ui::KeyRuleOf(zeile)) {
    if (regel->maxLength == ui::kDateLength && regel->character(QLatin1Char('.')) &&
        !regel->character(QLatin1Char(','))) {
      return true;
    }
  }
  static const QRegularExpression kDatumsname(QStringLiteral("^txt.*(Datum|Beginn|Anfang|Ende|Geburtstag|Termin)"));
  return kDatumsname.match(zeile->objectName()).hasMatch();
}

// Every window of the window index, in each of its presentations and tabs: each date box it
// holds is one of the catalogue's, named with its rule.
TEST_F(DateBoxTest, EveryDateBoxOfEveryWindowIsInTheCatalogue) {
  MusterOeffnen();
  QStringList faults;
  CheckEveryWindow(
      [](const WindowEntry& entry, ui::Form& window) {
        QStringList own;
        ForEachView(window, QString::fromStdString(entry.name), [&](QWidget& fenster, const QString& view) {
          for (QWidget* box : fenster.findChildren<QWidget*>()) {
            if (!IstDatumsbox(box)) continue;
            const bool bekannt = std::any_of(Datumsboxen().begin(), Datumsboxen().end(), [&](const Datumsbox& d) {
              return Fensterklasse(entry.name) == Fensterklasse(d.fenster) && box->objectName() == QLatin1String(d.box);
            });
            const QString fault =
                view + QStringLiteral(": date box ") + box->objectName() + QStringLiteral(" is not in the catalogue");
            if (!bekannt && !own.contains(fault)) own << fault;
          }
        });
        return own;
      },
      &faults);
  EXPECT_TRUE(faults.isEmpty()) << ui::S(faults.join(QLatin1Char('\n')));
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
      // start alone, the end after the phase's start (see PhaseOeffnen).
      const auto tag = base::CharCount(text) == 10 ? base::ParseDate(text) : std::nullopt;
      const base::Date nach =
          std::string_view(box.box) == "txtBeginn" ? base::kNoDate : *base::ParseDate(ui::S(kPhasenbeginn));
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

class DateEntryWalkTest : public DateBoxTest {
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
TEST_F(DateEntryWalkTest, EveryWayIntoEveryDateBoxReadsTheTextAsTyped) {
  MusterOeffnen();
  const char* const texte[] = {"1.8.2026", "01.08.26",  "01082026",   "31.04.2026", "29.02.2027",
                               "1.10.202", "1.10.0202", "01.01.1900", "abc"};
  const bool auswahl = QGuiApplication::clipboard()->supportsSelection();
  std::vector<WindowEntry> fenster = AllWindows();
  for (const Datumsbox& d : Datumsboxen()) {
    if (!d.nehmen) continue;
    // A staff window with the person's rows (P1004) where the index has that presentation.
    auto eintrag = std::find_if(fenster.begin(), fenster.end(),
                                [&](const WindowEntry& w) { return w.name == std::string(d.fenster) + " P1004"; });
    if (eintrag == fenster.end()) {
      eintrag = std::find_if(fenster.begin(), fenster.end(), [&](const WindowEntry& w) { return w.name == d.fenster; });
    }
    ASSERT_NE(eintrag, fenster.end()) << d.fenster;
    const WindowEntry& e = *eintrag;
    const Opened geoeffnet = Open(e);
    ASSERT_TRUE(geoeffnet.fault.isEmpty()) << d.fenster << ": " << ui::S(geoeffnet.fault);
    ui::Form& form = *geoeffnet.window;
    auto* box = ui::FindControl<QWidget>(&form, QString::fromLatin1(d.box));
    ASSERT_NE(box, nullptr) << d.box;
    auto* picker = qobject_cast<ui::DatePicker*>(box);
    const base::Date anfang = picker != nullptr ? picker->Value() : base::kNoDate;
    std::vector<Weg> wege = {Weg::Getippt, Weg::CtrlV, Weg::ShiftInsert, Weg::Einfuegen, Weg::Ablegen};
    if (auswahl) wege.push_back(Weg::Mittelklick);
    for (const char* text : texte) {
      const QString t = QString::fromLatin1(text);
      const std::optional<std::string> genommen = Genommen(d, text);
      std::vector<Weg> hier = wege;
      if (d.kalender && base::ParseTypedDate(text)) hier.push_back(Weg::Kalender);
      // Typing enters only digits and dots into a picker, which drops any other key without a
      // word; the same text pasted gets the picker's message.
      const bool tippbar =
          std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit() || c == QLatin1Char('.'); });
      std::optional<Ausgang> getippt;
      for (Weg weg : hier) {
        SCOPED_TRACE(std::string(d.fenster) + " " + d.box + ", \"" + text + "\" by " + Name(weg));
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
        Eingeben(form, box, weg, t);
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

}  // namespace
}  // namespace tolvar::test
