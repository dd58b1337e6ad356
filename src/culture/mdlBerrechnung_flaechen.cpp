/*
 * Works out each phase's net and gross area from the site occupancies of the selected culture.
 * PhasenFlaechenBerechnen walks the phase slots, skips empty ones, clears the areas of a phase
 * whose dates were not read, and otherwise lets FlaechenDerPhase sum every occupancy that
 * BelegungZaehlt accepts; it writes the results into the phase records and returns them per phase
 * number.
 */
#include "culture/mdlBerrechnung_flaechen.h"

#include <algorithm>

#include "base/values.h"
#include "culture/mdlKulturPhasenInfo.h"
#include "data/state.h"

namespace tolvar::mdlBerrechnung {

bool BelegungZaehlt(const PhasenSatz& phase, const KulturStandortSatz& belegung) {
  const double pA = base::Int(phase.Anfang);
  const double pE = base::Int(phase.Ende);
  const double oB = base::Int(belegung.Beginn);
  const double oE = base::Int(belegung.Ende);
  // Example for a phase from day 10 to 20: an occupancy 5..9 is before it (10 > 5 and 10 > 9);
  // 5..10 counts, as 10 > 10 fails; 20..30 is after it (20 <= 20 and 10 <= 30).
  const bool davor = pA > oB && pA > oE;
  const bool danach = pE <= oB && pA <= oE;
  return !davor && !danach;
}

PhasenFlaeche FlaechenDerPhase(const PhasenSatz& phase, const CultureData& kultur) {
  double netto = 0.0;
  double brutto = 0.0;
  // The occupancies and the free slot after them.
  for (const KulturStandortSatz& b : UsedSlots(kultur.KulturStandortListe, kultur.AnzahlKulturStandorte + 1)) {
    if (!BelegungZaehlt(phase, b)) continue;
    // Example: area "100.7" with Wege "15" adds 100 to net and 115 to gross.
    const double a = base::Int(base::NumberOr(b.Flaeche, 0.0));
    netto += a;
    brutto += base::Round(a * (1.0 + base::NumberOr(b.Wege, 0.0) / 100.0));
  }
  // Phase stays 0 here; PhasenFlaechenBerechnen pairs the texts with the phase number itself.
  return {.Phase = 0, .Flaeche = base::NumberText(netto), .BruttoFlaeche = base::NumberText(brutto)};
}

std::vector<PhasenFlaeche> PhasenFlaechenBerechnen(CultureData& kultur) {
  std::vector<PhasenFlaeche> ergebnis;
  // Slot 0 is not a phase, so the count is capped at the list size minus one.
  const int phasen = std::min(kultur.AnzahlPhasen, static_cast<int>(kultur.PhasenListe.size()) - 1);
  for (int p = 1; p <= phasen; ++p) {
    PhasenSatz& phase = kultur.PhasenListe[static_cast<std::size_t>(p)];
    // A skipped slot adds no entry, so the result can hold fewer entries than phases and Phase
    // gives the row.
    if (phase.KP_ID.empty() || phase.KP_ID == "0") continue;
    // Without its days the phase's occupancies are not known: its areas stay empty rather than
    // counted from 01.01.1900 or up to it.
    if (!mdlKulturPhasenInfo::TermineGelesen(phase)) {
      phase.Flaeche.clear();
      phase.BruttoFlaeche.clear();
      ergebnis.push_back({p, phase.Flaeche, phase.BruttoFlaeche});
      continue;
    }
    const PhasenFlaeche f = FlaechenDerPhase(phase, kultur);
    phase.Flaeche = f.Flaeche;
    phase.BruttoFlaeche = f.BruttoFlaeche;
    ergebnis.push_back({p, phase.Flaeche, phase.BruttoFlaeche});
  }
  return ergebnis;
}

}  // namespace tolvar::mdlBerrechnung
