// Pot-substrate combinations: the price rule, the editor's lists, stored pair and price
// display, and the save.
#include "masterdata/pot_substrate.h"

#include <gtest/gtest.h>

#include "data/mdlDatenLaden.h"
#include "material_testdb.h"

namespace tolvar {
namespace {

using namespace masterdata;

// Each case is pot price p, volume v, pot reference, substrate reference, substrate price s, then
// the expected price. The cases fit p + v × s × k, where k is 1/1000 for references 1 and 2, 1000
// for references 2 and 1, and 1 when both are equal. For example, 0,15 + 0,5 × 40 / 1000 = 0,17
// and 150 + 0,5 × 0,08 × 1000 = 190,00. The result is text with a decimal comma and two decimals.
TEST(KombinationsPreis, FollowsPotAndSubstrateReference) {
  const struct {
    double p, v;
    int topf, substrat;
    double s;
    std::string preis;
  } faelle[] = {
      {0.15, 0.5, 1, 2, 40, "0,17"},     // f = 0,04
      {150, 0.5, 2, 1, 0.08, "190,00"},  // f = 80
      {0.1, 2, 1, 1, 0.05, "0,20"},     {100, 2, 2, 2, 40, "180,00"},
      {0.1, 2, 1, 0, 0.05, "0,10"},  // a substrate without reference adds nothing
  };
  for (const auto& f : faelle) {
    // The expected price names the failing case in the output.
    SCOPED_TRACE(f.preis);
    EXPECT_EQ(KombinationsPreis(f.p, f.v, f.topf, f.substrat, f.s), f.preis);
  }
}

class KombinationTest : public test::MaterialDb {
 protected:
  KombinationTest() {
    // Group 1007 holds the pots, 1008 the substrates and 1001 the combinations. Pot M1030
    // (reference 1, 0,15) and soil M1031 (reference 2, 40) give the 0,17 used by Maske().
    Material("M1030", "1007", "Topf 12 cm", 60030, 0, 1, "0,15");
    Material("M1031", "1008", "Erde", 60031, 0, 2, "40");
    Material("M1032", "1002", "Topf 12 cm", 60032, 0, 1, "99");  // same name, other group
    Material("M1033", "1007", "Topf 2", 60033, 0, 2, "150");
    Material("M1034", "1008", "Torf", 60034, 0, 1, "0,08");
    Material("M1035", "1001", "Kombi", 60035, 0, 1, "0,11");
    // Only M1030 and M1033 get a volume row, so only they can be priced as pots.
    Exec("INSERT INTO Gefaesse VALUES ('M1030', '0,5')");
    Exec("INSERT INTO Gefaesse VALUES ('M1033', '0,5')");
    // M1035 is the stored combination of pot M1030 and substrate M1031, which StoredPair reads
    // back.
    Exec("INSERT INTO Topfsubstrat VALUES ('M1035', 'M1030', 'M1031')");
    // Both loads fill state().masters, which the list and price functions read instead of the
    // database.
    EXPECT_TRUE(mdlDatenLaden::MaterialienLaden());
    EXPECT_TRUE(mdlTopfSubstrate::GefaesseLaden());
  }
  // A form for a combination of M1030 and M1031, with the price that the rule gives for that pair.
  static TopfsubstratMaske Maske() {
    TopfsubstratMaske e;
    e.txtName = "Topf 12 cm mit Einheitserde";
    e.txtCode = "61042";
    e.txtPreis = "0,17";
    e.TopfNr = "M1030";
    e.SubstratNr = "M1031";
    return e;
  }
};

TEST_F(KombinationTest, ListsHoldOnlyTheirGroup) {
  const auto toepfe = TopfListe(state().masters);
  // M1032 shares its name with M1030 but sits in group 1002, so only the two group-1007 rows are
  // listed, in table order.
  ASSERT_EQ(toepfe.size(), 2u);
  EXPECT_EQ(toepfe[0].MaterialNr, "M1030");
  EXPECT_EQ(toepfe[1].MaterialNr, "M1033");
  EXPECT_EQ(SubstratListe(state().masters).size(), 2u);
}

TEST_F(KombinationTest, PriceDisplayUsesThePotOfItsGroup) {
  const struct {
    std::string topf, substrat;
    int option;
    std::string preis;
    int neueOption;
  } faelle[] = {
      {"M1030", "M1031", 2, "0,17", 1},
      {"M1033", "M1034", 1, "190,00", 2},
      {"M1032", "M1031", 1, "0,00", 1},  // not a pot: price 0, volume 0
      {"", "M1034", 2, "0,00", 2},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.topf + f.substrat);
    // When the pot is found, opbBezug is reset to the pot's reference: M1030 (1) turns option 2
    // into 1, and M1033 (2) turns 1 into 2. When no pot is found, the price is 0,00 and the option
    // passed in comes back unchanged.
    const auto info = KalkulationsinfoBerechnen(state().masters, f.topf, f.substrat, f.option);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->txtPreis, f.preis);
    EXPECT_EQ(info->opbBezug, f.neueOption);
  }
  // A volume that is not a number makes the whole computation fail instead of giving a price.
  state().masters.GefaessListe[0].Volumen = ",";
  EXPECT_FALSE(KalkulationsinfoBerechnen(state().masters, "M1030", "M1031", 1));
}

