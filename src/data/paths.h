#pragma once
// Where the shared databases lie below the installation folder, the default weather station,
// and how a path the user gives is spelled on a file system that tells letter cases apart.

#include <string>
#include <string_view>

namespace tolvar::data {

// Relative paths below the installation folder, written as the system names them.
inline constexpr std::string_view kSystemdatenbank = "\\Tolvar_DB\\SystemInfo.mdb";
inline constexpr std::string_view kStandardMaterialdatenbank = "\\Tolvar_DB\\Material.mdb";
inline constexpr std::string_view kStandardVanteldatenbank = "\\Vantel\\Material\\TechDaten.mdb";
inline constexpr std::string_view kStandardWetterdatenbank = "\\Vantel\\Wetterdaten\\Klimadaten.mdb";
inline constexpr std::string_view kStandardErgebnisdatenbank = "\\Tolvar_DB\\Ergebnisse.mdb";
inline constexpr std::string_view kStationsdatenbank = "\\Vantel\\Stationsinfo\\Stat_Info.mdb";

// The weather station used when none is set; its climate tables ship with the system.
inline constexpr std::string_view kStandardStation = "Landesmitte";

// A weather station's climate tables in the weather database, named after the station with
// these suffixes: one row per hour of the day, after the hour's column one column per week.
inline constexpr std::string_view kKlimaTemperatur = "-Temperatur";
inline constexpr std::string_view kKlimaEinstrahlung = "-Einstrahlung";
inline constexpr int kKlimaStunden = 24;
inline constexpr int kKlimaWochen = 52;

// The value SystemInfo holds while no enterprise has been opened.
inline constexpr std::string_view kKeinAktuellerBetrieb = "KeinAktuellerBetrieb";

// The installation folder (the data root) joined with a relative path of the above.
std::string InstallPath(std::string_view relative);

// The file meant by `pfad`, looked for as on a file system that does not tell letter cases
// apart: `pfad` where it exists (as a file, or as a name that is no regular file), else the one file of its folder
// whose name differs from it by letter case only (a twin renamed outside the program), else `pfad` (a new file takes
// the program's spelling). Two or more such files leave it open which is meant: `pfad`.
std::string Schreibweise(const std::string& pfad);

// The message for `pfad` when no file has its very spelling and two or more files of its
// folder differ from it by letter case only: the command names them and opens or replaces
// nothing. Empty otherwise.
std::string Mehrdeutigkeit(const std::string& pfad);

// The file at `pfad` is a database of the engine (its header's magic text).
bool IstDatenbank(const std::string& pfad);

}  // namespace tolvar::data
