#include "heating/site_editor.h"

#include <optional>
#include <string_view>
#include <vector>

#include "base/field_rules.h"
#include "base/values.h"
#include "data/mdlFehler.h"
#include "data/messages.h"
#include "data/state.h"
#include "heating/mdlVantel.h"
#include "platform/sys/fehlertext.h"

namespace tolvar::heating {

namespace {

constexpr const char* kListenFehler =
    "Die Brennstoffe und Eindeckungen konnten nicht aus der Vantel-Datenbank gelesen werden.";

// The rules of the row's number fields (site_editor.h), by the box that holds each.
using base::Feldregel;
using base::NumberRange;
// Length and width take 0: a new house below a group proposes the group's "0"; the heating
// model then has no floor and leaves the occupancy's heating as missing data. The site's master
// record stores their product under the same rules.
constexpr Feldregel kLaenge = kStandortLaenge;
constexpr Feldregel kBreite = kStandortBreite;

bool AendernModus() { return state().selection.Bearbeitungsmodus == "Aendern"; }

// The selected site, or nullptr when the index designates none.
const StandortSatz* GewaehlterStandort() {
  const State& s = state();
  return At(s.masters.StandortListe, s.selection.StandortIndex);
}

mdlVantel::Auswahllisten ListenLesen() {
  mdlVantel::Auswahllisten listen = mdlVantel::AuswahllistenLaden(state().enterprise.AktuelleEinstellungen.VantelPfad);
  if (!listen.ok) data::ShowCritical(kListenFehler);
  return listen;
}

constexpr std::string_view kNichtGeoeffnet =
    "Die Heizdaten des Standorts konnten nicht gelesen werden. Der Standort wird nicht geöffnet, damit seine "
    "gespeicherten Heizdaten nicht durch Vorgaben ersetzt werden.";
constexpr std::string_view kVorgabenBleiben =
    "Die Heizdaten des ausgewählten Standorts konnten nicht gelesen werden. Es bleiben die Vorgaben eines neuen "
    "Gewächshauses.";

// The rows of site `standortNr` in table Vantel; nullopt when they cannot be read, after one
// critical message `was` naming the Tolvar-Datenbank and the cause (a file found damaged while
// reading it is named there, not in a message of its own).
std::optional<std::vector<mdlVantel::VantelSatz>> ZeilenLesen(const std::string& standortNr, std::string_view was) {
  const std::string& pfad = state().enterprise.TolvarDatenbankPfad;
  data::BeschaedigungenSammeln beschaedigungen;
  std::string fehler;
  auto zeilen = mdlVantel::StandortzeilenLesen(pfad, standortNr, &fehler);
  if (!zeilen) {
    data::ShowCritical(data::Datenbankfehler(was, data::Datenbank::Tolvar, pfad, fehler, beschaedigungen.Nehmen(pfad)));
  }
  return zeilen;
}

// Defaults of a new record from the selected site's row; rows that cannot be read leave the
// values shown.
void GruppenVorbelegung(StandortFormular& f) {
  const StandortSatz* quelle = GewaehlterStandort();
  if (!quelle) return;
  if (const auto zeilen = ZeilenLesen(quelle->StandortNr, kVorgabenBleiben)) {
    mdlVantel::GruppenHeizdatenVorbelegen(f, *zeilen);
  }
}

// The house height's rule with its range from the side wall up.
constexpr Feldregel MitBereich(Feldregel regel, NumberRange bereich) {
  regel.bereich = bereich;
  return regel;
}

// One number field the save writes: its rule and the box that holds it.
struct Feldpruefung {
  Feldregel regel;
  std::string StandortFormular::*box;
};

// The number fields the save writes for the form's kind and surfaces, in the order of the window.
std::vector<Feldpruefung> Pruefliste(const StandortFormular& f) {
  const bool haus = !f.opbGruppe;
  const std::string& stehwand = haus ? f.txtStehwand : f.txtGruStehwand;
  // The house height is measured from the ground like the side wall, so it is at least as high.
  const std::optional<double> wand = base::FeldZahl(haus ? kStehwand : kGruStehwand, stehwand);
  const NumberRange hoehe{.low = wand.value_or(0.0)};
  std::vector<Feldpruefung> liste;
  if (haus) {
    liste.push_back({kLaenge, &StandortFormular::txtLaenge});
    liste.push_back({kBreite, &StandortFormular::txtBreite});
    liste.push_back({kStehwand, &StandortFormular::txtStehwand});
    liste.push_back({MitBereich(kHaus, hoehe), &StandortFormular::txtHaus});
    liste.push_back({kWege, &StandortFormular::txtWege});
  } else {
    liste.push_back({kGruStehwand, &StandortFormular::txtGruStehwand});
    liste.push_back({MitBereich(kGruHaus, hoehe), &StandortFormular::txtGruHaus});
    liste.push_back({kGruWege, &StandortFormular::txtGruWege});
  }
  // The span count is stored for every type; it is shown with a house and read for a Venlo house.
  if (haus || f.opbTyp == 2) liste.push_back({kKappenzahl, &StandortFormular::txtKappenzahl});
  // A boundary temperature is stored only for a boundary surface ("0" for an outer one).
  if (f.opbStehL == kGrenzflaeche) liste.push_back({kGrenzStehL, &StandortFormular::txtGrenzStehL});
  if (f.opbStehR == kGrenzflaeche) liste.push_back({kGrenzStehR, &StandortFormular::txtGrenzStehR});
  if (f.opbGiebelV == kGrenzflaeche) liste.push_back({kGrenzGiebelV, &StandortFormular::txtGrenzGiebelV});
  if (f.opbGiebelH == kGrenzflaeche) liste.push_back({kGrenzGiebelH, &StandortFormular::txtGrenzGiebelH});
  liste.push_back({kWirkungsgrad, &StandortFormular::txtWirkungsgrad});
  liste.push_back({kEinsparung, &StandortFormular::txtEinsparung});
  liste.push_back({kFaktor, &StandortFormular::txtFaktor});
  return liste;
}

}  // namespace

bool Laden(StandortFormular& f, const std::string& naechsteNr, const std::string& naechsterBarcode) {
  mdlVantel::NeuesGewaechshausVorbelegen(f, ListenLesen());
  if (!AendernModus()) {
    // The numbering writes nothing when it has no proposal; the boxes keep what they hold.
    if (!naechsterBarcode.empty()) f.txtCode = naechsterBarcode;
    if (!naechsteNr.empty()) f.txtNr = naechsteNr;
    GruppenVorbelegung(f);
    return true;
  }
  if (const StandortSatz* standort = GewaehlterStandort()) {
    const auto zeilen = ZeilenLesen(standort->StandortNr, kNichtGeoeffnet);
    if (!zeilen) return false;
    mdlVantel::StandortHeizdatenAnzeigen(f, *standort, *zeilen);
  }
  return true;
}

void Aktivieren(StandortFormular& f) {
  if (AendernModus()) ListenFolgen(f);
}

void ListenFolgen(StandortFormular& f) {
  const mdlVantel::Auswahllisten listen =
      mdlVantel::AuswahllistenLaden(state().enterprise.AktuelleEinstellungen.VantelPfad);
  // Lists that cannot be read now keep the entries shown so far.
  if (listen.ok) mdlVantel::ListenErneuern(f, listen);
}

void HausWaehlen(StandortFormular& f) {
  f.opbGruppe = false;
  GruppenVorbelegung(f);
}

void GruppeWaehlen(StandortFormular& f) { f.opbGruppe = true; }

std::string HeizdatenPruefen(const StandortFormular& f) {
  for (const Feldpruefung& p : Pruefliste(f)) {
    if (base::FeldGueltig(p.regel, f.*p.box)) continue;
    mdlFehler::MeldungWertePruefen(f.*p.box);
    return std::string(p.regel.feld);
  }
  return {};
}

StandortSpeicherergebnis Speichern(const StandortFormular& f, bool fuerAlle,
                                   const mdlVantel::Stammsatzschritt& stammsatz) {
  StandortSpeicherergebnis ergebnis;
  // Checked before anything is written, so a refused name leaves no row behind.
  if (base::Trim(f.txtName).empty()) {
    mdlFehler::MeldungNameFehlt();
    ergebnis.fokusName = true;
    return ergebnis;
  }
  if (base::Trim(f.txtNr).empty()) {
    data::ShowCritical("Dem Standort ist keine Nummer zugeordnet. Es wurde nichts gespeichert.");
    return ergebnis;
  }
  ergebnis.fokus = HeizdatenPruefen(f);
  if (!ergebnis.fokus.empty()) return ergebnis;

  const State& s = state();
  const bool aendern = AendernModus();
  // Change mode replaces the rows of the edited site; a new record replaces any stray rows
  // left under its fresh number, so the site ends with exactly one row.
  std::string alteNr = f.txtNr;
  if (aendern) {
    if (const StandortSatz* standort = GewaehlterStandort()) alteNr = standort->StandortNr;
  }
  // Each checked box as its rule stores it: a blank efficiency "85", a blank saving "20".
  StandortFormular gespeichert = f;
  for (const Feldpruefung& p : Pruefliste(f)) gespeichert.*p.box = *base::FeldText(p.regel, f.*p.box);
  const mdlVantel::VantelSatz satz = mdlVantel::HeizdatenAusFormular(gespeichert, "");
  // The rows and the master record in one run of the button's writer; a failure is said by the
  // runner with the file and the cause, and leaves both files as they were.
  if (fuerAlle && f.opbGruppe) {
    // The group's row, its record and its houses' rows are stored in one run: all or none. A group
    // being created has no houses yet; copying from the tree's selection would hand another
    // group's data to that group's houses.
    std::vector<std::string> haeuser;
    if (aendern) {
      std::string fehler;
      auto gelesen = mdlVantel::HaeuserDerGruppe(s.enterprise.AktuellerBetrieb, f.txtNr, &fehler);
      if (!gelesen) {
        data::ShowCritical(fehler);
        return ergebnis;
      }
      haeuser = std::move(*gelesen);
    }
    if (mdlVantel::GruppeSpeichern(alteNr, satz, haeuser, stammsatz) < 0) return ergebnis;
  } else if (!mdlVantel::VantelZeileErsetzen(alteNr, satz, aendern && !f.opbGruppe, stammsatz)) {
    return ergebnis;
  }
  ergebnis.schliessen = true;
  return ergebnis;
}

}  // namespace tolvar::heating
