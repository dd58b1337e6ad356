/*
 * Turns the culture's phase slots into phase grid rows, lists the filled slots, and checks what
 * the user types: the start and end text boxes, the grid's sequence of phases, and the keys
 * allowed in date and number fields. PhasenfolgePruefen also sets kultur.GitterOk, which holds the
 * result of the last grid check. PhasenTermineNachruecken rewrites grid dates from PhasenListe
 * after a delete, so it needs the slots as they were before the delete.
 */
#include "culture/mdlKulturPhasenInfo_regeln.h"

#include <optional>

#include "data/messages.h"
#include "data/state.h"

namespace tolvar::mdlKulturPhasenInfo {
namespace {

// A slot counts as filled only when its KP_ID is neither empty nor "0".
bool Gefuellt(const PhasenSatz& p) { return !p.KP_ID.empty() && p.KP_ID != "0"; }

// A box's date: exactly as typed, "dd.mm.yyyy", and after 01.01.1900, the program's "no date".
std::optional<base::Date> BoxDatum(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::optional<base::Date> d = base::ParseDate(text);
  // A date on or before kNoDate is refused, because kNoDate is how the program marks a missing
  // date.
  if (!d || base::DateOnly(*d) <= base::kNoDate) return std::nullopt;
  return d;
}

bool Ablehnen(std::string_view meldung) {
  data::ShowCritical(meldung);
  return false;
}

}  // namespace

PhasenZeile PhasenZeileVon(const PhasenSatz& p) {
  PhasenZeile z;
  z[kSpalteName] = p.Phasennamen;
  z[kSpalteMenge] = p.AnzahlPflanzen;
  z[kSpalteFlaeche] = p.Flaeche;
  z[kSpalteBeginn] = culture::PhasenDatumText(p.Anfang);
  z[kSpalteEnde] = culture::PhasenDatumText(p.Ende);
  z[kSpalteTT] = p.TT;
  z[kSpalteNT] = p.NT;
  z[kSpalteLicht] = p.Intensitaet;
  z[kSpalteDauer] = p.Dauer;
  z[kSpalteBrutto] = p.BruttoFlaeche;
  return z;
}

std::vector<PhasenZeile> KulturphasenTabelle(const CultureData& kultur) {
  const auto& liste = kultur.PhasenListe;
  std::vector<PhasenZeile> zeilen;
  for (std::size_t n = 1; n < liste.size() && n <= kMaxPhasen; ++n) {
    // Stops at the first empty slot, so phases after a gap get no grid row; PhasenBaumSlots below
    // does list them.
    if (!Gefuellt(liste[n])) break;
    zeilen.push_back(PhasenZeileVon(liste[n]));
  }
  return zeilen;
}

std::vector<int> PhasenBaumSlots(const CultureData& kultur) {
  const auto& liste = kultur.PhasenListe;
  std::vector<int> slots;
  for (std::size_t n = 1; n < liste.size() && n <= kMaxPhasen; ++n) {
    if (Gefuellt(liste[n])) slots.push_back(static_cast<int>(n));
  }
  return slots;
}

bool PhasenanfangPruefen(std::string_view beginn, std::string_view ende) {
  // The length check comes first, so a start that is not exactly 10 characters is refused before
  // it is parsed.
  if (base::CharCount(beginn) != 10) return Ablehnen(kMeldungAnfangUngueltig);
  const auto b = BoxDatum(beginn);
  if (!b) return Ablehnen(kMeldungAnfangUngueltig);
  // An empty end is accepted, but an end that is given must fall at least one day after the start;
  // the same day as the start is refused.
  if (ende.empty()) return true;
  const auto e = BoxDatum(ende);
  if (!e || base::DateOnly(*e) <= base::DateOnly(*b)) return Ablehnen(kMeldungAnfangUngueltig);
  return true;
}

bool PhasenendePruefen(std::string_view beginn, std::string_view ende) {
  if (base::CharCount(ende) != 10) return Ablehnen(kMeldungEndeUngueltig);
  // A complete end with an empty start gets its own message.
  if (beginn.empty()) return Ablehnen(kMeldungAnfangFehltBeimEnde);
  const auto b = BoxDatum(beginn);
  const auto e = BoxDatum(ende);
  if (!b || !e || base::DateOnly(*e) <= base::DateOnly(*b)) return Ablehnen(kMeldungEndeUngueltig);
  return true;
}

culture::Pruefergebnis PhasenfolgePruefen(const std::vector<PhasenZeile>& zeilen, CultureData& kultur,
                                          const culture::ZellenMalen& malen) {
  // GitterOk is reset here and cleared again on the first failure; the check stops there.
  kultur.GitterOk = true;
  culture::Pruefergebnis ergebnis;
  auto fehler = [&](culture::Zelle a, culture::Zelle b) {
    ergebnis.Ok = false;
    ergebnis.RoteZellen = {a, b};
    kultur.GitterOk = false;
    if (malen) malen(ergebnis.RoteZellen);
    data::ShowCritical(kMeldungGitterPruefen);
    return ergebnis;
  };
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const PhasenZeile& z = zeilen[i];
    const int r = static_cast<int>(i) + 1;
    if (z[kSpalteName].empty()) break;
    const auto beginn = culture::GitterDatum(z[kSpalteBeginn]);
    const auto ende = culture::GitterDatum(z[kSpalteEnde]);
    if (!beginn || !ende || base::DateOnly(*beginn) >= base::DateOnly(*ende)) {
      return fehler({r, kSpalteBeginn}, {r, kSpalteEnde});
    }
    // The sequence check ends at the last named row, or at the grid's last row.
    if (i + 1 >= zeilen.size() || zeilen[i + 1][kSpalteName].empty()) break;
    const auto folgeBeginn = culture::GitterDatum(zeilen[i + 1][kSpalteBeginn]);
    // The next phase must begin exactly one day after this one ends: an end on day D needs the
    // next start on day D+1.
    if (!folgeBeginn || base::DateOnly(*folgeBeginn) - 1 != base::DateOnly(*ende)) {
      return fehler({r + 1, kSpalteBeginn}, {r, kSpalteEnde});
    }
  }
  return ergebnis;
}

