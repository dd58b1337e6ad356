// The shipped schema and the opening check's required columns agree, for every database the
// program opens: a table the check names must hold each column of it in the shipped files, and
// each column of such a table in the shipped schema is one the check requires, unless it is
// named below as a column no loader reads. A column (or a table) is dropped from a copy of the
// shipped file at a time, and the check must refuse the copy exactly then. The tables with a
// column list of their own (the culture tables, Vantel, Vergleichskulturen, BetriebEinstellungen)
// are read or written by the list the check takes its required columns from: each name of such
// a list is a column of the shipped schema, and the loaders and writers of the culture tables,
// Vantel and the settings row fail without a column.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "culture/mdlKulturMaterial.h"
#include "culture/mdlKulturPhasenInfo.h"
#include "culture/mdlStandorte2.h"
#include "data/comparison_table.h"
#include "data/mdlDatenLaden.h"
#include "data/mdlFehler_bereitstellen.h"
#include "data/mdlFehler_datei.h"
#include "data/paths.h"
#include "data/records_culture.h"
#include "data/settings_row.h"
#include "data/state.h"
#include "data/vantel_row.h"
#include "data/writer.h"
#include "door/write_key.h"
#include "heating/mdlHeizkostenBerrechnung_daten.h"
#include "heating/mdlVantel.h"
#include "platform/db/database.h"
#include "platform/sys/files.h"
#include "support/fixtures.h"
#include "support/messages.h"
#include "support/schema.h"
#include "support/writer_runs.h"

namespace tolvar {
namespace {

// The tests' own command that writes the settings row.
const data::Schreiber& kEinstellungenProbe =
    data::Deklarieren({.befehl = "Probe: Einstellungen speichern",
                       .datei = data::Datenbank::Tolvar,
                       .fehlertext = mdlDatenbank::kEinstellungenNichtGespeichert});

struct Datenbank {
  const char* name;
  std::string pfad;
  std::function<bool(const std::string& pfad)> nimmt;  // whether the check takes the file
};

// Columns of the shipped schema that no loader reads, so the check does not require them:
// "database.table.column".
const std::set<std::string> kUngelesen = {
    // The labour-time program records the area and site of a piece of work; the calculation
    // takes the work by culture, activity, person and duration only.
    "Morvin5.Taetigkeiten.Fläche",
    "Morvin5.Taetigkeiten.StandortNr",
};

// Drops `spalte` of `tabelle` (the whole table when `spalte` is empty) from the file; false when
// SQLite cannot drop it (a primary key column).
bool Entfernen(const std::string& pfad, const std::string& tabelle, const std::string& spalte) {
  auto kopie = tolvar::test::OpenWritable(pfad);
  if (!kopie) return false;
  if (spalte.empty()) return kopie->Execute("DROP TABLE \"" + tabelle + "\"");
  db::Rows indexe = kopie->Query(
      "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND tbl_name = ?", {db::Value(tabelle)});
  for (indexe.MoveFirst(); !indexe.Eof(); indexe.MoveNext()) {
    if (!kopie->Execute("DROP INDEX \"" + indexe.Field(0).text() + "\"")) return false;
  }
  return kopie->Execute("ALTER TABLE \"" + tabelle + "\" DROP COLUMN \"" + spalte + "\"");
}

template <typename Liste>
std::vector<std::string_view> Namen(const Liste& spalten) {
  std::vector<std::string_view> namen;
  for (const auto& s : spalten) namen.push_back(s.name);
  return namen;
}

class ShippedSchema : public testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    State& s = state();
    s.enterprise.AktuellerBetrieb = root.Join("Betriebe/Mustergärtnerei.mdb");
    s.enterprise.TolvarDatenbankPfad = root.Join("Betriebe/Mustergärtnerei.Tolvar");
    ASSERT_TRUE(mdlDatenLaden::KulturenLaden());
    for (std::size_t i = 0; i < s.masters.KulturListe.size(); ++i) {
      if (s.masters.KulturListe[i].KulturNr == "K1003") s.selection.KulturIndex = static_cast<int>(i);
    }
  }
  void TearDown() override { ResetState(); }

  test::FreshDataRoot root;
  test::ScopedRecordingSink sink;
};

