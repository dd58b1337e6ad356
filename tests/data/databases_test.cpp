#include "data/databases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/messages.h"
#include "data/state.h"
#include "support/fixtures.h"

namespace tolvar {
namespace {

// The state a window records of a database changes with its file: another path, or the same path
// put in place anew; a spelling of the same path is no other file, and another database's file
// put in place anew leaves it as it is.
TEST(DatenbankZustandTest, ChangesWithEachFileOfTheDatabase) {
  test::TempDir dir;
  EinstellungenSatz& e = state().enterprise.AktuelleEinstellungen;
  const EinstellungenSatz vorher = e;
  e.VantelPfad = dir.Join("Vantel.mdb");
  e.KlimaPfad = dir.Join("Klima.mdb");
  e.MaterialPfad = dir.Join("Material.mdb");
  e.Ergebnisdatenbank = dir.Join("Ergebnisse.mdb");
  struct Fall {
    const char* was;
    data::Datenbank datenbank;
    void (*aendern)(EinstellungenSatz&, const std::string& ordner);
    bool anders;
  };
  const std::vector<Fall> faelle = {
      {"another weather database", data::Datenbank::Wetter,
       [](EinstellungenSatz& s, const std::string& o) { s.KlimaPfad = o + "/Andere.mdb"; }, true},
      {"the weather database restored", data::Datenbank::Wetter,
       [](EinstellungenSatz& s, const std::string&) { data::DateiErneuert(s.KlimaPfad); }, true},
      {"the table Vantel restored", data::Datenbank::Vantel,
       [](EinstellungenSatz& s, const std::string&) { data::DateiErneuert(s.VantelPfad); }, true},
      {"the material database spelt otherwise", data::Datenbank::Material,
       [](EinstellungenSatz& s, const std::string& o) { s.MaterialPfad = o + "/./Material.mdb"; }, false},
      {"the material database restored", data::Datenbank::Material,
       [](EinstellungenSatz& s, const std::string&) { data::DateiErneuert(s.MaterialPfad); }, true},
      {"another result database", data::Datenbank::Ergebnis,
       [](EinstellungenSatz& s, const std::string& o) { s.Ergebnisdatenbank = o + "/Neu.mdb"; }, true},
      {"the weather restored, seen by the result database", data::Datenbank::Ergebnis,
       [](EinstellungenSatz& s, const std::string&) { data::DateiErneuert(s.KlimaPfad); }, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const std::string alt = data::DatenbankZustand(f.datenbank);
    f.aendern(e, dir.Path());
    EXPECT_EQ(data::DatenbankZustand(f.datenbank) != alt, f.anders);
  }
  e = vorher;
}

}  // namespace
}  // namespace tolvar
