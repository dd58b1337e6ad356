#include "platform/sys/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "door/write_key.h"
#include "platform/sys/fehlertext.h"
#include "support/fixtures.h"

namespace fs = std::filesystem;

namespace tolvar::sys {
namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(fs::path(path), std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << path;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(fs::path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(folder))) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// One file under other spellings and through a link is the same file, existing or not yet made;
// an empty path names none.
TEST(SameFile, OneFileUnderEverySpelling) {
  test::TempDir dir;
  WriteBytes(dir.Join("Ergebnisse.mdb"), "x");
  fs::create_directories(dir.Join("unter"));
  fs::create_symlink(dir.Join("Ergebnisse.mdb"), dir.Join("Verweis.mdb"));
  const std::string pfad = dir.Join("Ergebnisse.mdb");
  struct Fall {
    std::string a, b;
    bool gleich;
  };
  for (const Fall& f : std::vector<Fall>{{pfad, pfad, true},
                                         {pfad, dir.Join("unter/../Ergebnisse.mdb"), true},
                                         {pfad, dir.Join("Verweis.mdb"), true},
                                         {dir.Join("Neu.mdb"), dir.Join("unter/../Neu.mdb"), true},
                                         {pfad, dir.Join("Andere.mdb"), false},
                                         {pfad, "", false},
                                         {"", "", false}}) {
    SCOPED_TRACE(f.a + " / " + f.b);
    EXPECT_EQ(SameFile(f.a, f.b), f.gleich);
  }
}

// Every failed copy must leave the old target's bytes and no temporary file beside it.
TEST(SafeCopy, FailureLeavesTargetAndNoTempFile) {
  test::TempDir dir;
  const std::string source = dir.Join("Quelle.mdb");
  WriteBytes(source, "neu");

  struct Case {
    const char* name;
    std::string from;
    std::string folder;
    bool readOnly;
  };
  std::vector<Case> cases = {
      {"missing source", dir.Join("fehlt.mdb"), dir.Join("a"), false},
      {"source is a folder", dir.Path(), dir.Join("b"), false},
  };
  // The superuser writes into read-only folders anyway.
  if (::geteuid() != 0) cases.push_back({"read-only folder", source, dir.Join("c"), true});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(CreateFolder(c.folder));
    const std::string target = JoinPath(c.folder, "Mustergärtnerei Süd.mdb");
    WriteBytes(target, std::string("alt\0bytes", 9));
    if (c.readOnly) fs::permissions(c.folder, fs::perms::owner_read | fs::perms::owner_exec);

    std::string error;
    EXPECT_FALSE(SafeCopy(test::FileKeyForTests(), c.from, target, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(target), std::string("alt\0bytes", 9));
    EXPECT_EQ(Names(c.folder), std::vector<std::string>{"Mustergärtnerei Süd.mdb"});
    if (c.readOnly) fs::permissions(c.folder, fs::perms::owner_all);
  }
}

// The temporary copy is already written when renaming it onto a folder fails: it must go.
TEST(SafeCopy, FailedRenameRemovesTempFile) {
  test::TempDir dir;
  WriteBytes(dir.Join("Quelle.mdb"), "neu");
  ASSERT_TRUE(CreateFolder(dir.Join("Ziel.mdb")));
  WriteBytes(dir.Join("Ziel.mdb/inhalt"), "x");

  std::string error;
  EXPECT_FALSE(SafeCopy(test::FileKeyForTests(), dir.Join("Quelle.mdb"), dir.Join("Ziel.mdb"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"Quelle.mdb", "Ziel.mdb"}));
  EXPECT_EQ(ReadBytes(dir.Join("Ziel.mdb/inhalt")), "x");
}

// A folder that refuses new entries for everyone, the superuser included.
TEST(SafeCopy, FolderRefusingNewFilesFails) {
  test::TempDir dir;
  WriteBytes(dir.Join("Quelle"), "neu");
  const std::string before = ReadBytes("/proc/version");
  ASSERT_FALSE(before.empty());
  std::string error;
  EXPECT_FALSE(SafeCopy(test::FileKeyForTests(), dir.Join("Quelle"), "/proc/version", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadBytes("/proc/version"), before);
}

// A copy that fails for its folder says so: the German cause names the folder.
TEST(SafeCopy, FolderThatFailsIsNamed) {
  test::TempDir dir;
  WriteBytes(dir.Join("Quelle.mdb"), "neu");
  WriteBytes(dir.Join("Datei"), "x");
  ASSERT_TRUE(CreateFolder(dir.Join("geschützt")));
  struct Case {
    const char* name;
    std::string target;
    std::string cause;
  };
  std::vector<Case> cases = {
      {"missing folder", dir.Join("Kopie/B.mdb"), "Der Ordner \"" + dir.Join("Kopie") + "\" existiert nicht."},
      {"file in the path", dir.Join("Datei/B.mdb"), "Ein Teil des Pfades ist kein Ordner."},
  };
  if (::geteuid() != 0)
    cases.push_back({"read-only folder", dir.Join("geschützt/B.mdb"),
                     "Der Ordner \"" + dir.Join("geschützt") + "\" ist schreibgeschützt."});
  fs::permissions(dir.Join("geschützt"), fs::perms::owner_read | fs::perms::owner_exec);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(SafeCopy(test::FileKeyForTests(), dir.Join("Quelle.mdb"), c.target, &error));
    EXPECT_EQ(UrsacheAufDeutsch(error), c.cause) << error;
  }
  fs::permissions(dir.Join("geschützt"), fs::perms::owner_all);
}

// A folder that cannot be made inside a write-protected folder names that folder, with its
// path, as the cause (a data folder at first start).
TEST(CreateFolder, WriteProtectedFolderIsNamed) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
  test::TempDir dir;
  ASSERT_TRUE(CreateFolder(dir.Join("geschützt")));
  fs::permissions(dir.Join("geschützt"), fs::perms::owner_read | fs::perms::owner_exec);
  std::string error;
  EXPECT_FALSE(CreateFolder(dir.Join("geschützt/Tolvar_DB/Neu"), &error));
  EXPECT_EQ(UrsacheAufDeutsch(error), "Der Ordner \"" + dir.Join("geschützt") + "\" ist schreibgeschützt.") << error;
  fs::permissions(dir.Join("geschützt"), fs::perms::owner_all);
}

