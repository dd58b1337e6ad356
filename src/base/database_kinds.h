#pragma once
// The program's databases, each one file. The enterprise is the pair Morvin5 and Tolvar; a file a
// person chooses (an import's source, an export's target) is read as one of these kinds with its
// own path. What each is called, where its path comes from and what it must hold stands in one
// table, data/databases.h; windows declare the databases they read by these names
// (ui::Form::DeclareDatabases), which is why the names live this low.

#include <array>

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
};

inline constexpr std::array kAlleDatenbanken = {Datenbank::Morvin5,  Datenbank::Tolvar, Datenbank::Material,
                                                Datenbank::Vantel,   Datenbank::Wetter, Datenbank::Stationen,
                                                Datenbank::Ergebnis, Datenbank::System};

}  // namespace tolvar::base
