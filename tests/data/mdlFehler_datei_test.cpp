// The gate every file the program takes in passes: a file another program holds is named as in
// use, not as damaged or invalid, and a name that is no regular file is refused without being
// opened, each with the file and its cause.

#include "data/mdlFehler_datei.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "data/data_fixture.h"
#include "support/write_lock.h"

namespace tolvar::test {
namespace {

class DateiMaengelTest : public DataTest {};

TEST_F(DateiMaengelTest, AFileAnotherProgramHoldsIsInUseAndNotInvalid) {
  const std::string pfad = Path("Betriebe/Muster.Tolvar");
  Make(pfad, kTolvarSchema);
  const std::string belegt = "Tolvar-Datenbank: " + pfad + "\nDie Datei wird von einem anderen Programm verwendet.";
  for (const bool ganz : {false, true}) {
    SCOPED_TRACE(ganz ? "read whole" : "checked");
    ScopedWriteLock anderes(pfad, true);
    ASSERT_TRUE(anderes.Held());

    const std::string maengel = mdlFehler::DateiMaengel(pfad, data::Datenbank::Tolvar, ganz);
    EXPECT_EQ(maengel, belegt);
    EXPECT_TRUE(mdlFehler::DateiBelegt(maengel));
  }
  // Once the other program lets go, the file passes.
  EXPECT_EQ(mdlFehler::DateiMaengel(pfad, data::Datenbank::Tolvar, true), "");

  // Damage is still damage, named with the kind of database and the file.
  MakeGarbage(pfad);
  const std::string beschaedigt = mdlFehler::DateiMaengel(pfad, data::Datenbank::Tolvar, true);
  EXPECT_FALSE(mdlFehler::DateiBelegt(beschaedigt)) << beschaedigt;
  EXPECT_TRUE(beschaedigt.starts_with("Tolvar-Datenbank: " + pfad + "\n")) << beschaedigt;
}

TEST_F(DateiMaengelTest, ANameThatIsNoRegularFileIsRefusedUnopened) {
  const std::string pipe = Path("Betriebe/Pipe.mdb");
  std::filesystem::create_directories(Path("Betriebe"));
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const std::string geraet = Path("Betriebe/Null.mdb");
  std::filesystem::create_symlink("/dev/null", geraet);
  for (const std::string& pfad : {pipe, geraet}) {
    SCOPED_TRACE(pfad);
    EXPECT_EQ(mdlFehler::DateiMaengel(pfad, data::Datenbank::Morvin5, true),
              "Morvin5-Datenbank: " + pfad + "\nDer Name bezeichnet keine gewöhnliche Datei.");
  }
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

}  // namespace
}  // namespace tolvar::test