// A name the file system takes is copied, however long: the hidden copy beside it is
// shortened instead.
TEST(SafeCopy, LongestNameTheFolderTakes) {
  test::TempDir dir;
  WriteBytes(dir.Join("Quelle.mdb"), "neu");
  std::string name;
  while (name.size() + 2 <= 251) name += "ä";  // two bytes each, cut points inside them
  name += ".mdb";
  ASSERT_LE(name.size(), 255u);
  std::string error;
  ASSERT_TRUE(SafeCopy(test::FileKeyForTests(), dir.Join("Quelle.mdb"), dir.Join(name), &error)) << error;
  EXPECT_EQ(ReadBytes(dir.Join(name)), "neu");
  EXPECT_FALSE(NameTooLong(dir.Join(name)));
  EXPECT_TRUE(NameTooLong(dir.Join("xx" + name)));
  const std::string hidden = FileNameOf(HiddenPathBeside(dir.Join(name), "neu"));
  EXPECT_LE((hidden + "-mjA1B2C39F3").size(), 255u) << "the engine's super-journal beside it";
  EXPECT_EQ(hidden.rfind(".ää", 0), 0u);
}

TEST(SafeCopy, ReplacesOrCreatesTarget) {
  test::TempDir dir;
  ASSERT_TRUE(CreateFolder(dir.Join("Betrieb Ä/Sicherung")));
  const std::string source = dir.Join("Betrieb Ä/Mustergärtnerei Süd.mdb");
  const std::string target = dir.Join("Betrieb Ä/Sicherung/Mustergärtnerei Süd.mdb");
  WriteBytes(source, std::string("erste\0Fassung", 13));

  std::string error;
  ASSERT_TRUE(SafeCopy(test::FileKeyForTests(), source, target, &error)) << error;
  EXPECT_EQ(ReadBytes(target), std::string("erste\0Fassung", 13));

  WriteBytes(source, "zweite");
  ASSERT_TRUE(SafeReplace(test::FileKeyForTests(), source, target, &error)) << error;
  EXPECT_EQ(ReadBytes(target), "zweite");
  EXPECT_EQ(ReadBytes(source), "zweite");
  EXPECT_EQ(Names(dir.Join("Betrieb Ä/Sicherung")), std::vector<std::string>{"Mustergärtnerei Süd.mdb"});
}

