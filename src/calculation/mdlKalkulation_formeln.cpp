/*
 * Works out the per-plant costs of a culture from its phase list, its site occupancies, its
 * recorded work rows, its wage rows and the site overheads, all held as text and parsed term by
 * term with base::ParseNumber. The phase list is used from slot 1 up to the smaller of
 * anzahlPhasen and the last index, so slot 0 is never read and an empty list gives no terms. A
 * term whose inputs do not parse, or whose result is not finite, is left out of the sum rather
 * than failing it. Heizkosten and Arbeitskosten also set Kosten::Fehlt when a term cannot be
 * priced. StandortGemeinkostenLesen fills the site list that Gemeinkosten reads for
 * Gemeinkostentyp 1.
 */
#include "calculation/mdlKalkulation_formeln.h"

#include <algorithm>
#include <cmath>

#include "culture/mdlKulturPhasenInfo.h"
#include "data/reader.h"
#include "data/vantel_row.h"
#include "platform/db/database.h"

namespace tolvar::mdlKalkulation {

namespace {

std::optional<double> Zahl(std::string_view text) { return base::ParseNumber(text); }

// A finite result or nothing (a division by zero or an overflow leaves the term out).
std::optional<double> Endlich(double wert) {
  if (!std::isfinite(wert)) return std::nullopt;
  return wert;
}

// Phase slots 1..n that exist in the list.
int LetztePhase(const std::vector<PhasenSatz>& phasen, int anzahlPhasen) {
  // With an empty list, size() - 1 is -1, so every loop from 1 to the result runs zero times.
  return std::min(anzahlPhasen, static_cast<int>(phasen.size()) - 1);
}

const PhasenSatz* PhaseDesTages(const std::vector<PhasenSatz>& phasen, int anzahlPhasen, base::Date tag) {
  const int letzte = LetztePhase(phasen, anzahlPhasen);
  for (int p = 1; p <= letzte; ++p) {
    const PhasenSatz& phase = phasen[static_cast<std::size_t>(p)];
    // Both bounds are inclusive and the first matching phase wins, so a day shared by two phases
    // belongs to the earlier slot.
    if (phase.Anfang <= tag && tag <= phase.Ende) return &phase;
  }
  return nullptr;
}

// Whether every phase's start and end were read as dates.
bool TermineGelesen(const std::vector<PhasenSatz>& phasen, int anzahlPhasen) {
  const int letzte = LetztePhase(phasen, anzahlPhasen);
  for (int p = 1; p <= letzte; ++p) {
    if (!mdlKulturPhasenInfo::TermineGelesen(phasen[static_cast<std::size_t>(p)])) return false;
  }
  return true;
}

double FlaechenTage(const std::vector<PhasenSatz>& phasen, int anzahlPhasen, std::string PhasenSatz::*flaeche) {
  double summe = 0.0;
  const int letzte = LetztePhase(phasen, anzahlPhasen);
  for (int p = 1; p <= letzte; ++p) {
    const PhasenSatz& phase = phasen[static_cast<std::size_t>(p)];
    // A phase whose area does not parse adds nothing; e.g. 100 m² over 10 days adds 1000
    // area-days.
    if (auto f = Zahl(phase.*flaeche)) summe += *f * Tage(phase.Anfang, phase.Ende);
  }
  return summe;
}

}  // namespace

Kosten Heizkosten(const std::vector<PhasenSatz>& phasen, int anzahlPhasen,
                  std::span<const KulturStandortSatz> belegungen) {
  Kosten k;
  const int letzte = LetztePhase(phasen, anzahlPhasen);
  const int n = static_cast<int>(belegungen.size());
  for (int o = 0; o < n; ++o) {
    const KulturStandortSatz& b = belegungen[static_cast<std::size_t>(o)];
    for (int p = 1; p <= letzte; ++p) {
      const PhasenSatz& phase = phasen[static_cast<std::size_t>(p)];
      // A phase counts for an occupancy only when its start date lies within the occupancy's
      // Beginn..Ende, both inclusive.
      if (!(b.Beginn <= phase.Anfang && phase.Anfang <= b.Ende)) continue;
      if (b.HeizdatenFehlen) k.Fehlt = true;
      // The occupancy's own area: the phase's area is the sum over all its occupancies,
      // and would count each occupancy's cost per m² on every other occupancy's area too.
      const auto wege = Zahl(b.Wege);
      const auto flaeche = Zahl(b.Flaeche);
      const auto pflanzen = Zahl(phase.AnzahlPflanzen);
      // A house without a path share is missing data, not a house that costs nothing.
      if (!wege) k.Fehlt = true;
      // A missing area or plant count skips the term without setting Fehlt, unlike a missing path
      // share.
      if (!wege || !flaeche || !pflanzen) continue;
      // E.g. paths 10 %, 200 m², 5 per m², 1000 plants: 1.1 * 200 * 5 / 1000 = 1.1; zero plants
      // gives infinity and the term is dropped.
      if (auto t = Endlich((1.0 + *wege / 100.0) * *flaeche * b.HeizkostenJeQm / *pflanzen)) {
        k.Wert += *t;
      }
    }
  }
  return k;
}

double Energiekosten(const std::vector<PhasenSatz>& phasen, int anzahlPhasen, std::string_view strom) {
  const auto preis = Zahl(strom);
  // An empty or unparsable price yields 0, with no flag.
  if (!preis) return 0.0;
  double summe = 0.0;
  const int letzte = LetztePhase(phasen, anzahlPhasen);
  for (int p = 1; p <= letzte; ++p) {
    const PhasenSatz& phase = phasen[static_cast<std::size_t>(p)];
    const auto intensitaet = Zahl(phase.Intensitaet);
    const auto dauer = Zahl(phase.Dauer);
    const auto pflanzen = Zahl(phase.AnzahlPflanzen);
    const auto flaeche = Zahl(phase.Flaeche);
    if (!intensitaet || !dauer || !pflanzen || !flaeche) continue;
    // E.g. price 0.3, intensity 100, duration 12, 10 days: 0.3 * 100 * 12 * 10 / 1000 = 3.6 per
    // m².
    const double kwhJeQm = *preis * *intensitaet * *dauer * Tage(phase.Anfang, phase.Ende) / 1000.0;
    // Divides by plants per m²: 500 plants on 100 m² is 5, so 3.6 / 5 = 0.72.
    if (auto t = Endlich(kwhJeQm / (*pflanzen / *flaeche))) summe += *t;
  }
  return summe;
}

double PSMKosten(const std::vector<KulturArbeitSatz>& arbeiten, const std::vector<ArbeitMaterialSatz>& arbeitMaterial,
                 const std::vector<PhasenSatz>& phasen, int anzahlPhasen) {
  double summe = 0.0;
  const int n = static_cast<int>(arbeiten.size());
  for (int a = 0; a < n; ++a) {
    const KulturArbeitSatz& arbeit = arbeiten[static_cast<std::size_t>(a)];
    // Rows with activity number "0" carry no material cost.
    if (arbeit.StdTaetigkeitNr == "0") continue;
    // Only the first material row with the same activity number is used.
    auto k = std::find_if(arbeitMaterial.begin(), arbeitMaterial.end(),
                          [&](const ArbeitMaterialSatz& m) { return m.TaetigkeitNr == arbeit.StdTaetigkeitNr; });
    if (k == arbeitMaterial.end()) continue;
    const PhasenSatz* phase = PhaseDesTages(phasen, anzahlPhasen, arbeit.Datum);
    // Work dated outside every phase has no plant count to divide by and is skipped.
    if (!phase) continue;
    const auto stunden = Zahl(arbeit.Zeitdauer);
    const auto kosten = Zahl(k->KostenJeStunde);
    const auto pflanzen = Zahl(phase->AnzahlPflanzen);
    if (!stunden || !kosten || !pflanzen) continue;
    // Hours times cost per hour, spread over the plants of the phase the work falls in.
    if (auto t = Endlich(*stunden * *kosten / *pflanzen)) summe += *t;
  }
  return summe;
}

double Vermarktungskosten(std::string_view anteil, std::string_view preis) {
  const auto a = Zahl(anteil);
  const auto p = Zahl(preis);
  if (!a || !p) return 0.0;
  // The share is a percentage of the price: 5 and 2.40 give 0.12.
  return Endlich(*a * *p / 100.0).value_or(0.0);
}

const LohneinteilungSatz* LohnzeileWaehlen(const std::vector<LohneinteilungSatz>& lohnliste, int anzahl,
                                           std::string_view personalNr, base::Date datum) {
  const LohneinteilungSatz* gewaehlt = nullptr;
  base::Date spaetestes = base::kNoDate;
  // Only slots 0..anzahl are searched, fewer when the list is shorter.
  const int n = std::min(anzahl + 1, static_cast<int>(lohnliste.size()));
  for (int w = 0; w < n; ++w) {
    const LohneinteilungSatz& zeile = lohnliste[static_cast<std::size_t>(w)];
    // A cleared element (empty number) is no wage row, not even for work without a person.
    if (zeile.PersonalNr.empty() || zeile.PersonalNr != personalNr) continue;
    // Keeps the row with the latest start on or before the work date; an equal start replaces the
    // earlier pick, so the later row wins. E.g. rows from 01.01 and 01.06 for work on 15.03 choose
    // the 01.01 row.
    if (zeile.DatumAb > datum || zeile.DatumAb < spaetestes) continue;
    spaetestes = zeile.DatumAb;
    gewaehlt = &zeile;
  }
  return gewaehlt;
}

Kosten Arbeitskosten(const std::vector<PhasenSatz>& phasen, int anzahlPhasen,
                     const std::vector<KulturArbeitSatz>& arbeiten, const std::vector<LohneinteilungSatz>& lohnliste,
                     int anzahlLohn) {
  Kosten k;
  const int letzte = LetztePhase(phasen, anzahlPhasen);
  const int n = static_cast<int>(arbeiten.size());
  for (int p = 1; p <= letzte; ++p) {
    const PhasenSatz& phase = phasen[static_cast<std::size_t>(p)];
    for (int a = 0; a < n; ++a) {
      const KulturArbeitSatz& arbeit = arbeiten[static_cast<std::size_t>(a)];
      // A work row is priced once for every phase whose inclusive range holds its date.
      if (arbeit.Datum < phase.Anfang || arbeit.Datum > phase.Ende) continue;
      const LohneinteilungSatz* lohn = LohnzeileWaehlen(lohnliste, anzahlLohn, arbeit.PersonalNr, arbeit.Datum);
      // Work with no wage row for its person and date marks the labour cost as missing, but the
      // other rows are still summed.
      if (!lohn) {
        k.Fehlt = true;
        continue;
      }
      const auto stunden = Zahl(arbeit.Zeitdauer);
      const auto stundenlohn = Zahl(lohn->Lohn);
      const auto pflanzen = Zahl(phase.AnzahlPflanzen);
      if (!stunden || !stundenlohn || !pflanzen) continue;
      if (auto t = Endlich(*stunden * *stundenlohn / *pflanzen)) k.Wert += *t;
    }
  }
  return k;
}

double NettoFlaechenTage(const std::vector<PhasenSatz>& phasen, int anzahlPhasen) {
  return FlaechenTage(phasen, anzahlPhasen, &PhasenSatz::Flaeche);
}

std::optional<double> BruttoFlaechenTage(const std::vector<PhasenSatz>& phasen, int anzahlPhasen) {
  // Unlike NettoFlaechenTage, the gross area-days are withheld entirely when any phase date was
  // not read.
  if (!TermineGelesen(phasen, anzahlPhasen)) return std::nullopt;
  return FlaechenTage(phasen, anzahlPhasen, &PhasenSatz::BruttoFlaeche);
}

std::optional<double> Arbeitsstunden(const std::vector<PhasenSatz>& phasen, int anzahlPhasen,
                                     const std::vector<KulturArbeitSatz>& arbeiten) {
  if (!TermineGelesen(phasen, anzahlPhasen)) return std::nullopt;
  double summe = 0.0;
  // Sums every work row's hours regardless of phase; an unparsable duration counts as 0.
  for (const KulturArbeitSatz& arbeit : arbeiten) summe += Zahl(arbeit.Zeitdauer).value_or(0.0);
  return summe;
}

double Gemeinkosten(const EinstellungenSatz& einstellungen, std::string_view menge,
                    const std::vector<PhasenSatz>& phasen, int anzahlPhasen,
                    std::span<const KulturStandortSatz> belegungen,
                    const std::vector<StandortGemeinkosten>& standorte) {
  const auto typ = Zahl(einstellungen.Gemeinkostentyp);
  const auto m = Zahl(menge);
  const auto g = Zahl(einstellungen.Gemeinkosten);
  const auto f = Zahl(einstellungen.Flaeche);
  const auto b = Zahl(einstellungen.Belegung);
  // Only types 0 and 1 are handled; any other type or an unparsable setting gives 0.
  if (!typ || (*typ != 0.0 && *typ != 1.0) || !m || !g || !f || !b) return 0.0;
  const double a = NettoFlaechenTage(phasen, anzahlPhasen);

  // Type 0 spreads the total overheads over the usable area: g 36500, occupancy 50 %, area 1000
  // gives 73 per m² and year; 5000 area-days make 73 * 5000 / 365 = 1000, and a quantity of 500
  // gives 2.
  if (*typ == 0.0) return Endlich(*g / (*b / 100.0 * *f) * a / 365.0 / *m).value_or(0.0);

  double s = 0.0;
  const int n = static_cast<int>(belegungen.size());
  for (int o = 0; o < n; ++o) {
    const KulturStandortSatz& bel = belegungen[static_cast<std::size_t>(o)];
    auto zeile = std::find_if(standorte.begin(), standorte.end(),
                              [&](const StandortGemeinkosten& z) { return z.StandortNr == bel.StandortNr; });
    if (zeile == standorte.end()) continue;
    // An empty site overhead counts as 0, but a non-empty one that does not parse skips the
    // occupancy.
    const auto gs = zeile->Gemeinkosten.empty() ? std::optional<double>(0.0) : Zahl(zeile->Gemeinkosten);
    const auto laenge = Zahl(zeile->Laenge);
    const auto breite = Zahl(zeile->Breite);
    const auto wege = Zahl(zeile->Wege);
    const auto flaeche = Zahl(bel.Flaeche);
    if (!gs || !laenge || !breite || !wege || !flaeche) continue;
    // The site's usable area: length times width less the path share, scaled by the occupancy
    // percentage.
    const double netto = (1.0 - *wege / 100.0) * *laenge * *breite * *b / 100.0;
    if (auto t = Endlich(*gs / netto * *flaeche * Tage(bel.Beginn, bel.Ende) / 365.0)) s += *t;
  }
  double r = 0.0;
  // r totals the overheads carried by the sites themselves, so only the rest (g - r) is spread by
  // area as in type 0.
  for (const StandortGemeinkosten& z : standorte) r += Zahl(z.Gemeinkosten).value_or(0.0);
  return Endlich((s + a / (*b / 100.0 * *f * 365.0) * (*g - r)) / *m).value_or(0.0);
}

bool StandortGemeinkostenLesen(const std::string& pfad, std::vector<StandortGemeinkosten>& liste) {
  // Cleared first, so the list is empty after a failed read.
  liste.clear();
  std::unique_ptr<const db::Database> datenbank = data::Oeffnen(data::Datenbank::Tolvar, pfad);
  std::vector<data::VantelSatz> zeilen;
  if (!datenbank || !data::VantelZeilenLesen(*datenbank, zeilen)) return false;
  for (const data::VantelSatz& v : zeilen) {
    // Missing column values become empty strings, which Gemeinkosten reads as 0 overheads or as an
    // unusable row.
    liste.push_back({.StandortNr = v.StandortNr.value_or(""),
                     .Gemeinkosten = v.Gemeinkosten.value_or(""),
                     .Laenge = v.Laenge.value_or(""),
                     .Breite = v.Breite.value_or(""),
                     .Wege = v.Wege.value_or("")});
  }
  return true;
}

}  // namespace tolvar::mdlKalkulation
