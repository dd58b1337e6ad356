#include "culture/mdlKulturPhasenInfo.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "base/field_rules.h"
#include "culture/grid_values.h"
#include "culture/mdlBerrechnung_flaechen.h"
#include "culture/selection.h"
#include "data/messages.h"
#include "data/reader.h"
#include "data/state.h"
#include "data/writer.h"
#include "platform/db/database.h"

namespace tolvar::mdlKulturPhasenInfo {
namespace {

constexpr std::string_view kTabelle = "KulturPhasen";

// A stored text field; Null gives "0" like an empty slot.
std::string Text(const db::Value& v) { return v.isNull() ? std::string("0") : v.text(); }

// A stored date; Null, an empty text, no date, and 01.01.1900 or earlier (the program's "no
// date") give none, which SatzLesen reads as "no date" (base::kNoDate): the windows show it
// empty and the saver does not take it for a date.
std::optional<base::Date> Tag(const db::Value& v) {
  const std::optional<base::Date> d = v.date();
  if (!d || base::DateOnly(*d) <= base::kNoDate) return std::nullopt;
  return d;
}

void LeereSlots(std::vector<PhasenSatz>& liste, const PhasenSatz& leer) { liste.assign(kMaxPhasen + 1, leer); }

}  // namespace

PhasenSatz LeererLadeSlot() { return PhasenSatz{}; }

PhasenSatz LeererSpeicherSlot() {
  PhasenSatz p;
  p.Anfang = base::kNoDate;
  p.Ende = base::kNoDate;
  return p;
}

bool KulturPhasenLaden(std::string* fehler) {
  State& s = state();
  s.culture.AnzahlPhasen = 0;
  LeereSlots(s.culture.PhasenListe, LeererLadeSlot());
  if (fehler) fehler->clear();
  const auto kulturNr = culture::AusgewaehlteKulturNr();
  if (!kulturNr) return false;

  const std::string& pfad = s.enterprise.TolvarDatenbankPfad;
  // Where the rows lie, as the calculation's message names each input it could not read.
  const std::string ort = "Tabelle \"" + std::string(kTabelle) + "\", Datei: " + pfad;
  const auto nichtLesbar = [fehler](std::string text) {
    if (fehler) *fehler = std::move(text);
    return false;
  };
  auto datenbank = data::Oeffnen(data::Datenbank::Tolvar, pfad);
  if (!datenbank) return nichtLesbar("Datei: " + pfad);
  if (!culture::SpaltenVorhanden(*datenbank, kTabelle, kKulturPhasenSpalten)) return nichtLesbar(ort);
  db::Rows rs = datenbank->OpenTable(kTabelle, "\"Kulturnummer\" = ?", {db::Value(*kulturNr)});
  if (!rs.ok()) return nichtLesbar(ort);

  std::vector<bool> belegt(kMaxPhasen + 1, false);
  // A phase number that is no number, or a date that is no date, is a row that cannot be
  // read: the windows show what was read, and the load fails, so that no cost is worked out
  // without the row or over days counted from the zero date.
  bool gelesen = true;
  // The first value that cannot be read is named with its phase; Null or a blank is "leer".
  const auto ungelesen = [&](const PhasenSatz& p, std::string_view was, const db::Value& wert, std::string_view keine) {
    if (fehler && gelesen) {
      const std::string text = wert.isNull() ? std::string() : wert.text();
      const bool leer = base::Trim(text).empty();
      *fehler = ort + "; " + std::string(was) + (leer ? "" : " " + base::Zitiert(text)) + " der Kulturphase \"" +
                p.Phasennamen + "\" ist " + (leer ? std::string("leer") : std::string(keine));
    }
    gelesen = false;
  };
  // Table order: a later row with the same number replaces an earlier one.
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    PhasenSatz p;
    for (base::Date PhasenSatz::*datum : culture::SatzLesen(rs, kKulturPhasenSpalten, p, Text, Tag)) {
      const bool anfang = datum == &PhasenSatz::Anfang;
      ungelesen(p, anfang ? "der Beginn" : "das Ende", rs.Field(anfang ? "Anfang" : "Ende"), "kein Datum");
    }
    // The phase number also gives the row's slot: as read (Null gives "0", no slot) it is judged
    // as the number it must be, and the record keeps the slot's number.
    const auto nummer = base::ParseNumber(p.Phasennummer);
    if (!nummer && !base::Trim(p.Phasennummer).empty()) {
      ungelesen(p, "die Phasennummer", rs.Field("Phasennummer"), "keine Zahl");
    }
    if (!nummer) continue;
    const double n = base::Int(*nummer);
    if (n < 1 || n > kMaxPhasen) continue;
    const auto slot = static_cast<std::size_t>(n);
    p.Phasennummer = std::to_string(slot);
    s.culture.PhasenListe[slot] = std::move(p);
    belegt[slot] = true;
  }
  for (bool b : belegt) s.culture.AnzahlPhasen += b ? 1 : 0;
  return gelesen;
}

