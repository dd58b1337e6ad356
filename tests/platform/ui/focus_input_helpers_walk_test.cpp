// Every input helper of the window tests keeps to one rule: it gives its input only where a
// person's input would land, and otherwise fails its step by name and gives none. The
// catalogue below names every helper the support headers declare, with the way it reaches the
// window; one walk puts each helper through every situation its way meets: its window free,
// another window of the program active, its control covered, its window kept from input by a
// modal window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/builders.h"
#include "platform/ui/datecontrols.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtree.h"
#include "platform/ui/modal.h"
#include "platform/ui/tabstrip.h"
#include "support/steps.h"
#include "support/ui_closebox.h"
#include "support/ui_desktop.h"
#include "support/ui_input.h"

namespace tolvar::test {
namespace {

using ::testing::HasSubstr;

// The window every helper works on: one control of each kind the helpers name.
struct Fenster {
  QWidget window;
  QMenuBar* menu = new QMenuBar;
  QAction* neu = nullptr;
  QLineEdit* zeile = new QLineEdit;
  QLineEdit* andere = new QLineEdit;
  QPushButton* knopf = new QPushButton(QStringLiteral("Los"));
  ui::KeyedTree* baum = new ui::KeyedTree;
  ui::Grid* raster = new ui::Grid;
  QComboBox* auswahl = new QComboBox;
  ui::DatePicker* datum = new ui::DatePicker;
  ui::MonthCalendar* kalender = new ui::MonthCalendar;
  ui::TabStrip* reiter = new ui::TabStrip;
};

// What the controls hold: a helper that fails its step leaves it as it was.
QString Stand(const Fenster& f) {
  return QStringList{f.zeile->text(),
                     QString::number(f.auswahl->currentIndex()),
                     QString::number(f.datum->Value()),
                     QString::number(f.kalender->Value()),
                     QString::number(f.reiter->Tab()),
                     QStringLiteral("%1,%2").arg(f.raster->Row()).arg(f.raster->Col()),
                     f.baum->SelectedItem()}
      .join(QLatin1Char('|'));
}

// How a helper reaches the window, and so which situations it meets.
enum class Weg {
  Zeiger,    // names a control and reaches it with the mouse (keys follow a click into it)
  Tastatur,  // gives keys where the keyboard is
  Befehl,    // chooses a menu command of a window
  Fenster,   // acts on a whole window (activation, its close box)
};

struct Helfer {
  const char* name;
  Weg weg;
  std::function<bool(Fenster&)> geben;
};

constexpr base::Date kTag = 46300;  // 05.10.2026

const std::vector<Helfer>& Katalog() {
  static const std::vector<Helfer> katalog = {
      {"Click", Weg::Zeiger, [](Fenster& f) { return Click(f.knopf); }},
      {"RightClick", Weg::Zeiger, [](Fenster& f) { return RightClick(f.knopf); }},
      {"DoubleClick", Weg::Zeiger, [](Fenster& f) { return DoubleClick(f.knopf); }},
      {"MoveMouseOver", Weg::Zeiger, [](Fenster& f) { return MoveMouseOver(f.knopf); }},
      {"ClickNode", Weg::Zeiger, [](Fenster& f) { return ClickNode(f.baum, QStringLiteral("A")); }},
      {"RightClickNode", Weg::Zeiger, [](Fenster& f) { return RightClickNode(f.baum, QStringLiteral("A")); }},
      {"DoubleClickNode", Weg::Zeiger, [](Fenster& f) { return DoubleClickNode(f.baum, QStringLiteral("A")); }},
      {"ClickTreeSpace", Weg::Zeiger, [](Fenster& f) { return ClickTreeSpace(f.baum); }},
      {"DragNode", Weg::Zeiger,
       [](Fenster& f) { return DragNode(f.baum, QStringLiteral("A"), f.baum, QStringLiteral("B")); }},
      {"DragNodeTo", Weg::Zeiger, [](Fenster& f) { return DragNodeTo(f.baum, QStringLiteral("A"), f.raster); }},
      {"PressIn", Weg::Zeiger, [](Fenster& f) { return PressIn(f.zeile, Qt::Key_X); }},
      {"TypeInto", Weg::Zeiger, [](Fenster& f) { return TypeInto(f.zeile, QStringLiteral("Weber")); }},
      {"PasteByContextMenu", Weg::Zeiger,
       [](Fenster& f) { return PasteByContextMenu(f.zeile, QStringLiteral("Weber")); }},
      {"DropText", Weg::Zeiger, [](Fenster& f) { return DropText(f.zeile, QStringLiteral("Weber")); }},
      {"FocusByClick", Weg::Zeiger, [](Fenster& f) { return FocusByClick(f.zeile); }},
      {"ClickCell", Weg::Zeiger, [](Fenster& f) { return ClickCell(f.raster, 2, 1); }},
      {"DoubleClickCell", Weg::Zeiger, [](Fenster& f) { return DoubleClickCell(f.raster, 2, 1); }},
      {"ClickDate", Weg::Zeiger, [](Fenster& f) { return ClickDate(f.kalender, kTag); }},
      {"ChooseDate", Weg::Zeiger, [](Fenster& f) { return ChooseDate(f.datum, kTag); }},
      {"ChooseEntry", Weg::Zeiger, [](Fenster& f) { return ChooseEntry(f.auswahl, 2); }},
      {"ChooseEntry", Weg::Zeiger, [](Fenster& f) { return ChooseEntry(f.auswahl, QStringLiteral("Drei")); }},
      {"ClickTab", Weg::Zeiger, [](Fenster& f) { return ClickTab(f.reiter, 1); }},
      {"Press", Weg::Tastatur, [](Fenster&) { return Press(Qt::Key_X); }},
      {"PressTab", Weg::Tastatur, [](Fenster&) { return PressTab(); }},
      {"PressShiftTab", Weg::Tastatur, [](Fenster&) { return PressShiftTab(); }},
      {"PressEnter", Weg::Tastatur, [](Fenster&) { return PressEnter(); }},
      {"PressKeypadEnter", Weg::Tastatur, [](Fenster&) { return PressKeypadEnter(); }},
      {"PressEscape", Weg::Tastatur, [](Fenster&) { return PressEscape(); }},
      {"PressF1", Weg::Tastatur, [](Fenster&) { return PressF1(); }},
      {"Type", Weg::Tastatur, [](Fenster&) { return Type(QStringLiteral("Weber")); }},
      {"FocusByTab", Weg::Tastatur, [](Fenster&) { return FocusByTab(); }},
      {"TriggerCommand", Weg::Befehl, [](Fenster& f) { return TriggerCommand(&f.window, QStringLiteral("Neu")); }},
      {"TriggerCommand", Weg::Befehl, [](Fenster& f) { return TriggerCommand(f.neu); }},
      {"ActivateWindowOf", Weg::Fenster, [](Fenster& f) { return ActivateWindowOf(f.zeile); }},
      {"CloseByCloseBox", Weg::Fenster, [](Fenster& f) { return CloseByCloseBox(&f.window); }},
  };
  return katalog;
}

// What the support headers declare besides: helpers that give no input.
const std::set<std::string>& OhneEingabe() {
  static const std::set<std::string> namen = {
      "SetClipboardText",   "FocusWidget",    "FindCommand",        "BlockingWindow",
      "InstallInputChecks", "ExpectedWindow", "ForgetShownWindows", "Settle"};
  return namen;
}

// Counts the input events that reach the controls of one window (a cover laid over them not
// counted): mouse, keys, context menus and drops.
class Eingaenge : public QObject {
 public:
  Eingaenge(QWidget* window, QWidget* cover) : m_window(window), m_cover(cover) { qApp->installEventFilter(this); }
  ~Eingaenge() override { qApp->removeEventFilter(this); }
  int Anzahl() const { return m_anzahl; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::KeyPress:
      case QEvent::ContextMenu:
      case QEvent::DragEnter:
      case QEvent::Drop:
        break;
      default:
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != m_window) return false;
    if (m_cover != nullptr && (widget == m_cover || m_cover->isAncestorOf(widget))) return false;
    ++m_anzahl;
    return false;
  }

