#pragma once
// The program's databases, each one file. The enterprise is the pair Morvin5 and Tolvar; a file a
// person chooses (an import's source, an export's target) is read as one of these kinds with its
// own path. What each is called, where its path comes from and what it must hold stands in one
// table, data/databases.h; windows declare the databases they read by these names
// (ui::Form::DeclareDatabases), which is why the names live this low.

#include <array>
#include <cstddef>

namespace tolvar::base {

enum class Datenbank {
  Morvin5,    // the enterprise's labour-time database (AktuellerBetrieb)
  Tolvar,     // the enterprise's own database beside it (TolvarDatenbankPfad)
  Material,   // the material database (setting MaterialPfad)
  Vantel,     // the heating model's table Vantel (setting VantelPfad)
  Wetter,     // the weather database with the climate tables (setting KlimaPfad)
  Stationen,  // the weather stations' information below the installation folder
  Ergebnis,   // the result database of the comparison cultures (setting Ergebnisdatenbank)
  System,     // the Systemdatenbank below the installation folder
  Anzahl,     // the number of databases above: no database (the table's size is checked against it)
};

inline constexpr std::size_t kAnzahlDatenbanken = static_cast<std::size_t>(Datenbank::Anzahl);

// The databases as the code names them (the enum's names), for a fault that names a database in
// the code's words (a window's declaration), by the enum's order.
inline constexpr std::array<const char*, kAnzahlDatenbanken> kKennungen = {
    "Morvin5", "Tolvar", "Material", "Vantel", "Wetter", "Stationen", "Ergebnis", "System",
};

namespace detail {
constexpr bool KennungenVollstaendig() {
  for (const char* kennung : kKennungen) {
    if (kennung == nullptr || kennung[0] == '\0') return false;
  }
  return true;
}
}  // namespace detail
static_assert(detail::KennungenVollstaendig(), "each database has its code name in kKennungen");

// The code name of `datenbank`; "?" for Anzahl, which is no database.
constexpr const char* Kennung(Datenbank datenbank) {
  const auto i = static_cast<std::size_t>(datenbank);
  return i < kKennungen.size() ? kKennungen[i] : "?";
}

// Every database in the order of the enum, made from the count, so that a value added above is
// in it at once and the table of databases must have its row.
inline constexpr std::array<Datenbank, kAnzahlDatenbanken> kAlleDatenbanken = [] {
  std::array<Datenbank, kAnzahlDatenbanken> alle{};
  for (std::size_t i = 0; i < alle.size(); ++i) alle[i] = static_cast<Datenbank>(i);
  return alle;
}();

}  // namespace tolvar::base