namespace {

// The rules of the number cells the saver writes, one per grid column, with the column's name
// as a message gives it. An empty cell stores "0" ("0" when not entered).
struct Phasenspalte {
  PhasenSpalte spalte;
  std::string_view titel;
  base::Feldregel regel;
};
// The rules are those of the stored columns (data/records_culture.h).
constexpr Phasenspalte kPhasenRegeln[] = {
    {kSpalteMenge, "Menge", kPhasenMengeRegel},
    {kSpalteFlaeche, "Fläche (Nm²)", kPhasenFlaecheRegel},
    {kSpalteTT, "TT °C", kPhasenTTRegel},
    {kSpalteNT, "NT °C", kPhasenNTRegel},
    {kSpalteLicht, "Zusatzbelichtung (W/Nm²)", kPhasenLichtRegel},
    {kSpalteDauer, "Zusatzbelichtung (h)", kPhasenDauerRegel},
    {kSpalteBrutto, "Bruttofläche (Nm²)", kPhasenBruttoRegel},
};

// The date a Beginn or Ende cell stores; nullopt for a text that is no date after 01.01.1900.
// An empty Beginn is today, an empty Ende the day after `beginn`.
std::optional<base::Date> Beginn(const std::string& zelle) {
  if (base::Trim(zelle).empty()) return base::DateOnly(base::Today());
  const auto d = culture::PhasenGitterDatum(zelle);
  return d ? std::optional<base::Date>(base::DateOnly(*d)) : std::nullopt;
}
std::optional<base::Date> Ende(const std::string& zelle, base::Date beginn) {
  if (base::Trim(zelle).empty()) return beginn + 1;
  const auto d = culture::PhasenGitterDatum(zelle);
  return d ? std::optional<base::Date>(base::DateOnly(*d)) : std::nullopt;
}

}  // namespace

const base::Feldregel* Spaltenregel(int spalte) {
  for (const Phasenspalte& s : kPhasenRegeln) {
    if (s.spalte == spalte) return &s.regel;
  }
  return nullptr;
}

namespace {

std::string Phase(const PhasenZeile& z) { return "der Kulturphase \"" + z[kSpalteName] + "\""; }

Phasenverweigerung KeinDatum(int r, int spalte, const PhasenZeile& z) {
  return {{r, spalte}, "Beginn oder Ende " + Phase(z) + " ist kein gültiges Datum."};
}

// A date cell of a named row that shows empty because its stored date could not be read.
std::optional<Phasenverweigerung> LeerStattDatum(int r, const PhasenZeile& z, const UnlesbaresDatum& u) {
  if (u.Beginn && base::Trim(z[kSpalteBeginn]).empty()) return KeinDatum(r, kSpalteBeginn, z);
  if (u.Ende && base::Trim(z[kSpalteEnde]).empty()) return KeinDatum(r, kSpalteEnde, z);
  return std::nullopt;
}

}  // namespace

std::vector<UnlesbaresDatum> UnlesbareDaten(const CultureData& kultur) {
  std::vector<UnlesbaresDatum> unlesbar;
  for (std::size_t n = 1; n < kultur.PhasenListe.size() && n <= kMaxPhasen; ++n) {
    const PhasenSatz& p = kultur.PhasenListe[n];
    if (p.KP_ID.empty() || p.KP_ID == "0") break;
    unlesbar.push_back({.Beginn = p.Anfang == base::kNoDate, .Ende = p.Ende == base::kNoDate});
  }
  return unlesbar;
}

