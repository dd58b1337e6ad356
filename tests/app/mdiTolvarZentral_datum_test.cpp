// Every date box of the program takes a date typed as its label shows it (tt.mm.jjjj), with the
// dots or without them, also when the box is empty, and keeps it when the window stores it.
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "base/values.h"
#include "culture/ui/frmBewegungsdaten.h"
#include "culture/ui/frmKultur.h"
#include "masterdata/ui/frmPersonal.h"
#include "platform/ui/datecontrols.h"
#include "platform/ui/keyedtree.h"
#include "support/tables.h"
#include "support/ui_closebox.h"
#include "support/ui_fixture.h"
#include "support/ui_input.h"
#include "trees/ui/frmStammdaten.h"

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