TEST_F(ShippedSchema, RequiredColumnsAreTheShippedColumnsTheLoadersRead) {
  const auto bereitgestellt = [](std::string_view relativ, data::Datenbank art) {
    return [relativ, art](const std::string&) {
      const mdlFehler::Bereitstellung b = mdlFehler::AusAuslieferungBereitstellen(relativ, art, false);
      return !b.erneuert && b.fehler.empty();
    };
  };
  const Datenbank datenbanken[] = {
      {"Morvin5", state().enterprise.AktuellerBetrieb,
       [](const std::string& p) { return mdlFehler::DateiMaengel(p, data::Datenbank::Morvin5).empty(); }},
      {"Tolvar", state().enterprise.TolvarDatenbankPfad,
       [](const std::string& p) { return mdlFehler::DateiMaengel(p, data::Datenbank::Tolvar).empty(); }},
      {"Ergebnis", data::InstallPath(data::kStandardErgebnisdatenbank),
       [](const std::string& p) { return mdlFehler::DateiMaengel(p, data::Datenbank::Ergebnis).empty(); }},
      {"Material", data::InstallPath(data::kStandardMaterialdatenbank),
       bereitgestellt(data::kStandardMaterialdatenbank, data::Datenbank::Material)},
      {"Vantel", data::InstallPath(data::kStandardVanteldatenbank),
       bereitgestellt(data::kStandardVanteldatenbank, data::Datenbank::Vantel)},
  };
  for (const Datenbank& d : datenbanken) {
    SCOPED_TRACE(d.name);
    const std::string vollstaendig = d.pfad + ".vollstaendig";
    ASSERT_TRUE(sys::SafeCopy(test::FileKeyForTests(), d.pfad, vollstaendig, nullptr));
    ASSERT_TRUE(d.nimmt(d.pfad));
    std::vector<std::string> tabellen;
    {
      auto datenbank = tolvar::test::OpenWritable(vollstaendig);
      ASSERT_TRUE(datenbank);
      tabellen = datenbank->Tables();
    }
    for (const std::string& tabelle : tabellen) {
      ASSERT_TRUE(sys::SafeCopy(test::FileKeyForTests(), vollstaendig, d.pfad, nullptr));
      ASSERT_TRUE(Entfernen(d.pfad, tabelle, ""));
      const bool tabelleVerlangt = !d.nimmt(d.pfad);
      std::vector<std::string> spalten;
      {
        auto datenbank = tolvar::test::OpenWritable(vollstaendig);
        std::string fehler;
        ASSERT_TRUE(datenbank && datenbank->ReadColumns(tabelle, &spalten, &fehler));
      }
      for (const std::string& spalte : spalten) {
        const std::string name = std::string(d.name) + "." + tabelle + "." + spalte;
        ASSERT_TRUE(sys::SafeCopy(test::FileKeyForTests(), vollstaendig, d.pfad, nullptr));
        if (!Entfernen(d.pfad, tabelle, spalte)) continue;  // a primary key stays
        EXPECT_EQ(!d.nimmt(d.pfad), tabelleVerlangt && !kUngelesen.count(name))
            << name << ": the required columns of mdlFehler::BedarfVon (or the column table they are taken from), "
            << "the shipped schema in shipped/sql/ and the loader must name the same columns";
      }
    }
    ASSERT_TRUE(sys::SafeCopy(test::FileKeyForTests(), vollstaendig, d.pfad, nullptr));
  }
}

// Each name of a column table is a column of its table in the shipped schema, spelt as the
// schema spells it: a name the table lacks would be read as Null in every row. The opening
// check, which takes its required columns from these lists, refuses the shipped table when its
// list names one column more.
TEST(ShippedColumnTables, NameColumnsOfTheShippedSchemaAndAMadeUpNameIsRefused) {
  struct Liste {
    const char* tabelle;
    const char* schema;  // the table as tests/support/schema.h finds it in shipped/sql/
    std::vector<std::string_view> namen;
  };
  const Liste listen[] = {
      {"Vantel", "Vantel", Namen(data::kVantelSpalten)},
      {"KulturPhasen", "KulturPhasen", Namen(kKulturPhasenSpalten)},
      {"Material", "tolvar_schema.Material", Namen(kKulturMaterialSpalten)},
      {"KulturStandorte", "KulturStandorte", Namen(kKulturStandorteSpalten)},
      {"Vergleichskulturen", "Vergleichskulturen", Namen(data::Vergleichskulturspalten())},
  };
  test::TempDir dir;
  for (const Liste& l : listen) {
    SCOPED_TRACE(l.tabelle);
    const std::string pfad = dir.Join(std::string(l.tabelle) + ".db");
    std::vector<std::string> geliefert;
    {
      auto datenbank = db::Database::Create(test::WriteKeyForTests(), pfad);
      ASSERT_TRUE(datenbank && datenbank->ExecuteScript(test::SchemaOf(l.schema)));
      std::string fehler;
      ASSERT_TRUE(datenbank->ReadColumns(l.tabelle, &geliefert, &fehler)) << fehler;
    }
    for (std::string_view name : l.namen) {
      EXPECT_NE(std::find(geliefert.begin(), geliefert.end(), name), geliefert.end())
          << "\"" << name << "\" is no column of the shipped table";
    }
    EXPECT_EQ(std::set<std::string_view>(l.namen.begin(), l.namen.end()).size(), l.namen.size())
        << "a name stands twice";
    EXPECT_EQ(mdlFehler::Maengel(pfad, {{l.tabelle, l.namen}}), "");
    std::vector<std::string_view> mitErfundenem = l.namen;
    mitErfundenem.push_back("Erfunden");
    const std::string maengel = mdlFehler::Maengel(pfad, {{l.tabelle, mitErfundenem}});
    EXPECT_NE(maengel.find("Erfunden"), std::string::npos) << maengel;
  }
}