void UnlesbareDatenMelden(const CultureData& kultur, const std::string& kulturname) {
  const std::vector<UnlesbaresDatum> unlesbar = UnlesbareDaten(kultur);
  std::string namen;
  int anzahl = 0;
  for (std::size_t i = 0; i < unlesbar.size(); ++i) {
    if (!unlesbar[i].Beginn && !unlesbar[i].Ende) continue;
    namen += (namen.empty() ? "\"" : ", \"") + kultur.PhasenListe[i + 1].Phasennamen + "\"";
    ++anzahl;
  }
  if (anzahl == 0) return;
  const bool eine = anzahl == 1;
  data::ShowCritical("Beginn oder Ende der Kulturphase" + std::string(eine ? " " : "n ") + namen + " der Kultur \"" +
                     kulturname + (eine ? "\" konnte" : "\" konnten") + " nicht als Datum gelesen werden und " +
                     (eine ? "wird" : "werden") + " leer angezeigt. Bitte geben Sie " +
                     (eine ? "das Datum" : "die Daten") +
                     " neu ein; bis dahin werden die Kulturphasen nicht gespeichert.");
}

std::vector<PhasenZeile> FlaechenReparierterPhasen(std::vector<PhasenZeile> zeilen,
                                                   const std::vector<UnlesbaresDatum>& unlesbar,
                                                   const CultureData& kultur) {
  for (std::size_t i = 0; i < zeilen.size() && i < unlesbar.size(); ++i) {
    PhasenZeile& z = zeilen[i];
    const int r = static_cast<int>(i) + 1;
    if (z[kSpalteName].empty() || (!unlesbar[i].Beginn && !unlesbar[i].Ende)) continue;
    // A date still missing or no date: the check refuses the row.
    if (LeerStattDatum(r, z, unlesbar[i])) continue;
    const auto beginn = Beginn(z[kSpalteBeginn]);
    const auto ende = beginn ? Ende(z[kSpalteEnde], *beginn) : std::nullopt;
    if (!ende) continue;
    PhasenSatz phase;
    phase.Anfang = *beginn;
    phase.Ende = *ende;
    const mdlBerrechnung::PhasenFlaeche f = mdlBerrechnung::FlaechenDerPhase(phase, kultur);
    z[kSpalteFlaeche] = f.Flaeche;
    z[kSpalteBrutto] = f.BruttoFlaeche;
  }
  return zeilen;
}

std::optional<Phasenverweigerung> UnlesbareDatenVerweigerung(const std::vector<PhasenZeile>& zeilen,
                                                             const std::vector<UnlesbaresDatum>& unlesbar) {
  for (std::size_t i = 0; i < zeilen.size() && i < unlesbar.size(); ++i) {
    const PhasenZeile& z = zeilen[i];
    const int r = static_cast<int>(i) + 1;
    if (z[kSpalteName].empty()) continue;
    if (auto v = LeerStattDatum(r, z, unlesbar[i])) return v;
  }
  return std::nullopt;
}

std::optional<Phasenverweigerung> PhasenzeilenVerweigerung(const std::vector<PhasenZeile>& zeilen,
                                                           const std::vector<UnlesbaresDatum>& unlesbar) {
  using Verweigerung = Phasenverweigerung;
  int benannt = 0;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const PhasenZeile& z = zeilen[i];
    const int r = static_cast<int>(i) + 1;
    if (z[kSpalteName].empty()) continue;
    if (++benannt > kMaxPhasen) {
      return Verweigerung{{r, kSpalteName}, "Eine Kultur hat höchstens 25 Kulturphasen."};
    }
    const std::string phase = Phase(z);
    for (const Phasenspalte& s : kPhasenRegeln) {
      if (base::FeldGueltig(s.regel, z[static_cast<std::size_t>(s.spalte)])) continue;
      return Verweigerung{{r, s.spalte},
                          "Der Wert für \"" + std::string(s.titel) + "\" " + phase + " muss eine " +
                              (s.regel.ganz ? "ganze " : "") + "Zahl " + base::BereichText(s.regel.bereich) + " sein." +
                              base::Tausenderpunkthinweis(z[static_cast<std::size_t>(s.spalte)])};
    }
    const auto beginn = Beginn(z[kSpalteBeginn]);
    const int datumsspalte = !beginn ? kSpalteBeginn : (!Ende(z[kSpalteEnde], *beginn) ? kSpalteEnde : -1);
    if (datumsspalte >= 0) return KeinDatum(r, datumsspalte, z);
    if (i < unlesbar.size()) {
      if (auto v = LeerStattDatum(r, z, unlesbar[i])) return v;
    }
  }
  return std::nullopt;
}

