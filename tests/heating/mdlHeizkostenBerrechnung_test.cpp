// Pairing of occupancies with phases, reading a site's values, and marking missing data,
// on data held in memory.

#include "heating/mdlHeizkostenBerrechnung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace tolvar::mdlHeizkostenBerrechnung {
namespace {

// Checks the heating-cost run HeizkostenBerechnen on in-memory data for culture K1001. It checks
// which phase each occupancy is paired with and up to which date it is heated. It checks that
// other cultures, free slots and empty phase slots are left alone or cleared, and that one broken
// site, covering, fuel or climate value marks only the affected occupancy with HeizdatenFehlen. It
// also checks how the stored texts' replacement rules show in whole results. Helpers build phases,
// occupancies, one greenhouse row and a climate. The fixture's Rechnen runs the whole calculation
// in place on belegungen, while Allein runs StandortHeizbedarfBerechnen for one occupancy and one
// chosen phase, giving the reference a paired result must equal.
base::Date D(int y, int m, int d) { return *base::MakeDate(y, m, d); }

// The culture passed to HeizkostenBerechnen; only occupancies carrying it are computed, as the
// K2002 occupancy below shows by staying untouched.
const char* kKultur = "K1001";

// KP_ID joins culture and phase number, e.g. "K1001_2"; tt and nt go into TT and NT as texts, so a
// test can make one of them unreadable.
PhasenSatz Phase(int nr, base::Date anfang, base::Date ende, const char* tt = "20", const char* nt = "16") {
  PhasenSatz p;
  p.Phasennummer = std::to_string(nr);
  p.KP_ID = std::string(kKultur) + "_" + p.Phasennummer;
  p.Kulturnummer = kKultur;
  p.Anfang = anfang;
  p.Ende = ende;
  p.TT = tt;
  p.NT = nt;
  return p;
}

// The area is fixed at "100", and every result field keeps its default, so a test can plant stale
// results before a run.
KulturStandortSatz Belegung(const char* standort, base::Date beginn, base::Date ende, const char* kultur = kKultur) {
  KulturStandortSatz b;
  b.KulturNr = kultur;
  b.StandortNr = standort;
  b.Flaeche = "100";
  b.Beginn = beginn;
  b.Ende = ende;
  return b;
}

// A 50 by 10 house of type "1" with glass on all five surfaces, every side an outer surface at
// "0", efficiency "85" and screen on with saving "20". Its floor of 50 × 10 = 500 m² is the
// divisor in the per-m² checks below.
data::VantelSatz Haus() {
  data::VantelSatz z;
  z.Laenge = "50";
  z.Breite = "10";
  z.Stehwand = "3";
  z.Dach = "5";
  z.Bauart = "1";
  z.EinDach = z.EinStehL = z.EinStehR = z.EinGiebelV = z.EinGiebelH = "Glas";
  z.AFStehL = z.AFStehR = z.AFGiebelV = z.AFGiebelH = true;
  z.GTStehL = z.GTStehR = z.GTGiebelV = z.GTGiebelH = "0";
  z.Anpassung = "1";
  z.Wirkungsgrad = "85";
  z.ESchirm = true;
  z.Einsparung = "20";
  z.Brennstoff = "Heizöl";
  return z;
}

// A varied climate so that set-points, screen and sun all matter.
Heizdaten Daten() {
  Heizdaten d;
  d.Standorte["Sta1001"] = Haus();
  d.Standorte["Sta1002"] = Haus();
  // The tests below change the first value as kWert; glass and foil differ, so a second site on
  // foil shares no covering with the first.
  d.Eindeckungen["Glas"] = {5.6, 90};
  d.Eindeckungen["Folie"] = {4.0, 80};
  // From the checks below: fuel per m² divides energy by 10, or by 10.6 when Brennwert is set, and
  // cost is 0.6 times the fuel, so the first value is UntererBrennwert and the last is Preis.
  d.Brennstoffe["Heizöl"] = {10, 10.6, 0.6};
  Klimatabellen k;
  // Weeks start at 1, so row 0 of each table is never filled here.
  for (int w = 1; w <= kWochen; ++w) {
    for (int h = 0; h < kStunden; ++h) {
      // Week 1 gives 8 - 10·cos(0.12) ≈ -1.9 °C before base::Int, and week 26 gives 8 -
      // 10·cos(3.13) ≈ 18 °C. Hours 11 to 16 add 4 °C.
      k.Temperatur[w][h] = base::Int(8 - 10 * std::cos(w / 8.3) + (h > 10 && h < 17 ? 4 : 0));
      // Sun is 0 in night hours and otherwise grows with the week, e.g. 45 in week 1 and 65 in
      // week 5.
      k.Einstrahlung[w][h] = IstNachtstunde(h) ? 0 : 40 + 5 * w;
    }
  }
  d.Klima = k;
  return d;
}

class HeatingCostTest : public testing::Test {
 protected:
  // Slots are indexed by phase number, as Allein does. SetUp fills 1 and 2, and the other slots
  // stay default-constructed.
  std::vector<PhasenSatz> phasen{26};
  std::vector<KulturStandortSatz> belegungen;
  Heizdaten daten = Daten();

