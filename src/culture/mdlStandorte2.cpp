#include "culture/mdlStandorte2.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/field_rules.h"
#include "culture/mdlBerrechnung_flaechen.h"
#include "culture/selection.h"
#include "data/messages.h"
#include "data/reader.h"
#include "data/state.h"
#include "data/vantel_row.h"
#include "data/writer.h"
#include "platform/db/database.h"

namespace tolvar::mdlStandorte2 {
namespace {

constexpr std::string_view kMeldungGitterPruefen = "Bitte prüfen Sie die Eingabe.";

// The occupied net area in Nm², stored as typed (a number with a decimal comma); an empty
// cell is refused.
constexpr const base::Feldregel& kFlaecheRegel = kBelegungFlaecheRegel;

std::string FlaecheMeldung(const StandortZeile& z) {
  return "Die Fläche des Standorts \"" + z.StandortName + "\" muss eine Zahl " +
         base::BereichText(kFlaecheRegel.bereich) + " Nm² sein." + base::Tausenderpunkthinweis(z.Flaeche);
}

bool Gefuellt(const PhasenSatz& p) { return !p.KP_ID.empty() && p.KP_ID != "0"; }

// A stored day; Null or no date is missing.
std::optional<base::Date> Tag(const db::Value& v) {
  if (v.isNull()) return std::nullopt;
  const auto d = v.date();
  if (!d) return std::nullopt;
  return base::DateOnly(*d);
}

// A stored text where Null and "0" mean missing ("0").
std::string TextOderNull(const db::Value& v) {
  if (v.isNull()) return "0";
  std::string t = v.text();
  return t.empty() ? std::string("0") : t;
}

// The occupancy of the current row of `rs` (table KulturStandorte), read through its column
// table and clipped to the phase range from `fa` to `le`; a missing date stays 01.01.1900.
// nullopt for a row a load does not show: one without a site number or outside the range. The
// load and the save, which replaces exactly the rows a load shows, both ask this.
std::optional<KulturStandortSatz> GezeigteBelegung(const db::Rows& rs, base::Date fa, base::Date le) {
  KulturStandortSatz k;
  const std::vector<base::Date KulturStandortSatz::*> ohneDatum =
      culture::SatzLesen(rs, kKulturStandorteSpalten, k, TextOderNull, Tag);
  if (k.StandortNr == "0") return std::nullopt;
  const auto gelesen = [&](base::Date KulturStandortSatz::*feld) -> std::optional<base::Date> {
    if (std::find(ohneDatum.begin(), ohneDatum.end(), feld) != ohneDatum.end()) return std::nullopt;
    return k.*feld;
  };
  const std::optional<base::Date> beginn = gelesen(&KulturStandortSatz::Beginn);
  const std::optional<base::Date> ende = gelesen(&KulturStandortSatz::Ende);
  if (!ImPhasenbereich(beginn, ende, fa, le)) return std::nullopt;
  if (beginn) k.Beginn = std::max(*beginn, fa);
  if (ende) k.Ende = std::min(*ende, le);
  return k;
}

// The site number of a grid row: the kept one, else the last site of StandortListe with
// the row's name; empty when there is none.
std::string StandortNrVon(const MasterLists& stamm, const StandortZeile& z) {
  if (!z.StandortNr.empty() && z.StandortNr != "0") return z.StandortNr;
  std::string nr;
  for (const StandortSatz& s : stamm.StandortListe) {
    if (s.Standortname == z.StandortName && !s.StandortNr.empty()) nr = s.StandortNr;
  }
  return nr;
}

bool Leer(const std::string& text) { return base::Trim(text).empty(); }

// The columns of table Vantel the path shares need: each load and save of the occupancies reads
// every site's row, so the other columns stay unread.
constexpr std::array kWegeSpalten{data::VantelspalteVon(&data::VantelSatz::StandortNr),
                                  data::VantelspalteVon(&data::VantelSatz::Wege)};

// The path share of each site: Wege of its first Vantel row ("0" for Null); nullopt when the
// table cannot be read.
std::optional<std::unordered_map<std::string, std::string>> WegeLesen(const db::Database& tolvar,
                                                                      std::string* fehler = nullptr) {
  std::vector<data::VantelSatz> zeilen;
  if (!data::VantelZeilenLesen(tolvar, zeilen, std::nullopt, fehler, kWegeSpalten)) return std::nullopt;
  std::unordered_map<std::string, std::string> wege;
  for (const data::VantelSatz& v : zeilen) wege.emplace(v.StandortNr.value_or(""), v.Wege.value_or("0"));
  return wege;
}

constexpr std::string_view kNichtGespeichert = " Die Standorte wurden nicht gespeichert.";
// A refused phase value refuses the occupancies stored with the phases too.
constexpr std::string_view kBeideNichtGespeichert = " Die Standorte und Kulturphasen wurden nicht gespeichert.";

// The occupancies the grid rows up to the first one without a site name stand for; nullopt
// after a message when a row's area breaks its rule or its site or dates cannot be taken.
std::optional<std::vector<KulturStandortSatz>> BelegungenAusZeilen(const std::vector<StandortZeile>& zeilen,
                                                                   const std::string& kulturNr,
                                                                   const MasterLists& stamm) {
  std::vector<KulturStandortSatz> neu;
  for (const StandortZeile& z : zeilen) {
    if (z.StandortName.empty()) break;
    KulturStandortSatz k = FreierSlot(kulturNr);
    k.StandortName = z.StandortName;
    k.StandortNr = StandortNrVon(stamm, z);
    k.Flaeche = z.Flaeche;
    const auto beginn = culture::GitterDatum(z.Beginn);
    const auto ende = culture::GitterDatum(z.Ende);
    if (!base::FeldGueltig(kFlaecheRegel, z.Flaeche)) {
      data::ShowCritical(FlaecheMeldung(z) + std::string(kNichtGespeichert));
      return std::nullopt;
    }
    if (k.StandortNr.empty() || !beginn || !ende) {
      data::ShowCritical("Der Standort \"" + z.StandortName +
                         "\" hat keine gültige Standortnummer oder kein gültiges Datum." +
                         std::string(kNichtGespeichert));
      return std::nullopt;
    }
    k.Beginn = base::DateOnly(*beginn);
    k.Ende = base::DateOnly(*ende);
    neu.push_back(std::move(k));
  }
  return neu;
}

// Replaces the culture's occupancies within the phase range by `neu`, inside the caller's open
// transaction; the culture's rows outside the range and rows of other cultures stay.
bool BelegungenSchreiben(db::Database& datenbank, const std::string& kulturNr, const CultureData& kultur,
                         const std::vector<KulturStandortSatz>& neu, std::string* fehler) {
  const auto bereich = Phasenbereich(kultur);
  // Only the rows a load shows are replaced; the culture's other rows stay. A table lacking a
  // column of the column table is neither read nor written.
  if (!culture::SpaltenVorhanden(datenbank, "KulturStandorte", kKulturStandorteSpalten, fehler)) return false;
  db::Recordset alt = datenbank.OpenTable("KulturStandorte", "\"KulturNr\" = ?", {db::Value(kulturNr)});
  bool ok = alt.ok();
  for (alt.MoveFirst(); ok && !alt.Eof();) {
    const bool ersetzen = bereich && GezeigteBelegung(alt, bereich->first, bereich->second).has_value();
    if (ersetzen) {
      ok = alt.Delete();
    } else {
      alt.MoveNext();
    }
  }
  return ok && culture::SaetzeEinfuegen(datenbank, "KulturStandorte", kKulturStandorteSpalten, neu);
}

// The phase rows as the save stores them with `belegungen` as the culture's occupancies: the
// net and gross areas worked out from them (with each site's path share `wege`) in columns 2
// and 9 of each phase's row. Also gives the phases the areas were worked out for.
std::vector<PhasenZeile> PhasenzeilenMitFlaechen(std::vector<PhasenZeile> phasen, CultureData& kultur,
                                                 const std::vector<KulturStandortSatz>& belegungen,
                                                 const std::unordered_map<std::string, std::string>& wege) {
  kultur.KulturStandortListe = belegungen;
  for (KulturStandortSatz& k : kultur.KulturStandortListe) {
    const auto it = wege.find(k.StandortNr);
    k.Wege = it != wege.end() ? it->second : std::string("0");
  }
  kultur.KulturStandortListe.push_back(
      FreierSlot(kultur.KulturStandortListe.empty() ? std::string() : kultur.KulturStandortListe.front().KulturNr));
  kultur.AnzahlKulturStandorte = static_cast<int>(belegungen.size());
  for (const mdlBerrechnung::PhasenFlaeche& f : mdlBerrechnung::PhasenFlaechenBerechnen(kultur)) {
    if (f.Phase < 1 || f.Phase > static_cast<int>(phasen.size())) continue;
    PhasenZeile& z = phasen[static_cast<std::size_t>(f.Phase) - 1];
    z[mdlKulturPhasenInfo::kSpalteFlaeche] = f.Flaeche;
    z[mdlKulturPhasenInfo::kSpalteBrutto] = f.BruttoFlaeche;
  }
  return phasen;
}

}  // namespace

KulturStandortSatz FreierSlot(const std::string& kulturNr) {
  KulturStandortSatz k;
  k.KulturNr = kulturNr;
  return k;
}

std::optional<std::pair<base::Date, base::Date>> Phasenbereich(const CultureData& kultur) {
  const int letzte = std::min(kultur.AnzahlPhasen, static_cast<int>(kultur.PhasenListe.size()) - 1);
  const PhasenSatz* erste = nullptr;
  const PhasenSatz* letzter = nullptr;
  for (int n = 1; n <= letzte; ++n) {
    const PhasenSatz& p = kultur.PhasenListe[static_cast<std::size_t>(n)];
    if (!Gefuellt(p)) continue;
    if (!erste) erste = &p;
    letzter = &p;
  }
  if (!erste) return std::nullopt;
  // A first start or last end that could not be read bounds nothing: the occupancies on that
  // side are shown and kept as they are stored, not hidden or cut at 01.01.1900.
  const base::Date fa =
      erste->Anfang == base::kNoDate ? std::numeric_limits<base::Date>::lowest() : base::DateOnly(erste->Anfang);
  const base::Date le =
      letzter->Ende == base::kNoDate ? std::numeric_limits<base::Date>::max() : base::DateOnly(letzter->Ende);
  return std::make_pair(fa, le);
}

bool ImPhasenbereich(std::optional<base::Date> beginn, std::optional<base::Date> ende, base::Date fa, base::Date le) {
  if (beginn && *beginn >= fa) return *beginn <= le;
  return ende && *ende >= fa;
}

bool KulturStandorteLaden() {
  State& s = state();
  const auto kulturNr = culture::AusgewaehlteKulturNr();
  const std::string nr = kulturNr.value_or("");
  s.culture.AnzahlKulturStandorte = 0;
  s.culture.KulturStandortListe.assign(1, FreierSlot(nr));
  const auto bereich = Phasenbereich(s.culture);
  if (!kulturNr || !bereich) return kulturNr.has_value();
  const auto [fa, le] = *bereich;

  auto morvin = data::Oeffnen(data::Datenbank::Morvin5);
  auto tolvar = data::Oeffnen(data::Datenbank::Tolvar);
  if (!morvin || !tolvar || !culture::SpaltenVorhanden(*morvin, "KulturStandorte", kKulturStandorteSpalten)) {
    return false;
  }
  db::Rows rs = morvin->OpenTable("KulturStandorte", "\"KulturNr\" = ?", {db::Value(nr)}, "\"Beginn\"");
  // Not columns of KulturStandorte: the site's name from table Standort, read by its name, and
  // its path share from table Vantel, read through that table's column table.
  db::Rows standorte = morvin->Query("SELECT \"StandortNr\", \"StandortName\" FROM \"Standort\" ORDER BY rowid");
  const auto wegeGelesen = WegeLesen(*tolvar);
  if (!rs.ok() || !standorte.ok() || !wegeGelesen) return false;

  // Path share of the first Vantel row and name of the last Standort row per site number.
  const std::unordered_map<std::string, std::string>& wege = *wegeGelesen;
  std::unordered_map<std::string, std::string> namen;
  for (standorte.MoveFirst(); !standorte.Eof(); standorte.MoveNext()) {
    namen[standorte.Field(0).text()] = standorte.Field(1).text();
  }

  std::vector<KulturStandortSatz> liste;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    std::optional<KulturStandortSatz> k = GezeigteBelegung(rs, fa, le);
    if (!k) continue;
    if (const auto it = wege.find(k->StandortNr); it != wege.end()) k->Wege = it->second;
    if (const auto it = namen.find(k->StandortNr); it != namen.end()) k->StandortName = it->second;
    liste.push_back(std::move(*k));
  }
  liste.push_back(FreierSlot(nr));
  s.culture.KulturStandortListe = std::move(liste);
  s.culture.AnzahlKulturStandorte = static_cast<int>(s.culture.KulturStandortListe.size()) - 1;
  return true;
}

