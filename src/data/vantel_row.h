#pragma once
// A row of table Vantel of the enterprise's own database: a site's greenhouse and heating
// data, the table's columns, and the one reader of its rows. The site editor reads and writes
// the row by this column table (heating/mdlVantel.h), the heating run reads it here
// (heating/mdlHeizkostenBerrechnung_daten.h), the settings' overheads by site and the deletion
// of a site name its columns from it, and the opening check requires its columns.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::db {
class Database;
}  // namespace tolvar::db

namespace tolvar::data {

// A row of table Vantel as stored; nullopt for Null (a missing value).
struct VantelSatz {
  std::optional<std::string> StandortNr;
  std::optional<std::string> Laenge;  // column "Länge"
  std::optional<std::string> Breite;
  std::optional<std::string> Gemeinkosten;
  std::optional<std::string> Stehwand;
  std::optional<std::string> Dach;
  std::optional<std::string> Wege;
  std::optional<std::string> Bauart;
  std::optional<std::string> Kappenzahl;
  std::optional<std::string> EinDach;
  std::optional<std::string> EinGiebelH;
  std::optional<std::string> EinGiebelV;
  std::optional<std::string> EinStehL;
  std::optional<std::string> EinStehR;
  std::optional<bool> AFGiebelH;
  std::optional<bool> AFGiebelV;
  std::optional<bool> AFStehL;
  std::optional<bool> AFStehR;
  std::optional<std::string> GTGiebelH;
  std::optional<std::string> GTGiebelV;
  std::optional<std::string> GTStehL;
  std::optional<std::string> GTStehR;
  std::optional<std::string> Brennstoff;
  std::optional<std::string> Wirkungsgrad;
  std::optional<bool> Brennwert;
  std::optional<bool> ESchirm;
  std::optional<std::string> Einsparung;
  std::optional<std::string> Anpassung;

  bool operator==(const VantelSatz&) const = default;
};

// One column of table Vantel and the member of the row it fills: a text (`text`) or a flag
// (`merker`); `gruppe` marks the fields a group hands to its houses (the type, the measures of
// walls, roof and paths, the coverings and the heating data; not a house's length, width, span
// count, surfaces or overheads).
struct VantelSpalte {
  std::string_view name;
  std::optional<std::string> VantelSatz::*text = nullptr;
  std::optional<bool> VantelSatz::*merker = nullptr;
  bool gruppe = false;
};

// Every column of table Vantel, in the order the enterprise database declares them.
inline constexpr std::array<VantelSpalte, 28> kVantelSpalten{{
    {.name = "StandortNr", .text = &VantelSatz::StandortNr},
    {.name = "Länge", .text = &VantelSatz::Laenge},
    {.name = "Breite", .text = &VantelSatz::Breite},
    {.name = "Gemeinkosten", .text = &VantelSatz::Gemeinkosten},
    {.name = "Stehwand", .text = &VantelSatz::Stehwand, .gruppe = true},
    {.name = "Dach", .text = &VantelSatz::Dach, .gruppe = true},
    {.name = "Wege", .text = &VantelSatz::Wege, .gruppe = true},
    {.name = "Bauart", .text = &VantelSatz::Bauart, .gruppe = true},
    {.name = "Kappenzahl", .text = &VantelSatz::Kappenzahl},
    {.name = "EinDach", .text = &VantelSatz::EinDach, .gruppe = true},
    {.name = "EinGiebelH", .text = &VantelSatz::EinGiebelH, .gruppe = true},
    {.name = "EinGiebelV", .text = &VantelSatz::EinGiebelV, .gruppe = true},
    {.name = "EinStehL", .text = &VantelSatz::EinStehL, .gruppe = true},
    {.name = "EinStehR", .text = &VantelSatz::EinStehR, .gruppe = true},
    {.name = "AFGiebelH", .merker = &VantelSatz::AFGiebelH},
    {.name = "AFGiebelV", .merker = &VantelSatz::AFGiebelV},
    {.name = "AFStehL", .merker = &VantelSatz::AFStehL},
    {.name = "AFStehR", .merker = &VantelSatz::AFStehR},
    {.name = "GTGiebelH", .text = &VantelSatz::GTGiebelH},
    {.name = "GTGiebelV", .text = &VantelSatz::GTGiebelV},
    {.name = "GTStehL", .text = &VantelSatz::GTStehL},
    {.name = "GTStehR", .text = &VantelSatz::GTStehR},
    {.name = "Brennstoff", .text = &VantelSatz::Brennstoff, .gruppe = true},
    {.name = "Wirkungsgrad", .text = &VantelSatz::Wirkungsgrad, .gruppe = true},
    {.name = "Brennwert", .merker = &VantelSatz::Brennwert, .gruppe = true},
    {.name = "ESchirm", .merker = &VantelSatz::ESchirm, .gruppe = true},
    {.name = "Einsparung", .text = &VantelSatz::Einsparung, .gruppe = true},
    {.name = "Anpassung", .text = &VantelSatz::Anpassung, .gruppe = true},
}};

// The column of kVantelSpalten that fills `feld`, for a reader that needs a few columns of the
// table alone; a member that no column fills does not compile.
consteval VantelSpalte VantelspalteVon(std::optional<std::string> VantelSatz::*feld) {
  for (const VantelSpalte& s : kVantelSpalten) {
    if (s.text == feld) return s;
  }
  throw "no column of table Vantel fills this member";
}

// The name of the column that fills `feld`, for a reader or writer that names one column of
// the table; a member that no column fills does not compile.
consteval std::string_view Vantelspalte(std::optional<std::string> VantelSatz::*feld) {
  return VantelspalteVon(feld).name;
}
consteval std::string_view Vantelspalte(std::optional<bool> VantelSatz::*feld) {
  for (const VantelSpalte& s : kVantelSpalten) {
    if (s.merker == feld) return s.name;
  }
  throw "no column of table Vantel fills this member";
}

// The rows of table Vantel of `datenbank` in table order: every row, or with `standortNr` those
// of that site alone, each member from its column of kVantelSpalten: Null as nullopt, a text as
// stored, a number as German number text, a flag True unless zero (db::Value::text,
// db::Value::boolean). With `spalten` (columns of kVantelSpalten, from VantelspalteVon) only
// those columns are read and the other members stay nullopt: a reader that needs a site's path
// share alone does not read all columns of every row. False, with no row and the reason in
// *fehler, when the table cannot be read or lacks a column of kVantelSpalten.
bool VantelZeilenLesen(const db::Database& datenbank, std::vector<VantelSatz>& zeilen,
                       const std::optional<std::string>& standortNr = std::nullopt, std::string* fehler = nullptr,
                       std::span<const VantelSpalte> spalten = kVantelSpalten);

}  // namespace tolvar::data
