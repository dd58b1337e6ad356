#pragma once
// Every command of the program that writes to a database, with the file it writes and the
// message it shows when that file cannot be written. The writers walk
// (mdiTolvarZentral_writers_test.cpp) runs each one on the open sample enterprise with its file
// busy (another program holds the write lock) and write-protected, and expects one message,
// nothing changed on disk, and in memory what is on disk. Adding a writer: see
// docs/CONTRIBUTING.md, "Recipe: add a writer".

#include <functional>
#include <string>
#include <vector>

namespace tolvar::test {

// The database file a writer writes (the one the walk makes busy or write-protected).
enum class Ziel {
  Morvin5,   // the enterprise's labour-time database (AktuellerBetrieb)
  Tolvar,    // the enterprise's own database (TolvarDatenbankPfad)
  Material,  // the material database (MaterialPfad)
  Vantel,    // the heating-model database (VantelPfad)
  Ergebnis,  // the result database of the comparison cultures (Ergebnisdatenbank)
  Fremde,    // another result database beside it ("Fremde.mdb"), which the export writes into
};

struct WriterEntry {
  // The command as a person starts it: window, tab and button.
  std::string befehl{};
  Ziel ziel = Ziel::Tolvar;
  // Where the command has a failure message of its own, its start; empty: the message names
  // the file (its path) and the cause.
  std::string meldung{};
  // Makes the command ready on the open sample enterprise (selects the record, loads what its
  // window shows); may be empty.
  std::function<void()> vorbereiten{};
  // Runs the command as its window's handler does.
  std::function<void()> ausfuehren{};
  // What the program holds in memory of what the command writes, as text.
  std::function<std::string()> imSpeicher{};
};

// Every writer, in the order of the windows.
const std::vector<WriterEntry>& AllWriters();

// The path of the file `ziel` of the open enterprise.
std::string ZielPfad(Ziel ziel);

}  // namespace tolvar::test