namespace {

// The stored text of a number cell under its column's rule (the check has passed).
std::string Gespeichert(const PhasenZeile& z, PhasenSpalte spalte) {
  for (const Phasenspalte& s : kPhasenRegeln) {
    if (s.spalte == spalte) return base::FeldText(s.regel, z[static_cast<std::size_t>(spalte)]).value_or("0");
  }
  return z[static_cast<std::size_t>(spalte)];
}

}  // namespace

std::vector<PhasenSatz> PhasenAusZeilen(const std::vector<PhasenZeile>& zeilen, const std::string& kulturNr) {
  std::vector<PhasenSatz> neu(1, LeererSpeicherSlot());
  for (const PhasenZeile& z : zeilen) {
    if (z[kSpalteName].empty()) continue;
    const int nr = static_cast<int>(neu.size());
    PhasenSatz p = LeererSpeicherSlot();
    p.Phasennummer = std::to_string(nr);
    p.Kulturnummer = kulturNr;
    p.KP_ID = kulturNr + "_" + std::to_string(nr);
    p.Phasennamen = z[kSpalteName];
    p.AnzahlPflanzen = Gespeichert(z, kSpalteMenge);
    p.Flaeche = Gespeichert(z, kSpalteFlaeche);
    p.TT = Gespeichert(z, kSpalteTT);
    p.NT = Gespeichert(z, kSpalteNT);
    p.Intensitaet = Gespeichert(z, kSpalteLicht);
    p.Dauer = Gespeichert(z, kSpalteDauer);
    p.BruttoFlaeche = Gespeichert(z, kSpalteBrutto);
    p.Anfang = Beginn(z[kSpalteBeginn]).value_or(base::kNoDate);
    p.Ende = Ende(z[kSpalteEnde], p.Anfang).value_or(base::kNoDate);
    neu.push_back(std::move(p));
  }
  return neu;
}

bool PhasenSchreiben(db::Database& datenbank, const std::string& kulturNr, const std::vector<PhasenSatz>& neu,
                     const std::string& geloeschteKpId) {
  bool ok = true;
  if (!geloeschteKpId.empty()) {
    ok = datenbank.Execute(
        "DELETE FROM \"KulturPhasen\" WHERE rowid = (SELECT min(rowid) FROM \"KulturPhasen\" WHERE \"KP_ID\" = ?)",
        {db::Value(geloeschteKpId)});
  }
  ok = ok && datenbank.Execute("DELETE FROM \"KulturPhasen\" WHERE \"Kulturnummer\" = ?", {db::Value(kulturNr)});
  // Slot 0 is no phase.
  const std::span<const PhasenSatz> phasen = std::span(neu).subspan(std::min<std::size_t>(1, neu.size()));
  return ok && culture::SaetzeEinfuegen(datenbank, kTabelle, kKulturPhasenSpalten, phasen);
}

void PhasenUebernehmen(const std::vector<PhasenSatz>& neu) {
  State& s = state();
  LeereSlots(s.culture.PhasenListe, LeererSpeicherSlot());
  for (std::size_t n = 1; n < neu.size(); ++n) s.culture.PhasenListe[n] = neu[n];
  s.culture.AnzahlPhasen = static_cast<int>(neu.size()) - 1;
}