TEST(CopyFile, OverwriteFlagDecides) {
  test::TempDir dir;
  WriteBytes(dir.Join("a.mdb"), "A");
  WriteBytes(dir.Join("b.mdb"), "B");
  std::string error;

  EXPECT_FALSE(CopyFile(test::FileKeyForTests(), dir.Join("a.mdb"), dir.Join("b.mdb"), false, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadBytes(dir.Join("b.mdb")), "B");

  EXPECT_TRUE(CopyFile(test::FileKeyForTests(), dir.Join("a.mdb"), dir.Join("b.mdb"), true, &error)) << error;
  EXPECT_EQ(ReadBytes(dir.Join("b.mdb")), "A");

  EXPECT_TRUE(CopyFile(test::FileKeyForTests(), dir.Join("a.mdb"), dir.Join("c ü.mdb"), false, &error)) << error;
  EXPECT_EQ(ReadBytes(dir.Join("c ü.mdb")), "A");

  EXPECT_FALSE(CopyFile(test::FileKeyForTests(), dir.Join("a.mdb"), dir.Join("fehlt/d.mdb"), true, &error));
  EXPECT_FALSE(FolderExists(dir.Join("fehlt")));
}

// The key for plain files copies and removes what is no database, and leaves a file with the
// engine's header alone: as a source, as a target, in a folder tree and to remove.
TEST(PlainFileKey, RefusesADatabaseAndChangesNothing) {
  test::TempDir dir;
  const std::string datenbank = dir.Join("Quelle/Material.mdb");
  ASSERT_TRUE(CreateFolder(dir.Join("Quelle")));
  WriteBytes(datenbank, std::string("SQLite format 3\0", 16) + std::string(84, '\x01'));
  WriteBytes(dir.Join("Quelle/Hilfe.txt"), "Text");
  WriteBytes(dir.Join("Ziel.mdb"), std::string("SQLite format 3\0", 16) + "alt");
  struct Fall {
    const char* name;
    std::function<bool(std::string*)> tun;
  };
  const Fall faelle[] = {
      {"a database as source",
       [&](std::string* e) { return SafeCopy(test::PlainFileKeyForTests(), datenbank, dir.Join("Kopie.mdb"), e); }},
      {"a database as target",
       [&](std::string* e) {
         return CopyFile(test::PlainFileKeyForTests(), dir.Join("Quelle/Hilfe.txt"), dir.Join("Ziel.mdb"), true, e);
       }},
      {"a tree holding a database",
       [&](std::string* e) {
         return CopyFolderTree(test::PlainFileKeyForTests(), dir.Join("Quelle"), dir.Join("Baum"), e);
       }},
      {"a database removed", [&](std::string* e) { return DeleteFile(test::PlainFileKeyForTests(), datenbank, e); }},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    std::string error;
    EXPECT_FALSE(fall.tun(&error));
    EXPECT_NE(error.find("ist eine Datenbank und wird nur über die Platzierung kopiert oder entfernt"),
              std::string::npos)
        << error;
  }
  EXPECT_TRUE(FileExists(datenbank));
  EXPECT_FALSE(NameTaken(dir.Join("Kopie.mdb")));
  EXPECT_FALSE(FileExists(dir.Join("Baum/Hilfe.txt")));
  EXPECT_EQ(ReadBytes(dir.Join("Ziel.mdb")), std::string("SQLite format 3\0", 16) + "alt");

  std::string error;
  EXPECT_TRUE(SafeCopy(test::PlainFileKeyForTests(), dir.Join("Quelle/Hilfe.txt"), dir.Join("Hilfe.txt"), &error))
      << error;
  EXPECT_EQ(ReadBytes(dir.Join("Hilfe.txt")), "Text");
  EXPECT_TRUE(DeleteFile(test::PlainFileKeyForTests(), dir.Join("Hilfe.txt"), &error)) << error;
}

TEST(Files, ExistenceCreateAndDelete) {
  test::TempDir dir;
  const std::string folder = dir.Join("Grün Haus/Ebene 2/Ebene 3");
  const std::string file = dir.Join("Grün Haus/Öl.txt");

  ASSERT_TRUE(CreateFolder(folder));
  EXPECT_TRUE(CreateFolder(folder)) << "an existing folder is fine";
  WriteBytes(file, "x");

  EXPECT_TRUE(FolderExists(folder));
  EXPECT_FALSE(FileExists(folder));
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FolderExists(file));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FolderExists(""));
  EXPECT_FALSE(IsSpecialFile(file));
  EXPECT_FALSE(IsSpecialFile(folder));
  EXPECT_TRUE(NameTaken(file));
  EXPECT_FALSE(NameTaken(folder));

  // A pipe, and a link to a device: names taken by no regular file.
  const std::string pipe = dir.Join("Grün Haus/Pipe.mdb");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const std::string geraet = dir.Join("Grün Haus/Null.mdb");
  std::filesystem::create_symlink("/dev/null", geraet);
  for (const std::string& name : {pipe, geraet}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(FileExists(name));
    EXPECT_FALSE(FolderExists(name));
    EXPECT_TRUE(IsSpecialFile(name));
    EXPECT_TRUE(NameTaken(name));
  }
  EXPECT_FALSE(IsSpecialFile(dir.Join("fehlt")));
  EXPECT_FALSE(NameTaken(dir.Join("fehlt")));

  std::string error;
  EXPECT_FALSE(CreateFolder(JoinPath(file, "unter"), &error)) << "below a file";
  EXPECT_FALSE(error.empty());

  error.clear();
  EXPECT_FALSE(DeleteFile(test::FileKeyForTests(), folder, &error)) << "a folder is no file";
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(FolderExists(folder));

  EXPECT_TRUE(DeleteFile(test::FileKeyForTests(), file, &error)) << error;
  EXPECT_FALSE(FileExists(file));
  error.clear();
  EXPECT_FALSE(DeleteFile(test::FileKeyForTests(), file, &error));
  EXPECT_FALSE(error.empty());
}

