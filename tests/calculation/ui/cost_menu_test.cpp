// The cost-origin menus of the six cost lines on the sample enterprise: the options shown,
// what each choice does to the calculation window, when the choice applies, and help.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <vector>

#include "app/mdlHilfe.h"
#include "calculation/ui/frmArbeitInfo.h"
#include "calculation/ui/frmArbeitskostenMenu.h"
#include "calculation/ui/frmEnergieInfo.h"
#include "calculation/ui/frmEnergiekostenMenu.h"
#include "calculation/ui/frmGemeinkostenInfo.h"
#include "calculation/ui/frmGemeinkostenMenu.h"
#include "calculation/ui/frmMaschinenInfo.h"
#include "calculation/ui/frmMaschinenkostenMenu.h"
#include "calculation/ui/frmPSMInfo.h"
#include "calculation/ui/frmPSMKostenMenu.h"
#include "calculation/ui/frmVermarktungInfo.h"
#include "calculation/ui/frmVermarktungskostenMenu.h"
#include "frmKalkulation_fixture.h"
#include "platform/sys/screen.h"
#include "platform/ui/builders.h"
#include "platform/ui/grid.h"
#include "platform/ui/helpviewer.h"
#include "platform/ui/optiongroup.h"
#include "platform/ui/tabstrip.h"
#include "support/ui_input.h"
#include "support/ui_steps.h"

