// The tests' file guard: a database file below the data root changed as a file past the
// placement is named by the test that does it; a test's own change inside its marked scope, and
// files that are no database, are not.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "data/placement.h"
#include "support/file_guard.h"
#include "support/fixtures.h"

namespace fs = std::filesystem;

namespace tolvar::test {
namespace {

// One way to change a database file below the data root. aendern makes the change in a fresh root,
// and gemeldet is text that the guard's failure message must contain.
struct Fall {
  const char* name;
  std::function<void(const FreshDataRoot&)> aendern;
  const char* gemeldet;
};

// Copies the bytes through streams and truncates the target, so a database file can appear without
// any placement call.
void StromKopie(const std::string& von, const std::string& nach) {
  std::ifstream in(von, std::ios::binary);
  std::ofstream(nach, std::ios::binary | std::ios::trunc) << in.rdbuf();
}

const Fall kFaelle[] = {
    {"a stream copy of a database",
     [](const FreshDataRoot& r) { StromKopie(r.Join("Tolvar_DB/Material.mdb"), r.Join("Betriebe/Kopie.mdb")); },
     "Betriebe/Kopie.mdb\" was created"},
    {"a rename",
     [](const FreshDataRoot& r) { fs::rename(r.Join("Tolvar_DB/Material.mdb"), r.Join("Tolvar_DB/Material2.mdb")); },
     "Tolvar_DB/Material2.mdb\" was renamed from \""},
    {"a removal", [](const FreshDataRoot& r) { fs::remove(r.Join("Tolvar_DB/Material.mdb")); },
     "Tolvar_DB/Material.mdb\" was removed"},
    {"a file cut short",
     [](const FreshDataRoot& r) {
       const std::string pfad = r.Join("Tolvar_DB/Material.mdb");
       // Halving the size keeps the file in place while making it shorter.
       fs::resize_file(pfad, fs::file_size(pfad) / 2);
     },
     "Tolvar_DB/Material.mdb\" was cut short"},
    {"another file renamed onto a database",
     [](const FreshDataRoot& r) {
       // The copy is made under a .txt name first, so the rename onto Ergebnisse.mdb is reported
       // as a replacement, not as a rename.
       StromKopie(r.Join("Tolvar_DB/Material.mdb"), r.Join("Tolvar_DB/neu.txt"));
       fs::rename(r.Join("Tolvar_DB/neu.txt"), r.Join("Tolvar_DB/Ergebnisse.mdb"));
     },
     "Tolvar_DB/Ergebnisse.mdb\" was replaced by another file"},
};

// Each case gets its own fresh root; EXPECT_NONFATAL_FAILURE requires exactly one nonfatal failure
// whose message holds gemeldet.
TEST(FileGuard, AFileChangedPastThePlacementIsNamedAtTheNextCheck) {
  for (const Fall& fall : kFaelle) {
    SCOPED_TRACE(fall.name);
    const FreshDataRoot root;
    fall.aendern(root);
    EXPECT_NONFATAL_FAILURE(FileGuardCheck("in the test"), fall.gemeldet);
  }
}

TEST(FileGuard, APlacementBeginningNamesWhatChangedBeforeIt) {
  const FreshDataRoot root;
  StromKopie(root.Join("Tolvar_DB/Material.mdb"), root.Join("Betriebe/Kopie.mdb"));
  // The placement start checks the root itself and names the copy made before it.
  EXPECT_NONFATAL_FAILURE(data::RestkopienDerDatenwurzelEntfernen(), "when a placement began");
}

TEST(FileGuard, TheEndOfTheTestNamesWhatChangedSinceTheLastCheck) {
  // The failure is raised when the root goes out of scope inside the statement.
  EXPECT_NONFATAL_FAILURE(
      {
        const FreshDataRoot root;
        fs::remove(root.Join("Tolvar_DB/Material.mdb"));
      },
      "at the end of the test");
}

TEST(FileGuard, OwnChangesAndFilesThatAreNoDatabaseAreNotNamed) {
  for (const Fall& fall : kFaelle) {
    SCOPED_TRACE(fall.name);
    const FreshDataRoot root;
    {
      // Changes made while this lives are the test's own, so the check after the block must not
      // fail.
      const ScopedFileChange aenderung;
      fall.aendern(root);
    }
    FileGuardCheck("in the test");
  }
  const FreshDataRoot root;
  // A text file, created and then moved out of Betriebe, is no database and so must not be named.
  std::ofstream(root.Join("Betriebe/Notiz.txt")) << "kein Datenbankinhalt";
  fs::rename(root.Join("Betriebe/Notiz.txt"), root.Join("Notiz.txt"));
  FileGuardCheck("in the test");
}

}  // namespace
}  // namespace tolvar::test
