/*
 * Tests Feldregel from base/field_rules.h. A rule names a box and gives a range (by default 0 to
 * 1.000.000.000.000, both ends included), a whole-numbers flag, the text stored for an empty
 * entry, and one extra text taken literally. FeldText returns the text to store, or nullopt to
 * refuse, and FeldGueltig must agree with it case by case. The remaining helpers keep products and
 * quotients inside the amount bound, write bounds and expectations in German number form, and
 * shape the quote and hint that a refusal message shows.
 */
#include "base/field_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tolvar::base {
namespace {

// Whole numbers from 0 up to the default upper bound; an empty or blank entry is stored as "0".
constexpr Feldregel kMenge{.feld = "txtMenge", .bereich = {.low = 0.0}, .ganz = true, .leer = "0"};
// Above 0 (0 itself excluded) up to 100 included. No text is given for empty, so an empty entry is
// refused.
constexpr Feldregel kAnteil{.feld = "txtAnteil", .bereich = {.low = 0.0, .high = 100.0, .lowIncluded = false}};
// Above 0 with "85" stored for empty. "0" passes only as the literal extra text: "0,0" is refused,
// and FeldZahl gives no number for "0".
constexpr Feldregel kWirkungsgrad{
    .feld = "txtWirkungsgrad", .bereich = {.low = 0.0, .lowIncluded = false}, .leer = "85", .auchText = "0"};
// Amounts down to minus the largest amount. An empty entry stays empty rather than becoming a
// number.
constexpr Feldregel kVermarktung{.feld = "txtKosten", .bereich = {.low = -kLargestAmount}, .leer = ""};

// What each rule stores for the texts a person types or pastes; nullopt is a refusal.
TEST(Feldregel, StoresWhatTheRuleTakesAndRefusesTheRest) {
  struct Case {
    const Feldregel* regel;
    const char* text;
    std::optional<std::string> gespeichert;
  };
  // "1,5" fails the whole-number flag, "6.000"-style points are not read, and "1e308" and "-1e308"
  // lie beyond ±1.000.000.000.000, so all are refused.
  const std::vector<Case> cases = {
      {&kMenge, "12", "12"},
      {&kMenge, "0", "0"},
      {&kMenge, "", "0"},
      {&kMenge, "  ", "0"},
      {&kMenge, "1000000000000", "1000000000000"},
      {&kMenge, "1000000000001", std::nullopt},
      {&kMenge, "99999999999999999999", std::nullopt},
      {&kMenge, "1,5", std::nullopt},
      {&kMenge, "-5", std::nullopt},
      {&kMenge, "abc", std::nullopt},
      {&kMenge, "1,2,3", std::nullopt},
      {&kMenge, "1e308", std::nullopt},
      {&kAnteil, "0", std::nullopt},
      {&kAnteil, "100", "100"},
      {&kAnteil, "100,5", std::nullopt},
      {&kAnteil, "", std::nullopt},
      {&kWirkungsgrad, "0", "0"},
      {&kWirkungsgrad, "0,0", std::nullopt},
      {&kWirkungsgrad, "", "85"},
      {&kWirkungsgrad, "92", "92"},
      {&kVermarktung, "-300", "-300"},
      {&kVermarktung, "", ""},
      {&kVermarktung, "-1e308", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.regel->feld) + " \"" + c.text + "\"");
    EXPECT_EQ(FeldText(*c.regel, c.text), c.gespeichert);
    EXPECT_EQ(FeldGueltig(*c.regel, c.text), c.gespeichert.has_value());
  }
  // FeldZahl yields no number for an empty entry even where "0" would be stored.
  EXPECT_EQ(FeldZahl(kMenge, "12"), 12.0);
  EXPECT_EQ(FeldZahl(kMenge, ""), std::nullopt);
  EXPECT_EQ(FeldZahl(kWirkungsgrad, "0"), std::nullopt);
}

TEST(Feldregel, NamesTheFirstRefusedFieldOfAWrite) {
  // The pairs are checked in order and only the first refused box is named, so the later "x" in
  // txtMenge goes unreported.
  EXPECT_EQ(ErsteVerweigerung({{kMenge, "10"}, {kAnteil, "50"}}), std::nullopt);
  EXPECT_EQ(ErsteVerweigerung({{kMenge, "10"}, {kAnteil, "abc"}, {kMenge, "x"}}), "txtAnteil");
}