// A process id that belongs to no running process.
long EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// The hidden copies a killed save left are removed at start; what a running save owns, what
// the program did not write and what another folder holds stays. An "alt" copy, which the
// program no longer writes, stays where it is with its journal, whether its target is there or
// not: nothing is put in a target's place by a name alone.
TEST(RemoveLeftoverCopies, OnlyCopiesNoRunningSaveOwns) {
  test::TempDir dir;
  const std::string tot = std::to_string(EndedProcess());
  const std::string laeuft = std::to_string(::getppid());
  const std::string selbst = std::to_string(::getpid());
  struct Case {
    std::string name;
    bool removed;
  };
  const Case cases[] = {
      {".Muster.mdb.tmp-" + tot + "-3-0a1b2c3d", true},
      {".Kopie.Tolvar.neu-" + tot + "-0-deadbeef", true},
      {".Kopie.mdb.neu-" + tot + "-7", true},  // named before the random part was added
      // The engine's journal of a hidden copy goes with it, even where the copy is gone.
      {".Kopie.Tolvar.neu-" + tot + "-0-deadbeef-journal", true},
      {".Weg.mdb.alt-" + tot + "-8-12345678-journal", false},
      // The journal of a database in place may undo a half-done write: it stays.
      {"Muster.mdb-journal", false},
      {".Muster.mdb.tmp-" + selbst + "-1-00000000", true},
      {".Ziel.mdb.alt-" + tot + "-2-12345678", false},    // Ziel.mdb is missing
      {".Muster.mdb.alt-" + tot + "-4-12345678", false},  // Muster.mdb is there
      {".Muster.mdb.tmp-" + laeuft + "-5-87654321", false},
      {".Muster.mdb", false},
      {"Muster.mdb.tmp-" + tot + "-1-0a1b2c3d", false},
      {".Muster.mdb.bak-" + tot + "-1-0a1b2c3d", false},
  };
  WriteBytes(dir.Join("Muster.mdb"), "muster");
  for (const Case& c : cases) WriteBytes(dir.Join(c.name), c.name);
  ASSERT_TRUE(CreateFolder(dir.Join("unten")));
  const std::string unten = ".Muster.mdb.tmp-" + tot + "-6-0a1b2c3d";
  WriteBytes(dir.Join("unten/" + unten), "x");

  RemoveLeftoverCopies(test::FileKeyForTests(), dir.Path(), false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileExists(dir.Join(c.name)), !c.removed);
  }
  EXPECT_FALSE(FileExists(dir.Join("Ziel.mdb")));
  EXPECT_EQ(ReadBytes(dir.Join("Muster.mdb")), "muster");
  EXPECT_TRUE(FileExists(dir.Join("unten/" + unten))) << "below the folder only when asked";
  RemoveLeftoverCopies(test::FileKeyForTests(), dir.Path(), true);
  EXPECT_FALSE(FileExists(dir.Join("unten/" + unten)));
}

