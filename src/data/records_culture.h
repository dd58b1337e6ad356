#pragma once
// The records of the selected culture: its phases, its site occupancies and its material rows,
// and the column tables that tie each stored column of their tables to its member and its rule.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/field_rules.h"
#include "base/values.h"

namespace tolvar {

// The rules of the numbers the culture tables store, whoever writes them (base/field_rules.h).
// A phase: plants a whole number, areas, temperatures and light amounts from 0, hours of light
// from 0 to 24; a blank cell stores "0". The areas are worked out from the site occupancies.
inline constexpr base::Feldregel kPhasenMengeRegel{.ganz = true, .leer = "0"};
inline constexpr base::Feldregel kPhasenFlaecheRegel{.leer = "0"};
inline constexpr base::Feldregel kPhasenBruttoRegel{.leer = "0"};
inline constexpr base::Feldregel kPhasenTTRegel{.leer = "0"};
inline constexpr base::Feldregel kPhasenNTRegel{.leer = "0"};
inline constexpr base::Feldregel kPhasenLichtRegel{.leer = "0"};
inline constexpr base::Feldregel kPhasenDauerRegel{.bereich = {.low = 0.0, .high = 24.0}, .leer = "0"};
// The units of a material row: a blank cell stores the empty text, which the calculation counts
// as missing.
inline constexpr base::Feldregel kMaterialMengeRegel{.leer = ""};
// The occupied net area in Nm² of a site occupancy; it cannot be left blank.
inline constexpr base::Feldregel kBelegungFlaecheRegel{};

// One culture phase (table KulturPhasen). Numbers are texts with a decimal comma.
// The defaults are those of a slot emptied by the loader: "0" texts, the zero date.
struct PhasenSatz {
  std::string Phasennummer = "0";
  std::string KP_ID = "0";  // "0" (or empty) marks an empty slot
  std::string Kulturnummer = "0";
  std::string Phasennamen = "0";
  std::string AnzahlPflanzen = "0";
  std::string Flaeche = "0";        // net area, Nm² (column "Fläche")
  std::string BruttoFlaeche = "0";  // gross area, Nm² (column "BruttoFläche")
  base::Date Anfang = base::kZeroDate;
  base::Date Ende = base::kZeroDate;
  std::string TT = "0";  // day set-point, °C
  std::string NT = "0";  // night set-point, °C
  std::string Intensitaet = "0";
  std::string Dauer = "0";
};

// One site occupancy of the selected culture (table KulturStandorte) with the heating
// results of the last heating run. The defaults are those of a free slot, except
// `KulturNr`, which the loader sets to the selected culture's number.
struct KulturStandortSatz {
  std::string StandortName = "0";
  std::string KulturNr;
  std::string StandortNr = "0";
  std::string Flaeche = "0";  // occupied net area, Nm²
  base::Date Beginn = base::kNoDate;
  base::Date Ende = base::kNoDate;
  std::string Wege = "0";  // path share of the site, %

