#include "settings/settings_logic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "base/values.h"
#include "data/databases.h"
#include "data/mdlDatenbank_systeminfo.h"
#include "data/mdlFehler.h"
#include "data/mdlFehler_bereitstellen.h"
#include "data/messages.h"
#include "data/paths.h"
#include "data/settings_row.h"
#include "data/state.h"
#include "data/writer.h"

namespace tolvar::settings {

namespace {

const data::Schreiber& kVermarktung =
    data::Deklarieren({.befehl = "Einstellungen, Sachkosten: Speichern (Vermarktungskosten)",
                       .datei = data::Datenbank::Tolvar,
                       .fehlertext = mdlDatenbank::kEinstellungenNichtGespeichert});
const data::Schreiber& kErgebnisdatenbank =
    data::Deklarieren({.befehl = "Einstellungen, Kulturvergleich: Ergebnisdatenbank Durchsuchen...",
                       .datei = data::Datenbank::Tolvar,
                       .fehlertext = mdlDatenbank::kEinstellungenNichtGespeichert});
const data::Schreiber& kDatenbanken = data::Deklarieren({.befehl = "Einstellungen, Datenbanken: Speichern",
                                                         .datei = data::Datenbank::Tolvar,
                                                         .fehlertext = mdlDatenbank::kEinstellungenNichtGespeichert});

// While it lives, notes the paths of the databases in the settings row (the fields the table of
// databases names); when it ends, each one that another file replaced is announced, so that the
// windows showing the former one follow once the command is done.
class DatenbankwahlMelden {
 public:
  DatenbankwahlMelden() : vorher_(state().enterprise.AktuelleEinstellungen) {}
  ~DatenbankwahlMelden() {
    // A copy: the paths as the command left them, whatever an announcement does.
    const EinstellungenSatz jetzt = state().enterprise.AktuelleEinstellungen;
    for (const data::Datenbank datenbank : base::kAlleDatenbanken) {
      std::string EinstellungenSatz::*const feld = data::Eintrag(datenbank).einstellung;
      if (feld != nullptr && jetzt.*feld != vorher_.*feld) data::DateiGewechselt(jetzt.*feld);
    }
  }
  DatenbankwahlMelden(const DatenbankwahlMelden&) = delete;
  DatenbankwahlMelden& operator=(const DatenbankwahlMelden&) = delete;