// A result beyond ±1e12, or one that is not finite, gives nullopt. Dividing 3 by 1e-310 exceeds
// the bound, and infinity times 0 is not a number.
TEST(Feldregel, QuotientAndProductStayAFiniteAmount) {
  EXPECT_EQ(Quotient(3.0, 2.0), 1.5);
  EXPECT_EQ(Quotient(3.0, 0.0), std::nullopt);
  EXPECT_EQ(Quotient(3.0, 1e-310), std::nullopt);
  EXPECT_EQ(Quotient(2e12, 1.0), std::nullopt);
  EXPECT_EQ(Produkt(40.0, 12.5), 500.0);
  EXPECT_EQ(Produkt(1e6, 1e6), 1e12);  // the bound itself
  EXPECT_EQ(Produkt(1e6, -1e6), -1e12);
  EXPECT_EQ(Produkt(1e6, 1000001.0), std::nullopt);
  EXPECT_EQ(Produkt(1e300, 1e300), std::nullopt);
  EXPECT_EQ(Produkt(std::numeric_limits<double>::infinity(), 0.0), std::nullopt);
}

// Bounds are written with thousands points and a decimal comma. A low bound past the largest
// amount (-1e300) is shown as -1.000.000.000.000.
TEST(Feldregel, StatesBoundsAsMessagesDo) {
  EXPECT_EQ(ZahlMitTausenderpunkten(1e12), "1.000.000.000.000");
  EXPECT_EQ(ZahlMitTausenderpunkten(-1234.5), "-1.234,5");
  EXPECT_EQ(ZahlMitTausenderpunkten(999), "999");
  EXPECT_EQ(ZahlMitTausenderpunkten(0.5), "0,5");
  EXPECT_EQ(BereichText({}), "von 0 bis 1.000.000.000.000");
  EXPECT_EQ(BereichText({.low = 0.0, .lowIncluded = false}), "über 0 bis 1.000.000.000.000");
  EXPECT_EQ(BereichText({.low = 0.0, .high = 100.0, .highIncluded = false}), "von 0 bis unter 100");
  EXPECT_EQ(BereichText({.low = -1e300, .high = 50.0}), "von -1.000.000.000.000 bis 50");
  EXPECT_EQ(Erwartet(kMenge), "eine ganze Zahl von 0 bis 1.000.000.000.000");
  EXPECT_EQ(Erwartet({.feld = "x", .bereich = {.low = -1e12}}),
            "ein Betrag von -1.000.000.000.000 bis 1.000.000.000.000");
}

// Thousands points are never read ("1.500" may mean 1,5 as well as 1500): a refused text with a
// point is told so; other refused texts get nothing added.
TEST(Feldregel, ARefusedTextWithAPointIsToldAboutThousandsPoints) {
  // "6.000" is refused for the quantity because points are never read as thousands separators.
  EXPECT_FALSE(FeldGueltig(kMenge, "6.000"));
  EXPECT_EQ(Tausenderpunkthinweis("6.000"),
            " Bitte geben Sie Dezimalstellen mit Komma und die Zahl ohne Tausenderpunkte ein.");
  EXPECT_EQ(Tausenderpunkthinweis("1.500,5"),
            " Bitte geben Sie Dezimalstellen mit Komma und die Zahl ohne Tausenderpunkte ein.");
  EXPECT_EQ(Tausenderpunkthinweis("abc"), "");
  EXPECT_EQ(Tausenderpunkthinweis("1,5"), "");
}

// A refused text is quoted whole up to 40 characters, and longer ones by their first 40 and
// "…", counted as characters (an umlaut is one), so no message runs off the screen.
TEST(Feldregel, ARefusedTextIsQuotedByItsFirstFortyCharacters) {
  // Exactly 40 characters are quoted whole, and a 41st adds the ellipsis.
  const std::string vierzig(40, '9');
  struct Fall {
    std::string text;
    std::string zitat;
  } const faelle[] = {
      {"", "\"\""},
      {"abc", "\"abc\""},
      {vierzig, "\"" + vierzig + "\""},
      {vierzig + "1", "\"" + vierzig + "…\""},
      {"1" + std::string(308, '0') + ",00", "\"1" + std::string(39, '0') + "…\""},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.text);
    EXPECT_EQ(Zitiert(fall.text), fall.zitat);
  }
  std::string umlaute;
  for (int i = 0; i < 41; ++i) umlaute += "ä";
  // Each "ä" takes two bytes in UTF-8, so the first 40 characters are the first 80 bytes.
  EXPECT_EQ(Zitiert(umlaute), "\"" + umlaute.substr(0, 80) + "…\"");
}

}  // namespace
}  // namespace tolvar::base