namespace tolvar {
namespace {

// One row per cost line's origin menu. Each test walks all six rows, opens the menu through the
// row's `art`, and checks the menu, the calculation window and the detail window against the row's
// fields.
struct MenueFall {
  // The menu form's object name. It labels each iteration's trace and is the key for
  // ui::Forms::Find, which must find the form while it is open and return null after OK closes it.
  const char* name;
  Kostenart art;
  // Called only after the menu button click in Oeffnen, so it returns the instance that click
  // loaded.
  std::function<KostenMenue&()> laden;
  const char* caption;
  // Option texts top to bottom with their index.
  std::vector<std::pair<int, const char*>> optionen;
  // The cost button's caption the menu writes for flags 2 and 3.
  const char* zwei;
  const char* drei;
  // The choice also applies through the close box.
  bool beimSchliessen;
  // The detail window in comparison presentation, as the menu leaves it.
  std::function<void()> vergleichPruefen;
};

// Every row uses this text as its option 3, so all six menus must show the same manual-entry
// wording.
constexpr const char* kManuell = "Manuelle Eingabe von Standardwerten aus einer Datensammlung o.ä.";

// Checks the part every detail window shares after option 2. The window is visible and the
// comparison frame is shown. The sample enterprise offers three comparison cultures, the first one
// is selected, and its quality and result database fields are filled. Each row's vergleichPruefen
// calls this before its own checks.
void RahmenGeladen(KostenInfoFenster& info) {
  EXPECT_TRUE(info.isVisible());
  EXPECT_TRUE(info.fraVergleich->isVisibleTo(&info));
  EXPECT_EQ(info.comVergleichskulturen->count(), 3);
  EXPECT_EQ(info.ListIndex(), 0);
  EXPECT_EQ(info.comVergleichskulturen->currentText(), QStringLiteral("Weihnachtsstern 13 cm"));
  EXPECT_EQ(info.txtQualitaet->text(), QStringLiteral("***"));
  EXPECT_FALSE(info.txtErgebnisdatenbank->text().isEmpty());
}

// Builds the rows fresh on each call, and the tests visit them in this order. Only the marketing
// row has four options, with index 0 listed second. Only the machine and labour rows set
// beimSchliessen.
std::vector<MenueFall> Menues() {
  return {
      {"frmEnergiekostenMenu",
       Kostenart::Energie,
       []() -> KostenMenue& { return frmEnergiekostenMenu::instanz(); },
       "elektrische Energie",
       {{1, "Kosten für Zusatzbelichtung aus den eingegebenen Kulturdaten errechnen."},
        {2, "Kosten für Zusatzbelichtung einer vergleichbaren Kultur aus der Ergebnisdatenbank laden."},
        {3, kManuell}},
       "+ elek.Energie **",
       "+ elek.Energie *",
       false,
       [] {
         frmEnergieInfo& info = frmEnergieInfo::instanz();
         RahmenGeladen(info);
         // The comparison culture's energy cost is zero. The grid and the first close button are
         // hidden, and only the second close button remains.
         EXPECT_EQ(info.txtKostenVergleichskultur->text(), QStringLiteral("0,00"));
         EXPECT_FALSE(info.dtgEnergie->isVisibleTo(&info));
         EXPECT_FALSE(info.cmbBeenden[0]->isVisibleTo(&info));
         EXPECT_TRUE(info.cmbBeenden[1]->isVisibleTo(&info));
       }},
      {"frmMaschinenkostenMenu",
       Kostenart::Maschinen,
       []() -> KostenMenue& { return frmMaschinenkostenMenu::instanz(); },
       "Maschinenkosten",
       {{1, "Maschinenkosten aus den eingegebenen Kulturdaten errechnen."},
        {2, "Maschinenkosten einer vergleichbaren Kultur aus der Ergebnisdatenbank laden."},
        {3, kManuell}},
       "+ Maschinen **",
       "+ Maschinen *",
       true,
       [] {
         frmMaschinenInfo& info = frmMaschinenInfo::instanz();
         RahmenGeladen(info);
         EXPECT_EQ(info.txtKostenVergleichskultur->text(), QStringLiteral("36,20"));
         // In comparison presentation the machine window disables its second tab and stays on the
         // first.
         EXPECT_FALSE(info.regMaschinenkosten->TabEnabled(1));
         EXPECT_EQ(info.regMaschinenkosten->Tab(), 0);
         EXPECT_TRUE(info.cmbBeenden->isVisibleTo(&info));
       }},
      {"frmPSMKostenMenu",
       Kostenart::PSM,
       []() -> KostenMenue& { return frmPSMKostenMenu::instanz(); },
       "Über Tätigkeiten zugewiesene Materialien",
       {{1, "Über Tätigkeiten zugewiesene Materialkosten aus den in Morvin erfassten Tätigkeiten errechnen."},
        {2,
         "Über Tätigkeiten zugewiesene Materialkosten einer vergleichbaren Kultur aus der Ergebnisdatenbank "
         "laden."},
        {3, kManuell}},
       "+ Material[Std] **",
       "+ Material[Std] *",
       false,
       [] {
         frmPSMInfo& info = frmPSMInfo::instanz();
         RahmenGeladen(info);
         EXPECT_EQ(info.txtKostenVergleichskultur->text(), QStringLiteral("24,80"));
         EXPECT_FALSE(info.dtgArbeitMaterial->isVisibleTo(&info));
         EXPECT_FALSE(info.cmbBeenden[0]->isVisibleTo(&info));
       }},
      {"frmVermarktungskostenMenu",
       Kostenart::Vermarktung,
       []() -> KostenMenue& { return frmVermarktungskostenMenu::instanz(); },
       "Vermarktungskosten",
       {{1, "Vermarktungskosten aus den Betriebseinstellungen errechnen."},
        {0, "Vermarktungskosten kulturspezifisch errechnen."},
        {2, "Vermarktungskosten einer vergleichbaren Kultur aus der Ergebnisdatenbank laden."},
        {3, kManuell}},
       "+ Vermarktung **",
       "+ Vermarktung *",
       false,
       [] {
         frmVermarktungInfo& info = frmVermarktungInfo::instanz();
         RahmenGeladen(info);
         EXPECT_EQ(info.txtKostenVergleichskultur->text(), QStringLiteral("168,00"));
         // The comparison layout is 12960 twips wide with OK at 7200 twips. The culture-specific
         // entry in MarketingOptionZeroOpensTheCultureSpecificEntry expects 10000 and 3950
         // instead.
         EXPECT_EQ(info.width(), sys::TwipsToPixels(12960));
         EXPECT_TRUE(info.cmbOK->isVisibleTo(&info));
         EXPECT_EQ(info.cmbOK->x(), sys::TwipsToPixels(7200));
         EXPECT_FALSE(info.fraVermarktung->isVisibleTo(&info));
       }},
      {"frmArbeitskostenMenu",
       Kostenart::Arbeit,
       []() -> KostenMenue& { return frmArbeitskostenMenu::instanz(); },
       "Arbeitskosten",
       {{1, "Arbeitskosten aus den für die Kultur in Morvin erfassten Arbeitszeiten errechnen."},
        {2, "Arbeitskosten einer vergleichbaren Kultur aus der Ergebnisdatenbank laden."},
        {3, kManuell}},
       "- Arbeit **",
       "- Arbeit *",
       true,
       [] {
         frmArbeitInfo& info = frmArbeitInfo::instanz();
         RahmenGeladen(info);
         // The labour window shows the culture through its selection handler.
         EXPECT_EQ(info.txtKostenVergleichskultur->text(), QStringLiteral("498,30"));
         EXPECT_FALSE(info.dtgArbeit->isVisibleTo(&info));
         EXPECT_TRUE(info.cmbBeenden[0]->isVisibleTo(&info));
       }},
      {"frmGemeinkostenMenu",
       Kostenart::Gemeinkosten,
       []() -> KostenMenue& { return frmGemeinkostenMenu::instanz(); },
       "Gemeinkosten",
       {{1, "Gemeinkosten aus den Betriebseinstellungen und Kulturdaten errechnen"},
        {2, "Gemeinkosten einer vergleichbaren Kultur aus der Ergebnisdatenbank laden"},
        {3, kManuell}},
       "- Gemeinkosten **",
       "- Gemeinkosten *",
       false,
       [] {
         frmGemeinkostenInfo& info = frmGemeinkostenInfo::instanz();
         RahmenGeladen(info);
         EXPECT_EQ(info.txtKostenVergleichskultur->text(), QStringLiteral("254,60"));
         // For overhead costs, both the info frame and the close button stay hidden in comparison
         // presentation.
         EXPECT_FALSE(info.fraGemeinkostenInfo->isVisibleTo(&info));
         EXPECT_FALSE(info.cmbBeenden->isVisibleTo(&info));
       }},
  };
}

// Before each test, SetUp calculates culture K1006 at "1,60". Every line then holds a computed
// value and origin flag 1 before any menu opens.
class HerkunftsMenueTest : public test::KalkulationFensterBasis {
 protected:
  void SetUp() override {
    // The base SetUp runs first, and the calculation follows it.
    test::KalkulationFensterBasis::SetUp();
    Berechnen("K1006", "1,60");  // the culture with supplementary light
  }
  // Opens the line's menu by its "[Menü]" button.
  KostenMenue& Oeffnen(const MenueFall& fall) {
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void, and this one returns a reference.
    EXPECT_TRUE(test::Click(Fenster().Menueknopf(fall.art)));
    EXPECT_NE(ui::Forms::Find(ui::Q(fall.name)), nullptr);
    return fall.laden();
  }
  // A fatal failure here ends only this helper, so the calling loop goes on with the next
  // statement.
  static void Waehlen(KostenMenue& menue, int option) { ASSERT_TRUE(test::Click(menue.opbHerkunft->Button(option))); }
  static void Ok(KostenMenue& menue) { ASSERT_TRUE(test::Click(menue.cmbOK)); }
  QLineEdit* Feld(const MenueFall& fall) { return Fenster().Wertfeld(fall.art); }
  QString Knopf(const MenueFall& fall) { return Fenster().Kostenknopf(fall.art)->text(); }
  // Returns a reference into the calculation state, so tests can preset a line's origin before
  // opening its menu and then read back what the menu wrote.
  int16_t& Flag(const MenueFall& fall) { return state().calculation.HerkunftVon(fall.art); }
  // Only processes pending events, so that deferred closing and the handlers it triggers have run
  // before the checks that follow.
  void Schliessen() { test::ProcessEvents(); }
};

// The flag is preset to 2, yet the menu still preselects option 1, puts focus on OK and leaves the
// flag alone. Option texts and indices are compared in on-screen order.
TEST_F(HerkunftsMenueTest, OptionsCaptionAndOptionOneSelectedWhateverTheFlag) {
  for (const MenueFall& fall : Menues()) {
    SCOPED_TRACE(fall.name);
    Flag(fall) = 2;
    KostenMenue& menue = Oeffnen(fall);
    EXPECT_EQ(menue.Caption(), ui::Q(fall.caption));
    std::vector<std::pair<int, QRadioButton*>> reihe(menue.opbHerkunft->Buttons().begin(),
                                                     menue.opbHerkunft->Buttons().end());
    // Sorting by vertical position gives the top-to-bottom order. For marketing this yields
    // indices 1, 0, 2, 3, so it differs from index order.
    std::sort(reihe.begin(), reihe.end(), [](auto& a, auto& b) { return a.second->y() < b.second->y(); });
    ASSERT_EQ(reihe.size(), fall.optionen.size());
    for (std::size_t i = 0; i < reihe.size(); ++i) {
      EXPECT_EQ(reihe[i].first, fall.optionen[i].first);
      EXPECT_EQ(reihe[i].second->text(), ui::Q(fall.optionen[i].second));
    }
    EXPECT_EQ(menue.opbHerkunft->Selected(), 1);
    EXPECT_EQ(menue.focusWidget(), menue.cmbOK);
    EXPECT_EQ(Flag(fall), 2);  // opening changes nothing
    // Unloading and processing events leaves no menu open before the next row's button is clicked.
    menue.Unload();
    Schliessen();
  }
}

// The preset flag 2 and the overwritten value "999,00" must both be replaced. OK without a choice
// keeps option 1, which recomputes the line back to its SetUp value and writes the origin-1
// caption.
TEST_F(HerkunftsMenueTest, OptionOneComputesTheLineAgain) {
  for (const MenueFall& fall : Menues()) {
    SCOPED_TRACE(fall.name);
    const QString berechnet = Feld(fall)->text();
    Flag(fall) = 2;  // the line as a take-over from a comparison culture leaves it
    Feld(fall)->setText(QStringLiteral("999,00"));
    KostenMenue& menue = Oeffnen(fall);
    Ok(menue);
    Schliessen();
    EXPECT_EQ(ui::Forms::Find(ui::Q(fall.name)), nullptr);
    EXPECT_EQ(Flag(fall), 1);
    EXPECT_EQ(Feld(fall)->text(), berechnet);
    // Beschriftung's result is dereferenced before the comparison, and the button text is
    // converted with ui::S to match its type.
    EXPECT_EQ(ui::S(Knopf(fall)), *mdlKalkulation::Beschriftung(fall.art, 1));
  }
}

// Option 3 sets flag 3, empties the value and moves focus into it for typing. It also writes the
// row's single-star caption.
TEST_F(HerkunftsMenueTest, OptionThreeEmptiesTheBoxForTyping) {
  for (const MenueFall& fall : Menues()) {
    SCOPED_TRACE(fall.name);
    KostenMenue& menue = Oeffnen(fall);
    Waehlen(menue, 3);
    Ok(menue);
    Schliessen();
    EXPECT_EQ(Flag(fall), 3);
    EXPECT_TRUE(Feld(fall)->text().isEmpty());
    EXPECT_EQ(Fenster().focusWidget(), Feld(fall));
    EXPECT_EQ(Knopf(fall), ui::Q(fall.drei));
  }
}

// Option 2 sets flag 2 and writes the two-star caption but keeps the value. It opens the line's
// detail window in comparison presentation, which each row checks through vergleichPruefen.
TEST_F(HerkunftsMenueTest, OptionTwoOpensTheComparisonCultures) {
  for (const MenueFall& fall : Menues()) {
    SCOPED_TRACE(fall.name);
    const QString vorher = Feld(fall)->text();
    KostenMenue& menue = Oeffnen(fall);
    Waehlen(menue, 2);
    Ok(menue);
    Schliessen();
    EXPECT_EQ(Flag(fall), 2);
    EXPECT_EQ(Knopf(fall), ui::Q(fall.zwei));
    EXPECT_EQ(Feld(fall)->text(), vorher);  // nothing taken over yet
    fall.vergleichPruefen();
  }
}

// Option 3 is chosen, then the window's close box is used instead of OK. Only rows with
// beimSchliessen apply the choice. The others keep flag 1 from the preset and their value.
TEST_F(HerkunftsMenueTest, CloseBoxAppliesOnlyInTheMachineAndLabourMenus) {
  for (const MenueFall& fall : Menues()) {
    SCOPED_TRACE(fall.name);
    Flag(fall) = 1;
    const QString vorher = Feld(fall)->text();
    KostenMenue& menue = Oeffnen(fall);
    Waehlen(menue, 3);
    menue.close();
    Schliessen();
    if (fall.beimSchliessen) {
      EXPECT_EQ(Flag(fall), 3);
      EXPECT_TRUE(Feld(fall)->text().isEmpty());
      EXPECT_EQ(Fenster().focusWidget(), Feld(fall));
      // Puts the old value back into the field, while the flag stays at 3.
      Feld(fall)->setText(vorher);
    } else {
      EXPECT_EQ(Flag(fall), 1);
      EXPECT_EQ(Feld(fall)->text(), vorher);
    }
  }
}

// Unloading every form except the calculation window discards the pending option 3 in all menus,
// including the two whose close box applies it.
TEST_F(HerkunftsMenueTest, ClosingAllWindowsAppliesNothing) {
  for (const MenueFall& fall : Menues()) {
    SCOPED_TRACE(fall.name);
    const QString vorher = Feld(fall)->text();
    KostenMenue& menue = Oeffnen(fall);
    Waehlen(menue, 3);
    ui::Forms::UnloadAllExcept(&Fenster());
    Schliessen();
    // Flag 1 is what the calculation in SetUp left, since this test presets nothing.
    EXPECT_EQ(Flag(fall), 1);
    EXPECT_EQ(Feld(fall)->text(), vorher);
  }
}

// Option 2 in the labour menu writes the short stem "- Arbeit **". The window's own caption
// refresh then replaces it with the long stem "- Arbeitskosten **".
TEST_F(HerkunftsMenueTest, LabourCaptionIsRenewedByTheNextCaptionRefresh) {
  test::ClickFor(Fenster().cmbArbeitskostenMenu(), test::Opens(QStringLiteral("frmArbeitskostenMenu")));
  frmArbeitskostenMenu& menue = frmArbeitskostenMenu::instanz();
  Waehlen(menue, 2);
  Ok(menue);
  Schliessen();
  EXPECT_EQ(Fenster().cmbArbeitskosten()->text(), QStringLiteral("- Arbeit **"));
  Fenster().BeschriftungSetzen();
  EXPECT_EQ(Fenster().cmbArbeitskosten()->text(), QStringLiteral("- Arbeitskosten **"));
}

// Marketing option 0 sets flag 0 and the three-star caption, and it calculates nothing. Instead it
// opens the detail window in entry layout. In that layout the window is narrower and OK moves
// left. Only the entry frame is visible, no entry option is selected, and no comparison cultures
// are loaded.
TEST_F(HerkunftsMenueTest, MarketingOptionZeroOpensTheCultureSpecificEntry) {
  test::ClickFor(Fenster().cmbVermarktungskostenMenu(), test::Opens(QStringLiteral("frmVermarktungskostenMenu")));
  frmVermarktungskostenMenu& menue = frmVermarktungskostenMenu::instanz();
  const QString vorher = Fenster().txtVermarktung()->text();
  Waehlen(menue, 0);
  Ok(menue);
  Schliessen();
  EXPECT_EQ(state().calculation.HerkunftVermarktung(), 0);
  EXPECT_EQ(Fenster().cmbVermarktungskosten()->text(), QStringLiteral("+ Vermarktung ***"));
  EXPECT_EQ(Fenster().txtVermarktung()->text(), vorher);  // nothing calculated
  ASSERT_TRUE(frmVermarktungInfo::IsLoaded());
  frmVermarktungInfo& info = frmVermarktungInfo::instanz();
  EXPECT_TRUE(info.isVisible());
  EXPECT_EQ(info.width(), sys::TwipsToPixels(10000));
  EXPECT_EQ(info.cmbOK->x(), sys::TwipsToPixels(3950));
  EXPECT_TRUE(info.cmbOK->isVisibleTo(&info));
  EXPECT_TRUE(info.fraVermarktung->isVisibleTo(&info));
  EXPECT_FALSE(info.fraVermarktungskostenInfo->isVisibleTo(&info));
  EXPECT_FALSE(info.fraUmsatz->isVisibleTo(&info));
  EXPECT_FALSE(info.fraVergleich->isVisibleTo(&info));
  EXPECT_EQ(info.opbVermarktung->Selected(), -1);
  EXPECT_EQ(info.comVergleichskulturen->count(), 0);  // no comparison list loaded
}

// With the enterprise's marketing setting cleared, option 1 still sets flag 1, but the computed
// line comes out empty.
TEST_F(HerkunftsMenueTest, MarketingOptionOneWithoutAnEnterpriseShareEmptiesTheLine) {
  state().enterprise.AktuelleEinstellungen.Vermarktungskosten.clear();
  ASSERT_TRUE(test::Click(Fenster().cmbVermarktungskostenMenu()));
  Ok(frmVermarktungskostenMenu::instanz());
  Schliessen();
  EXPECT_EQ(state().calculation.HerkunftVermarktung(), 1);
  EXPECT_TRUE(Fenster().txtVermarktung()->text().isEmpty());
}

TEST_F(HerkunftsMenueTest, F1ShowsTopicSixTwo) {
  for (const MenueFall& fall : Menues()) {
    SCOPED_TRACE(fall.name);
    // The viewer is hidden only if it already exists, before the index page is loaded. A left-over
    // page from the previous row therefore cannot satisfy the page check.
    if (ui::HelpViewer::Exists()) ui::HelpViewer::Instance().hide();
    mdlHilfe::HilfeAufrufen("Index");
    KostenMenue& menue = Oeffnen(fall);
    // The menu's window must be active so that F1 reaches it rather than the calculation window.
    ASSERT_TRUE(test::ActivateWindowOf(menue.cmbOK));
    ASSERT_TRUE(test::PressF1());
    ASSERT_TRUE(ui::HelpViewer::Exists());
    EXPECT_EQ(ui::HelpViewer::Instance().CurrentPage(), QStringLiteral("Abschnitt6.2.htm"));
    menue.Unload();
    Schliessen();
  }
  // Hides the viewer once all six menus are checked, so it does not stay open after the test.
  ui::HelpViewer::Instance().hide();
}

}  // namespace
}  // namespace tolvar
