#include "calculation/mdlKalkulation.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "base/field_rules.h"
#include "base/values.h"
#include "calculation/mdlBerrechnung_kosten.h"
#include "calculation/mdlDatenPruefung.h"
#include "calculation/mdlKalkulation_margen.h"
#include "calculation/mdlKulturArbeiten.h"
#include "culture/mdlKulturMaterial.h"
#include "culture/mdlKulturPhasenInfo.h"
#include "culture/mdlStandorte2.h"
#include "data/comparison_table.h"
#include "data/databases.h"
#include "data/mdlDatenLaden.h"
#include "data/mdlFehler_datei.h"
#include "data/messages.h"
#include "data/reader.h"
#include "heating/mdlHeizkostenBerrechnung.h"
#include "platform/db/database.h"
#include "platform/sys/fehlertext.h"
#include "settings/mdlMaterial.h"
#include "settings/mdlTarif.h"

namespace tolvar::mdlKalkulation {

namespace {

KalkulationsDienste StartDienste() {
  KalkulationsDienste d;
  d.DatenFehlen = [](std::string_view schluessel) {
    return mdlDatenPruefung::DatenFehlenFuer(schluessel, state()).value_or(false);
  };
  return d;
}

// Runs the completeness check of a type; true when data are missing.
bool DatenFehlen(Kostenart art) { return Dienste().DatenFehlen && Dienste().DatenFehlen(Daten(art).pruefschluessel); }

// Whether the database `datenbank` in use opens: one reported damaged, blocked after a failed
// fallback, missing or a folder does not. A database of the program's own found cut short as
// it is opened here is restored from the shipped tree and opened again (the reader door), so
// that this press reads the restored file.
bool Lesbar(data::Datenbank datenbank) { return data::Oeffnen(datenbank) != nullptr; }

// The master material list read from a file that opens. A file put in place anew as it was
// opened now (restored from the shipped tree) is read again: the list loaded before came from
// the damaged file.
Leseergebnis StammmaterialLesen() {
  const State& s = state();
  const std::string vorher = data::DatenbankZustand(data::Datenbank::Material);
  if (!Lesbar(data::Datenbank::Material)) return Leseergebnis{false};
  if (data::DatenbankZustand(data::Datenbank::Material) != vorher) mdlDatenLaden::MaterialienLaden();
  return Leseergebnis{s.masters.MaterialListeGelesen};
}

std::string Dateiangabe(const std::string& pfad) { return pfad.empty() ? "keine Datei eingestellt" : "Datei: " + pfad; }

// The paths of `dateien` in use, in the order of base::Datenbank.
std::vector<std::string> Pfade(Quelldateien dateien) {
  std::vector<std::string> liste;
  for (const data::Datenbank datenbank : base::kAlleDatenbanken) {
    if (dateien.Enthaelt(datenbank)) liste.push_back(data::Pfad(datenbank));
  }
  return liste;
}

// Adds the input of `leser` as unread, once: two readers of one input name it once. Its reason
// is the reader's where it gives one, else the table and the files it reads.
void NichtGelesen(Lesestand& stand, const Leser& leser, std::string grund) {
  const auto gleich = [&leser](const UngeleseneEingabe& u) { return u.eingabe == leser.eingabe; };
  if (std::any_of(stand.begin(), stand.end(), gleich)) return;
  std::vector<std::string> dateien = Pfade(leser.dateien);
  if (grund.empty()) {
    if (!leser.tabelle.empty()) grund = "Tabelle \"" + std::string(leser.tabelle) + "\"";
    for (const std::string& datei : dateien) grund += (grund.empty() ? "" : ", ") + Dateiangabe(datei);
  }
  stand.push_back({leser.eingabe, std::string(leser.was), std::move(grund), std::move(dateien)});
}

// What a reader found, into `stand`.
void Eintragen(Lesestand& stand, const Leser& leser, Leseergebnis ergebnis) {
  if (!ergebnis.gelesen) NichtGelesen(stand, leser, std::move(ergebnis.grund));
}

// Whether the overheads are spread by the sites' own overheads (Gemeinkostentyp 1).
bool JeStandort(const EinstellungenSatz& einstellungen) {
  return base::ParseNumber(einstellungen.Gemeinkostentyp) == 1.0;
}

// A loader of the culture's rows is false without a selected culture too; that is no failure
// to read.
Leseergebnis Kulturzeilen(bool geladen) {
  const State& s = state();
  return {geladen || At(s.masters.KulturListe, s.selection.KulturIndex) == nullptr};
}

}  // namespace

// The greenhouse rows, the heating model and the climate are read once for the heating (its
// three readers share the one read, whose flags say which part was not read), the sites'
// overheads for the overheads by site.
struct Rechendaten {
  std::optional<mdlHeizkostenBerrechnung::Heizdaten> heizung;
  std::vector<StandortGemeinkosten> standortGemeinkosten;

