// The shared input helpers reach a window through Qt's own event path: focus changes carry
// their reasons, key filters see the keys, clicks give the focus, menu commands refuse what a
// person could not choose.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "platform/ui/builders.h"
#include "platform/ui/keyedtree.h"
#include "support/steps.h"
#include "support/ui_desktop.h"
#include "support/ui_input.h"

namespace tolvar::test {
namespace {

using ::testing::HasSubstr;

// Records the focus events of the boxes and the keys their filter sees.
class Recorder : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QString name = watched->objectName();
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
      const auto* focus = static_cast<QFocusEvent*>(event);
      heard << QStringLiteral("%1 %2 %3")
                   .arg(name, event->type() == QEvent::FocusIn ? QStringLiteral("in") : QStringLiteral("out"))
                   .arg(static_cast<int>(focus->reason()));
    } else if (event->type() == QEvent::KeyPress) {
      heard << QStringLiteral("%1 key %2").arg(name).arg(static_cast<QKeyEvent*>(event)->key());
    }
    return false;
  }
  QStringList heard;
};

class InputHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(button),
                       static_cast<QWidget*>(tree)}) {
      layout->addWidget(w);
    }
    first->setObjectName("first");
    second->setObjectName("second");
    button->setObjectName("button");
    tree->Add(QString(), QStringLiteral("R"), QStringLiteral("Wurzel"));
    tree->Add(QStringLiteral("R"), QStringLiteral("A"), QStringLiteral("Erster"));
    tree->Add(QStringLiteral("R"), QStringLiteral("B"), QStringLiteral("Zweiter"));
    tree->SetExpanded(QStringLiteral("R"), true);
    first->installEventFilter(&recorder);
    second->installEventFilter(&recorder);
    window.setGeometry(50, 50, 300, 400);
    window.show();
    ASSERT_TRUE(FocusByClick(first));
    recorder.heard.clear();
  }

  QWidget window;
  QLineEdit* first = new QLineEdit;
  QLineEdit* second = new QLineEdit;
  QPushButton* button = new QPushButton(QStringLiteral("Los"));
  ui::KeyedTree* tree = new ui::KeyedTree;
  Recorder recorder;
};

TEST_F(InputHelpersTest, FocusMovesWithTheirReasons) {
  ASSERT_TRUE(FocusByTab());
  EXPECT_EQ(FocusWidget(), second);
  ASSERT_TRUE(FocusByTab(false));
  EXPECT_EQ(FocusWidget(), first);
  ASSERT_TRUE(FocusByClick(second));
  // The filters see Tab, and Shift then Backtab, before the focus moves.
  const QString expected = QStringLiteral(
                               "first key %1|first out 1|second in 1|second key %2|second key %3|second out 2|"
                               "first in 2|first out 0|second in 0")
                               .arg(Qt::Key_Tab)
                               .arg(Qt::Key_Shift)
                               .arg(Qt::Key_Backtab);
  EXPECT_EQ(ui::S(recorder.heard.join(QLatin1Char('|'))), ui::S(expected));
}

TEST_F(InputHelpersTest, KeysAndTypingGoThroughTheFilters) {
  ASSERT_TRUE(TypeInto(second, QStringLiteral("Bäume 12,5")));
  EXPECT_EQ(second->text(), QStringLiteral("Bäume 12,5"));
  ASSERT_TRUE(TypeInto(second, QString()));
  EXPECT_EQ(second->text(), QString());
  EXPECT_TRUE(recorder.heard.contains(QStringLiteral("second key %1").arg(Qt::Key_Adiaeresis)));
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  ASSERT_TRUE(Click(button));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(FocusWidget(), button);
  ASSERT_TRUE(Press(Qt::Key_Space));
  EXPECT_EQ(clicks, 2);
}

TEST_F(InputHelpersTest, TreeNodesAreHitByTheMouse) {
  QStringList heard;
  QObject::connect(tree, &ui::KeyedTree::NodeClick,
                   [&](const QString& key) { heard << QStringLiteral("node ") + key; });
  QObject::connect(tree, &ui::KeyedTree::MouseDown, [&](int pressed, int, int x, int y) {
    heard << QStringLiteral("down %1 %2").arg(pressed).arg(tree->HitTest({x, y}));
  });
  ASSERT_TRUE(ClickNode(tree, QStringLiteral("B")));
  EXPECT_EQ(tree->SelectedItem(), QStringLiteral("B"));
  ASSERT_TRUE(RightClickNode(tree, QStringLiteral("A")));
  ASSERT_TRUE(ClickTreeSpace(tree, Qt::RightButton));
  EXPECT_EQ(ui::S(heard.join(QLatin1Char('|'))), "down 1 B|node B|down 2 A|down 2 ");
  EXPECT_THAT(FatalFailureOf([&] { ClickNode(tree, QStringLiteral("X")); }), HasSubstr("node \"X\" is missing"));
}