TEST_F(KombinationTest, StoredPair) {
  const Kombinationspaar paar = GespeichertesPaar("M1035");
  EXPECT_EQ(paar.TopfNr, "M1030");
  EXPECT_EQ(paar.SubstratNr, "M1031");
  // A number with no Topfsubstrat row yields an empty pair rather than an error.
  EXPECT_EQ(GespeichertesPaar("M1099").TopfNr, "");
}

TEST_F(KombinationTest, NewCombinationTakesItsNumberFromTheBarcode) {
  TopfsubstratMaske e = Maske();
  // The context is action, current number and group. A new record's number is built from the code
  // 61042, which gives M1042, and its group comes from the context.
  ASSERT_TRUE(TopfsubstratSpeichern({"Neu", "", "1001"}, &e).gespeichert);
  // The short name was empty and is filled from the name during the save.
  EXPECT_EQ(e.txtKuerzel, "Topf 12 cm");
  EXPECT_EQ(VonNr("Material", "Preis", "M1042"), std::vector<std::string>{"0,17"});
  EXPECT_EQ(VonNr("Material", "UeberPNr", "M1042"), std::vector<std::string>{"1001"});
  // Reuse count and unit are not in the form and are stored as 1.
  EXPECT_EQ(VonNr("Material", "Wdh", "M1042"), std::vector<std::string>{"1"});
  EXPECT_EQ(VonNr("Material", "Einheit", "M1042"), std::vector<std::string>{"1"});
  EXPECT_EQ(VonNr("Topfsubstrat", "TopfNr", "M1042"), std::vector<std::string>{"M1030"});
  EXPECT_EQ(VonNr("Topfsubstrat", "SubstratNr", "M1042"), std::vector<std::string>{"M1031"});
}

TEST_F(KombinationTest, ChangeLeavesOneRowInEachTable) {
  TopfsubstratMaske e = Maske();
  e.txtCode = "60035";
  e.TopfNr = "M1033";
  e.SubstratNr = "M1034";
  e.opbBezug = 2;
  e.txtPreis = "190,00";
  // Each VonNr check returns exactly one value, so the change rewrote the existing rows of M1035
  // instead of adding new ones.
  ASSERT_TRUE(TopfsubstratSpeichern({"Aendern", "M1035", "1001"}, &e).gespeichert);
  EXPECT_EQ(VonNr("Material", "Bezug", "M1035"), std::vector<std::string>{"2"});
  EXPECT_EQ(VonNr("Topfsubstrat", "TopfNr", "M1035"), std::vector<std::string>{"M1033"});
}

TEST_F(KombinationTest, RefusalsWriteNothing) {
  const struct {
    std::string name, preis, meldung;
  } faelle[] = {{"", "0,17", "Sie müssen erst einen Namen vergeben"},
                {"Kombi", "", "Der Wert für \"Gesamtkosten (Gefäß + Substrat)\" ist keine gültige Zahl."}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.meldung);
    const std::string vorher = Inhalt();
    TopfsubstratMaske e = Maske();
    e.txtName = f.name;
    e.txtPreis = f.preis;
    // The sink is cleared so that only the refusal from this call is counted.
    sink_.messages.clear();
    EXPECT_FALSE(TopfsubstratSpeichern({"Aendern", "M1035", "1001"}, &e).gespeichert);
    ASSERT_EQ(sink_.messages.size(), 1u);
    EXPECT_EQ(sink_.messages[0].text, f.meldung);
    EXPECT_EQ(Inhalt(), vorher);
  }
}

}  // namespace
}  // namespace tolvar