  mdlHeizkostenBerrechnung::Heizdaten& Heizung() {
    if (!heizung) {
      heizung = mdlHeizkostenBerrechnung::Heizdaten::Laden(mdlHeizkostenBerrechnung::Datenquellen::DesBetriebs());
    }
    return *heizung;
  }
};

namespace {

constexpr std::string_view kStandortdaten = "die Gewächshaus- und Gemeinkostendaten der Standorte";
constexpr std::string_view kHeizmodell = "das Heizungsmodell (Gewächshausmaterialien und Brennstoffe)";
constexpr std::string_view kKlima = "die Klimadaten der Wetterstation";

// Every reader of the calculation, in the order it reads them.
constexpr Leser kLesetabelle[] = {
    {.eingabe = Eingabe::Preis, .was = "der Preis", .box = &KalkulationsFenster::txtPreis},
    {.eingabe = Eingabe::Menge, .was = "die Menge", .box = &KalkulationsFenster::txtMenge},

    {.eingabe = Eingabe::Phasen,
     .was = "die Kulturphasen der Kultur",
     .dateien = {data::Datenbank::Tolvar},
     // The loader names the table and the phase and value it failed on.
     .laden =
         [] {
           std::string fehler;
           Leseergebnis ergebnis = Kulturzeilen(mdlKulturPhasenInfo::KulturPhasenLaden(&fehler));
           ergebnis.grund = std::move(fehler);
           return ergebnis;
         }},
    {.eingabe = Eingabe::Standorte,
     .was = "die Standorte der Kultur",
     .dateien = {data::Datenbank::Morvin5, data::Datenbank::Tolvar},
     .laden = [] { return Kulturzeilen(mdlStandorte2::KulturStandorteLaden()); }},
    {.eingabe = Eingabe::Materialzeilen,
     .was = "das Material der Kultur",
     .dateien = {data::Datenbank::Tolvar},
     .laden = [] { return Kulturzeilen(mdlKulturMaterial::KulturMaterialLaden()); }},
    // The list as the master data last loaded it, from a file that still opens.
    {.eingabe = Eingabe::Stammmaterial,
     .was = "die Materialliste der Stammdaten",
     .dateien = {data::Datenbank::Material},
     .laden = StammmaterialLesen},
    // The wage groups are reloaded with them for the windows that show them; no cost reads
    // them.
    {.eingabe = Eingabe::Loehne,
     .was = "die Lohneinteilung der Mitarbeiter und ihre Löhne",
     .dateien = {data::Datenbank::Morvin5, data::Datenbank::Tolvar},
     .laden =
         [] {
           mdlTarif::TarifLaden();
           return Leseergebnis{mdlTarif::PersonalLohngruppenLaden()};
         }},
    // The loader names the table and the date it failed on; no culture selected is no reason.
    {.eingabe = Eingabe::Arbeiten,
     .was = "die erfassten Arbeiten der Kultur",
     .dateien = {data::Datenbank::Morvin5},
     .laden =
         [] {
           std::string fehler;
           const bool geladen = mdlKulturArbeiten::KulturArbeitenLaden(&fehler);
           return Leseergebnis{geladen || fehler.empty(), fehler};
         }},
    {.eingabe = Eingabe::Arbeitsmaterial,
     .was = "das Material je Arbeitsstunde der Tätigkeiten",
     .dateien = {data::Datenbank::Tolvar},
     .laden = [] { return Leseergebnis{mdlMaterial::ArbeitMaterialLaden()}; }},
    // The files of the heating, as far as they open; their rows are read by the run.
    {.eingabe = Eingabe::Heizmodell,
     .was = kHeizmodell,
     .dateien = {data::Datenbank::Vantel},
     .laden = [] { return Leseergebnis{Lesbar(data::Datenbank::Vantel)}; }},
    {.eingabe = Eingabe::Klima,
     .was = kKlima,
     .dateien = {data::Datenbank::Wetter},
     .laden = [] { return Leseergebnis{Lesbar(data::Datenbank::Wetter)}; }},

    {.eingabe = Eingabe::Standortdaten,
     .was = kStandortdaten,
     .dateien = {data::Datenbank::Tolvar},
     .tabelle = "Vantel",
     .fuer = Kostenart::Heizung,
     .lesen = [](Rechendaten& d) { return Leseergebnis{d.Heizung().StandorteGelesen}; }},
    {.eingabe = Eingabe::Heizmodell,
     .was = kHeizmodell,
     .dateien = {data::Datenbank::Vantel},
     .fuer = Kostenart::Heizung,
     .lesen = [](Rechendaten& d) { return Leseergebnis{d.Heizung().TechDatenGelesen}; }},
    {.eingabe = Eingabe::Klima,
     .was = kKlima,
     .dateien = {data::Datenbank::Wetter},
     .fuer = Kostenart::Heizung,
     .lesen = [](Rechendaten& d) { return Leseergebnis{d.Heizung().KlimaGelesen}; }},
    // Spread uniformly, the overheads read nothing of the sites.
    {.eingabe = Eingabe::Standortdaten,
     .was = kStandortdaten,
     .dateien = {data::Datenbank::Tolvar},
     .tabelle = "Vantel",
     .fuer = Kostenart::Gemeinkosten,
     .lesen =
         [](Rechendaten& d) {
           const State& s = state();
           if (!JeStandort(s.enterprise.AktuelleEinstellungen)) return Leseergebnis{};
           return Leseergebnis{StandortGemeinkostenLesen(s.enterprise.TolvarDatenbankPfad, d.standortGemeinkosten)};
         }},
};

// Every row has exactly one reader, of the run only with the type it reads for, and words.
constexpr bool ZeilenVollstaendig() {
  for (const Leser& l : kLesetabelle) {
    const int leser = (l.box != nullptr) + (l.laden != nullptr) + (l.lesen != nullptr);
    if (leser != 1 || (l.lesen != nullptr) != l.fuer.has_value() || l.was.empty()) return false;
  }
  return true;
}
// Every input has a reader: one that has none would never be marked unread.
constexpr bool JedeEingabeGelesen() {
  for (Eingabe e : kEingaben) {
    bool gelesen = false;
    for (const Leser& l : kLesetabelle) gelesen = gelesen || l.eingabe == e;
    if (!gelesen) return false;
  }
  return true;
}
// The readers of one input name it alike, and a box of the window is read from nothing else.
constexpr bool EingabenEinheitlich() {
  for (const Leser& a : kLesetabelle) {
    for (const Leser& b : kLesetabelle) {
      if (a.eingabe != b.eingabe) continue;
      if (a.was != b.was || !(a.dateien == b.dateien) || a.tabelle != b.tabelle) return false;
      if ((a.box != nullptr) != (b.box != nullptr)) return false;
    }
  }
  return true;
}
static_assert(ZeilenVollstaendig(),
              "each reader of kLesetabelle is one box, loader or run reader, and names its input");
static_assert(JedeEingabeGelesen(), "each input of the calculation has its reader in kLesetabelle");
static_assert(EingabenEinheitlich(), "the readers of one input name it with the same words, files and table");

// Reads what the computed types read beyond the culture's lists: the readers of the run whose
// type is computed, in table order; what could not be read is added to `stand`.
Rechendaten RechendatenLesen(Lesestand& stand) {
  const CalculationState& k = state().calculation;
  Rechendaten daten;
  for (const Leser& leser : kLesetabelle) {
    if (leser.lesen != nullptr && k.HerkunftVon(*leser.fuer) == Herkunft::Errechnet) {
      Eintragen(stand, leser, leser.lesen(daten));
    }
  }
  return daten;
}

// Whether `art` is worked out from a box of the window that the run reads as empty.
bool BoxLeer(Kostenart art, const KalkulationsFenster& fenster) {
  for (const Leser& leser : kLesetabelle) {
    if (leser.box != nullptr && Daten(art).eingaben.Enthaelt(leser.eingabe) && (fenster.*leser.box).empty()) {
      return true;
    }
  }
  return false;
}

Kosten KostenBerechnen(Kostenart art, const KalkulationsFenster& fenster, Rechendaten& daten) {
  State& s = state();
  Kosten c;
  c.Fehlt = DatenFehlen(art);
  switch (art) {
    case Kostenart::Heizung:
      if (const KulturSatz* kultur = At(s.masters.KulturListe, s.selection.KulturIndex)) {
        mdlHeizkostenBerrechnung::HeizkostenBerechnen(kultur->KulturNr, s.culture.PhasenListe,
                                                      s.culture.KulturStandortListe, std::move(daten.Heizung()));
      }
      if (!c.Fehlt)
        c = Heizkosten(s.culture.PhasenListe, s.culture.AnzahlPhasen,
                       UsedSlots(s.culture.KulturStandortListe, s.culture.AnzahlKulturStandorte));
      break;
    case Kostenart::Material:
      // The costs per plant of the rows are shown by the breakdown also when data are missing.
      mdlBerrechnung::MaterialkostenJePflanzeBerechnen(s.culture, s.masters);
      if (!c.Fehlt)
        c.Wert = mdlBerrechnung::KostenJePflanzeSumme(
            UsedSlots(s.culture.KulturMaterialListe, s.culture.AnzahlKulturMaterialien));
      break;
    case Kostenart::Energie:
      if (!c.Fehlt)
        c.Wert = Energiekosten(s.culture.PhasenListe, s.culture.AnzahlPhasen, s.enterprise.AktuelleEinstellungen.Strom);
      break;
    case Kostenart::Maschinen:
      if (!c.Fehlt) {
        mdlBerrechnung::MaschinenkostenJePflanzeBerechnen(s.culture, s.masters);
        c.Wert = mdlBerrechnung::KostenJePflanzeSumme(
            UsedSlots(s.culture.KulturMaterialListe, s.culture.AnzahlKulturMaterialien));
      }
      break;
    case Kostenart::PSM:
      if (!c.Fehlt) {
        c.Wert = PSMKosten(s.calculation.KulturArbeitListe, s.settings.ArbeitMaterialListe, s.culture.PhasenListe,
                           s.culture.AnzahlPhasen);
      }
      break;
    case Kostenart::Vermarktung:
      if (!c.Fehlt)
        c.Wert = Vermarktungskosten(s.enterprise.AktuelleEinstellungen.Vermarktungskosten, fenster.txtPreis);
      break;
    case Kostenart::Arbeit:
      if (!c.Fehlt) {
        c = Arbeitskosten(s.culture.PhasenListe, s.culture.AnzahlPhasen, s.calculation.KulturArbeitListe,
                          s.settings.LohneinteilungListe, s.settings.AnzahlLohneinteilungen);
      }
      break;
    case Kostenart::Gemeinkosten:
      if (!c.Fehlt) {
        c.Wert = Gemeinkosten(
            s.enterprise.AktuelleEinstellungen, fenster.txtMenge, s.culture.PhasenListe, s.culture.AnzahlPhasen,
            UsedSlots(s.culture.KulturStandortListe, s.culture.AnzahlKulturStandorte), daten.standortGemeinkosten);
      }
      break;
    case Kostenart::Anzahl:  // no cost type
      break;
  }
  return c;
}

// A typed cost box: empty (stored as "0,00") or what its column takes, from 0 (its key filter
// admits no minus sign; only a computed marketing cost is negative).
constexpr JeKostenart<base::Feldregel> kKostenregeln = [] {
  JeKostenart<base::Feldregel> regeln{};
  for (const KostenartDaten& d : kKostenartTabelle) {
    base::Feldregel regel = base::ImFeld(data::Kostenregel(d.art), d.wertfeld, "0,00");
    regel.bereich.low = 0.0;
    regeln[KostenIndex(d.art)] = regel;
  }
  return regeln;
}();

// The text of the box named `feld` among those BoxenPruefen checks; nullptr for another name.
std::string* Box(KalkulationsFenster& f, std::string_view feld) {
  if (feld == kMengeRegel.feld) return &f.txtMenge;
  if (feld == kPreisRegel.feld) return &f.txtPreis;
  for (Kostenart art : kKostenarten) {
    if (Daten(art).wertfeld == feld) return &f.Wertfeld(art);
  }
  return nullptr;
}

// Says once per run what could not be read and which costs are therefore left empty: one item
// per input, each naming where it is read from in one form ("Tabelle "Vantel", Datei: ...").
// A file found damaged while it was read is said after the list with its cause, once, not in
// a message of its own.
void UngelesenMelden(std::vector<const UngeleseneEingabe*> ungelesen, const std::vector<Kostenart>& leer,
                     data::BeschaedigungenSammeln& beschaedigungen) {
  // A damaged file fails the first input read from it (the others then find it blocked): the
  // files follow the order the inputs were read (their order in the Lesestand).
  std::sort(ungelesen.begin(), ungelesen.end(), std::less<const UngeleseneEingabe*>());
  std::string schaeden;
  std::set<std::string> genannt;
  for (const UngeleseneEingabe* u : ungelesen) {
    for (const std::string& datei : u->dateien) {
      std::string ursache = beschaedigungen.Nehmen(datei);
      // Every file the calculation reads is one of the databases in use.
      const data::Datenbank art = data::DatenbankVon(datei).value_or(data::Datenbank::Tolvar);
      // A file another program holds is no damage: it is said as held, once.
      if (ursache.empty() && !genannt.contains(datei)) {
        std::string grund;
        if (data::Oeffnen(art, datei, &grund) == nullptr && sys::Belegt(grund)) ursache = sys::kDateiBelegt;
      }
      if (!ursache.empty() && genannt.insert(datei).second)
        schaeden += "\n\n" + mdlFehler::Einzelheiten(art, datei, ursache);
    }
  }
  std::sort(ungelesen.begin(), ungelesen.end(),
            [](const UngeleseneEingabe* a, const UngeleseneEingabe* b) { return a->eingabe < b->eingabe; });
  std::string text = "Nicht alle Daten der Kalkulation konnten gelesen werden:\n";
  for (const UngeleseneEingabe* u : ungelesen) {
    text += "\n- " + u->was;
    if (!u->grund.empty()) text += " (" + u->grund + ")";
  }
  text += schaeden;
  std::string namen;
  for (Kostenart art : leer) namen += (namen.empty() ? "" : ", ") + Kostenname(art);
  text += "\n\nDiese Kosten werden nicht berechnet und bleiben leer: " + namen + ".";
  data::ShowCritical(text);
}

}  // namespace

const base::Feldregel& Kostenregel(Kostenart art) { return kKostenregeln[KostenIndex(art)]; }

std::string Fehlerzeile(std::string_view name, std::string_view text, std::string_view erwartet) {
  return std::string(name) + " " + base::Zitiert(text) + ": " + std::string(erwartet);
}

std::string Fehlerzeile(std::string_view name, std::string_view text, const base::Feldregel& regel) {
  const std::string hinweis = base::Tausenderpunkthinweis(text);
  return Fehlerzeile(name, text, base::Erwartet(regel) + (hinweis.empty() ? "" : "." + hinweis));
}

std::vector<Boxfehler> BoxenPruefen(const KalkulationsFenster& fenster, const CalculationState& k) {
  std::vector<Boxfehler> fehler;
  const auto pruefen = [&fehler](const base::Feldregel& regel, std::string_view name, const std::string& text) {
    if (!base::FeldGueltig(regel, text)) fehler.push_back({regel.feld, Fehlerzeile(name, text, regel)});
  };
  pruefen(kMengeRegel, "Menge", fenster.txtMenge);
  pruefen(kPreisRegel, "Preis", fenster.txtPreis);
  for (Kostenart art : kKostenarten) {
    const std::string& box = fenster.Wertfeld(art);
    // A value taken over from a comparison culture, as its column stores it (negative ones
    // included), whatever origin its grade gave, until the user types into the box; an empty
    // one is a missing value.
    const bool uebernommen = k.Uebernommen[KostenIndex(art)] || k.HerkunftVon(art) == Herkunft::Vergleichskultur;
    if (!uebernommen && k.HerkunftVon(art) == Herkunft::Eingegeben) pruefen(Kostenregel(art), Kostenname(art), box);
    if (uebernommen && !base::Trim(box).empty()) {
      base::Feldregel spalte = data::Kostenregel(art);
      spalte.feld = Daten(art).wertfeld;
      pruefen(spalte, Kostenname(art), box);
    }
  }
  return fehler;
}

void BoxfehlerMelden(std::string_view was, const std::vector<Boxfehler>& fehler) {
  std::string text = std::string(was) + " Diese Eingaben sind nicht gültig:\n";
  for (const Boxfehler& e : fehler) text += "\n" + e.zeile;
  text += "\n\nBitte korrigieren Sie die Eingaben.";
  data::ShowCritical(text);
}

std::string Kostenname(Kostenart art) { return base::Trim(Daten(art).beschriftung.substr(2)); }

std::optional<std::string> Herkunftszeichen(int16_t herkunft) {
  switch (herkunft) {
    case Herkunft::KulturspezifischErrechnet:
    case Herkunft::Errechnet:
      return "***";
    case Herkunft::Vergleichskultur:
      return "**";
    case Herkunft::Eingegeben:
      return "*";
    default:
      return std::nullopt;
  }
}

std::optional<std::string> Beschriftung(Kostenart art, int16_t herkunft) {
  // Only marketing knows the culture-specific origin 0.
  if (herkunft == Herkunft::KulturspezifischErrechnet && art != Kostenart::Vermarktung) return std::nullopt;
  const auto zeichen = Herkunftszeichen(herkunft);
  if (!zeichen) return std::nullopt;
  return std::string(Daten(art).beschriftung) + *zeichen;
}

void KostenartenBeschriftungSetzen(KalkulationsFenster& fenster, const CalculationState& k) {
  for (Kostenart art : kKostenarten) {
    if (auto text = Beschriftung(art, k.HerkunftVon(art))) fenster.Kostenknopf(art) = *text;
  }
}

void KalkulationZuruecksetzen(KalkulationsFenster& f, CalculationState& k) {
  k.Herkuenfte.fill(Herkunft::Errechnet);
  k.Uebernommen.fill(false);

  for (std::string* box : {&f.txtAnfang, &f.txtDB, &f.txtDBJQM, &f.txtDBAkh, &f.txtEKFL, &f.txtEKFLJQM, &f.txtEKFLAkh,
                           &f.txtEnde, &f.txtErloes1000, &f.txtGewinn[1], &f.txtGewinn[2], &f.txtMarktleistung,
                           &f.txtMenge, &f.txtName, &f.txtPreis, &f.txtSachkosten}) {
    box->clear();
  }
  for (std::string& box : f.Wertfelder) box.clear();
  f.Kostenknoepfe = KalkulationsFenster::Anfangsbeschriftungen();

  f.KostenknoepfeAktiv = false;
  f.MenueknoepfeAktiv = false;
  f.cmbStartAktiv = false;
  f.cmbErgebnisSpeichernAktiv = false;
}

int16_t HerkunftNachUebernahme(std::string_view grad, int16_t bisher) {
  if (grad == "1") return Herkunft::Vergleichskultur;
  if (grad >= std::string_view("2")) return Herkunft::Eingegeben;
  return bisher;
}

void WertUebernommen(CalculationState& k, Kostenart art, int16_t herkunft) {
  k.HerkunftVon(art) = herkunft;
  k.Uebernommen[KostenIndex(art)] = true;
}

void VonHandEingegeben(CalculationState& k, Kostenart art) {
  k.HerkunftVon(art) = Herkunft::Eingegeben;
  k.Uebernommen[KostenIndex(art)] = false;
}

std::span<const Leser> Lesetabelle() { return kLesetabelle; }

Lesestand KulturdatenLaden() {
  // The staff of the master lists, reloaded with the culture for the windows that show them;
  // no cost reads them.
  mdlDatenLaden::PersonalLaden();
  Lesestand stand;
  for (const Leser& leser : kLesetabelle) {
    if (leser.laden != nullptr) Eintragen(stand, leser, leser.laden());
  }
  return stand;
}

std::vector<const UngeleseneEingabe*> FehlendeEingaben(Kostenart art, const Lesestand& stand,
                                                       const EinstellungenSatz& einstellungen) {
  const bool jeStandort = art == Kostenart::Gemeinkosten && JeStandort(einstellungen);
  std::vector<const UngeleseneEingabe*> fehlend;
  for (const UngeleseneEingabe& u : stand) {
    if (Daten(art).eingaben.Enthaelt(u.eingabe) ||
        (jeStandort && (u.eingabe == Eingabe::Standorte || u.eingabe == Eingabe::Standortdaten))) {
      fehlend.push_back(&u);
    }
  }
  return fehlend;
}

KalkulationsDienste& Dienste() {
  static KalkulationsDienste dienste = StartDienste();
  return dienste;
}

void DiensteZuruecksetzen() { Dienste() = StartDienste(); }

bool KulturKalkulieren(KalkulationsFenster& fenster, Verweigerte verweigerte, std::string* fokus) {
  State& s = state();
  if (At(s.masters.KulturListe, s.selection.KulturIndex) == nullptr) return false;

  // One message names every file found damaged while this run reads it.
  data::BeschaedigungenSammeln beschaedigungen;
  Lesestand lesestand = KulturdatenLaden();
  // A refused run computes nothing; the figures still shown belong to other inputs and are
  // not offered for storing.
  auto ablehnen = [&fenster](const std::string& warum) {
    data::ShowCritical(warum);
    fenster.cmbErgebnisSpeichernAktiv = false;
    return false;
  };
  // Phases that could not be read are not "no phases": the costs that need them stay empty.
  const bool phasenGelesen = std::none_of(lesestand.begin(), lesestand.end(),
                                          [](const UngeleseneEingabe& u) { return u.eingabe == Eingabe::Phasen; });
  if (phasenGelesen && s.culture.AnzahlPhasen <= 0) {
    return ablehnen("Für die Kultur \"" +
                    s.masters.KulturListe[static_cast<std::size_t>(s.selection.KulturIndex)].Kulturname +
                    "\" sind keine Kulturphasen erfasst. Ohne Kulturphasen kann nicht kalkuliert werden.");
  }
  if (base::Trim(fenster.txtPreis).empty() || base::Trim(fenster.txtMenge).empty()) return false;
  const std::vector<Boxfehler> fehler = BoxenPruefen(fenster, s.calculation);
  if (!fehler.empty() && verweigerte == Verweigerte::Melden) {
    if (fokus) *fokus = fehler.front().feld;
    BoxfehlerMelden("Es wurde nicht kalkuliert.", fehler);
    fenster.cmbErgebnisSpeichernAktiv = false;
    return false;
  }
  // An electricity price stored before prices were checked (or in an older file) would
  // leave the energy cost and every sum after it empty without a word. An empty price is one
  // the settings store on purpose: missing energy data, which the completeness check leaves
  // empty as it does every other missing value.
  const std::string& strom = s.enterprise.AktuelleEinstellungen.Strom;
  if (s.calculation.HerkunftEnergie() == Herkunft::Errechnet && !base::Trim(strom).empty() &&
      !base::ParseAmount(strom)) {
    return ablehnen("Es wurde nicht kalkuliert. Der in den Einstellungen gespeicherte Strompreis \"" + strom +
                    "\" ist kein Betrag, mit dem gerechnet werden kann (eine Zahl von 0 an, z. B. \"0,22\"). "
                    "Geben Sie den Strompreis unter \"Einstellungen\", Seite \"Energie/GWH Material\", "
                    "neu ein, oder wählen Sie die Kosten der elektrischen Energie über ihr [Menü].");
  }

  // A box left out is read as empty, so every figure that needs it stays empty; it keeps
  // its text.
  KalkulationsFenster gelesen = fenster;
  for (const Boxfehler& e : fehler) {
    if (std::string* box = Box(gelesen, e.feld)) box->clear();
  }
  Rechendaten rechendaten = RechendatenLesen(lesestand);
  // What could not be read, and the computed types it leaves empty, in table order.
  std::vector<const UngeleseneEingabe*> ungelesen;
  std::vector<Kostenart> leer;
  for (Kostenart art : kKostenarten) {
    if (s.calculation.HerkunftVon(art) != Herkunft::Errechnet) continue;
    // A type worked out from the price or the quantity is not known with that box left out.
    const bool ohneBox = BoxLeer(art, gelesen);
    // An unread list is not an empty one: its sums would show 0,00 as if computed.
    const auto fehlend = FehlendeEingaben(art, lesestand, s.enterprise.AktuelleEinstellungen);
    Kosten c;
    if (ohneBox) {
      c.Fehlt = true;
    } else if (!fehlend.empty()) {
      c.Fehlt = true;
      leer.push_back(art);
      for (const UngeleseneEingabe* u : fehlend) {
        if (std::find(ungelesen.begin(), ungelesen.end(), u) == ungelesen.end()) ungelesen.push_back(u);
      }
    } else {
      c = KostenBerechnen(art, gelesen, rechendaten);
    }
    gelesen.Wertfeld(art) = c.Fehlt ? std::string() : base::Format(c.Wert * 1000.0, "0.00");
  }
  // The recalculation when a box is left repeats no message: what was not read was said by
  // the calculation that the user started (a file found damaged only now is still said).
  if (!leer.empty() && verweigerte == Verweigerte::Melden) UngelesenMelden(ungelesen, leer, beschaedigungen);

  gelesen.KostenknoepfeAktiv = true;
  gelesen.MenueknoepfeAktiv = true;
  gelesen.cmbErgebnisSpeichernAktiv = true;
  MargenBerechnen(gelesen, s.culture.PhasenListe, s.culture.AnzahlPhasen, s.calculation.KulturArbeitListe);
  for (const Boxfehler& e : fehler) {
    if (std::string* box = Box(gelesen, e.feld)) *box = *Box(fenster, e.feld);
  }
  fenster = std::move(gelesen);
  return true;
}

std::string KeineAufschluesselung(Kostenart art) {
  if (art == Kostenart::Maschinen)
    return "Die Maschinenkosten der Kultur betragen 0,00 €/1000Stk.: keine Materialzeile der Kultur "
           "ist eine Maschine (Materialgruppe Maschinen), daher gibt es nichts aufzuschlüsseln.";
  return "Die Kosten dieser Kostenart betragen 0,00 €/1000Stk., daher gibt es nichts aufzuschlüsseln.";
}

}  // namespace tolvar::mdlKalkulation
