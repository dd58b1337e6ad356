/*
 * Checks the text of a number box against a Feldregel and builds the German parts of a refusal
 * message. FeldText is the core: a blank text takes the rule's leer, the rule's auchText passes as
 * typed, and any other text must parse within the rule's range capped at ±kLargestAmount, and be
 * whole when ganz is set. FeldGueltig and ErsteVerweigerung go through FeldText, and FeldZahl goes
 * through ZahlNachRegel. Quotient and Produkt give a derived value only when it is finite and
 * within ±kLargestAmount.
 */
#include "base/field_rules.h"

#include <algorithm>
#include <cmath>

namespace tolvar::base {

namespace {

bool Blank(std::string_view text) { return Trim(text).empty(); }

// The rule's range with its upper bound held at the largest amount.
NumberRange Begrenzt(const NumberRange& bereich) {
  NumberRange r = bereich;
  // A bound beyond ±1e12 is replaced by an included ±1e12, so a rule's default high of
  // kLargestAmount is left as it is.
  if (r.high > kLargestAmount) {
    r.high = kLargestAmount;
    r.highIncluded = true;
  }
  if (r.low < -kLargestAmount) {
    r.low = -kLargestAmount;
    r.lowIncluded = true;
  }
  return r;
}

std::optional<double> ZahlNachRegel(const Feldregel& regel, std::string_view text) {
  const std::optional<double> n = ParseNumberIn(text, Begrenzt(regel.bereich));
  if (!n) return std::nullopt;
  // The whole-number test uses the parsed value, so "12,0" passes and "1,5" (1.5 against floor 1)
  // is refused.
  if (regel.ganz && *n != std::floor(*n)) return std::nullopt;
  return n;
}

}  // namespace

std::optional<std::string> FeldText(const Feldregel& regel, std::string_view text) {
  if (Blank(text)) {
    if (!regel.leer) return std::nullopt;
    return std::string(*regel.leer);
  }
  // auchText is matched against the trimmed text, but the text is returned as typed.
  if (!regel.auchText.empty() && Trim(text) == regel.auchText) return std::string(text);
  if (!ZahlNachRegel(regel, text)) return std::nullopt;
  return std::string(text);
}

bool FeldGueltig(const Feldregel& regel, std::string_view text) { return FeldText(regel, text).has_value(); }

std::optional<double> FeldZahl(const Feldregel& regel, std::string_view text) {
  if (Blank(text)) return std::nullopt;
  // Blank and auchText texts are accepted by FeldText but carry no number here.
  if (!regel.auchText.empty() && Trim(text) == regel.auchText) return std::nullopt;
  return ZahlNachRegel(regel, text);
}

std::optional<std::string_view> ErsteVerweigerung(std::initializer_list<Feldinhalt> felder) {
  for (const Feldinhalt& e : felder) {
    // The first refused field in list order wins; an empty list gives nullopt.
    if (!FeldGueltig(e.regel, e.text)) return e.regel.feld;
  }
  return std::nullopt;
}

namespace {

// A derived value that stays a finite amount.
std::optional<double> Betrag(double wert) {
  // isfinite comes first because a NaN compares false with any bound.
  if (!std::isfinite(wert) || std::fabs(wert) > kLargestAmount) return std::nullopt;
  return wert;
}

}  // namespace

std::optional<double> Quotient(double zaehler, double nenner) {
  // Only an exact zero is caught here; a tiny divisor gives a huge or infinite quotient that
  // Betrag refuses.
  if (nenner == 0.0) return std::nullopt;
  return Betrag(zaehler / nenner);
}

std::optional<double> Produkt(double a, double b) { return Betrag(a * b); }

std::string Erwartet(const Feldregel& regel) {
  return (regel.ganz ? "eine ganze Zahl " : "ein Betrag ") + BereichText(regel.bereich);
}

std::string Tausenderpunkthinweis(std::string_view text) {
  if (text.find('.') == std::string_view::npos) return {};
  return " Bitte geben Sie Dezimalstellen mit Komma und die Zahl ohne Tausenderpunkte ein.";
}

std::string Zitiert(std::string_view text) {
  if (CharCount(text) <= kZitatZeichen) return "\"" + std::string(text) + "\"";
  return "\"" + LeftChars(text, kZitatZeichen) + "…\"";
}

std::string ZahlMitTausenderpunkten(double value) {
  std::string text = NumberText(value);
  if (text.find('E') != std::string::npos) return text;
  const std::size_t vorzeichen = (!text.empty() && text.front() == '-') ? 1 : 0;
  // Without a comma, find gives npos and grouping starts at the end: "-1000000" has its points
  // inserted at 5 and then 2, giving "-1.000.000".
  const std::size_t komma = std::min(text.find(','), text.size());
  // Points go between groups of three digits counted back from the comma.
  for (std::size_t pos = komma; pos > vorzeichen + 3; pos -= 3) text.insert(pos - 3, 1, '.');
  return text;
}

std::string BereichText(const NumberRange& bereich) {
  const NumberRange r = Begrenzt(bereich);
  // An excluded low reads "über" and an excluded high reads "bis unter", both after capping.
  const std::string von = (r.lowIncluded ? "von " : "über ") + ZahlMitTausenderpunkten(r.low);
  const std::string bis = (r.highIncluded ? " bis " : " bis unter ") + ZahlMitTausenderpunkten(r.high);
  return von + bis;
}

}  // namespace tolvar::base