 private:
  QWidget* m_window;
  QWidget* m_cover;
  int m_anzahl = 0;
};

class InputHelpersWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.window.setObjectName("Fenster");
    auto* layout = new QVBoxLayout(&f.window);
    f.neu = f.menu->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("&Neu"), [this] { ++befehle; });
    layout->setMenuBar(f.menu);
    f.zeile->setObjectName("zeile");
    f.andere->setObjectName("andere");
    f.knopf->setObjectName("knopf");
    f.baum->setObjectName("baum");
    f.raster->setObjectName("raster");
    f.auswahl->setObjectName("auswahl");
    f.datum->setObjectName("datum");
    f.kalender->setObjectName("kalender");
    f.reiter->setObjectName("reiter");
    f.baum->Add(QString(), QStringLiteral("R"), QStringLiteral("Wurzel"));
    f.baum->Add(QStringLiteral("R"), QStringLiteral("A"), QStringLiteral("Erster"));
    f.baum->Add(QStringLiteral("R"), QStringLiteral("B"), QStringLiteral("Zweiter"));
    f.baum->SetExpanded(QStringLiteral("R"), true);
    f.raster->SetCols(3);
    f.raster->SetRows(4);
    f.auswahl->addItems({QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")});
    f.reiter->AddTab(QStringLiteral("Erstes"));
    f.reiter->AddTab(QStringLiteral("Zweites"));
    for (QWidget* w : std::initializer_list<QWidget*>{f.zeile, f.andere, f.knopf, f.baum, f.raster, f.auswahl, f.datum,
                                                      f.kalender, f.reiter}) {
      layout->addWidget(w);
    }
    // Both windows, and the modal one below, lie whole on a screen of 1024 x 768 with their frames.
    f.window.setGeometry(40, 40, 420, 660);
    anderes.setObjectName("Anderes");
    anderesFeld->setObjectName("anderesFeld");
    anderes.setGeometry(600, 40, 240, 100);
  }

  // The starting point of every step: both windows shown, the helpers' window active with the
  // keyboard in a box no helper names, no pop-up open.
  void Bereit() {
    for (int open = 0; open < 8 && QApplication::activePopupWidget() != nullptr; ++open) {
      QApplication::activePopupWidget()->close();
      Settle();
    }
    if (!anderes.isVisible()) anderes.show();
    if (!f.window.isVisible()) f.window.show();
    ASSERT_TRUE(FocusByClick(f.andere));
  }

  // Makes the other window the active one behind the test's back, as a window manager
  // activates a window the user picks or one shown a moment before.
  void AnderesAktiv() {
    if (OnDesktop()) {
      ASSERT_TRUE(RestoreAsTheTaskBarDoes(&anderes));
      ASSERT_TRUE(WaitForWindowManager([this] { return QApplication::activeWindow() == &anderes; }));
    } else {
      QApplication::setActiveWindow(&anderes);
    }
    ASSERT_EQ(QApplication::activeWindow(), &anderes);
  }

  Fenster f;
  QWidget anderes;
  QLineEdit* anderesFeld = new QLineEdit(&anderes);
  int befehle = 0;
};

