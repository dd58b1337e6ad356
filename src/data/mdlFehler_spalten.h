#pragma once
// The tables and columns the program reads from each kind of database it opens: what the
// opening's check (mdlFehler_datei.h) requires of a file before anything is read from it.

#include <string_view>
#include <vector>

namespace tolvar::mdlFehler {

// A file that the program reads as a database of one kind. Vergleichstabelle: a result
// database that comparison cultures are imported from or exported to, which needs table
// Vergleichskulturen only, since a column it lacks is read as empty and left out on writing.
enum class Bedarfsart { Tolvar, Material, Vantel, Ergebnis, NurVorhanden, Morvin5, Vergleichstabelle };

// A table the program reads with the columns it reads from it.
struct Tabellenbedarf {
  std::string_view tabelle;
  std::vector<std::string_view> spalten;
};
using Bedarf = std::vector<Tabellenbedarf>;

// The tables a database of `art` must hold with their columns. A table whose rows are read or
// written through a column table of its own takes its columns from that table; the others are
// read column by column, so their columns stand in BedarfVon's lists, which
// tests/shipped/sql_spalten_test.cpp holds to the shipped schema. NurVorhanden requires no
// table (every page of the file is still read).
const Bedarf& BedarfVon(Bedarfsart art);

}  // namespace tolvar::mdlFehler