 private:
  EinstellungenSatz vorher_;
};

// The databases a browse button of the settings chooses, each with the check a chosen file gets.
struct Durchsuchen {
  data::Datenbank datenbank;
  void (*pruefen)();
  // Written into the settings row at once after its check passed.
  bool sofortGeschrieben = false;
};
constexpr std::array kDurchsuchen = {
    Durchsuchen{data::Datenbank::Material, &mdlFehler::GewaehlteMaterialDatenbankPruefen},
    Durchsuchen{data::Datenbank::Vantel, &mdlFehler::GewaehlteVantelDatenbankPruefen},
    Durchsuchen{data::Datenbank::Ergebnis, &mdlFehler::GewaehlteErgebnisDatenbankPruefen, true},
};

}  // namespace

std::string HilfethemaDesTabs(int tab) {
  static const std::array<const char*, 7> kThemen = {"4.2", "4.5", "4.4", "4.1", "4.3", "4.6", "4.7"};
  const char* const* thema = At(kThemen, tab);
  return thema != nullptr ? *thema : "Index";
}

std::string DatenbankGewaehlt(data::Datenbank datenbank, const std::string& pfad) {
  const auto wahl = std::find_if(kDurchsuchen.begin(), kDurchsuchen.end(),
                                 [datenbank](const Durchsuchen& d) { return d.datenbank == datenbank; });
  if (wahl == kDurchsuchen.end()) return pfad;
  const DatenbankwahlMelden melden;
  std::string EinstellungenSatz::*const feld = data::Eintrag(datenbank).einstellung;
  std::string& einstellung = state().enterprise.AktuelleEinstellungen.*feld;
  mdlFehler::VertretungBeenden(feld);
  einstellung = pfad;
  wahl->pruefen();
  // The result database's tab has no button that confirms it: a chosen file that passed its
  // check is the confirmed setting and is written at once (a failure is said). A failed write
  // leaves the stored database in the settings; the box keeps the chosen file, so that the next
  // choice can store it.
  if (wahl->sofortGeschrieben && state().enterprise.PruefungOk &&
      !mdlDatenbank::EinstellungenSichern(kErgebnisdatenbank))
    return pfad;
  return mdlFehler::VertreteneWahl(feld).value_or(einstellung);
}

std::string PfadAnzeige(base::Datenbank datenbank) {
  std::string EinstellungenSatz::*const feld = data::Eintrag(datenbank).einstellung;
  if (feld == nullptr) return {};
  return mdlFehler::VertreteneWahl(feld).value_or(state().enterprise.AktuelleEinstellungen.*feld);
}

std::string StationAnzeige() {
  return mdlFehler::VertreteneWahl(&EinstellungenSatz::Wetterstation)
      .value_or(state().enterprise.AktuelleEinstellungen.Wetterstation);
}

std::string BelegtHinweis(base::Datenbank datenbank) {
  const auto haelt = [](std::string EinstellungenSatz::*feld) { return mdlFehler::VertreteneWahl(feld).has_value(); };
  const char* art = nullptr;
  if (datenbank == data::Datenbank::Material && haelt(&EinstellungenSatz::MaterialPfad)) art = "Material";
  if (datenbank == data::Datenbank::Vantel &&
      (haelt(&EinstellungenSatz::VantelPfad) || haelt(&EinstellungenSatz::KlimaPfad)))
    art = "Vantel";
  if (datenbank == data::Datenbank::Ergebnis && haelt(&EinstellungenSatz::Ergebnisdatenbank)) art = "Ergebnis";
  if (art == nullptr) return {};
  return std::string("Diese Datei wird von einem anderen Programm verwendet; in dieser Sitzung wird die Standard-") +
         art + "-Datenbank geladen.";
}

DatenbankenSpeicherStatus DatenbankenSpeichern(const std::string& station, const std::string& materialPfad,
                                               const std::string& vantelPfad) {
  const DatenbankwahlMelden melden;
  State& st = state();
  // A box that still shows the file (or station) another program held, for which the default
  // stands in, was not chosen again: the stand-in stays and that file is not checked again.
  // Any other text is the user's choice and is checked.
  const auto gewaehlt = [&st](std::string EinstellungenSatz::*feld, const std::string& text) {
    if (mdlFehler::VertreteneWahl(feld) == text) return false;
    mdlFehler::VertretungBeenden(feld);
    st.enterprise.AktuelleEinstellungen.*feld = text;
    return true;
  };
  const bool stationGewaehlt = gewaehlt(&EinstellungenSatz::Wetterstation, station);
  const bool materialGewaehlt = gewaehlt(&EinstellungenSatz::MaterialPfad, materialPfad);
  const bool vantelGewaehlt = gewaehlt(&EinstellungenSatz::VantelPfad, vantelPfad);
  if (materialGewaehlt) {
    mdlFehler::GewaehlteMaterialDatenbankPruefen();
    if (!st.enterprise.PruefungOk) return DatenbankenSpeicherStatus::PruefungFehlgeschlagen;
  }
  if (vantelGewaehlt || stationGewaehlt) {
    mdlFehler::GewaehlteVantelDatenbankPruefen();
    if (!st.enterprise.PruefungOk) return DatenbankenSpeicherStatus::PruefungFehlgeschlagen;
  }
  // The whole row, so the weather and result databases chosen on this tab are on disk too.
  return mdlDatenbank::EinstellungenSichern(kDatenbanken) ? DatenbankenSpeicherStatus::Gespeichert
                                                          : DatenbankenSpeicherStatus::Fehler;
}

void StandardKlimapfadSetzen() {
  const DatenbankwahlMelden melden;
  mdlFehler::VertretungBeenden(&EinstellungenSatz::KlimaPfad);
  state().enterprise.AktuelleEinstellungen.KlimaPfad = data::InstallPath(data::kStandardWetterdatenbank);
}

bool FarbeinstellungSpeichern(std::optional<int> farbeTolvar, std::optional<int> farbeMorvin) {
  const WindowState& w = state().windows;
  const auto gewaehlt = [](std::optional<int> farbe, int bisher) {
    return farbe && *farbe >= 0 && *farbe <= 5 ? *farbe : bisher;
  };
  return mdlDatenbank::FarbenSichern(gewaehlt(farbeTolvar, w.FarbeTolvar), gewaehlt(farbeMorvin, w.FarbeMorvin));
}

std::string NeustartFrage() {
  return "Um die geänderte Farbeinstellungen zu übernehmen, muss das Programm neu gestartet "
         "werden.\n\r\n\rSoll das Programm automatisch neu gestartet werden?";
}

std::optional<std::string> AnteilAusUmsatz(std::string_view kosten, std::string_view umsatz) {
  const std::optional<double> k = base::FeldZahl(kVermarktungsbetrag, kosten);
  const std::optional<double> u = base::FeldZahl(kUmsatz, umsatz);
  if (!k || !u || *u == 0.0) return std::nullopt;
  const double anteil = *k / *u * 100.0;
  if (!std::isfinite(anteil) || std::fabs(anteil) > base::kLargestAmount) return std::nullopt;
  return base::NumberText(anteil);
}

Anteilergebnis VermarktungsanteilBerechnen(const std::string& umsatz, const std::string& kosten) {
  const bool umsatzLeer = base::Trim(umsatz).empty();
  if (umsatzLeer || base::Trim(kosten).empty()) {
    mdlFehler::MeldungWerteFehlen();
    return {std::nullopt, umsatzLeer ? VermarktungsBox::Umsatz : VermarktungsBox::Kosten};
  }
  std::optional<std::string> anteil = AnteilAusUmsatz(kosten, umsatz);
  if (!anteil) {
    const std::optional<double> u = base::FeldZahl(kUmsatz, umsatz);
    const bool umsatzFalsch = !u || *u == 0.0;
    mdlFehler::MeldungWertePruefen(umsatzFalsch ? umsatz : kosten);
    return {std::nullopt, umsatzFalsch ? VermarktungsBox::Umsatz : VermarktungsBox::Kosten};
  }
  return {std::move(anteil)};
}

std::optional<std::string> VermarktungskostenSpeichern(const std::string& text) {
  std::optional<std::string> gespeichert = base::FeldText(kVermarktungsanteil, text);
  if (!gespeichert) {
    mdlFehler::MeldungWertePruefen(text);
    return std::nullopt;
  }
  EinstellungenSatz neu = state().enterprise.AktuelleEinstellungen;
  neu.Vermarktungskosten = *gespeichert;
  mdlDatenbank::EinstellungenSpeichern(kVermarktung, neu);
  return gespeichert;
}

}  // namespace tolvar::settings