namespace {

constexpr std::string_view kNichtGespeichert =
    "Die Kulturphasen konnten nicht gespeichert werden. Die gespeicherten Kulturphasen bleiben unverändert.";
const data::Schreiber& kSpeichern = data::Deklarieren({.befehl = "Kulturdaten, Kulturphasen: Speichern",
                                                       .datei = data::Datenbank::Tolvar,
                                                       .fehlertext = kNichtGespeichert});
const data::Schreiber& kLoeschen = data::Deklarieren({.befehl = "Kulturdaten, Kulturphasen: Datensatz löschen",
                                                      .datei = data::Datenbank::Tolvar,
                                                      .fehlertext = kNichtGespeichert});

// Stores the grid rows as the culture's phases; `geloeschteKpId`, when not empty, names a
// stored row that is deleted first, in the same transaction. `unlesbar` names the rows whose
// stored date could not be read.
bool Speichern(const std::vector<PhasenZeile>& zeilen, const std::string& geloeschteKpId,
               const culture::ZellenMalen& malen, const std::vector<UnlesbaresDatum>& unlesbar) {
  const auto kulturNr = culture::AusgewaehlteKulturNr();
  if (!kulturNr) return false;
  const std::vector<PhasenZeile> gespeichert = FlaechenReparierterPhasen(zeilen, unlesbar, state().culture);
  // Every cell is checked before anything is written.
  if (PhasenzeilenPruefen(gespeichert, malen, unlesbar)) return false;
  const std::vector<PhasenSatz> neu = PhasenAusZeilen(gespeichert, *kulturNr);

  return data::Schreiben(
      geloeschteKpId.empty() ? kSpeichern : kLoeschen,
      [&](data::Schreibvorgang& v) {
        return PhasenSchreiben(v.Datenbank(), *kulturNr, neu, geloeschteKpId) || v.Fehler();
      },
      [&neu] { PhasenUebernehmen(neu); });
}

}  // namespace

namespace {

std::optional<culture::Zelle> Zeigen(const std::optional<Phasenverweigerung>& v, const culture::ZellenMalen& malen) {
  if (!v) return std::nullopt;
  // Red before the message shows.
  if (malen) malen({v->zelle});
  data::ShowCritical(v->grund + std::string(kPhasenNichtGespeichert));
  return v->zelle;
}

}  // namespace

std::optional<culture::Zelle> PhasenzeilenPruefen(const std::vector<PhasenZeile>& zeilen,
                                                  const culture::ZellenMalen& malen,
                                                  const std::vector<UnlesbaresDatum>& unlesbar) {
  return Zeigen(PhasenzeilenVerweigerung(zeilen, unlesbar), malen);
}

bool UnlesbareDatenPruefen(const std::vector<PhasenZeile>& zeilen, const culture::ZellenMalen& malen, int geloescht) {
  std::vector<UnlesbaresDatum> unlesbar = UnlesbareDaten(state().culture);
  if (geloescht >= 1 && !unlesbar.empty()) {
    const std::size_t fallen = geloescht == 1 ? 0 : unlesbar.size() - 1;
    if (static_cast<std::size_t>(geloescht) <= unlesbar.size()) unlesbar[fallen] = {};
  }
  return !Zeigen(UnlesbareDatenVerweigerung(zeilen, unlesbar), malen);
}

bool KulturphasenSpeichern(const std::vector<PhasenZeile>& zeilen, const culture::ZellenMalen& malen) {
  return Speichern(zeilen, std::string(), malen, UnlesbareDaten(state().culture));
}

bool KulturphaseLoeschen(const std::vector<PhasenZeile>& verbleibend, const culture::ZellenMalen& malen) {
  const State& s = state();
  std::string kpId;
  if (const PhasenSatz* p = At(s.culture.PhasenListe, s.selection.PhasenIndex);
      p != nullptr && s.selection.PhasenIndex >= 1 && s.selection.PhasenIndex <= kMaxPhasen) {
    kpId = p->KP_ID;
  }
  if (kpId == "0") kpId.clear();
  // The rows after the deleted phase take the dates of the phase before them
  // (PhasenTermineNachruecken), so row n keeps the dates of slot n; deleting the first phase
  // moves no dates, and every row then shows the dates of the slot after it.
  std::vector<UnlesbaresDatum> unlesbar = UnlesbareDaten(s.culture);
  if (s.selection.PhasenIndex < 2 && !unlesbar.empty()) unlesbar.erase(unlesbar.begin());
  return Speichern(verbleibend, kpId, malen, unlesbar);
}

}  // namespace tolvar::mdlKulturPhasenInfo