std::vector<StandortZeile> KulturStandorteTabelle(const CultureData& kultur) {
  std::vector<StandortZeile> zeilen;
  for (const KulturStandortSatz& k : UsedSlots(kultur.KulturStandortListe, kultur.AnzahlKulturStandorte)) {
    if (k.StandortNr.empty() || k.StandortNr == "0") continue;
    StandortZeile z;
    z.StandortName = (k.StandortName.empty() || k.StandortName == "0") ? k.StandortNr : k.StandortName;
    z.StandortNr = k.StandortNr;
    z.Flaeche = k.Flaeche;
    z.Beginn = culture::GitterDatumText(k.Beginn);
    z.Ende = culture::GitterDatumText(k.Ende);
    zeilen.push_back(std::move(z));
  }
  return zeilen;
}

culture::Pruefergebnis KulturStandorteGitterPruefen(const std::vector<StandortZeile>& zeilen, CultureData& kultur,
                                                    const MasterLists& stamm, const culture::ZellenMalen& malen) {
  kultur.GitterOk = true;
  culture::Pruefergebnis ergebnis;
  auto fehler = [&](std::vector<culture::Zelle> rot, std::string_view meldung = kMeldungGitterPruefen) {
    ergebnis.Ok = false;
    ergebnis.RoteZellen = std::move(rot);
    kultur.GitterOk = false;
    if (malen) malen(ergebnis.RoteZellen);
    data::ShowCritical(meldung);
    return ergebnis;
  };
  std::size_t anzahl = 0;
  while (anzahl < zeilen.size() && !zeilen[anzahl].StandortName.empty()) ++anzahl;

  // Completeness and readable values first, then the dates against each other and the phases.
  for (std::size_t i = 0; i < anzahl; ++i) {
    const StandortZeile& z = zeilen[i];
    const int r = static_cast<int>(i) + 1;
    if (Leer(z.Flaeche)) return fehler({{r, kSpalteFlaeche}});
    if (Leer(z.Beginn)) return fehler({{r, kSpalteBeginn}});
    if (Leer(z.Ende)) return fehler({{r, kSpalteEnde}});
  }
  for (std::size_t i = 0; i < anzahl; ++i) {
    const StandortZeile& z = zeilen[i];
    const int r = static_cast<int>(i) + 1;
    if (StandortNrVon(stamm, z).empty()) return fehler({{r, kSpalteStandort}});
    if (!base::IsNumber(z.Flaeche)) return fehler({{r, kSpalteFlaeche}});
    if (!base::FeldGueltig(kFlaecheRegel, z.Flaeche)) return fehler({{r, kSpalteFlaeche}}, FlaecheMeldung(z));
    if (!culture::GitterDatum(z.Beginn)) return fehler({{r, kSpalteBeginn}});
    if (!culture::GitterDatum(z.Ende)) return fehler({{r, kSpalteEnde}});
  }
  const auto bereich = Phasenbereich(kultur);
  for (std::size_t i = 0; i < anzahl; ++i) {
    const StandortZeile& z = zeilen[i];
    const int r = static_cast<int>(i) + 1;
    const base::Date b = base::DateOnly(*culture::GitterDatum(z.Beginn));
    const base::Date e = base::DateOnly(*culture::GitterDatum(z.Ende));
    if (b >= e) return fehler({{r, kSpalteBeginn}, {r, kSpalteEnde}});
    if (bereich && b < bereich->first) return fehler({{r, kSpalteBeginn}});
    if (bereich && e > bereich->second) return fehler({{r, kSpalteEnde}});
  }
  return ergebnis;
}

