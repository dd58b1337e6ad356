#pragma once
// The gate every file the program takes in passes: the opening's check of a database of one
// kind (its tables and columns, mdlFehler_spalten.h) with every page of the file read, and the
// check of a weather database's climate tables.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/mdlFehler_spalten.h"

namespace tolvar::db {
class WholeRead;
}  // namespace tolvar::db

namespace tolvar::mdlFehler {

// The gate every file the program takes in passes before it replaces, feeds or is read into
// anything (opening, restoring a backup, replacing an old backup, import and export, copying
// a template or a default): the opening's check with the tables and columns BedarfVon(datenbank, umfang)
// lists for its kind, every page of the file read. Empty when usable; otherwise the
// detail of a message: the kind and the path ("Tolvar-Datenbank: <path>"), then in German the file missing, no
// database, a damaged page, or the tables and columns that are missing. With `ganz` (the source of a command that puts
// a file in place, a file a person chooses) the file is read whole too: a record that does not decode, a trigger or a
// view (data::QuelleMaengel). A file another program holds (its lock kept the reading out past the engine's wait) is no
// damage: its cause is then sys::kDateiBelegt alone, and DateiBelegt tells it apart. A name that is no regular file (a
// device, a pipe) is refused as sys::kKeineGewoehnlicheDatei without being opened.
std::string DateiMaengel(const std::string& pfad, data::Datenbank datenbank, bool ganz = false,
                         Pruefumfang umfang = Pruefumfang::Vollstaendig);
// The same with the file read whole (as with `ganz`), and where it passes, the proof of that
// read in *gelesen: what data::Platzieren takes of a source checked here.
std::string DateiMaengel(const std::string& pfad, data::Datenbank datenbank, std::optional<db::WholeRead>* gelesen,
                         Pruefumfang umfang = Pruefumfang::Vollstaendig);
// What DateiMaengel gave says that another program holds the file, and nothing else.
bool DateiBelegt(std::string_view maengel);

// What makes the file at `path` unusable for `bedarf`, in German, without the file's name;
// empty when it is usable. The check reads the schema and every page of the file's tables and
// their indexes without decoding a row: a damaged page or a file cut short makes the file
// unusable, while no row of a large table is read. Damage found here is the caller's to say:
// it does not reach the damage report of a run (messages.h).
std::string Maengel(const std::string& path, const Bedarf& bedarf);

// What makes the climate tables of `stationen` in the weather database at `path` unusable for
// the heating: a station's table whose rows fail to read (with the cause), or that lacks one of
// the 24 hours or one of the 52 weeks, or holds a value that is Null or no number there. A file that does not open as a
// database and a station without tables are left to the heating, which counts them as missing data. Empty when usable.
std::string KlimaMaengel(const std::string& path, const std::vector<std::string>& stationen);

// The file as its kind names it ("Materialdatenbank: <path>", data::Dateiangabe) and what is
// wrong with it, as the detail of a message.
std::string Einzelheiten(data::Datenbank datenbank, const std::string& path, const std::string& maengel);

// What failed and its cause in one line, as a line of what is wrong with a file.
std::string Zeile(std::string_view was, std::string_view technisch);

}  // namespace tolvar::mdlFehler
