#pragma once
// The one way a database file is put in place: save-as, backup, restore, a database made from
// its template, a shipped copy restored and the first start's seeding all go through
// Platzieren, each as its declared file command (data/file_commands.h), and every run is
// recorded. Each source comes with the proof of its whole read (every page and record; a
// trigger or a view, which the program never makes, refuses it), every existing target is written through the engine
// under its write lock (a hot journal beside it played back first, a target another program holds refused), and the
// targets of a pair are written in one transaction over both files, so a kill at any moment leaves the old pair or the
// new one. A damaged target, which the engine cannot write, is replaced as a file under its exclusive lock; a new
// target is written beside and renamed into place, the twin first. Before it makes its first file, each placement
// writes an entry of its own in the data root naming its folder, its targets and its copies, holds it locked while it
// runs and removes it when it ends; the next start settles a placement a kill interrupted from that entry alone
// (PlatzierungenAbschliessen). Every target written is put back into use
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
// others their old one, and the copies not renamed go before the entry of the placement, so that
// the start does not finish it either. Each run is recorded (Platzierungslaeufe).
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

// What the start did with a placement a kill interrupted: `abgeschlossen` when the start put
// its copies in place, and the one line of the start's message that says so, or why it did not.
struct Abschluss {
  bool abgeschlossen = false;
  std::string meldung;
};

// At start, before the seeding, the system database's restore and the leftover copies of the
// data root (StartVorbereiten): settles every placement whose entry is still listed in the data
// root, wherever it wrote, and acts on nothing else found in a folder. The list is a folder of
// this user, opened without following a link (anything else is said and nothing is read), and
// every entry is read and removed through it. An entry another process holds locked (a placement
// that runs) is left to it; one cut short while it was written goes, as the placement made no
// file yet. Each entry is checked before anything moves, every step through a descriptor of its
// folder: the folder the entry recorded, every copy of the hidden name the placement gave it,
// copies and targets regular files of this user with one link, each target what stood there
// (one written in place the same file), each target there a database (or the damaged file the
// entry sets aside) and each copy a database or empty. An entry that fails is said, naming its
// targets, and goes, its files unchanged. Otherwise each target written in place with a journal
// beside it is opened once, so that the engine plays the journal back; the copies are read
// whole, which settles theirs, and where the commit happened (they hold a database) they are
// renamed into place under each existing target's exclusive lock, the twin first; where it did
// not, or a copy does not read, the copies go and the old files stay (the latter said). An entry
// whose folder cannot be opened is asked about, once per start: "Ja" keeps it for a later
// start, "Nein" lets it go, every file where it is. A list or an entry that cannot be read is
// said and changes nothing. One Abschluss for each line to say; a first start's seeding
// finished has none.
std::vector<Abschluss> PlatzierungenAbschliessen();

// Last at start, after the placements are settled and the data root is seeded: the hidden copies left in the data root
// that no running placement owns go (sys::RemoveLeftoverCopies). The paths removed or put back.
std::vector<std::string> RestkopienDerDatenwurzelEntfernen();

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

// The seam of the tests' file guard (tests/support/file_guard.h): told `true` when Platzieren,
// PlatzierungenAbschliessen or RestkopienDerDatenwurzelEntfernen begins to change files and
// `false` when it returns, so that a database file created, renamed or removed at any other
// time is named. The program installs none.
using Platzierungsbeobachter = void (*)(bool beginnt);
void SetPlatzierungsbeobachter(Platzierungsbeobachter beobachter);

}  // namespace tolvar::data
