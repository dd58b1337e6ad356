#pragma once
// File-system services over std::filesystem. Paths are UTF-8 strings with '/' separators.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::data {
class Platzierrecht;
class Einrichtungsrecht;
}  // namespace tolvar::data
namespace tolvar::test {
class WriteKeyDoor;
}  // namespace tolvar::test

namespace tolvar::sys {

// What lets code copy, rename or remove a database file with the helpers below: a database may
// be open on another connection with a journal beside it, so only the placement of a file
// (data/placement.cpp) makes one, and the door of the tests and benchmarks (tests/door/), which
// the program never links. Code anywhere else that would copy or remove past it does not build.
class DatabaseFileKey {
 private:
  DatabaseFileKey() = default;
  friend class data::Platzierrecht;
  friend class test::WriteKeyDoor;
};

// What lets code copy a file that is no database: the seeding of the data root, for the files
// of the shipped tree the engine does not read (data/first_start.cpp), and the door of the tests.
// A helper called with it refuses a database file (the engine's header), at run time.
class PlainFileKey {
 private:
  PlainFileKey() = default;
  friend class data::Einrichtungsrecht;
  friend class test::WriteKeyDoor;
};

// Either key, as the helpers that copy or remove take it.
class FileKey {
 public:
  FileKey(DatabaseFileKey /*key*/) : databases_(true) {}
  FileKey(PlainFileKey /*key*/) : databases_(false) {}
  // Whether the key lets a database file be copied or removed.
  bool Databases() const { return databases_; }

 private:
  bool databases_;
};

// The file at `path` begins with the engine's header: a database.
bool HasDatabaseHeader(const std::string& path);

// True when `path` names an existing regular file (not a folder).
bool FileExists(const std::string& path);

// True when `path` names an existing folder.
bool FolderExists(const std::string& path);

// True when `path` names something that exists (a link followed to what it names) but is neither
// a regular file nor a folder: a device, a pipe, a socket. The program neither reads nor writes
// such a name as a file: a pipe would wait for a writer, a device would swallow what is written.
bool IsSpecialFile(const std::string& path);

// True when `path` names a regular file or something IsSpecialFile names: a name a file command
// finds taken, whether or not it can take it as a file.
bool NameTaken(const std::string& path);

// Creates `path` with all missing parents. An existing folder counts as success.
bool CreateFolder(const std::string& path, std::string* error = nullptr);

// Copies a regular file. Without `overwrite` an existing target is an error. The copy goes
// through SafeCopy, so a failure never leaves a half-written target.
bool CopyFile(FileKey key, const std::string& from, const std::string& to, bool overwrite,
              std::string* error = nullptr);

// Deletes a regular file. A missing file is an error.
bool DeleteFile(FileKey key, const std::string& path, std::string* error = nullptr);

// Copies `from` to a temporary file in the target's folder and renames it onto `to`.
// On failure an existing target keeps its bytes and no temporary file is left behind. A
// target folder that is missing, no folder or write-protected is named as what failed
// (OrdnerFehler), so the message says "Ordner". With a PlainFileKey a source or an existing
// target that is a database is refused and nothing is written.
bool SafeCopy(FileKey key, const std::string& from, const std::string& to, std::string* error = nullptr);

// The last part of `path` is longer than its folder's file system takes.
bool NameTooLong(const std::string& path);

// A hidden name beside `target` for a copy that is not yet in place: "." and the target's
// name, then "." `kind` "-" process id "-" counter "-" eight random hex digits. The program
// writes two kinds: "tmp", SafeCopy's own copies, and "neu", the new file a placement puts in
// place. Earlier versions also wrote "alt" (an old file kept aside while a pair of files was
// replaced) and "marke" (a mark beside a placement's target). A long target name is shortened so the hidden name, and
// the engine's "-journal" and super-journal ("-mj" and nine hex digits) beside it, still fit into the folder.
std::string HiddenPathBeside(const std::string& target, std::string_view kind);

// The parts of a file name HiddenPathBeside gives (no journal beside one): the target's name as
// it stands in it (its start where the name was shortened), the kind and the process id.
struct HiddenNameParts {
  std::string target;
  std::string kind;
  long pid = 0;
};
std::optional<HiddenNameParts> HiddenNameOf(const std::string& name);

// Removes, in `folder` (and below it when `recursive`), the hidden copies named as
// HiddenPathBeside names them that no running save owns: their process is gone, the machine
// was started after they were written, or the process is this one (which runs no save when
// this is called at start), each with the engine's "-journal" beside it; the marks of earlier
// versions go too. An "alt" copy, which no version of the program writes now, is left where it
// is with its journals: its name alone does not make it a file of the program's. Other files,
// and the journals of databases in place, are never touched. Returns the paths removed.
//
// The super-journal of a hidden copy (the engine's list of the journals of a commit over
// several files, named after the first of them) goes last, and only once none of the journals
// it lists is left: a journal that names it still undoes a commit cut short, and would be taken
// for stale once its super-journal is gone. Nothing it lists is opened or played back here:
// the start plays back the journals of the placements it recorded itself
// (data::PlatzierungenAbschliessen). A super-journal of a database in place is never touched:
// opening that database settles it.
std::vector<std::string> RemoveLeftoverCopies(DatabaseFileKey key, const std::string& folder, bool recursive);

// Replaces `to` with a copy of `from`; same guarantees as SafeCopy.
inline bool SafeReplace(FileKey key, const std::string& from, const std::string& to, std::string* error = nullptr) {
  return SafeCopy(key, from, to, error);
}

// Copies the folder `from` with everything below it into `to` (created when missing);
// files already in `to` are overwritten. With a PlainFileKey a tree holding a database is
// refused before anything is copied.
bool CopyFolderTree(FileKey key, const std::string& from, const std::string& to, std::string* error = nullptr);

// The files in the folder of `path` whose names are the name of `path` but for letter case
// (the file of that very spelling among them where it exists), sorted. Folders are not
// counted.
std::vector<std::string> SameNameIgnoringCase(const std::string& path);

// Whether both paths name the same file: the same existing file under any spelling (".", "..",
// links), else the same path once resolved as far as it exists. An empty path names no file.
bool SameFile(const std::string& a, const std::string& b);

// "a/b/Datei.mdb" -> "Datei.mdb"
std::string FileNameOf(const std::string& path);

// "a/b/Datei.tar.gz" -> "Datei.tar"
std::string BaseNameOf(const std::string& path);

// Drops only the final extension of the last path component: "a/b.c/d.mdb" -> "a/b.c/d".
// A leading dot ("a/.hidden") is not an extension.
std::string WithoutExtension(const std::string& path);

// "a/b/Datei.mdb" -> "a/b"; "/Datei" -> "/"; "Datei" -> "".
std::string FolderOf(const std::string& path);

// Joins a root with a relative path written with backslashes ("\Tolvar_DB\SystemInfo.mdb"):
// backslashes become '/', and no separator is doubled.
std::string JoinPath(const std::string& root, const std::string& relative);

}  // namespace tolvar::sys