namespace {

// Why the phases stored with the new occupancies are refused, as the message says it: a phase
// value of the grid marks its cell; an area the occupancies give marks their area cells that
// count for the phase.
std::string PhasenVerweigerung(const mdlKulturPhasenInfo::Phasenverweigerung& v, const std::vector<PhasenZeile>& phasen,
                               const std::vector<mdlKulturPhasenInfo::UnlesbaresDatum>& unlesbar,
                               const CultureData& kultur, const std::vector<KulturStandortSatz>& neu,
                               const culture::ZellenMalen& malenStandorte, const culture::ZellenMalen& malenPhasen) {
  const int spalte = v.zelle.Spalte;
  const bool ausStandorten =
      (spalte == mdlKulturPhasenInfo::kSpalteFlaeche || spalte == mdlKulturPhasenInfo::kSpalteBrutto) &&
      At(kultur.PhasenListe, v.zelle.Zeile) != nullptr &&
      !mdlKulturPhasenInfo::PhasenzeilenVerweigerung(phasen, unlesbar);
  if (!ausStandorten) {
    if (malenPhasen) malenPhasen({v.zelle});
    return v.grund + std::string(kBeideNichtGespeichert);
  }
  // An area the occupancies give (the phase of grid row n is slot n): their area cells that
  // count for the phase are marked.
  const PhasenSatz& phase = *At(kultur.PhasenListe, v.zelle.Zeile);
  std::vector<culture::Zelle> rot;
  for (std::size_t i = 0; i < neu.size(); ++i) {
    if (mdlBerrechnung::BelegungZaehlt(phase, neu[i])) rot.push_back({static_cast<int>(i) + 1, kSpalteFlaeche});
  }
  if (malenStandorte) malenStandorte(rot);
  const base::Feldregel& regel = *mdlKulturPhasenInfo::Spaltenregel(spalte);
  return std::string(spalte == mdlKulturPhasenInfo::kSpalteBrutto ? "Die Bruttofläche" : "Die Fläche") +
         " der Kulturphase \"" + phase.Phasennamen + "\", die sich aus den Standorten ergibt, muss eine Zahl " +
         base::BereichText(regel.bereich) + " Nm² sein." + std::string(kBeideNichtGespeichert);
}

const data::Schreiber& kSpeichern =
    data::Deklarieren({.befehl = "Kulturdaten, Standorte: Speichern",
                       .datei = data::Datenbank::Morvin5,
                       .angehaengt = data::Datenbank::Tolvar,
                       .fehlertext = "Die Standorte und Kulturphasen der Kultur konnten nicht gespeichert werden. Die "
                                     "gespeicherten Standorte und Kulturphasen bleiben unverändert."});

}  // namespace