void PhasenTermineNachruecken(std::vector<PhasenZeile>& zeilen, const CultureData& kultur, const Selection& auswahl) {
  // Deleting the first phase moves no dates: the later phases keep their periods.
  if (auswahl.PhasenIndex < 2) return;
  // Element r-1, which is grid row r, takes the dates of slot r-1.
  for (int r = auswahl.PhasenIndex + 1; r <= kultur.AnzahlPhasen; ++r) {
    const PhasenSatz* vorher = At(kultur.PhasenListe, r - 1);
    PhasenZeile* z = At(zeilen, r - 1);
    if (r < 2 || vorher == nullptr || z == nullptr) continue;
    (*z)[kSpalteBeginn] = culture::PhasenDatumText(vorher->Anfang);
    (*z)[kSpalteEnde] = culture::PhasenDatumText(vorher->Ende);
  }
}

Tastenwirkung DatumsfeldTaste(std::string_view text, bool ganzMarkiert, int taste) {
  Tastenwirkung w;
  // A key typed over fully selected text replaces it, so the length is judged as 0.
  if (ganzMarkiert && !text.empty()) {
    w.Leeren = true;
    text = {};
  }
  const bool steuer = taste == kTasteEnter || taste == kTasteRueck;
  // A full 10-character date lets only Enter and Backspace through.
  if (base::CharCount(text) >= 10) {
    w.Durchlassen = steuer;
  } else {
    w.Durchlassen = steuer || taste == '.' || (taste >= '0' && taste <= '9');
  }
  return w;
}

bool ZahlenfeldTaste(int taste) {
  // Only digits, the comma as decimal separator, Enter and Backspace pass; the dot and minus do
  // not.
  return taste == kTasteEnter || taste == kTasteRueck || taste == ',' || (taste >= '0' && taste <= '9');
}

}  // namespace tolvar::mdlKulturPhasenInfo