// The catalogue names every helper the headers declare, so that no helper escapes the walk.
TEST_F(InputHelpersWalkTest, TheCatalogueNamesEveryHelper) {
  std::set<std::string> erfasst = OhneEingabe();
  for (const Helfer& h : Katalog()) erfasst.insert(h.name);
  const QRegularExpression deklaration(QStringLiteral(R"(^(?:inline )?[A-Za-z_:<>]+\*? ([A-Za-z]\w*)\()"),
                                       QRegularExpression::MultilineOption);
  std::set<std::string> deklariert;
  for (const char* pfad : {TOLVAR_INPUT_HELPERS_HEADER, TOLVAR_CLOSEBOX_HEADER}) {
    QFile datei(QString::fromUtf8(pfad));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << pfad;
    const QString text = QString::fromUtf8(datei.readAll());
    for (auto it = deklaration.globalMatch(text); it.hasNext();) deklariert.insert(it.next().captured(1).toStdString());
  }
  ASSERT_GT(deklariert.size(), 30u);
  for (const std::string& name : deklariert) {
    EXPECT_EQ(erfasst.count(name), 1u) << name << " is declared but not in the catalogue of input helpers";
  }
  for (const std::string& name : erfasst) {
    EXPECT_EQ(deklariert.count(name), 1u) << name << " is in the catalogue but declared nowhere";
  }
}

