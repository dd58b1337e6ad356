#include "data/databases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/messages.h"
#include "data/paths.h"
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

// Each database's path in use is the one field of the enterprise or of the settings row that holds
// it, or its fixed place below the installation folder; taking the settings' paths over takes the
// four database fields and leaves the row's other fields.
TEST(DatenbankPfadTest, EachDatabaseReadsItsOwnField) {
  ResetState();
  EnterpriseState& e = state().enterprise;
  e.AktuellerBetrieb = "/hof/Betrieb.mdb";
  e.TolvarDatenbankPfad = "/hof/Betrieb.Tolvar";
  EinstellungenSatz& einstellungen = e.AktuelleEinstellungen;
  einstellungen.MaterialPfad = "/wahl/Material.mdb";
  einstellungen.VantelPfad = "/wahl/Vantel.mdb";
  einstellungen.KlimaPfad = "/wahl/Klima.mdb";
  einstellungen.Ergebnisdatenbank = "/wahl/Ergebnisse.mdb";
  einstellungen.Wetterstation = "Hof";
  einstellungen.Jahr = "2024";
  struct Fall {
    data::Datenbank datenbank;
    std::string pfad;
  };
  const std::vector<Fall> faelle = {
      {data::Datenbank::Morvin5, "/hof/Betrieb.mdb"},
      {data::Datenbank::Tolvar, "/hof/Betrieb.Tolvar"},
      {data::Datenbank::Material, "/wahl/Material.mdb"},
      {data::Datenbank::Vantel, "/wahl/Vantel.mdb"},
      {data::Datenbank::Wetter, "/wahl/Klima.mdb"},
      {data::Datenbank::Stationen, data::InstallPath(data::kStationsdatenbank)},
      {data::Datenbank::Ergebnis, "/wahl/Ergebnisse.mdb"},
      {data::Datenbank::System, data::InstallPath(data::kSystemdatenbank)},
  };
  ASSERT_EQ(faelle.size(), base::kAnzahlDatenbanken);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(data::Name(f.datenbank));
    EXPECT_EQ(data::Pfad(f.datenbank), f.pfad);
  }

  EinstellungenSatz nach;
  nach.Wetterstation = "Anders";
  nach.Jahr = "1999";
  data::EinstellungsPfadeUebernehmen(nach, einstellungen);
  EXPECT_EQ(nach.MaterialPfad, "/wahl/Material.mdb");
  EXPECT_EQ(nach.VantelPfad, "/wahl/Vantel.mdb");
  EXPECT_EQ(nach.KlimaPfad, "/wahl/Klima.mdb");
  EXPECT_EQ(nach.Ergebnisdatenbank, "/wahl/Ergebnisse.mdb");
  EXPECT_EQ(nach.Wetterstation, "Anders");
  EXPECT_EQ(nach.Jahr, "1999");
  ResetState();
}

}  // namespace
}  // namespace tolvar