// A box's entry is chosen through its opened list, in a box that takes typing too: the box
// raises what a choice by hand raises, and refuses an entry a person cannot choose.
TEST_F(InputHelpersTest, ComboEntriesAreChosenThroughTheirList) {
  for (const bool editable : {false, true}) {
    SCOPED_TRACE(editable);
    auto* combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")});
    combo->setEditable(editable);
    window.layout()->addWidget(combo);
    Settle();
    QStringList heard;
    QObject::connect(combo, &QComboBox::currentIndexChanged,
                     [&](int i) { heard << QStringLiteral("changed %1").arg(i); });
    QObject::connect(combo, &QComboBox::activated, [&](int i) { heard << QStringLiteral("activated %1").arg(i); });
    ASSERT_TRUE(ChooseEntry(combo, QStringLiteral("Drei")));
    ASSERT_TRUE(ChooseEntry(combo, 2));
    ASSERT_TRUE(ChooseEntry(combo, 0));
    EXPECT_EQ(ui::S(heard.join(QLatin1Char('|'))), "changed 2|activated 2|activated 2|changed 0|activated 0");
    EXPECT_EQ(combo->currentText(), QStringLiteral("Eins"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    qobject_cast<QStandardItemModel*>(combo->model())->item(1)->setEnabled(false);
    EXPECT_THAT(FatalFailureOf([&] { ChooseEntry(combo, 1); }), HasSubstr("do not reach entry 1"));
    EXPECT_THAT(FatalFailureOf([&] { ChooseEntry(combo, QStringLiteral("Vier")); }), HasSubstr("no entry \"Vier\""));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(combo->currentIndex(), 0);
    delete combo;
  }
}

// Input goes only where the test means it to go: keys typed while another window has become
// the active one, a box that loses the keyboard while it is typed into, and a click at a
// control that another covers all fail their step, naming both, and reach no other control.
TEST_F(InputHelpersTest, InputThatWouldLandElsewhereFailsItsStep) {
  window.setObjectName("Erstes");
  QWidget other;
  other.setObjectName("Zweites");
  auto* otherBox = new QLineEdit(&other);
  otherBox->setObjectName("otherBox");
  other.setGeometry(400, 50, 200, 100);
  other.show();
  ASSERT_TRUE(ActivateWindowOf(otherBox));
  ASSERT_TRUE(FocusByClick(otherBox));
  ASSERT_TRUE(ActivateWindowOf(first));
  // The other window becomes the active one behind the test's back, as a window manager
  // activates a window shown a moment before.
  if (OnDesktop()) {
    ASSERT_TRUE(RestoreAsTheTaskBarDoes(&other));
    ASSERT_TRUE(WaitForWindowManager([&other] { return QApplication::activeWindow() == &other; }));
  } else {
    QApplication::setActiveWindow(&other);
  }
  ASSERT_EQ(QApplication::activeWindow(), &other);
  EXPECT_THAT(FatalFailureOf([] { Type(QStringLiteral("Weber")); }),
              HasSubstr("the keyboard should be in Erstes, but it is in Zweites"));
  EXPECT_THAT(FatalFailureOf([] { Press(Qt::Key_Delete); }), HasSubstr("should be in Erstes"));
  EXPECT_EQ(otherBox->text(), QString());

  // The box gives the keyboard away after its first character.
  ASSERT_TRUE(ActivateWindowOf(first));
  QObject::connect(first, &QLineEdit::textEdited, second, [this] { second->setFocus(); });
  EXPECT_THAT(FatalFailureOf([this] { TypeInto(first, QStringLiteral("Weber")); }),
              HasSubstr("first in Erstes should have the keyboard, but second in Erstes has it"));
  EXPECT_EQ(first->text(), QStringLiteral("W"));
  EXPECT_EQ(second->text(), QString());

  // A control covered by another in its window is not under the pointer.
  auto* cover = new QWidget(&window);
  cover->setObjectName("cover");
  cover->setGeometry(button->geometry());
  cover->show();
  cover->raise();
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  EXPECT_THAT(FatalFailureOf([this] { Click(button); }), HasSubstr("button in Erstes is not under the pointer"));
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputHelpersTest, MenuCommandsRefuseWhatCannotBeChosen) {
  QMenu menu(&window);
  int runs = 0;
  QAction* neu = menu.addAction(QStringLiteral("&Neu"), [&] { ++runs; });
  neu->setObjectName("mnuNeu");
  QAction* aus = menu.addAction(QStringLiteral("Aus"), [&] { ++runs; });
  aus->setEnabled(false);
  ASSERT_TRUE(TriggerCommand(&window, QStringLiteral("Neu")));
  ASSERT_TRUE(TriggerCommand(&window, QStringLiteral("mnuNeu")));
  menu.popup(window.mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(TriggerCommand(neu));
  EXPECT_FALSE(menu.isVisible());
  EXPECT_EQ(runs, 3);
  EXPECT_THAT(FatalFailureOf([&] { TriggerCommand(&window, QStringLiteral("Aus")); }), HasSubstr("is disabled"));
  EXPECT_THAT(FatalFailureOf([&] { TriggerCommand(&window, QStringLiteral("Fehlt")); }), HasSubstr("not found"));
  EXPECT_EQ(runs, 3);
}

}  // namespace
}  // namespace tolvar::test