  // Heating results, written by the heating run.
  double Heizbedarf = 0.0;      // kWh
  double Energiebedarf = 0.0;   // kWh
  double BrennstoffJeQm = 0.0;  // fuel unit per m² of greenhouse floor
  double HeizkostenJeQm = 0.0;  // € per m² of greenhouse floor
  int16_t Heiztage = 0;         // days of the heating period
  // True when the last heating run could not compute this occupancy (no greenhouse row,
  // unknown covering or fuel, missing or short climate tables, values that divide by zero
  // or make no sense); the five results above are then 0 and must not be shown as computed.
  bool HeizdatenFehlen = false;
};

// One material row of the selected culture (table Material of the Tolvar database).
// The list's element at index AnzahlKulturMaterialien is the empty end mark.
struct KulturMaterialSatz {
  std::string MaNr;                    // material number; "0" when stored empty or "0"
  std::string Materialname;            // from MaterialListe; empty when the number is unknown
  std::string KulturNr;                // the culture's number; empty in the end mark
  std::string Menge;                   // units as text with decimal comma; empty when stored empty
  std::string Bezug;                   // reference unit "1".."4"; empty when the material is unknown
  base::Date Datum = base::kZeroDate;  // date of use; 01.01.1900 when stored empty
  std::string KostenJePflanze;         // cost per plant, written by the cost computation
};

// One stored column of a culture table: its name, the member of the record `Satz` it fills (a
// text, or a date stored as its day), and the rule of the number it holds (nullptr for a key, a
// name or a date).
template <typename Satz>
struct Kulturspalte {
  std::string_view name = {};
  std::string Satz::*text = nullptr;
  base::Date Satz::*datum = nullptr;
  const base::Feldregel* regel = nullptr;
};

// The column tables of the culture tables, in the order the savers write them: the loaders
// read each column by its name into its member and the savers write each member into its
// column (culture/selection.h), and the opening check requires them (mdlFehler::BedarfVon).
// A column added here is one a file without it cannot be opened with.
// KulturPhasen and Material (the culture's material rows) of the Tolvar database:
inline constexpr Kulturspalte<PhasenSatz> kKulturPhasenSpalten[] = {
    {.name = "KP_ID", .text = &PhasenSatz::KP_ID},
    {.name = "Kulturnummer", .text = &PhasenSatz::Kulturnummer},
    {.name = "Phasennummer", .text = &PhasenSatz::Phasennummer},
    {.name = "Phasennamen", .text = &PhasenSatz::Phasennamen},
    {.name = "AnzahlPflanzen", .text = &PhasenSatz::AnzahlPflanzen, .regel = &kPhasenMengeRegel},
    {.name = "Anfang", .datum = &PhasenSatz::Anfang},
    {.name = "Ende", .datum = &PhasenSatz::Ende},
    {.name = "TT", .text = &PhasenSatz::TT, .regel = &kPhasenTTRegel},
    {.name = "NT", .text = &PhasenSatz::NT, .regel = &kPhasenNTRegel},
    {.name = "Intensitaet", .text = &PhasenSatz::Intensitaet, .regel = &kPhasenLichtRegel},
    {.name = "Dauer", .text = &PhasenSatz::Dauer, .regel = &kPhasenDauerRegel},
    {.name = "Fläche", .text = &PhasenSatz::Flaeche, .regel = &kPhasenFlaecheRegel},
    {.name = "BruttoFläche", .text = &PhasenSatz::BruttoFlaeche, .regel = &kPhasenBruttoRegel},
};
inline constexpr Kulturspalte<KulturMaterialSatz> kKulturMaterialSpalten[] = {
    {.name = "KulturNr", .text = &KulturMaterialSatz::KulturNr},
    {.name = "MaNr", .text = &KulturMaterialSatz::MaNr},
    {.name = "Menge", .text = &KulturMaterialSatz::Menge, .regel = &kMaterialMengeRegel},
    {.name = "Datum", .datum = &KulturMaterialSatz::Datum},
};
// KulturStandorte of the labour-time database:
inline constexpr Kulturspalte<KulturStandortSatz> kKulturStandorteSpalten[] = {
    {.name = "KulturNr", .text = &KulturStandortSatz::KulturNr},
    {.name = "StandortNr", .text = &KulturStandortSatz::StandortNr},
    {.name = "Flaeche", .text = &KulturStandortSatz::Flaeche, .regel = &kBelegungFlaecheRegel},
    {.name = "Beginn", .datum = &KulturStandortSatz::Beginn},
    {.name = "Ende", .datum = &KulturStandortSatz::Ende},
};

// Whether each column fills exactly one member and no member is filled by two columns: a
// column without a member would be written as Null, and a member of two columns would store
// one value in both and load only the last.
template <typename Satz, std::size_t N>
constexpr bool JedeSpalteEinFeld(const Kulturspalte<Satz> (&spalten)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if ((spalten[i].text == nullptr) == (spalten[i].datum == nullptr)) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (spalten[i].text != nullptr && spalten[i].text == spalten[j].text) return false;
      if (spalten[i].datum != nullptr && spalten[i].datum == spalten[j].datum) return false;
    }
  }
  return true;
}
static_assert(JedeSpalteEinFeld(kKulturPhasenSpalten));
static_assert(JedeSpalteEinFeld(kKulturMaterialSpalten));
static_assert(JedeSpalteEinFeld(kKulturStandorteSpalten));

}  // namespace tolvar