bool KulturStandorteSpeichern(const std::vector<StandortZeile>& zeilen, const std::vector<PhasenZeile>& phasen,
                              const culture::ZellenMalen& malenStandorte, const culture::ZellenMalen& malenPhasen) {
  State& s = state();
  const auto kulturNr = culture::AusgewaehlteKulturNr();
  if (!kulturNr) return false;
  const auto neu = BelegungenAusZeilen(zeilen, *kulturNr, s.masters);
  if (!neu) return false;

  std::vector<PhasenSatz> phasenSaetze;
  return data::Schreiben(
      kSpeichern,
      [&](data::Schreibvorgang& v) {
        std::string grund;
        const auto wege = WegeLesen(v.Tolvar(), &grund);
        if (!wege) return v.TolvarFehler(grund);
        // The phases as they are stored with the new occupancies, checked by their columns'
        // rules before the first write.
        CultureData kultur = s.culture;
        // A phase whose stored date could not be read (the phase of grid row n is slot n) is not
        // stored with an empty date cell.
        const auto unlesbar = mdlKulturPhasenInfo::UnlesbareDaten(kultur);
        std::vector<PhasenZeile> gespeichert = PhasenzeilenMitFlaechen(phasen, kultur, *neu, *wege);
        // Its dates typed again, its areas are worked out from them.
        gespeichert = mdlKulturPhasenInfo::FlaechenReparierterPhasen(std::move(gespeichert), unlesbar, kultur);
        // The refusal depends on the path shares read in the run: the runner says it once it has
        // rolled back.
        if (const auto verweigert = mdlKulturPhasenInfo::PhasenzeilenVerweigerung(gespeichert, unlesbar)) {
          return v.Verweigern(
              PhasenVerweigerung(*verweigert, phasen, unlesbar, kultur, *neu, malenStandorte, malenPhasen));
        }
        phasenSaetze = mdlKulturPhasenInfo::PhasenAusZeilen(gespeichert, *kulturNr);
        // Both tables in the one transaction of the runner; its commit writes both files or,
        // failing, neither.
        std::string spaltenFehler;
        if (!BelegungenSchreiben(v.Datenbank(), *kulturNr, kultur, *neu, &spaltenFehler)) {
          return v.Fehler(spaltenFehler);
        }
        if (!mdlKulturPhasenInfo::PhasenSchreiben(v.Tolvar(), *kulturNr, phasenSaetze)) return v.TolvarFehler();
        return true;
      },
      [&] {
        std::vector<KulturStandortSatz> liste = *neu;
        liste.push_back(FreierSlot(*kulturNr));
        s.culture.KulturStandortListe = std::move(liste);
        s.culture.AnzahlKulturStandorte = static_cast<int>(s.culture.KulturStandortListe.size()) - 1;
        mdlKulturPhasenInfo::PhasenUebernehmen(phasenSaetze);
      });
}

}  // namespace tolvar::mdlStandorte2
