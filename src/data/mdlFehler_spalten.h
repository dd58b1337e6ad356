#pragma once
// The tables and columns the program reads from each kind of database it opens: what the
// opening's check (mdlFehler_datei.h) requires of a file before anything is read from it.

#include <string_view>
#include <vector>

#include "data/databases.h"

namespace tolvar::mdlFehler {

// How much of its kind's tables a file must hold. NurVergleichskulturen: a result database
// that comparison cultures are imported from or exported to, which needs table
// Vergleichskulturen only, since a column it lacks is read as empty and left out on writing.
enum class Pruefumfang { Vollstaendig, NurVergleichskulturen };

// A table the program reads with the columns it reads from it.
struct Tabellenbedarf {
  std::string_view tabelle;
  std::vector<std::string_view> spalten;
};
using Bedarf = std::vector<Tabellenbedarf>;

// The tables a database of kind `datenbank` must hold with their columns (`umfang`). A table whose rows are read or
// written through a column table of its own takes its columns from that table; the others are
// read column by column, so their columns stand in BedarfVon's lists, which
// tests/shipped/sql_spalten_test.cpp holds to the shipped schema. The weather, station and system
// databases require no table (every page of the file is still read; the climate tables are
// checked by the station they belong to, mdlFehler_datei.h).
const Bedarf& BedarfVon(data::Datenbank datenbank, Pruefumfang umfang = Pruefumfang::Vollstaendig);

}  // namespace tolvar::mdlFehler
