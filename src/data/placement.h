#pragma once
// The one way a database file is put in place: save-as, backup, restore, a database made from
// its template, a shipped copy restored and the first start's seeding all go through
// Platzieren. The source is read whole (every page and record; a trigger or a view, which the
// program never makes, refuses it), every existing target is written through the engine under
// its write lock (a hot journal beside it played back first, a target another program holds
// refused), and the targets of a pair are written in one transaction over both files, so a
// kill at any moment leaves the old pair or the new one. A damaged target, which the engine
// cannot write, is replaced as a file under its exclusive lock; a new target is written beside
// and renamed into place, the twin first, after a mark naming these copies was written beside
// them, which lets the next start finish a placement a kill stopped between its commit and its
// renames (PlatzierungenAbschliessen). Every target written is put back into use
// (DateiErneuert). scripts/check_placement.sh refuses a file copy, rename or removal of a
// database file anywhere else.

#include <string>
#include <string_view>
#include <vector>

#include "data/databases.h"

namespace tolvar::data {

// One file to put in place: a copy of `quelle` at `ziel`, both databases of kind `art`.
struct Platz {
  Datenbank art;
  std::string quelle;
  std::string ziel;
};

// A text field of the first row of a table of a target, written in the same commit as the
// copy (the backup's stamp). `platz` is the index of the target. With `zeileAnlegen`, a table
// that has no row gets one holding the field in that commit (the first start names the sample
// enterprise in a system database shipped without its row).
struct Feld {
  std::size_t platz = 0;
  std::string tabelle;
  std::string spalte;
  std::string wert;
  bool zeileAnlegen = false;
};

struct Platzierung {
  // The targets; a pair's twin (".Tolvar", ".TSD") second.
  std::vector<Platz> plaetze;
  std::vector<Feld> felder;
  // The caller has read every source whole (QuelleMaengel) before it asked anything.
  bool quellenGeprueft = false;
  // The target replaced is kept beside as "<name>.beschädigt" (a file that failed its check),
  // and replaced as a file under its exclusive lock.
  bool beschaedigtBeiseite = false;
};

// Why a placement failed: the file (a source or a target as the user knows it) with its kind,
// and the cause in German.
struct Platzierungsfehler {
  Datenbank art = Datenbank::Tolvar;
  std::string datei;
  std::string ursache;
};

// Puts every target of `p` in place, all or nothing. False with the file and the cause in
// *fehler; then no target has changed. A target that was written is put back into use.
bool Platzieren(const Platzierung& p, Platzierungsfehler* fehler);

// What the start did with a placement a kill stopped after its commit, before every copy it
// wrote beside a target was renamed into place: `abgeschlossen` when the start renamed them,
// and the one line of the start's message that says so, or why it did not.
struct Abschluss {
  bool abgeschlossen = false;
  std::string meldung;
};

// At start, before the leftover copies go (sys::RemoveLeftoverCopies): finishes the placements
// in `ordner` (and below it when `rekursiv`) that a kill stopped after their commit, as the
// mark each wrote with its commit names them. A copy is renamed into place only once it reads
// whole (QuelleMaengel) and where its target is still the file the placement found; a copy
// that does not read leaves the file it was to replace as it is, and says so. A placement
// whose commit did not happen, or whose target another file has replaced since, is left to
// the cleanup and said nowhere. One Abschluss for each placement finished or not finished.
std::vector<Abschluss> PlatzierungenAbschliessen(const std::string& ordner, bool rekursiv);

// The message of a failed placement: what failed (the command's own sentence), an empty line,
// the kind and the file (Dateiangabe), and the cause.
std::string Platzierungsmeldung(std::string_view was, const Platzierungsfehler& fehler);

// The cause in German that keeps the database at `pfad` from being taken in: a page or a
// record that does not read ("Die Datenbank ist beschädigt."), or a trigger or a view that
// the program never makes. Empty when it reads whole. Every source of Platzieren, and every
// file a person opens as a database, passes this read.
std::string QuelleMaengel(const std::string& pfad);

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
