/*
 * Stores a calculation as a row of the comparison-culture table in the result database, and loads
 * those rows for the windows that compare against them. A save runs Anhaengen: SpeichernPruefen
 * checks the window's boxes and the computed costs, NeueZeile builds the row from a copy of the
 * window with defaults filled in plus labour hours and area-days from the shared state, and
 * ZeilePruefen checks the row against the table's column rules. Only then is the row appended, and
 * the live window receives the same defaults. Loading leaves an empty element after the rows,
 * standing behind the "no record" entry.
 */
#include "calculation/mdlkulturVergleich.h"

#include <memory>
#include <utility>

#include "base/values.h"
#include "calculation/mdlKalkulation_formeln.h"
#include "data/messages.h"
#include "data/state.h"
#include "data/writer.h"
#include "platform/db/database.h"

namespace tolvar::mdlkulturVergleich {

namespace {

// A box of the calculation window and the value stored (and written back into the box) when
// it is empty; the cost boxes store what their rule's `leer` says ("0,00").
struct Feld {
  std::string KalkulationsFenster::*Box;
  db::Value data::VergleichskulturZeile::*Spalte;
  std::string_view Vorgabe;
};
// Stored for an empty date box.
constexpr std::string_view kKeinDatum = "01.01.1900";
// The five boxes copied one to one into row columns, each with the text written in when the box is
// empty.
constexpr Feld kFelder[] = {
    {&KalkulationsFenster::txtName, &data::VergleichskulturZeile::Kultur, "KeinNameVergeben"},
    {&KalkulationsFenster::txtAnfang, &data::VergleichskulturZeile::Beginn, kKeinDatum},
    {&KalkulationsFenster::txtEnde, &data::VergleichskulturZeile::Ende, kKeinDatum},
    {&KalkulationsFenster::txtMenge, &data::VergleichskulturZeile::Menge, *mdlKalkulation::kMengeRegel.leer},
    {&KalkulationsFenster::txtPreis, &data::VergleichskulturZeile::Preis, *mdlKalkulation::kPreisRegel.leer},
};

bool Leer(const std::string& box) { return base::Trim(box).empty(); }

// Writes the stored defaults into the window's empty boxes, and a date the program reads
// ("1.6.2024") as the column stores it from a box, dd.mm.yyyy.
void VorgabenEintragen(KalkulationsFenster& fenster) {
  for (const Feld& f : kFelder) {
    if (Leer(fenster.*f.Box)) fenster.*f.Box = f.Vorgabe;
  }
  for (std::string* datum : {&fenster.txtAnfang, &fenster.txtEnde}) {
    // A date the program reads is rewritten as dd.mm.yyyy; an unreadable text stays as it is, and
    // SpeicherBoxenPruefen refuses it before any row is built.
    if (const auto text = data::Datumstext(*datum)) *datum = *text;
  }
  for (Kostenart art : kKostenarten) {
    if (Leer(fenster.Wertfeld(art))) fenster.Wertfeld(art) = *mdlKalkulation::Kostenregel(art).leer;
  }
}

// A date box takes what its column takes (a date the program reads, stored dd.mm.yyyy), or
// nothing (stored as "01.01.1900").
bool DatumGueltig(std::string_view spalte, const std::string& text) {
  // An empty box passes because VorgabenEintragen replaces it with kKeinDatum before the row is
  // written.
  return Leer(text) || data::SpalteNimmt(*data::Vergleichskulturspalte(spalte), db::Value(text));
}

// The row stored for the calculation in `fenster`.
data::VergleichskulturZeile NeueZeile(KalkulationsFenster fenster, std::string_view fenstername) {
  State& s = state();
  VorgabenEintragen(fenster);
  data::VergleichskulturZeile z;
  z.Import = db::Value::Bool(false);
  for (const Feld& f : kFelder) z.*f.Spalte = fenster.*f.Box;
  // Unknown hours or area-days leave Akh and TQM at the row's own initial values.
  if (const auto akh = mdlKalkulation::Arbeitsstunden(s.culture.PhasenListe, s.culture.AnzahlPhasen,
                                                      s.calculation.KulturArbeitListe)) {
    z.Akh = *akh;
  }
  if (const auto tqm = FlaechentageBerechnen(s.culture.PhasenListe, s.culture.AnzahlPhasen)) z.TQM = *tqm;
  // Cost values and their origin codes are stored by the same index, one pair per cost type.
  for (std::size_t i = 0; i < kAnzahlKostenarten; ++i) {
    z.Kosten[i] = fenster.Wertfelder[i];
    z.Grade[i] = static_cast<int>(s.calculation.Herkuenfte[i]);
  }
  if (fenstername == "frmKalkulation") {
    z.Bemerkungen = "Kalkulation erstellt am " + base::LongDateText(base::Today());
  }
  return z;
}

const data::Schreiber& kErgebnisSpeichern =
    data::Deklarieren({.befehl = "Kalkulation: Kalkulation in Ergebnisdatenbank speichern",
                       .datei = data::Datenbank::Ergebnis,
                       .fehlertext = "Die Kalkulation konnte nicht in der Ergebnisdatenbank gespeichert werden."});

}  // namespace

// Data quality "1" gives three stars and "3" one; any other text gives no stars.
std::optional<std::string> Sterne(std::string_view dq) {
  if (dq == "1") return "***";
  if (dq == "2") return "**";
  if (dq == "3") return "*";
  return std::nullopt;
}

VergleichskulturAnzeige VergleichskulturenLaden(std::string_view fenster) {
  State& s = state();
  const std::string& pfad = s.enterprise.AktuelleEinstellungen.Ergebnisdatenbank;
  data::VergleichskulturenLesenOderMelden(pfad, s.comparison.VergleichskulturListe);
  s.comparison.AnzahlVergleichskulturen = static_cast<int>(s.comparison.VergleichskulturListe.size());
  // The element after the rows stays empty; it stands behind "Kein Datensatz vorhanden".
  s.comparison.VergleichskulturListe.emplace_back();

  VergleichskulturAnzeige anzeige;
  anzeige.txtErgebnisdatenbank = pfad;
  for (const VergleichskulturSatz& k :
       UsedSlots(s.comparison.VergleichskulturListe, s.comparison.AnzahlVergleichskulturen)) {
    anzeige.Eintraege.push_back(k.Kultur);
  }
  if (anzeige.Eintraege.empty()) anzeige.Eintraege.emplace_back(kKeinDatensatz);
  anzeige.ListIndex = 0;

  const auto art = KostenartDesDetailfensters(fenster);
  // Cost values are shown only for the detail window of a cost type other than Maschinen and
  // Arbeit.
  anzeige.KostenSetzen = art && *art != Kostenart::Maschinen && *art != Kostenart::Arbeit;
  if (anzeige.KostenSetzen) {
    // The front element is the first row, or the empty element when the table has no rows.
    const VergleichskulturSatz& erste = s.comparison.VergleichskulturListe.front();
    anzeige.txtKostenVergleichskultur = data::Kosten(erste, *art);
    anzeige.txtQualitaet = Sterne(data::Datenqualitaet(erste, *art));
  }
  return anzeige;
}

std::optional<VergleichswertAnzeige> VergleichskulturZeigen(Kostenart art, int index,
                                                            const ComparisonState& vergleich) {
  const VergleichskulturSatz* satz = At(vergleich.VergleichskulturListe, index);
  // An index At does not find gives nullopt, not an empty display.
  if (satz == nullptr) return std::nullopt;
  return VergleichswertAnzeige{data::Kosten(*satz, art), Sterne(data::Datenqualitaet(*satz, art))};
}

std::optional<double> FlaechentageBerechnen(const std::vector<PhasenSatz>& phasen, int anzahlPhasen) {
  // With no phases the area-days are unknown before any phase is read.
  if (anzahlPhasen <= 0) return std::nullopt;
  return mdlKalkulation::BruttoFlaechenTage(phasen, anzahlPhasen);
}

std::vector<Kostenart> UngespeicherteKosten(const KalkulationsFenster& fenster, const CalculationState& kalkulation) {
  std::vector<Kostenart> arten;
  for (Kostenart art : kKostenarten) {
    // An entered cost is never listed. An empty box counts as missing only when its value was
    // computed, e.g. origin Errechnet with "" is listed; a non-empty box is listed when its cost
    // rule refuses the text.
    const int16_t herkunft = kalkulation.HerkunftVon(art);
    if (herkunft == Herkunft::Eingegeben) continue;
    const std::string& box = fenster.Wertfeld(art);
    const bool errechnet = herkunft == Herkunft::Errechnet || herkunft == Herkunft::KulturspezifischErrechnet;
    const bool fehlt = Leer(box) ? errechnet : !base::FeldGueltig(data::Kostenregel(art), box);
    if (fehlt) arten.push_back(art);
  }
  return arten;
}

std::vector<mdlKalkulation::Boxfehler> SpeicherBoxenPruefen(const KalkulationsFenster& fenster,
                                                            const CalculationState& kalkulation) {
  struct Datumsfeld {
    std::string_view feld;
    std::string_view name;
    std::string KalkulationsFenster::*box;
  };
  // The date boxes are checked before the other boxes, so their errors come first and receive the
  // focus.
  constexpr Datumsfeld kDatumsfelder[] = {{"txtAnfang", "Beginn", &KalkulationsFenster::txtAnfang},
                                          {"txtEnde", "Ende", &KalkulationsFenster::txtEnde}};
  std::vector<mdlKalkulation::Boxfehler> fehler;
  for (const Datumsfeld& d : kDatumsfelder) {
    const std::string& text = fenster.*d.box;
    if (!DatumGueltig(d.name, text)) {
      fehler.push_back(
          {d.feld, mdlKalkulation::Fehlerzeile(d.name, text, data::Erwartet(*data::Vergleichskulturspalte(d.name)))});
    }
  }
  for (mdlKalkulation::Boxfehler& e : mdlKalkulation::BoxenPruefen(fenster, kalkulation)) {
    fehler.push_back(std::move(e));
  }
  return fehler;
}

namespace {

// Refuses the save, naming the boxes whose rule refuses their text, or the cost types (as
// their buttons do) whose computed value is missing or no number.
bool SpeichernPruefen(const KalkulationsFenster& fenster, std::string* fokus) {
  const std::vector<mdlKalkulation::Boxfehler> fehler = SpeicherBoxenPruefen(fenster, state().calculation);
  if (!fehler.empty()) {
    // The focus goes to the first refused box.
    if (fokus) *fokus = fehler.front().feld;
    mdlKalkulation::BoxfehlerMelden("Die Kalkulation wurde nicht gespeichert.", fehler);
    return false;
  }
  const std::vector<Kostenart> arten = UngespeicherteKosten(fenster, state().calculation);
  if (arten.empty()) return true;
  std::string namen;
  for (Kostenart art : arten) {
    if (!namen.empty()) namen += ", ";
    namen += mdlKalkulation::Kostenname(art);
  }
  data::ShowCritical(
      "Die Kalkulation wurde nicht gespeichert. Für diese Kosten fehlt ein Wert, weil sie nicht berechnet werden "
      "konnten, oder der Wert ist keine Zahl " +
      base::BereichText(data::Kostenregel(Kostenart::Heizung).bereich) + ": " + namen +
      ".\n\nVervollständigen Sie die Daten der Kultur oder geben Sie die Kosten ein.");
  return false;
}

// The boxes of the window and the sums of the culture by the column they fill, as a message
// names them.
struct Spaltenname {
  std::string_view spalte;
  std::string_view name;
  std::string_view feld;  // the box; empty for a sum the program works out
};
// Overrides of the name and the focus for these columns; Akh and TQM have no box, so they clear
// the focus.
constexpr Spaltenname kSpaltennamen[] = {
    {"Menge", "Menge", "txtMenge"},
    {"Preis", "Preis", "txtPreis"},
    {"Akh", "Summe Akh", ""},
    {"TQM", "Summe BTm²", ""},
};

// Refuses the row when a column's rule refuses its value, the sums the program works out
// included: nothing is written beyond what the table takes, whoever writes it.
bool ZeilePruefen(const data::VergleichskulturZeile& zeile, std::string* fokus) {
  const std::optional<std::string_view> spalte = data::ErsteVerweigerung(zeile);
  if (!spalte) return true;
  const data::Vergleichsspalte& s = *data::Vergleichskulturspalte(*spalte);
  std::string name(s.name);
  std::string_view feld;
  // A cost column is named by its cost type and focuses its value box unless kSpaltennamen
  // overrides it.
  if (s.art) {
    name = mdlKalkulation::Kostenname(*s.art);
    feld = Daten(*s.art).wertfeld;
  }
  for (const Spaltenname& n : kSpaltennamen) {
    if (n.spalte != s.name) continue;
    name = n.name;
    feld = n.feld;
  }
  const std::string text = data::Wert(zeile, s).text();
  // A number column shows its rule's range; other columns show the text their column expects.
  const std::string zeilentext = s.spaltenart == data::Spaltenart::Zahl
                                     ? mdlKalkulation::Fehlerzeile(name, text, s.regel)
                                     : mdlKalkulation::Fehlerzeile(name, text, data::Erwartet(s));
  // With no box to point at, the caller's focus stays untouched.
  if (fokus && !feld.empty()) *fokus = feld;
  mdlKalkulation::BoxfehlerMelden("Die Kalkulation wurde nicht gespeichert.", {{feld, zeilentext}});
  return false;
}

// Appends the row for `fenster`, renumbering after it with `nummerieren`.
bool Anhaengen(KalkulationsFenster& fenster, std::string_view fenstername, bool nummerieren, std::string* fokus) {
  // Box checks run first; the row check then also covers the hours and area-days that no box
  // shows.
  if (!SpeichernPruefen(fenster, fokus)) return false;
  const data::VergleichskulturZeile zeile = NeueZeile(fenster, fenstername);
  if (!ZeilePruefen(zeile, fokus)) return false;
  const bool ok = data::VergleichskulturenAendern(
      kErgebnisSpeichern, state().enterprise.AktuelleEinstellungen.Ergebnisdatenbank,
      [&](db::Recordset& rs, std::string* fehler) { return data::ZeileAnhaengen(rs, zeile, fehler); }, nummerieren);
  // After the append, the live window shows the defaults the row stored for its empty boxes.
  if (ok) VorgabenEintragen(fenster);
  return ok;
}

}  // namespace

bool KalkulationsergebnisSpeichern(KalkulationsFenster& fenster, std::string_view fenstername, std::string* fokus) {
  // Appends without renumbering; the variant below renumbers the rows after the append.
  return Anhaengen(fenster, fenstername, false, fokus);
}

bool KalkulationsergebnisSpeichernUndNummerieren(KalkulationsFenster& fenster, std::string_view fenstername,
                                                 std::string* fokus) {
  return Anhaengen(fenster, fenstername, true, fokus);
}

}  // namespace tolvar::mdlkulturVergleich
