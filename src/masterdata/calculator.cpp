/*
 * Runs the pocket calculator as a small state machine over a text readout, and computes the
 * application-rate costs. Each key method reads and updates the shared fields. LetzteEingabe
 * records whether the last key was a digit (NUMS), an operator (OPS), a leading minus (NEG) or CE.
 * Operator uses it to count operands and, at the second operand, applies the pending operator to
 * the first and shows the result. Numbers are taken from the readout text only when needed, so a
 * readout too large to parse is said with kZuGross instead of counting as 0.
 */
#include "masterdata/calculator.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "base/values.h"
#include "data/mdlFehler.h"
#include "data/messages.h"

namespace tolvar::masterdata {

namespace {

using Operand = Taschenrechner::Operand;

constexpr std::string_view kZuGross = "Das Ergebnis ist zu groß und kann nicht angezeigt werden";

// A readout text as a number: a trailing comma is allowed; a lone "-" or other text without
// digits counts as 0. Digits beyond what a number holds (309 and more) give nullopt: such an
// operand is an overflow, not 0.
std::optional<double> Zahl(const std::string& text) {
  if (const std::optional<double> n = base::ParseNumber(text)) return n;
  if (text.find_first_of("0123456789") != std::string::npos) return std::nullopt;
  return 0.0;
}

// A Leer operand counts as 0, just as a readout without digits does.
std::optional<double> Zahl(const Operand& o) {
  switch (o.art) {
    case Operand::Art::Zahl:
      return o.zahl;
    case Operand::Art::Text:
      return Zahl(o.text);
    case Operand::Art::Leer:
      break;
  }
  return 0.0;
}

// Gives the text the readout shows for an operand: a computed result goes through NumberText, a
// stored readout comes back unchanged (trailing comma included), and Leer gives an empty text.
std::string Text(const Operand& o) {
  switch (o.art) {
    case Operand::Art::Zahl:
      return base::NumberText(o.zahl);
    case Operand::Art::Text:
      return o.text;
    case Operand::Art::Leer:
      break;
  }
  return "";
}

Operand AlsText(const std::string& text) { return {Operand::Art::Text, text, 0.0}; }
Operand AlsZahl(double zahl) { return {Operand::Art::Zahl, "", zahl}; }

void Melden(std::string_view text) {
  data::CurrentMessageSink().Show(text, data::MessageStyle::Exclamation, "Rechner");
}

// A result that is no finite number is said and never shown or passed on: taken as a number
// again it would count as 0. False then.
bool Endlich(double wert) {
  if (std::isfinite(wert)) return true;
  Melden(kZuGross);
  return false;
}

}  // namespace

// Resets only the entry state; both operands keep their values, which is why Cancel clears them
// itself.
void Taschenrechner::Laden() {
  KommaGesetzt = false;
  AnzahlOperanden = 0;
  LetzteEingabe = "NONE";
  AnstehenderOperator = " ";
  Readout_ = "0";
}

// After any key other than a digit or comma the readout restarts from ",": digit 1 gives "1,",
// then 2 gives "12,". After the comma key KommaGesetzt is set and digits are appended instead:
// "12," then 5 gives "12,5".
void Taschenrechner::Ziffer(int ziffer) {
  const std::string d(1, static_cast<char>('0' + ziffer));
  if (LetzteEingabe != "NUMS") {
    Readout_ = ",";
    KommaGesetzt = false;
  }
  if (KommaGesetzt) {
    Readout_ += d;
  } else {
    // The digit goes in front of the comma.
    Readout_ = Readout_.substr(0, Readout_.find(',')) + d + ",";
  }
  // The readout was restarted without the pending minus, so it is put back in front: "-" then 5
  // gives "-5,".
  if (LetzteEingabe == "NEG") Readout_ = "-" + Readout_;
  LetzteEingabe = "NUMS";
}

// While digits are being typed the readout is kept, so "12" then the comma leaves "12," and later
// digits append.
void Taschenrechner::Komma() {
  if (LetzteEingabe == "NEG") {
    Readout_ = "-0,";
  } else if (LetzteEingabe != "NUMS") {
    Readout_ = "0,";
  }
  KommaGesetzt = true;
  LetzteEingabe = "NUMS";
}

void Taschenrechner::Operator(const std::string& op) {
  AnzeigeVorher = Readout_;
  // Only a typed number counts as a new operand; two operators in a row keep the count, so the
  // second one only replaces the pending operator.
  if (LetzteEingabe == "NUMS") ++AnzahlOperanden;
  switch (AnzahlOperanden) {
    case 0:
      // A minus sign in front of the first number.
      if (op == "-" && LetzteEingabe != "NEG") {
        Readout_ = "-" + Readout_;
        // With NEG the pending operator stays unchanged below, and the next digit restarts the
        // readout with the minus in front.
        LetzteEingabe = "NEG";
      }
      break;
    case 1:
      // An operand too large for a number is said, and the calculator starts afresh.
      if (!Zahl(Readout_)) {
        Melden(kZuGross);
        Laden();
        return;
      }
      ErsterOperand = AlsText(Readout_);
      // A minus sign in front of the second number.
      if (op == "-" && LetzteEingabe != "NUMS" && AnstehenderOperator != "=") {
        // Only an operator pressed right after another one, as in "5 X -", starts a negative
        // second number; after "=" the minus becomes the pending operator instead.
        Readout_ = "-";
        LetzteEingabe = "NEG";
      }
      break;
    case 2: {
      // AnzeigeVorher holds the readout as it was on entry, that is the second number just typed.
      ZweiterOperand = AlsText(AnzeigeVorher);
      const std::optional<double> erster = Zahl(ErsterOperand);
      const std::optional<double> zweiter = Zahl(ZweiterOperand);
      const double e = erster.value_or(0.0);
      const double z = zweiter.value_or(0.0);
      // A refused operation keeps the first operand.
      const auto ergebnis = [this](double wert) {
        if (Endlich(wert)) ErsterOperand = AlsZahl(wert);
      };
      if (!erster || !zweiter) {
        Melden(kZuGross);
      } else if (AnstehenderOperator == "+") {
        ergebnis(e + z);
      } else if (AnstehenderOperator == "-") {
        ergebnis(e - z);
      } else if (AnstehenderOperator == "X" || AnstehenderOperator == "%") {
        ergebnis(e * z);
      } else if (AnstehenderOperator == "/") {
        if (z == 0.0) {
          Melden("Division durch Null ist nicht möglich");
        } else {
          ergebnis(e / z);
        }
      } else if (AnstehenderOperator == "=") {
        // After "=" a newly typed number replaces the first operand, so the next calculation
        // starts from it.
        ergebnis(z);
      }
      // After a refused operation ErsterOperand still holds its readout text, so that text is
      // shown again. With the count back at 1, the result is the first operand of the next step.
      Readout_ = Text(ErsterOperand);
      AnzahlOperanden = 1;
      break;
    }
    default:
      break;
  }
  // After a leading minus, both NEG and the pending operator stay, so the next digit builds a
  // negative number.
  if (LetzteEingabe != "NEG") {
    LetzteEingabe = "OPS";
    AnstehenderOperator = op;
  }
}

void Taschenrechner::Prozent() {
  const std::optional<double> zahl = Zahl(Readout_);
  if (!zahl) {
    Melden(kZuGross);
    return;
  }
  // The readout must parse before the division: "50," gives 0.5, which is shown by NumberText and
  // counted as an operand with % pending.
  const double prozent = *zahl / 100.0;
  if (!Endlich(prozent)) return;
  Readout_ = base::NumberText(prozent);
  LetzteEingabe = "OPS";
  AnstehenderOperator = "%";
  ++AnzahlOperanden;
  KommaGesetzt = true;
}

// Operands, count and pending operator stay. Because CE is now the last input, the next digit
// starts a new readout.
void Taschenrechner::CancelEntry() {
  Readout_ = "0,";
  KommaGesetzt = false;
  LetzteEingabe = "CE";
}

void Taschenrechner::Cancel() {
  Readout_ = "0,";
  // Operands become explicit zeros rather than Leer; Laden then resets everything else, and its
  // readout "0" is what remains.
  ErsterOperand = AlsZahl(0.0);
  ZweiterOperand = AlsZahl(0.0);
  Laden();
}

std::string Taschenrechner::Ergebnis() const {
  // Only one trailing comma is removed: "12," gives "12", while "0,5" and "-" stay as they are.
  if (!Readout_.empty() && Readout_.back() == ',') return Readout_.substr(0, Readout_.size() - 1);
  return Readout_;
}

std::optional<Aufwandmengenkosten> AufwandmengeRechnen(double k, double a, double p) {
  // Example: K 2, A 0.5 and P 30 give 2 × (30 ÷ 10) = 6 per 100 l and 30 ÷ 1000 × (2 × 0.5) = 0.03
  // per unit.
  const double jeLiter = k * (p / 10.0);
  const double jeEinheit = p / 1000.0 * (k * a);
  // The checks short-circuit, so a non-finite cost per 100 l gives one message, not two.
  if (!Endlich(jeLiter) || !Endlich(jeEinheit)) return std::nullopt;
  return Aufwandmengenkosten{base::Format(jeLiter, "0.00"), base::Format(jeEinheit, "0.00")};
}

std::optional<Aufwandmengenkosten> AufwandmengeRechnen(const std::string& txtKonzentration,
                                                       const std::string& txtAufwandmenge, const std::string& txtPreis,
                                                       int* falscheBox) {
  const std::optional<double> k = base::ParseNumber(txtKonzentration);
  const std::optional<double> a = base::ParseNumber(txtAufwandmenge);
  const std::optional<double> p = base::ParseNumber(txtPreis);
  // Picks the first box that does not parse: with K parsed and A not, this gives 1 whatever P
  // holds. It is written before the check so that -1 also reaches the caller on success.
  if (falscheBox) *falscheBox = !k ? 0 : (!a ? 1 : (!p ? 2 : -1));
  if (!k || !a || !p) {
    // The message gets the text of the same box that falscheBox names.
    mdlFehler::MeldungWertePruefen(!k ? txtKonzentration : (!a ? txtAufwandmenge : txtPreis));
    return std::nullopt;
  }
  return AufwandmengeRechnen(*k, *a, *p);
}

}  // namespace tolvar::masterdata
