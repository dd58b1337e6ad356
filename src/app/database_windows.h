#pragma once
// Windows follow the databases they show. A window of the comparison lists the rows of the
// result database it was opened on, and a click in it loads, saves or deletes by those rows;
// an editor of a material shows a row of the material database and saves it back. After a
// command made another file the enterprise's result or material database, such a window
// would show one database and act in another. The commands that change a database take the
// state before (Datenbankstand::Jetzt) and hand it to FensterFolgen afterwards, which opens
// every open window bound to a changed database afresh on the new one, as its menu command
// opens it, or closes it: the windows of the comparison and the material editors by their own
// rules, every other window that declared the database when it loaded
// (ui::Form::DeclareDatabases, data/database_binding.h) by closing. The commands that switch the enterprise pair reopen
// the main window, which closes every window.

#include <cstdint>
#include <string>

namespace tolvar::app {

// The databases the open windows were made from.
struct Datenbankstand {
  std::string ergebnis;
  std::string material;
  std::string heizmodell;  // table Vantel
  // How often each was put in place anew (data::DateiStand): a new result database made over
  // the one in use keeps its path but is another database.
  std::uint64_t ergebnisStand = 0;
  std::uint64_t materialStand = 0;
  std::uint64_t heizmodellStand = 0;

  static Datenbankstand Jetzt();
};

// After a command: every open window bound to a database that is no longer the one of
// `vorher` (another path, or the same path put in place anew) shows the one in use now, or is
// closed.
void FensterFolgen(const Datenbankstand& vorher);

// Makes the windows follow a database in use that is put in place anew outside such a command
// (a program database restored from the shipped copy when its damage is met while rows are
// read): once control is back in the event loop, FensterFolgen runs with the state before.
// A command that follows by itself makes them follow once. Done by the main window's loading.
void ErneuerungenFolgen();

}  // namespace tolvar::app
