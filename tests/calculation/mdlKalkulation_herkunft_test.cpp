// Origins of the cost types: button captions, the reset of the calculation window and the
// origin after taking over a comparison culture's value.

#include <gtest/gtest.h>

#include "calculation/mdlKalkulation.h"
#include "data/state.h"

namespace tolvar::mdlKalkulation {
namespace {

class HerkunftTest : public ::testing::Test {
 protected:
  // Origins live in the global state(), so every test starts and ends from a reset and no flag
  // carries over.
  void SetUp() override { ResetState(); }
  void TearDown() override { ResetState(); }
};

// Origin 1 shows three stars, 2 shows two and 3 shows one, for every cost type.
TEST_F(HerkunftTest, CaptionTableByFlag) {
  struct Fall {
    Kostenart art;
    const char* eins;
    const char* zwei;
    const char* drei;
  };
  const Fall faelle[] = {
      {Kostenart::Heizung, "+ Heizung ***", "+ Heizung **", "+ Heizung *"},
      {Kostenart::Material, "+ Material ***", "+ Material **", "+ Material *"},
      {Kostenart::Energie, "+ elek.Energie ***", "+ elek.Energie **", "+ elek.Energie *"},
      {Kostenart::Maschinen, "+ Maschinen ***", "+ Maschinen **", "+ Maschinen *"},
      {Kostenart::PSM, "+ Material[Std] ***", "+ Material[Std] **", "+ Material[Std] *"},
      {Kostenart::Vermarktung, "+ Vermarktung ***", "+ Vermarktung **", "+ Vermarktung *"},
      {Kostenart::Arbeit, "- Arbeitskosten ***", "- Arbeitskosten **", "- Arbeitskosten *"},
      {Kostenart::Gemeinkosten, "- Gemeinkosten ***", "- Gemeinkosten **", "- Gemeinkosten *"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.eins);
    for (int16_t flag : {1, 2, 3}) {
      KalkulationsFenster fenster;
      state().calculation.HerkunftVon(f.art) = flag;
      KostenartenBeschriftungSetzen(fenster, state().calculation);
      EXPECT_EQ(fenster.Kostenknopf(f.art), flag == 1 ? f.eins : flag == 2 ? f.zwei : f.drei);
    }
    // A value outside the table leaves the caption as it was.
    KalkulationsFenster fenster;
    fenster.Kostenknopf(f.art) = "vorher";
    // Marketing uses 7 here because 0 is in its table (next test); the other types use 0.
    state().calculation.HerkunftVon(f.art) = f.art == Kostenart::Vermarktung ? 7 : 0;
    KostenartenBeschriftungSetzen(fenster, state().calculation);
    EXPECT_EQ(fenster.Kostenknopf(f.art), "vorher");
  }
}

TEST_F(HerkunftTest, MarketingZeroAndOneBothShowThreeStars) {
  for (int16_t flag : {0, 1}) {
    KalkulationsFenster fenster;
    state().calculation.HerkunftVermarktung() = flag;
    KostenartenBeschriftungSetzen(fenster, state().calculation);
    EXPECT_EQ(fenster.Kostenknopf(Kostenart::Vermarktung), "+ Vermarktung ***");
  }
}

// The reset sets every origin back to 1, empties the name, labour and profit boxes and disables
// the buttons.
TEST_F(HerkunftTest, ResetAfterTypedLabourAndItsCaptions) {
  KalkulationsFenster f;
  f.txtArbeit() = "12,00";
  f.txtName = "Weihnachtsstern";
  f.txtGewinn[1] = "1,00";
  f.txtGewinn[2] = "2,00";
  f.KostenknoepfeAktiv = f.MenueknoepfeAktiv = f.cmbStartAktiv = f.cmbErgebnisSpeichernAktiv = true;
  for (Kostenart art : kKostenarten) state().calculation.HerkunftVon(art) = 3;

  KalkulationZuruecksetzen(f, state().calculation);

  for (Kostenart art : kKostenarten) EXPECT_EQ(state().calculation.HerkunftVon(art), 1);
  EXPECT_EQ(f.txtArbeit(), "");
  EXPECT_EQ(f.txtName, "");
  EXPECT_EQ(f.txtGewinn[1], "");
  EXPECT_EQ(f.txtGewinn[2], "");
  EXPECT_EQ(f.Kostenknopf(Kostenart::Arbeit), "- Arbeitskosten ***");
  // The reset writes its own heating and energy captions, which differ from the table's. Only the
  // caption call below brings the table's form.
  EXPECT_EQ(f.Kostenknopf(Kostenart::Heizung), "+ Heizkosten ***");
  EXPECT_EQ(f.Kostenknopf(Kostenart::Energie), " + elek.Energie ***");
  EXPECT_EQ(f.Kostenknopf(Kostenart::PSM), "+ Material[Std] ***");
  EXPECT_FALSE(f.KostenknoepfeAktiv || f.MenueknoepfeAktiv || f.cmbStartAktiv || f.cmbErgebnisSpeichernAktiv);

  KostenartenBeschriftungSetzen(f, state().calculation);
  EXPECT_EQ(f.Kostenknopf(Kostenart::Energie), "+ elek.Energie ***");
  EXPECT_EQ(f.Kostenknopf(Kostenart::Heizung), "+ Heizung ***");
}

// A stored grade "1" gives origin 2, and grades 2, 3 or 9 give 3. "0", an empty grade and "10"
// keep the previous origin.
TEST_F(HerkunftTest, TakeOverSetsOriginByStoredGrade) {
  struct Fall {
    const char* grad;
    int16_t bisher;
    int16_t erwartet;
  };
  const Fall faelle[] = {{"1", 1, 2}, {"2", 1, 3}, {"3", 1, 3}, {"9", 2, 3}, {"0", 1, 1}, {"", 2, 2}, {"10", 1, 1}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.grad);
    EXPECT_EQ(HerkunftNachUebernahme(f.grad, f.bisher), f.erwartet);
  }
  // Heating taken over from a culture with grade 3, then with grade 1.
  KalkulationsFenster fenster;
  // From the reset origin 1, grade "3" gives 3 (one star). A later grade "1" gives 2 (two stars)
  // whatever came before.
  state().calculation.HerkunftHeizung() = HerkunftNachUebernahme("3", state().calculation.HerkunftHeizung());
  KostenartenBeschriftungSetzen(fenster, state().calculation);
  EXPECT_EQ(fenster.Kostenknopf(Kostenart::Heizung), "+ Heizung *");
  state().calculation.HerkunftHeizung() = HerkunftNachUebernahme("1", state().calculation.HerkunftHeizung());
  KostenartenBeschriftungSetzen(fenster, state().calculation);
  EXPECT_EQ(fenster.Kostenknopf(Kostenart::Heizung), "+ Heizung **");
}

// Which rule a cost box is read by: a value taken over from a comparison culture by its
// column's (from -1.000.000.000.000) whatever origin its grade gave, until the user types into
// the box; a typed value by the typed rule (from 0).
TEST_F(HerkunftTest, ATakenOverValueKeepsItsColumnsRuleUntilTheUserTypes) {
  struct Fall {
    const char* name;
    int16_t herkunft;  // the origin the take-over gives (by the grade), or that typing gives
    bool getippt;      // the user typed into the box afterwards
    const char* text;
    bool verweigert;
  };
  const Fall faelle[] = {
      {"grade 1", Herkunft::Vergleichskultur, false, "-5,00", false},
      {"grade 2", Herkunft::Eingegeben, false, "-5,00", false},
      {"grade 3", Herkunft::Eingegeben, false, "-1000000000000", false},
      {"grade 2, below the column", Herkunft::Eingegeben, false, "-1000000000001", true},
      {"grade 2, no number", Herkunft::Eingegeben, false, "abc", true},
      {"grade 2, typed over", Herkunft::Eingegeben, true, "-5,001", true},
      {"grade 1, typed over", Herkunft::Vergleichskultur, true, "-5,001", true},
      {"grade 2, typed over", Herkunft::Eingegeben, true, "5,001", false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.name) + " \"" + f.text + "\"");
    CalculationState k;
    KalkulationsFenster fenster;
    // A valid quantity and price are set, so only the energy box can be refused.
    fenster.txtMenge = "5000";
    fenster.txtPreis = "3,20";
    WertUebernommen(k, Kostenart::Energie, f.herkunft);
    if (f.getippt) VonHandEingegeben(k, Kostenart::Energie);
    fenster.txtEnergie() = f.text;
    const std::vector<Boxfehler> fehler = BoxenPruefen(fenster, k);
    EXPECT_EQ(!fehler.empty(), f.verweigert);
    if (!fehler.empty()) {
      // The first refusal must name the energy box. A take-over allows down to -1.000.000.000.000,
      // but once typed the box must be from 0, so "-5,001" fails and "5,001" passes.
      EXPECT_EQ(fehler.front().feld, "txtEnergie");
    }
  }
  // A reset forgets the take-over.
  CalculationState k;
  KalkulationsFenster fenster;
  WertUebernommen(k, Kostenart::Energie, Herkunft::Eingegeben);
  KalkulationZuruecksetzen(fenster, k);
  EXPECT_FALSE(k.Uebernommen[KostenIndex(Kostenart::Energie)]);
}

}  // namespace
}  // namespace tolvar::mdlKalkulation