TEST_F(InputHelpersWalkTest, EveryHelperGivesInputOnlyWhereItLands) {
  int schritt = 0;
  for (const Helfer& h : Katalog()) {
    SCOPED_TRACE(std::string(h.name) + " (catalogue entry " + std::to_string(++schritt) + ")");

    // Free: the helper does its work.
    Bereit();
    EXPECT_EQ(FatalFailureOf([&] { EXPECT_TRUE(h.geben(f)); }), "") << "free";

    // Another window of the program is active: keys given where the keyboard is must not go
    // there; a helper that names a control delivers to that control's window.
    Bereit();
    AnderesAktiv();
    {
      const QString vorher = anderesFeld->text();
      const std::string fehler = FatalFailureOf([&] { h.geben(f); });
      if (h.weg == Weg::Tastatur) {
        EXPECT_THAT(fehler, HasSubstr("the keyboard should be in Fenster, but it is in Anderes"));
        EXPECT_EQ(anderesFeld->text(), vorher);
      } else {
        EXPECT_EQ(fehler, "") << "another window active";
      }
    }

    // Covered: a control under another is not under the pointer, and nothing reaches it.
    if (h.weg == Weg::Zeiger) {
      Bereit();
      auto* decke = new QWidget(&f.window);
      decke->setObjectName("decke");
      decke->setGeometry(f.window.rect());
      decke->show();
      decke->raise();
      const Eingaenge eingaenge(&f.window, decke);
      const QString vorher = Stand(f);
      EXPECT_THAT(FatalFailureOf([&] { h.geben(f); }), HasSubstr("is not under the pointer"));
      EXPECT_EQ(eingaenge.Anzahl(), 0) << "covered";
      EXPECT_EQ(Stand(f).toStdString(), vorher.toStdString()) << "covered";
      delete decke;
    }

    // Kept from input by a modal window: the helper fails naming it and gives nothing.
    if (h.weg != Weg::Tastatur) {
      Bereit();
      QDialog modal;
      ui::MarkProgramModal(modal);
      modal.setObjectName("Modal");
      modal.setGeometry(780, 40, 200, 100);
      modal.setWindowModality(Qt::ApplicationModal);
      modal.show();
      Settle();
      const Eingaenge eingaenge(&f.window, nullptr);
      const int befehleVorher = befehle;
      const QString vorher = Stand(f);
      const std::string fehler = FatalFailureOf([&] { h.geben(f); });
      EXPECT_THAT(fehler, HasSubstr("the modal window Modal keeps input from Fenster"));
      EXPECT_EQ(eingaenge.Anzahl(), 0) << "blocked";
      EXPECT_EQ(Stand(f).toStdString(), vorher.toStdString()) << "blocked";
      EXPECT_EQ(befehle, befehleVorher) << "blocked";
      EXPECT_TRUE(f.window.isVisible()) << "blocked";
      modal.hide();
      Settle();
    }
  }
}

}  // namespace
}  // namespace tolvar::test
