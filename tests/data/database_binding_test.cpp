#include "data/database_binding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/messages.h"
#include "data/state.h"
#include "support/fixtures.h"

namespace tolvar {
namespace {

// The state a window records of a database changes with each of its files: another path, or the
// same path put in place anew. The heating model's state takes the weather database in, so that a
// window showing the weather follows a restored or another weather database too; a spelling of
// the same path is no other file.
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
    std::string name;
    void (*aendern)(EinstellungenSatz&, const std::string& ordner);
    bool anders;
  };
  const std::vector<Fall> faelle = {
      {"another weather database", std::string(data::kHeizmodell),
       [](EinstellungenSatz& s, const std::string& o) { s.KlimaPfad = o + "/Andere.mdb"; }, true},
      {"the weather database restored", std::string(data::kHeizmodell),
       [](EinstellungenSatz& s, const std::string&) { data::DateiErneuert(s.KlimaPfad); }, true},
      {"the table Vantel restored", std::string(data::kHeizmodell),
       [](EinstellungenSatz& s, const std::string&) { data::DateiErneuert(s.VantelPfad); }, true},
      {"the material database spelt otherwise", std::string(data::kMaterialdatenbank),
       [](EinstellungenSatz& s, const std::string& o) { s.MaterialPfad = o + "/./Material.mdb"; }, false},
      {"the material database restored", std::string(data::kMaterialdatenbank),
       [](EinstellungenSatz& s, const std::string&) { data::DateiErneuert(s.MaterialPfad); }, true},
      {"another result database", std::string(data::kErgebnisdatenbank),
       [](EinstellungenSatz& s, const std::string& o) { s.Ergebnisdatenbank = o + "/Neu.mdb"; }, true},
      {"the weather restored, seen by the result database", std::string(data::kErgebnisdatenbank),
       [](EinstellungenSatz& s, const std::string&) { data::DateiErneuert(s.KlimaPfad); }, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const std::string alt = data::DatenbankZustand(f.name);
    f.aendern(e, dir.Path());
    EXPECT_EQ(data::DatenbankZustand(f.name) != alt, f.anders);
  }
  e = vorher;
}

}  // namespace
}  // namespace tolvar
