// The substrate save and what the substrate editor shows.
#include "masterdata/substrate.h"

#include <gtest/gtest.h>

#include "data/mdlDatenLaden.h"
#include "material_testdb.h"

namespace tolvar {
namespace {

using masterdata::SubstratSpeichern;

// Every case starts from this filled mask, with a comma-decimal price, and changes only the fields
// it checks.
class SubstratTest : public test::MaterialDb {
 protected:
  static SubstratMaske Maske() {
    SubstratMaske e;
    e.txtName = "Einheitserde";
    e.txtCode = "60030";
    e.txtPreis = "12,5";
    return e;
  }
};

// The default mask leaves the current flag unset, so a save writes Aktuell 0 unless the box was
// ticked, as the next test checks.
TEST_F(SubstratTest, NewSubstrateIsNotCurrentUnlessTicked) { EXPECT_FALSE(SubstratMaske{}.chbAktuell); }

TEST_F(SubstratTest, StoresPricePerCubicMetreAndShowsItAgain) {
  SubstratMaske e = Maske();
  e.opbBezug = 2;
  // A save in mode "Neu" with no number and parent 1008 gets number M1030 in this database; the
  // checks below read that row.
  ASSERT_TRUE(SubstratSpeichern({"Neu", "", "1008"}, &e).gespeichert);
  EXPECT_EQ(VonNr("Material", "Bezug", "M1030"), std::vector<std::string>{"2"});
  EXPECT_EQ(VonNr("Material", "Einheit", "M1030"), std::vector<std::string>{"1"});
  EXPECT_EQ(VonNr("Material", "UeberPNr", "M1030"), std::vector<std::string>{"1008"});
  EXPECT_EQ(VonNr("Material", "Wdh", "M1030"), std::vector<std::string>{"<Null>"});
  EXPECT_EQ(VonNr("Material", "Aktuell", "M1030"), std::vector<std::string>{"0"});
  // Saving a substrate does not set the pot-saved flag of the selection.
  EXPECT_FALSE(state().selection.TopfGespeichert);

  // The list is reloaded so the new row is its last entry. Loading it back shows the stored price
  // with two decimals, so 12,5 reads 12,50.
  ASSERT_TRUE(mdlDatenLaden::MaterialienLaden());
  const SubstratMaske wieder = masterdata::SubstratMaskeLaden(state().masters.MaterialListe.back());
  EXPECT_EQ(wieder.txtPreis, "12,50");
  EXPECT_EQ(wieder.opbBezug, 2);
}

// Each case gives a name, a price, the queued answers to a question, the expected outcome, the
// focused box and the message. An empty price raises a question: No refuses with the cursor in the
// price box, and Yes saves with price 1.
TEST_F(SubstratTest, PriceQuestionAndRefusals) {
  const struct {
    std::string name, preis;
    std::deque<bool> antworten;
    bool gespeichert;
    std::string fokus, meldung;
  } faelle[] = {
      {"", "1", {}, false, "txtName", "Sie müssen erst einen Namen vergeben"},
      {"Erde", "", {false}, false, "txtPreis", ""},
      {"Erde", ",", {}, false, "txtPreis", "Der Wert für \"Preis\" ist keine gültige Zahl."},
      {"Erde", "abc", {}, false, "txtPreis", "Der Wert für \"Preis\" ist keine gültige Zahl."},
      {"Erde", "-5", {}, false, "txtPreis", "Der Wert für \"Preis\" muss eine Zahl von 0 bis 1.000.000.000.000 sein."},
      {"Erde",
       "1e308",
       {},
       false,
       "txtPreis",
       "Der Wert für \"Preis\" muss eine Zahl von 0 bis 1.000.000.000.000 sein."},
      // A point is never read as a thousands point, and the message says so.
      {"Erde",
       "1.500",
       {},
       false,
       "txtPreis",
       "Der Wert für \"Preis\" ist keine gültige Zahl. Bitte geben Sie Dezimalstellen mit Komma und die Zahl ohne "
       "Tausenderpunkte ein."},
      {"Erde", "", {true}, true, "", ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name + "/" + f.preis);
    // The whole database is captured first, because a refused save must leave it unchanged.
    const std::string vorher = Inhalt();
    SubstratMaske e = Maske();
    e.txtName = f.name;
    e.txtPreis = f.preis;
    // The sink answers questions from this queue. Clearing old messages lets the one message of
    // each case be counted.
    sink_.answers = f.antworten;
    sink_.messages.clear();
    const MaterialSpeicherergebnis r = SubstratSpeichern({"Neu", "", "1008"}, &e);
    EXPECT_EQ(r.gespeichert, f.gespeichert);
    EXPECT_EQ(r.fokus, f.fokus);
    // Only cases that carry a text check the message; the others check just the outcome and the
    // focus.
    if (!f.meldung.empty()) {
      ASSERT_EQ(sink_.messages.size(), 1u);
      EXPECT_EQ(sink_.messages[0].text, f.meldung);
    }
    if (f.gespeichert) {
      EXPECT_EQ(VonNr("Material", "Preis", "M1030"), std::vector<std::string>{"1"});
    } else {
      EXPECT_EQ(Inhalt(), vorher);
    }
  }
}

// Two combinations share pot M1031 and substrate M1030, so one substrate change must reprice both.
TEST_F(SubstratTest, ChangeReplacesOneRowAndUpdatesEveryCombinationUsingIt) {
  Material("M1030", "1008", "Erde", 60030, 0, 2, "40");
  Material("M1031", "1007", "Topf 2", 60031, 0, 2, "150");
  Material("M1032", "1001", "Kombi A", 60032, 0, 2, "1");
  Material("M1033", "1001", "Kombi B", 60033, 0, 2, "1");
  Exec("INSERT INTO Gefaesse VALUES ('M1031', '0,5')");
  Exec("INSERT INTO Topfsubstrat VALUES ('M1032', 'M1031', 'M1030')");
  Exec("INSERT INTO Topfsubstrat VALUES ('M1033', 'M1031', 'M1030')");
  SubstratMaske e = Maske();
  e.txtPreis = "0,08";
  e.opbBezug = 1;
  // Mode "Aendern" with number M1030 rewrites that row instead of adding a new one.
  ASSERT_TRUE(SubstratSpeichern({"Aendern", "M1030", "1008"}, &e).gespeichert);
  EXPECT_EQ(VonNr("Material", "Materialname", "M1030"), std::vector<std::string>{"Einheitserde"});
  // 150 + 0,5 l × 0,08 €/l × 1000
  EXPECT_EQ(VonNr("Material", "Preis", "M1032"), std::vector<std::string>{"190"});
  EXPECT_EQ(VonNr("Material", "Preis", "M1033"), std::vector<std::string>{"190"});
  // M1033 keeps Bezug 2 although the substrate was saved with Bezug 1.
  EXPECT_EQ(VonNr("Material", "Bezug", "M1033"), std::vector<std::string>{"2"});
}

// Bezug 0 matches no reference option. Loading then leaves the price box empty instead of showing
// 3, and it selects option 1.
TEST_F(SubstratTest, LoadingWithAnUnknownReferenceLeavesThePriceEmpty) {
  MaterialSatz m;
  m.Bezug = 0;
  m.Preis = "3";
  const SubstratMaske e = masterdata::SubstratMaskeLaden(m);
  EXPECT_EQ(e.txtPreis, "");
  EXPECT_EQ(e.opbBezug, 1);
}

}  // namespace
}  // namespace tolvar