// A hidden copy's super-journal goes once no journal it lists is left: the copies' journals
// go with the copies; a journal of a database in place that it lists keeps it, and nothing it
// lists is opened or played back here, wherever it lies (the start settles the journals of the
// placements it recorded itself). A super-journal of a database in place, or of a running save,
// always stays. The marks earlier versions wrote beside a target go as leftovers.
TEST(RemoveLeftoverCopies, ASuperJournalGoesOnceNoJournalItListsIsLeft) {
  test::TempDir dir;
  test::TempDir anderswo;
  const std::string tot = std::to_string(EndedProcess());
  const std::string laeuft = std::to_string(::getppid());
  const std::string mj = "-mjA1B2C39F3";
  const std::string neu = ".Neu.mdb.neu-" + tot + "-0-0a1b2c3d";
  const std::string ziel = ".Ziel.mdb.neu-" + tot + "-1-0a1b2c3d";
  const std::string marke = ".Ziel.mdb.marke-" + tot + "-2-0a1b2c3d";
  const std::string fremd = anderswo.Join("Fremd.mdb-journal");
  struct Case {
    std::string superJournal;
    std::vector<std::string> listed;  // the journals, those but "Weg.Tolvar-journal" there
    bool goneAtOnce;
    bool goneOnceTheJournalInPlaceIsSettled;
  };
  const Case cases[] = {
      {neu + mj, {neu + "-journal", ".Neu.Tolvar.neu-" + tot + "-3-0a1b2c3d-journal"}, true, true},
      {ziel + mj, {ziel + "-journal", "Ziel.Tolvar-journal"}, false, true},
      {".Weg.mdb.neu-" + tot + "-4-0a1b2c3d" + mj, {"Weg.Tolvar-journal"}, true, true},
      {".Leer.mdb.neu-" + tot + "-5-0a1b2c3d" + mj, {}, true, true},  // killed before it was written
      // A database's own: opening it settles it.
      {"Ziel.mdb" + mj, {"Ziel.mdb-journal", ".Ziel.Tolvar.neu-" + tot + "-6-0a1b2c3d-journal"}, false, false},
      {".Lauf.mdb.neu-" + laeuft + "-7-0a1b2c3d" + mj,
       {".Lauf.mdb.neu-" + laeuft + "-7-0a1b2c3d-journal"},
       false,
       false},
      // A journal in another folder is neither removed nor played back: the super-journal stays.
      {".Fremd.mdb.neu-" + tot + "-8-0a1b2c3d" + mj, {fremd}, false, false},
  };
  const auto pfad = [&dir](const std::string& journal) {
    return journal.starts_with("/") ? journal : dir.Join(journal);
  };
  for (const Case& c : cases) {
    std::string list;
    for (const std::string& journal : c.listed) {
      list += pfad(journal) + '\0';
      if (journal != "Weg.Tolvar-journal") WriteBytes(pfad(journal), "journal");
    }
    WriteBytes(dir.Join(c.superJournal), list);
  }
  WriteBytes(dir.Join(neu), "kopie");
  WriteBytes(dir.Join(ziel), "kopie");
  WriteBytes(dir.Join(marke), "marke");
  WriteBytes(anderswo.Join("Fremd.mdb"), "fremd");

  RemoveLeftoverCopies(test::FileKeyForTests(), dir.Path(), false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.superJournal);
    EXPECT_EQ(FileExists(dir.Join(c.superJournal)), !c.goneAtOnce);
  }
  EXPECT_FALSE(FileExists(dir.Join(marke)));
  EXPECT_EQ(ReadBytes(dir.Join("Ziel.Tolvar-journal")), "journal") << "a journal of a database in place";

  // The journal in place settled, as the engine does when the start opens its database.
  ASSERT_TRUE(DeleteFile(test::FileKeyForTests(), dir.Join("Ziel.Tolvar-journal")));
  RemoveLeftoverCopies(test::FileKeyForTests(), dir.Path(), false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.superJournal);
    EXPECT_EQ(FileExists(dir.Join(c.superJournal)), !c.goneOnceTheJournalInPlaceIsSettled);
  }
  EXPECT_EQ(ReadBytes(dir.Join("Ziel.mdb-journal")), "journal");
  EXPECT_EQ(ReadBytes(fremd), "journal");
  EXPECT_EQ(ReadBytes(anderswo.Join("Fremd.mdb")), "fremd");
}

