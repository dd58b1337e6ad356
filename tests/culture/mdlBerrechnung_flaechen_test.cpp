// Net and gross areas of the phases from the overlapping site occupancies.

#include "culture/mdlBerrechnung_flaechen.h"

#include <gtest/gtest.h>

#include "culture_fixture.h"

namespace tolvar::mdlBerrechnung {
namespace {

using test::D;

// Adds helpers that put occupancies of culture K1023 into state before PhasenFlaechenBerechnen
// runs.
class PhaseAreasTest : public test::CultureFixture {
 protected:
  void Belegungen(const std::vector<KulturStandortSatz>& liste) {
    State& s = state();
    s.culture.KulturStandortListe = liste;
    KulturStandortSatz frei;
    frei.KulturNr = "K1023";
    // One empty K1023 record is appended after the given ones and left out of
    // AnzahlKulturStandorte, so the list is one longer than the count.
    s.culture.KulturStandortListe.push_back(frei);
    s.culture.AnzahlKulturStandorte = static_cast<int>(liste.size());
  }
  // Every occupancy is on site Sta1002; Wege defaults to '0', which the cases show adds nothing to
  // the gross area.
  static KulturStandortSatz B(base::Date beginn, base::Date ende, const std::string& flaeche,
                              const std::string& wege = "0") {
    KulturStandortSatz k;
    k.KulturNr = "K1023";
    k.StandortNr = "Sta1002";
    k.Beginn = beginn;
    k.Ende = ende;
    k.Flaeche = flaeche;
    k.Wege = wege;
    return k;
  }
};

// Phase 1 runs from 01.03. to 30.04.2024. The cases expect an occupancy that ends on the phase's
// first day to count, but not one that starts on its last day.
TEST_F(PhaseAreasTest, WhichOccupanciesCount) {
  PhasenSetzen({{D(2024, 3, 1), D(2024, 4, 30)}});
  struct Fall {
    const char* name;
    base::Date beginn, ende;
    bool zaehlt;
  };
  const std::vector<Fall> faelle = {
      {"endet am ersten Tag", D(2024, 2, 10), D(2024, 3, 1), true},
      {"beginnt am letzten Tag", D(2024, 4, 30), D(2024, 5, 31), false},
      {"danach", D(2024, 5, 1), D(2024, 5, 31), false},
      {"hinein", D(2024, 4, 15), D(2024, 5, 15), true},
      {"davor", D(2024, 1, 1), D(2024, 2, 28), false},
      {"umspannt", D(2024, 1, 1), D(2024, 12, 31), true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Belegungen({B(f.beginn, f.ende, "100")});
    const auto e = PhasenFlaechenBerechnen(state().culture);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Phase, 1);
    EXPECT_EQ(e[0].Flaeche, f.zaehlt ? "100" : "0");
    // The computation also writes the gross area back into the phase's slot.
    EXPECT_EQ(state().culture.PhasenListe[1].BruttoFlaeche, f.zaehlt ? "100" : "0");
  }
}

// Expected numbers per case: '120,9' gives 120 with the fraction dropped. 20 with a 12,5 % path
// share is 22,5 and gives 22, while 60 is 67,5 and gives 68, so both together give 22 + 68 = 90.
// An unreadable area is left out, an empty Wege adds nothing, and no occupancy at all gives '0'.
TEST_F(PhaseAreasTest, AreasAndPathSharesRoundPerOccupancy) {
  PhasenSetzen({{D(2024, 3, 1), D(2024, 4, 30)}});
  struct Fall {
    std::vector<std::pair<std::string, std::string>> flaecheWege;
    const char* netto;
    const char* brutto;
  };
  const std::vector<Fall> faelle = {
      {{{"120,9", "0"}}, "120", "120"},
      {{{"20", "12,5"}}, "20", "22"},
      {{{"60", "12,5"}}, "60", "68"},
      {{{"20", "12,5"}, {"60", "12,5"}}, "80", "90"},
      {{{"abc", "10"}, {"50", ""}}, "50", "50"},
      {{}, "0", "0"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.netto) + "/" + f.brutto);
    std::vector<KulturStandortSatz> liste;
    for (const auto& [flaeche, wege] : f.flaecheWege) liste.push_back(B(D(2024, 3, 1), D(2024, 4, 30), flaeche, wege));
    Belegungen(liste);
    const auto e = PhasenFlaechenBerechnen(state().culture);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Flaeche, f.netto);
    EXPECT_EQ(e[0].BruttoFlaeche, f.brutto);
  }
}

TEST_F(PhaseAreasTest, EachPhaseGetsItsOwnRowEvenWithEqualNames) {
  PhasenSetzen({{D(2024, 3, 1), D(2024, 3, 31)}, {D(2024, 4, 1), D(2024, 4, 30)}});
  state().culture.PhasenListe[2].Phasennamen = state().culture.PhasenListe[1].Phasennamen;
  // The 30 occupancy spans both phases and the 70 one only April. Phase 1 gets 30; phase 2 gets
  // 100 net and 30 + 77 = 107 gross from the 10 % path share.
  Belegungen({B(D(2024, 3, 1), D(2024, 4, 30), "30"), B(D(2024, 4, 1), D(2024, 4, 30), "70", "10")});
  const auto e = PhasenFlaechenBerechnen(state().culture);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].Phase, 1);
  EXPECT_EQ(e[0].Flaeche, "30");
  EXPECT_EQ(e[1].Phase, 2);
  EXPECT_EQ(e[1].Flaeche, "100");
  EXPECT_EQ(e[1].BruttoFlaeche, "107");
}

// A phase whose start or end could not be read has no days: its areas stay empty, not counted
// from 01.01.1900 or up to it, while the other phases keep theirs.
TEST_F(PhaseAreasTest, APhaseWithoutReadDaysGetsNoArea) {
  // Only the middle occupancy overlaps March or April: the February one ends on 29.02. and the May
  // one starts after 30.04. Each dated phase therefore gets 200 net and 200 + 10 % = 220 gross.
  Belegungen({B(D(2024, 2, 1), D(2024, 2, 29), "50"), B(D(2024, 3, 1), D(2024, 4, 30), "200", "10"),
              B(D(2024, 5, 1), D(2024, 5, 31), "70")});
  // Runs once with phase 1's start unreadable and once with phase 2's end unreadable; ohne is the
  // result index of the phase without days.
  for (const bool anfang : {true, false}) {
    SCOPED_TRACE(anfang ? "Anfang" : "Ende");
    PhasenSetzen({{D(2024, 3, 1), D(2024, 3, 31)}, {D(2024, 4, 1), D(2024, 4, 30)}});
    base::Date& ungelesen = anfang ? state().culture.PhasenListe[1].Anfang : state().culture.PhasenListe[2].Ende;
    ungelesen = base::kNoDate;
    const auto e = PhasenFlaechenBerechnen(state().culture);
    ASSERT_EQ(e.size(), 2u);
    const std::size_t ohne = anfang ? 0 : 1;
    EXPECT_EQ(e[ohne].Flaeche, "");
    EXPECT_EQ(e[ohne].BruttoFlaeche, "");
    // The phase's own slot, index ohne + 1, stays empty as well.
    EXPECT_EQ(state().culture.PhasenListe[ohne + 1].Flaeche, "");
    EXPECT_EQ(e[1 - ohne].Flaeche, "200");
    EXPECT_EQ(e[1 - ohne].BruttoFlaeche, "220");
  }
}

}  // namespace
}  // namespace tolvar::mdlBerrechnung