// The tables with a column list of their own, from which the check takes its required
// columns: the culture tables' loaders, the one reader of table Vantel (the heating run's and
// the site editor's), the site editor's write of its row and the write of the settings row.
// Each works by its list and fails on a file without one of its columns, as it would on a
// list that names a column the table lacks.
TEST_F(ShippedSchema, TheLoadersAndWritersNeedEachColumnOfTheirList) {
  struct Tabelle {
    const char* name;
    std::string pfad;
    std::vector<std::string_view> spalten;
    std::function<bool()> laden;  // reads or writes the table by its list
  };
  const State& s = state();
  const auto vantelSchreiben = [] {
    mdlVantel::VantelSatz satz;
    satz.StandortNr = "Sta1099";
    satz.Laenge = "20";
    satz.Brennwert = true;
    return mdlVantel::VantelZeileErsetzen("Sta1099", satz, false);
  };
  const auto heizungLesen = [] {
    return mdlHeizkostenBerrechnung::Heizdaten::Laden(mdlHeizkostenBerrechnung::Datenquellen::DesBetriebs())
        .StandorteGelesen;
  };
  // A house of the sample enterprise with its row.
  const auto standortLesen = [] {
    const auto zeilen = mdlVantel::StandortzeilenLesen(state().enterprise.TolvarDatenbankPfad, "Sta1002");
    return zeilen && !zeilen->empty();
  };
  const auto einstellungenSchreiben = [] {
    // A row this program has not read yet: every column is written.
    state().enterprise.EinstellungenStand.reset();
    return mdlDatenbank::BetriebEinstellungenSchreiben(kEinstellungenProbe);
  };
  const Tabelle tabellen[] = {
      {"KulturPhasen", s.enterprise.TolvarDatenbankPfad, Namen(kKulturPhasenSpalten),
       [] { return mdlKulturPhasenInfo::KulturPhasenLaden(); }},
      {"Material", s.enterprise.TolvarDatenbankPfad, Namen(kKulturMaterialSpalten),
       mdlKulturMaterial::KulturMaterialLaden},
      {"KulturStandorte", s.enterprise.AktuellerBetrieb, Namen(kKulturStandorteSpalten),
       [] { return mdlKulturPhasenInfo::KulturPhasenLaden() && mdlStandorte2::KulturStandorteLaden(); }},
      {"Vantel", s.enterprise.TolvarDatenbankPfad, Namen(data::kVantelSpalten), vantelSchreiben},
      {"Vantel", s.enterprise.TolvarDatenbankPfad, Namen(data::kVantelSpalten), heizungLesen},
      {"Vantel", s.enterprise.TolvarDatenbankPfad, Namen(data::kVantelSpalten), standortLesen},
      {"BetriebEinstellungen", s.enterprise.TolvarDatenbankPfad, data::EinstellungenSpalten(), einstellungenSchreiben},
  };
  for (const Tabelle& t : tabellen) {
    const std::string vollstaendig = t.pfad + ".vollstaendig";
    ASSERT_TRUE(sys::SafeCopy(test::FileKeyForTests(), t.pfad, vollstaendig, nullptr));
    ASSERT_TRUE(t.laden()) << t.name;
    for (std::string_view spalte : t.spalten) {
      SCOPED_TRACE(std::string(t.name) + "." + std::string(spalte));
      ASSERT_TRUE(sys::SafeCopy(test::FileKeyForTests(), vollstaendig, t.pfad, nullptr));
      ASSERT_TRUE(Entfernen(t.pfad, t.name, std::string(spalte)));
      EXPECT_FALSE(t.laden());
    }
    ASSERT_TRUE(sys::SafeCopy(test::FileKeyForTests(), vollstaendig, t.pfad, nullptr));
  }
}

}  // namespace
}  // namespace tolvar