// The parts of a hidden name, as the start checks a copy a placement recorded against them; a
// journal or super-journal beside a copy, and any other name, has none.
TEST(HiddenNameOf, Table) {
  const std::string kopie = HiddenPathBeside("/a/Betrieb.Tolvar", "neu");
  const std::optional<HiddenNameParts> teile = HiddenNameOf(FileNameOf(kopie));
  ASSERT_TRUE(teile.has_value());
  EXPECT_EQ(teile->target, "Betrieb.Tolvar");
  EXPECT_EQ(teile->kind, "neu");
  EXPECT_EQ(teile->pid, static_cast<long>(::getpid()));
  for (const std::string& keiner :
       {FileNameOf(kopie) + "-journal", FileNameOf(kopie) + "-mjA1B2C39F3", std::string("Betrieb.Tolvar"),
        std::string(".Betrieb.Tolvar.bak-12-0-0a1b2c3d"), std::string("Betrieb.Tolvar.neu-12-0-0a1b2c3d")}) {
    SCOPED_TRACE(keiner);
    EXPECT_FALSE(HiddenNameOf(keiner).has_value());
  }
  // A long name is cut: its start stands in the copy's name.
  const std::string lang = "/tmp/" + std::string(250, 'x') + ".Tolvar";
  const std::optional<HiddenNameParts> kurz = HiddenNameOf(FileNameOf(HiddenPathBeside(lang, "neu")));
  ASSERT_TRUE(kurz.has_value());
  EXPECT_LT(kurz->target.size(), FileNameOf(lang).size());
  EXPECT_TRUE(FileNameOf(lang).starts_with(kurz->target));
}

