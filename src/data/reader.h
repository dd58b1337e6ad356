#pragma once
// The one door of every read of a database, beside the runner of the writes (data/writer.h).
// A reader of the program opens the file of a kind in use (data::Pfad), or a file it is given
// (a chosen file, a backup, a template) read as one of these kinds, through Oeffnen or Lesen:
// the connection reads only, and damage is met as the opening meets it. What a reader is handed
// is the read-only view of the database (a const db::Database&): it has no Execute, and the rows
// it gives cannot be edited, so a write inside a reader does not build. Only the runner
// (data/writer.cpp) opens a database it may grant writes, through its key. A database of the
// program's own in its shipped place (material, heating model, climate, station information)
// that is found damaged as it opens or as its rows are read is restored from the shipped tree
// and said once (mdlFehler::WaehrendDesLaufsWiederherstellen, through the damage report), and
// the reader gets its one second try on the restored file; any other file (the enterprise pair,
// the result database, a file chosen elsewhere) is named with its advice and never replaced.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/databases.h"

namespace tolvar::db {
class Database;
class WriteKey;
}  // namespace tolvar::db

namespace tolvar::data {

// Opens the database `datenbank` (`pfad` where given, else the file of its kind in use) for
// reading; once more when it is a database of the program's own restored as it was found
// damaged opening it. nullptr with the reason in *grund.
std::unique_ptr<const db::Database> Oeffnen(Datenbank datenbank, const std::string& pfad = {},
                                            std::string* grund = nullptr);

// Oeffnen for a command that opens the database to use it and says a failure itself: when it
// does not open, one critical message, `was`, an empty line, the kind with the file and the
// cause (the file's damage found as it opened is said there, not on its own); nullptr then.
std::unique_ptr<const db::Database> OeffnenOderMelden(Datenbank datenbank, std::string_view was,
                                                      const std::string& pfad = {});

// Reads the database `datenbank` (`pfad` where given, else the file of its kind in use) with
// `lesen`, which is false when the rows it needs failed to read. When the file does not open
// or `lesen` fails, and the file is a database of the program's own restored meanwhile, it is
// opened and read once more, so the restored file serves this read already: `lesen` starts
// from nothing each time. False when it did not open (the reason in *grund) or was not read.
bool Lesen(Datenbank datenbank, const std::function<bool(const db::Database&)>& lesen, const std::string& pfad = {},
           std::string* grund = nullptr);

// Opens the file at `pfad` for a check that names what it finds in a message of its own (the
// file gate, the start's look at its own files, the cleanup playing back a journal): nothing
// is restored and there is no second try. The caller holds db::DamageLeftToCheck, so that
// damage found is not said on its own.
std::unique_ptr<const db::Database> SchlichtOeffnen(const std::string& pfad, std::string* grund = nullptr);

// Oeffnen for the run of a writer: the database it gives may be granted writes, so it takes the
// key that only the runner and the placement of files make (db::WriteKey).
std::unique_ptr<db::Database> ZumSchreibenOeffnen(db::WriteKey schluessel, Datenbank datenbank, const std::string& pfad,
                                                  std::string* grund);

}  // namespace tolvar::data
