#pragma once
// The databases a window can show rows of, by the names a window declares when it loads
// (ui::Form::DeclareDatabases): the enterprise pair, the result database, the material
// database and the heating model (table Vantel and the weather tables). After a command made
// another file one of them, or put the same path in place anew, the windows bound to it follow
// (app/database_windows.h).

#include <optional>
#include <string>
#include <string_view>

namespace tolvar::data {

inline constexpr std::string_view kBetriebsdatenbank = "Betrieb";
inline constexpr std::string_view kErgebnisdatenbank = "Ergebnis";
inline constexpr std::string_view kMaterialdatenbank = "Material";
inline constexpr std::string_view kHeizmodell = "Heizmodell";

// The state of the database `name` in use now: each of its files (the same file under any
// spelling of its path) with how often it was put in place anew in this run (DateiStand). A
// window that read the database in another state shows rows of another file. The heating
// model's state takes the weather database in with the table Vantel.
std::string DatenbankZustand(std::string_view name);

// The name of the database in use at `pfad` (the same file under any spelling of its path), or
// none for a file that is none of them.
std::optional<std::string_view> DatenbankVon(const std::string& pfad);

}  // namespace tolvar::data