TEST(CopyFolderTree, CopiesNestedTreeAndOverwrites) {
  test::TempDir dir;
  ASSERT_TRUE(CreateFolder(dir.Join("von/Tolvar_DB/Mustergärtnerei")));
  WriteBytes(dir.Join("von/Tolvar_DB/SystemInfo.mdb"), "sys");
  WriteBytes(dir.Join("von/Tolvar_DB/Mustergärtnerei/Daten Süd.mdb"), "süd");
  ASSERT_TRUE(CreateFolder(dir.Join("von/leer")));
  ASSERT_TRUE(CreateFolder(dir.Join("nach/Tolvar_DB")));
  WriteBytes(dir.Join("nach/Tolvar_DB/SystemInfo.mdb"), "alt");
  WriteBytes(dir.Join("nach/eigen.txt"), "bleibt");

  std::string error;
  ASSERT_TRUE(CopyFolderTree(test::FileKeyForTests(), dir.Join("von"), dir.Join("nach"), &error)) << error;
  EXPECT_EQ(ReadBytes(dir.Join("nach/Tolvar_DB/SystemInfo.mdb")), "sys");
  EXPECT_EQ(ReadBytes(dir.Join("nach/Tolvar_DB/Mustergärtnerei/Daten Süd.mdb")), "süd");
  EXPECT_TRUE(FolderExists(dir.Join("nach/leer")));
  EXPECT_EQ(ReadBytes(dir.Join("nach/eigen.txt")), "bleibt");

  ASSERT_TRUE(CopyFolderTree(test::FileKeyForTests(), dir.Join("von"), dir.Join("neu/tief"), &error)) << error;
  EXPECT_TRUE(FileExists(dir.Join("neu/tief/Tolvar_DB/SystemInfo.mdb")));

  error.clear();
  EXPECT_FALSE(CopyFolderTree(test::FileKeyForTests(), dir.Join("fehlt"), dir.Join("nach2"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(FolderExists(dir.Join("nach2")));
}

TEST(JoinPath, Table) {
  struct Case {
    const char* root;
    const char* relative;
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "\\Tolvar_DB\\SystemInfo.mdb", "/data/Tolvar_DB/SystemInfo.mdb"},
      {"/data/", "\\Tolvar_DB\\SystemInfo.mdb", "/data/Tolvar_DB/SystemInfo.mdb"},
      {"/data//", "\\\\Tolvar_DB\\\\x.mdb", "/data/Tolvar_DB/x.mdb"},
      {"/data", "Tolvar_DB\\x.mdb", "/data/Tolvar_DB/x.mdb"},
      {"/data", "/Tolvar_DB/x.mdb", "/data/Tolvar_DB/x.mdb"},
      {"/data", "\\Sicherung\\", "/data/Sicherung/"},
      {"/data", "", "/data"},
      {"/data", "\\", "/data"},
      {"/", "\\Tolvar_DB", "/Tolvar_DB"},
      {"", "\\Tolvar_DB\\x.mdb", "/Tolvar_DB/x.mdb"},
      {"rel", "x", "rel/x"},
      {"/home/Gärtner Süd", "\\Mustergärtnerei\\Daten Süd.mdb", "/home/Gärtner Süd/Mustergärtnerei/Daten Süd.mdb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.root) + " + " + c.relative);
    EXPECT_EQ(JoinPath(c.root, c.relative), c.expected);
  }
}

TEST(PathNames, Table) {
  struct Case {
    const char* path;
    const char* fileName;
    const char* baseName;
    const char* withoutExtension;
    const char* folder;
  };
  const Case cases[] = {
      {"/a/b/SystemInfo.mdb", "SystemInfo.mdb", "SystemInfo", "/a/b/SystemInfo", "/a/b"},
      {"/a/Mustergärtnerei Süd.mdb", "Mustergärtnerei Süd.mdb", "Mustergärtnerei Süd", "/a/Mustergärtnerei Süd", "/a"},
      {"/a/Kultur.tar.gz", "Kultur.tar.gz", "Kultur.tar", "/a/Kultur.tar", "/a"},
      {"/a.b/Datei", "Datei", "Datei", "/a.b/Datei", "/a.b"},
      {"/a/.versteckt", ".versteckt", ".versteckt", "/a/.versteckt", "/a"},
      {"/a/Datei.", "Datei.", "Datei", "/a/Datei", "/a"},
      {"Vorlage.Tolvar", "Vorlage.Tolvar", "Vorlage", "Vorlage", ""},
      {"/Datei.tvd", "Datei.tvd", "Datei", "/Datei", "/"},
      {"/a/b/", "", "", "/a/b/", "/a/b"},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileNameOf(c.path), c.fileName);
    EXPECT_EQ(BaseNameOf(c.path), c.baseName);
    EXPECT_EQ(WithoutExtension(c.path), c.withoutExtension);
    EXPECT_EQ(FolderOf(c.path), c.folder);
  }
}

}  // namespace
}  // namespace tolvar::sys
