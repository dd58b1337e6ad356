#pragma once
// The one way a database file is put in place: save-as, backup, restore, a database made from
// its template, a shipped copy restored and the first start's seeding all go through
// Platzieren, each as its declared file command (data/file_commands.h), and every run is
// recorded. Each source comes with the proof of its whole read (every page and record; a
// trigger or a view, which the program never makes, refuses it), every existing target is written through the engine
// under its write lock (a hot journal beside it played back first, a target another program holds refused), and the
// targets of a pair are written in one transaction over both files, so a kill at any moment leaves the old pair or the
// new one. A damaged target, which the engine cannot write, is replaced as a file under its exclusive lock; a new
// target is written beside and renamed into place, the twin first, after a mark naming these copies was written beside
// them, which lets the next start finish a placement a kill stopped between its commit and its
// renames (PlatzierungenAbschliessen). Every target written is put back into use
// (DateiErneuert). scripts/check_placement.sh refuses a file copy, rename or removal of a
// database file anywhere else.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/databases.h"
#include "data/file_commands.h"
#include "platform/db/copy.h"

namespace tolvar::data {

// One file to put in place: a copy of the file `quelle` read whole at `ziel`, both databases of
// kind `art`.
struct Platz {
  Datenbank art;
  db::WholeRead quelle;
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

// The sources of a placement read whole, before anything is asked or written: each a regular
// file that is there (checked for every source before the first is read), then each read whole
// (QuelleMaengel's read). The proof of each read, in the order of `quellen`; none with the first
// file that failed, its kind and its cause in *fehler.
struct Quelle {
  Datenbank art;
  std::string pfad;
};
std::optional<std::vector<db::WholeRead>> QuellenLesen(const std::vector<Quelle>& quellen, Platzierungsfehler* fehler);

// Puts every target of `p` in place for the file command `befehl`, all or nothing as far as the
// engine's commit reaches: each source must still be a regular file that is there, and one that
// changed since its whole read is read whole again under its lock. True when every target is in
// place; each target written is then put back into use. False with the file and the cause in
// *fehler: a failure up to the commit leaves every target as it was. A target written beside
// (a new one, or a damaged one replaced as a file) is renamed into place after the commit, the
// twin first; when a later rename fails (or the damaged file cannot be kept beside it), the
// targets renamed before it already hold their new content, not put back into use, and the
// others their old one, and the copies not renamed go with the mark, so that the start does not
// finish the placement either. Each run is recorded (Platzierungslaeufe).
bool Platzieren(const Dateibefehl& befehl, const Platzierung& p, Platzierungsfehler* fehler);

// One run of the placement: the command, its targets, and whether they were put in place.
struct Platzierungslauf {
  std::string befehl;
  std::vector<std::string> ziele;
  bool platziert = false;
};

// The runs since the program started or since PlatzierungslaeufeVergessen, oldest first.
const std::vector<Platzierungslauf>& Platzierungslaeufe();
void PlatzierungslaeufeVergessen();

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
// The same read, with the proof of it where the file reads whole (a source checked before
// anything is asked hands it to Platzieren); none with the cause in *maengel otherwise.
std::optional<db::WholeRead> QuelleLesen(const std::string& pfad, std::string* maengel);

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
