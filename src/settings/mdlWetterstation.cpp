/*
 * Keeps the region table and lets the windows layer pick a region, take it over as the
 * enterprise's weather station, and read a station's information. RegionWaehlen stores a caption
 * in windows.GewaehlteRegion, and AuswahlUebernehmen copies that into AktuelleEinstellungen and
 * writes the settings row, so a choice must come first. StationsinfoAnzeigen sets StationName and
 * StationDateiname from the table and then scans Stat_Info for them.
 */
#include "settings/mdlWetterstation.h"

#include <memory>

#include "data/mdlFehler_bereitstellen.h"
#include "data/paths.h"
#include "data/reader.h"
#include "data/settings_row.h"
#include "data/state.h"
#include "data/writer.h"
#include "platform/db/database.h"

namespace tolvar::mdlWetterstation {

namespace {

// Declared once; AuswahlUebernehmen passes it to EinstellungenSichern, which uses its command name
// and failure text when the settings row cannot be written.
const data::Schreiber& kUebernehmen = data::Deklarieren({.befehl = "Wetterstationen: Auswahl übernehmen",
                                                         .datei = data::Datenbank::Tolvar,
                                                         .fehlertext = mdlDatenbank::kEinstellungenNichtGespeichert});

}  // namespace

const std::array<Region, kAnzahlRegionen>& Regionen() {
  // Built on the first call and kept; region 1 uses the default station for its caption, station
  // and picture name.
  static const std::string standard(data::kStandardStation);
  static const std::array<Region, kAnzahlRegionen> kRegionen = {{
      {"München", "Haar", "Haar"},
      {standard, standard, standard},
      {"Augsburg", "Schwabmünchen", "Schwabmuenchen"},
      {"Hof", "Strass", "Strass"},
      {"Nürnberg", "Buch", "Buch"},
      {"Aschaffenburg", "Großostheim", "Grossostheim"},
      {"Würzburg", "Veitshöchstheim", "Veitshoechstheim"},
      {"Schweinfurt", "Ettleben", "Ettleben"},
      {"Bayreuth", "Würnsreuth", "Wuernsreuth"},
      {"Regensburg", "Köfering", "Koefering"},
      {"Lkr. Passau", "Reith", "Reith"},
      {"Lkr. Rottal-Inn", "Frieding", "Frieding"},
      {"Lkr. Landshut", "Feistenaich", "Feistenaich"},
      {" Kehlheim", "Kaltenberg", "Kaltenberg"},
      {"Lkr. Deggendorf", "Uttenkofen", "Uttenkofen"},
      {"Kempten", "Spitalhof", "Spitalhof"},
      {"Mindelheim", "Lohhof", "Lohhof"},
      {"Lkr. Rosenheim", "Reitmehring", "Reitmehring"},
      {"Lkr. Donau-Ries", "Neuhof", "Neuhof"},
      {"Lkr. Roth", "Federhof", "Federhof"},
      {"Cham", "Wullnhof", "Wullnhof"},
      {"Weiden Oberpfalz", "Almesbach", "Almesbach"},
      {"Bamberg", "Wiesengiech", "Wiesengiech"},
  }};
  return kRegionen;
}

// A linear scan with exact comparison: "Kehlheim" without the leading blank returns -1, because
// element 13 is " Kehlheim".
int RegionNachCaption(const std::string& text) {
  for (int i = 0; i < kAnzahlRegionen; ++i) {
    if (Regionen()[static_cast<std::size_t>(i)].Caption == text) return i;
  }
  return -1;
}

std::string RegionWaehlen(int index) {
  // At yields nullptr for an index outside the table, such as -1 or 23.
  const Region* r = At(Regionen(), index);
  if (r == nullptr) return "";
  state().windows.GewaehlteRegion = r->Caption;
  return state().windows.GewaehlteRegion;
}

bool AuswahlUebernehmen() {
  State& st = state();
  // With no region chosen, the stored station and the settings row stay untouched.
  if (st.windows.GewaehlteRegion.empty()) return false;
  mdlFehler::VertretungBeenden(&EinstellungenSatz::Wetterstation);
  st.enterprise.AktuelleEinstellungen.StandardStation = -1;
  st.enterprise.AktuelleEinstellungen.Wetterstation = st.windows.GewaehlteRegion;
  return mdlDatenbank::EinstellungenSichern(kUebernehmen);
}

std::string StationsbildPfad(const std::string& bildname) {
  // For "Haar" the path is the installation folder plus
  // \Vantel\Stationsinfo\Temperaturmittelwerte\Haar.gif.
  return data::InstallPath("\\Vantel\\Stationsinfo\\Temperaturmittelwerte\\" + bildname + ".gif");
}

std::optional<StationsInfo> StationsinfoAnzeigen(int index) {
  const Region* r = At(Regionen(), index);
  if (r == nullptr) return std::nullopt;
  State& st = state();
  // Both window fields change even when no row matches or the database cannot be read.
  st.windows.StationName = r->Station;
  st.windows.StationDateiname = r->Bildname;
  // The station information restored as it was found damaged is read again at once.
  std::optional<StationsInfo> info;
  // When Stat_Info cannot be opened, the callback returns false and info stays nullopt.
  data::Lesen(data::Datenbank::Stationen, [&](const db::Database& database) {
    db::Rows rs = database.OpenTable("Stat_Info");
    if (!rs.ok()) return false;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      // Only the first row with exactly this StatName is used, and the break ends the scan.
      if (rs["StatName"].text() != st.windows.StationName) continue;
      info = StationsInfo{.StatName = rs["StatName"].text(),
                          .RegBezirk = rs["Regierungsbezirk"].text(),
                          .Lkr = rs["Lkr"].text(),
                          .Gemeinde = rs["Gemeinde"].text(),
                          .Hoehe = rs["Höhe"].text() + " m ü.N.N.",
                          .Lage = rs["Lage"].text(),
                          .Bild = StationsbildPfad(st.windows.StationDateiname)};
      break;
    }
    return true;
  });
  return info;
}

}  // namespace tolvar::mdlWetterstation