  void SetUp() override {
    // Phase 1 ends on the day phase 2 begins; the pairing cases depend on this shared day.
    phasen[1] = Phase(1, D(2024, 1, 10), D(2024, 2, 20));
    // Lower set-points make phase 2's results differ from phase 1's, which
    // SharedDayPhasesGiveDifferentResults confirms.
    phasen[2] = Phase(2, D(2024, 2, 20), D(2024, 4, 30), "18", "14");
  }
  void Rechnen() { HeizkostenBerechnen(kKultur, phasen, belegungen, daten); }
  // The occupancy computed alone for one phase over [beginn, ende].
  KulturStandortSatz Allein(const KulturStandortSatz& b, int phase, base::Date beginn, base::Date ende) {
    Heizlauf lauf{daten, {}};
    // The copy keeps the caller's record as it was; only the copy receives the results.
    KulturStandortSatz kopie = b;
    StandortHeizbedarfBerechnen(lauf, phasen[static_cast<std::size_t>(phase)], kopie, beginn, ende);
    return kopie;
  }
};

// Compares only result fields, so comparing with KulturStandortSatz{} checks that the results are
// back at their defaults whatever the occupancy's dates and site.
void ErwarteGleich(const KulturStandortSatz& a, const KulturStandortSatz& b) {
  EXPECT_EQ(a.Heizbedarf, b.Heizbedarf);
  EXPECT_EQ(a.Energiebedarf, b.Energiebedarf);
  EXPECT_EQ(a.BrennstoffJeQm, b.BrennstoffJeQm);
  EXPECT_EQ(a.HeizkostenJeQm, b.HeizkostenJeQm);
  EXPECT_EQ(a.Heiztage, b.Heiztage);
  EXPECT_EQ(a.HeizdatenFehlen, b.HeizdatenFehlen);
}

TEST_F(HeatingCostTest, PairingWithThePhaseInWhichTheOccupancyBegins) {
  struct Fall {
    const char* name;
    base::Date beginn, ende;
    int phase;  // 0: not paired
    // Last heated day: the occupancy's end, or its phase's end when it runs past it. Heiztage must
    // equal DaysBetween(beginn, heizende).
    base::Date heizende;
  };
  const Fall faelle[] = {
      {"begins on the phase's first day", D(2024, 1, 10), D(2024, 2, 1), 1, D(2024, 2, 1)},
      {"ends before its phase", D(2024, 1, 15), D(2024, 1, 31), 1, D(2024, 1, 31)},
      {"spans two phases: heated to the first's end", D(2024, 2, 1), D(2024, 4, 1), 1, D(2024, 2, 20)},
      {"begins on the shared day: the later phase remains", D(2024, 2, 20), D(2024, 3, 10), 2, D(2024, 3, 10)},
      {"begins on the last phase's end", D(2024, 4, 30), D(2024, 5, 20), 2, D(2024, 4, 30)},
      {"begins before the first phase", D(2024, 1, 9), D(2024, 2, 1), 0, 0},
      {"begins after the last phase", D(2024, 5, 1), D(2024, 5, 9), 0, 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    belegungen = {Belegung("Sta1001", f.beginn, f.ende)};
    // Stale results are planted so that the unpaired cases prove a reset, not merely an untouched
    // record.
    belegungen[0].Heizbedarf = 4711;  // from an earlier run
    belegungen[0].Heiztage = 17;
    Rechnen();
    const auto& b = belegungen[0];
    if (f.phase == 0) {
      ErwarteGleich(b, KulturStandortSatz{});
      continue;
    }
    EXPECT_FALSE(b.HeizdatenFehlen);
    EXPECT_GT(b.Heizbedarf, 0);
    // For "spans two phases" the count runs from 2024-02-01 to 2024-02-20, not to the occupancy's
    // end on 2024-04-01.
    EXPECT_EQ(b.Heiztage, base::DaysBetween(f.beginn, f.heizende));
    // The paired result must equal phase f.phase computed alone over [beginn, heizende].
    ErwarteGleich(b, Allein(Belegung("Sta1001", f.beginn, f.ende), f.phase, f.beginn, f.heizende));
  }
}

TEST_F(HeatingCostTest, SharedDayPhasesGiveDifferentResults) {
  // Guards the test above: phase 1 and 2 differ, so "the later phase remains" is visible.
  const auto b = Belegung("Sta1001", D(2024, 2, 20), D(2024, 3, 10));
  EXPECT_NE(Allein(b, 1, b.Beginn, D(2024, 2, 20)).Heizbedarf, Allein(b, 2, b.Beginn, b.Ende).Heizbedarf);
}

TEST_F(HeatingCostTest, OtherCulturesAndFreeSlotsAreLeftAlone) {
  belegungen = {Belegung("Sta1001", D(2024, 1, 10), D(2024, 1, 20), "K2002"),
                Belegung("0", D(2024, 1, 10), D(2024, 1, 20)),  // a free slot
                Belegung("Sta1002", D(2024, 1, 10), D(2024, 1, 20))};
  belegungen[0].Heizbedarf = 12;
  belegungen[1].Heizbedarf = 13;
  Rechnen();
  EXPECT_EQ(belegungen[0].Heizbedarf, 12);  // other culture: untouched
  // The free slot "0" has the right culture but no site.
  EXPECT_EQ(belegungen[1].Heizbedarf, 0);   // cleared, not computed, not lacking
  EXPECT_FALSE(belegungen[1].HeizdatenFehlen);
  // The computed occupancy of the right culture is unaffected by its skipped neighbours.
  EXPECT_GT(belegungen[2].Heizbedarf, 0);
}

TEST_F(HeatingCostTest, EmptyPhaseSlotsArePassedOver) {
  phasen[3] = PhasenSatz{};  // emptied by the saver: both dates "no date"
  // The occupancy below carries the same kNoDate dates, so only skipping the emptied slot keeps it
  // unpaired.
  phasen[3].Anfang = phasen[3].Ende = base::kNoDate;
  belegungen = {Belegung("Sta1001", base::kNoDate, base::kNoDate)};
  belegungen[0].StandortNr = "Sta1001";
  Rechnen();
  // Treated as unpaired: all results at their defaults.
  ErwarteGleich(belegungen[0], KulturStandortSatz{});
}

// Every case breaks one value of occupancy 0; it gets no result and is marked, while
// occupancy 1 on another site is computed all the same.
TEST_F(HeatingCostTest, MissingOrUnusableDataMarksOnlyThatOccupancy) {
  struct Fall {
    const char* name;
    std::function<void(Heizdaten&, data::VantelSatz&, PhasenSatz&)> aendern;
  };
  // One missing hour in week 3 must count as missing climate data.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Fall faelle[] = {
      {"no Vantel row", [](Heizdaten& d, data::VantelSatz&, PhasenSatz&) { d.Standorte.erase("Sta1001"); }},
      {"unknown roof covering", [](Heizdaten&, data::VantelSatz& z, PhasenSatz&) { z.EinDach = "Stroh"; }},
      {"unknown gable covering", [](Heizdaten&, data::VantelSatz& z, PhasenSatz&) { z.EinGiebelH = "Stroh"; }},
      {"unknown fuel", [](Heizdaten&, data::VantelSatz& z, PhasenSatz&) { z.Brennstoff = "Holz"; }},
      {"type 4", [](Heizdaten&, data::VantelSatz& z, PhasenSatz&) { z.Bauart = "4"; }},
      {"type empty", [](Heizdaten&, data::VantelSatz& z, PhasenSatz&) { z.Bauart = ""; }},
      {"type Null", [](Heizdaten&, data::VantelSatz& z, PhasenSatz&) { z.Bauart.reset(); }},
      {"Venlo with 0 bays",
       [](Heizdaten&, data::VantelSatz& z, PhasenSatz&) {
         z.Bauart = "2";
         z.Kappenzahl = "0";
       }},
      {"width 0: no floor", [](Heizdaten&, data::VantelSatz& z, PhasenSatz&) { z.Breite = "0"; }},
      {"length not a number", [](Heizdaten&, data::VantelSatz& z, PhasenSatz&) { z.Laenge = "fünfzig"; }},
      {"length and width 0, as a group proposes",
       [](Heizdaten&, data::VantelSatz& z, PhasenSatz&) { z.Laenge = z.Breite = "0"; }},
      {"efficiency 0,0", [](Heizdaten&, data::VantelSatz& z, PhasenSatz&) { z.Wirkungsgrad = "0,0"; }},
      {"calorific value 0",
       [](Heizdaten& d, data::VantelSatz&, PhasenSatz&) { d.Brennstoffe["Heizöl"].UntererBrennwert = 0; }},
      {"price missing", [](Heizdaten& d, data::VantelSatz&, PhasenSatz&) { d.Brennstoffe["Heizöl"].Preis.reset(); }},
      {"k-value missing", [](Heizdaten& d, data::VantelSatz&, PhasenSatz&) { d.Eindeckungen["Glas"].kWert.reset(); }},
      {"boundary temperature no number",
       [](Heizdaten&, data::VantelSatz& z, PhasenSatz&) {
         z.AFStehL = false;
         z.GTStehL = "warm";
       }},
      {"screen saving empty", [](Heizdaten&, data::VantelSatz& z, PhasenSatz&) { z.Einsparung = ""; }},
      {"set-point no number", [](Heizdaten&, data::VantelSatz&, PhasenSatz& p) { p.NT = "kalt"; }},
      {"climate missing", [](Heizdaten& d, data::VantelSatz&, PhasenSatz&) { d.Klima.reset(); }},
      {"climate week short", [=](Heizdaten& d, data::VantelSatz&, PhasenSatz&) { d.Klima->Einstrahlung[3][23] = nan; }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // A fresh copy of the data for each case, so one case's damage cannot reach the next.
    daten = Daten();
    // The second site shares nothing with the first but the climate.
    auto& zweite = daten.Standorte["Sta1002"];
    // Foil and a fuel of its own leave Sta1002 untouched when a case damages Glas or Heizöl.
    zweite.EinDach = zweite.EinStehL = zweite.EinStehR = zweite.EinGiebelV = zweite.EinGiebelH = "Folie";
    zweite.Brennstoff = "Erdgas";
    daten.Brennstoffe["Erdgas"] = {10, 11, 0.08};
    // Phases are rebuilt because the set-point case damages phase 1.
    phasen[1] = Phase(1, D(2024, 1, 10), D(2024, 2, 20));
    phasen[2] = Phase(2, D(2024, 2, 20), D(2024, 4, 30), "18", "14");
    // Occupancy 0 falls in phase 1 and occupancy 1 in phase 2, so damaging phase 1's NT reaches
    // only occupancy 0.
    belegungen = {Belegung("Sta1001", D(2024, 1, 10), D(2024, 1, 20)),
                  Belegung("Sta1002", D(2024, 2, 21), D(2024, 3, 1))};
    // The planted 99 must be cleared to 0 along with the mark.
    belegungen[0].Heizbedarf = 99;
    f.aendern(daten, daten.Standorte["Sta1001"], phasen[1]);
    Rechnen();
    EXPECT_TRUE(belegungen[0].HeizdatenFehlen);
    EXPECT_EQ(belegungen[0].Heizbedarf, 0);
    EXPECT_EQ(belegungen[0].HeizkostenJeQm, 0);
    EXPECT_EQ(belegungen[0].Heiztage, 0);
    // The climate is the only data both sites share, so only its loss marks occupancy 1 too.
    const bool zweiteBetroffen = std::string(f.name) == "climate missing";
    EXPECT_EQ(belegungen[1].HeizdatenFehlen, zweiteBetroffen);
    EXPECT_EQ(belegungen[1].HeizkostenJeQm > 0, !zweiteBetroffen);
  }
}

// Rules for the stored texts, seen through whole results.
TEST_F(HeatingCostTest, ReplacementRulesInTheResults) {
  // Rebuilds the data, applies one change to Sta1001 and computes one occupancy inside phase 1.
  // Each replacement tested here must be accepted without the missing-data mark.
  const auto rechnen = [&](const std::function<void(data::VantelSatz&)>& aendern) {
    daten = Daten();
    aendern(daten.Standorte["Sta1001"]);
    belegungen = {Belegung("Sta1001", D(2024, 1, 10), D(2024, 2, 10))};
    Rechnen();
    EXPECT_FALSE(belegungen[0].HeizdatenFehlen);
    return belegungen[0];
  };
  const auto basis = rechnen([](data::VantelSatz&) {});
  ASSERT_GT(basis.Heizbedarf, 0);

  SCOPED_TRACE("Stehwand");
  // A foil house without side walls loses heat through its roof and gables only.
  const auto ohneWand = rechnen([](data::VantelSatz& z) {
    z.Stehwand = "0";
    z.Bauart = "3";
  });
  EXPECT_GT(ohneWand.HeizkostenJeQm, 0);
  EXPECT_TRUE(std::isfinite(ohneWand.HeizkostenJeQm));

  SCOPED_TRACE("Anpassung");
  // Empty, "0" and Null factors all reproduce the base row's "1".
  EXPECT_EQ(rechnen([](data::VantelSatz& z) { z.Anpassung = ""; }).Heizbedarf, basis.Heizbedarf);
  EXPECT_EQ(rechnen([](data::VantelSatz& z) { z.Anpassung = "0"; }).Heizbedarf, basis.Heizbedarf);
  EXPECT_EQ(rechnen([](data::VantelSatz& z) { z.Anpassung.reset(); }).Heizbedarf, basis.Heizbedarf);
  // "0,0" is not replaced: it is a real zero factor, so heat need and cost come out 0.
  const auto null = rechnen([](data::VantelSatz& z) { z.Anpassung = "0,0"; });
  EXPECT_EQ(null.Heizbedarf, 0);
  EXPECT_EQ(null.HeizkostenJeQm, 0);
  // A comma decimal is read as a number: "1,5" scales the heat need by exactly 1.5.
  EXPECT_DOUBLE_EQ(rechnen([](data::VantelSatz& z) { z.Anpassung = "1,5"; }).Heizbedarf, 1.5 * basis.Heizbedarf);

  SCOPED_TRACE("Wirkungsgrad");
  for (const char* leer : {"", "0"}) {
    // Empty and "0" efficiency both give the base row's energy, that of "85".
    EXPECT_EQ(rechnen([&](data::VantelSatz& z) { z.Wirkungsgrad = leer; }).Energiebedarf, basis.Energiebedarf);
  }
  EXPECT_EQ(rechnen([](data::VantelSatz& z) { z.Wirkungsgrad.reset(); }).Energiebedarf, basis.Energiebedarf);
  // At "100" the energy equals the heat need, so energy is heat need divided by efficiency/100.
  EXPECT_DOUBLE_EQ(rechnen([](data::VantelSatz& z) { z.Wirkungsgrad = "100"; }).Energiebedarf, basis.Heizbedarf);

  SCOPED_TRACE("Kappenzahl");
  const auto venloLeer = rechnen([](data::VantelSatz& z) {
    z.Bauart = "2";
    z.Kappenzahl = "";
  });
  EXPECT_EQ(venloLeer.Heizbedarf, basis.Heizbedarf);  // one bay: the wide-span roof
  // Three bays need more heat than the single wide-span roof.
  EXPECT_GT(rechnen([](data::VantelSatz& z) {
              z.Bauart = "2";
              z.Kappenzahl = "3";
            }).Heizbedarf,
            basis.Heizbedarf);
  EXPECT_EQ(rechnen([](data::VantelSatz& z) { z.Kappenzahl = "viele"; }).Heizbedarf,
            basis.Heizbedarf);  // unused for type 1

  SCOPED_TRACE("Einsparung");
  const auto ohneSchirm = rechnen([](data::VantelSatz& z) { z.ESchirm = false; });
  // A Null screen flag counts as off.
  EXPECT_EQ(rechnen([](data::VantelSatz& z) { z.ESchirm.reset(); }).Heizbedarf, ohneSchirm.Heizbedarf);
  // With the screen off the saving text is ignored, whether "90" or not a number.
  EXPECT_EQ(rechnen([](data::VantelSatz& z) {
              z.ESchirm = false;
              z.Einsparung = "90";
            }).Heizbedarf,
            ohneSchirm.Heizbedarf);
  EXPECT_EQ(rechnen([](data::VantelSatz& z) {
              z.ESchirm = false;
              z.Einsparung = "x";
            }).Heizbedarf,
            ohneSchirm.Heizbedarf);
  // The screen with its saving of "20" lowers the heat need.
  EXPECT_GT(ohneSchirm.Heizbedarf, basis.Heizbedarf);

  SCOPED_TRACE("Brennwert");
  const auto brennwert = rechnen([](data::VantelSatz& z) { z.Brennwert = true; });
  // Brennwert divides by 10.6 instead of 10. 500 is the floor area of 50 × 10.
  EXPECT_DOUBLE_EQ(brennwert.BrennstoffJeQm, basis.Energiebedarf / 10.6 / 500);
  EXPECT_DOUBLE_EQ(basis.BrennstoffJeQm, basis.Energiebedarf / 10 / 500);
  // Cost per m² is the price 0.6 times the fuel per m².
  EXPECT_DOUBLE_EQ(basis.HeizkostenJeQm, 0.6 * basis.BrennstoffJeQm);

  SCOPED_TRACE("boundary surface with empty temperature uses 0 °C");
  const auto grenze = rechnen([](data::VantelSatz& z) {
    z.AFStehL = false;
    z.GTStehL = "";
  });
  EXPECT_EQ(grenze.Heizbedarf, rechnen([](data::VantelSatz& z) {
                                 z.AFStehL = false;
                                 z.GTStehL = "0";
                               }).Heizbedarf);
  // A Null flag and a Null temperature read as False and as the empty text.
  EXPECT_EQ(grenze.Heizbedarf, rechnen([](data::VantelSatz& z) {
                                 z.AFStehL.reset();
                                 z.GTStehL.reset();
                               }).Heizbedarf);
}

TEST_F(HeatingCostTest, ResultIsTheSumOfTheFiveSurfaceTexts) {
  // Constant 0 °C, no sun, no screen, set-points 10 °C, k 1 everywhere: per date each
  // surface loses 240 Wh per m². One date: walls 36, gables 9,6 -> 10, roof 129,2 -> 129.
  daten.Eindeckungen["Glas"] = {1.0, 90};
  for (auto& w : daten.Klima->Temperatur) w.fill(0);
  for (auto& w : daten.Klima->Einstrahlung) w.fill(0);
  daten.Standorte["Sta1001"].ESchirm = false;
  // Equal set-points make day and night hours lose the same.
  phasen[1] = Phase(1, D(2024, 1, 10), D(2024, 2, 20), "10", "10");
  // Beginning and end on the same date: one date is computed but no heating day is counted.
  belegungen = {Belegung("Sta1001", D(2024, 1, 12), D(2024, 1, 12))};
  Rechnen();
  const auto& b = belegungen[0];
  EXPECT_EQ(b.Heiztage, 0);
  // Each surface's result is rounded before summing: 36 + 36 + 10 + 10 + 129 = 221, not the
  // unrounded 220,4.
  EXPECT_DOUBLE_EQ(b.Heizbedarf, 36 + 36 + 10 + 10 + 129);
  // Efficiency "85": 221 / 0,85 ≈ 260.
  EXPECT_DOUBLE_EQ(b.Energiebedarf, 221 / 0.85);
  // Then divided by the calorific value 10 and the floor area 500.
  EXPECT_DOUBLE_EQ(b.BrennstoffJeQm, 221 / 0.85 / 10 / 500);
}

}  // namespace
}  // namespace tolvar::mdlHeizkostenBerrechnung
