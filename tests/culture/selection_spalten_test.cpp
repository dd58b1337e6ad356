// The culture tables written and read through their column tables: each member goes into its
// own column and comes back from it, and a saver writes nothing to a table lacking a column.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "culture/mdlKulturMaterial.h"
#include "culture/mdlKulturPhasenInfo.h"
#include "culture/mdlKulturPhasenInfo_regeln.h"
#include "culture/mdlStandorte2.h"
#include "culture/selection.h"
#include "culture_fixture.h"
#include "door/write_key.h"
#include "support/tables.h"

namespace tolvar::culture {
namespace {

using test::D;
using Spaltenwerte = std::map<std::string, std::string>;

template <typename Satz, std::size_t N>
std::vector<std::string_view> Namen(const Kulturspalte<Satz> (&spalten)[N]) {
  std::vector<std::string_view> namen;
  for (const Kulturspalte<Satz>& s : spalten) namen.push_back(s.name);
  return namen;
}

// One culture table: its file, its column table, a save through its saver with a distinct
// value in every column, and a stored row of the culture that the save replaces.
struct Kulturtabelle {
  const char* name;
  std::string pfad;
  std::vector<std::string_view> spalten;
  std::function<bool()> speichern;
  const char* alteZeile;
};

class ColumnTablesTest : public test::CultureFixture {
 protected:
  void SetUp() override {
    CultureFixture::SetUp();
    PhasenSetzen({{D(2024, 3, 1), D(2024, 3, 31)}});
  }

  static bool PhasenSpeichern() {
    mdlKulturPhasenInfo::PhasenZeile z;
    z[mdlKulturPhasenInfo::kSpalteName] = "Bewurzelung";
    z[mdlKulturPhasenInfo::kSpalteMenge] = "6000";
    z[mdlKulturPhasenInfo::kSpalteFlaeche] = "60";
    z[mdlKulturPhasenInfo::kSpalteBeginn] = "01.03.2024";
    z[mdlKulturPhasenInfo::kSpalteEnde] = "31.03.2024";
    z[mdlKulturPhasenInfo::kSpalteTT] = "22,5";
    z[mdlKulturPhasenInfo::kSpalteNT] = "18";
    z[mdlKulturPhasenInfo::kSpalteLicht] = "40";
    z[mdlKulturPhasenInfo::kSpalteDauer] = "12";
    z[mdlKulturPhasenInfo::kSpalteBrutto] = "66";
    return mdlKulturPhasenInfo::KulturphasenSpeichern({z});
  }
  static bool MaterialSpeichern() {
    return mdlKulturMaterial::KulturMaterialSpeichern({{"Topf 12 cm", "M1011", "05.03.2024", "2,5", ""}});
  }
  static bool StandorteSpeichern() {
    return mdlStandorte2::KulturStandorteSpeichern({{"Haus 1", "Sta1002", "125", "06.03.2024", "20.03.2024"}},
                                                   mdlKulturPhasenInfo::KulturphasenTabelle(state().culture));
  }

  std::vector<Kulturtabelle> Tabellen() const {
    const State& s = state();
    return {
        {"KulturPhasen", s.enterprise.TolvarDatenbankPfad, Namen(kKulturPhasenSpalten), PhasenSpeichern,
         "INSERT INTO \"KulturPhasen\" (\"KP_ID\", \"Kulturnummer\", \"Phasennummer\", \"Phasennamen\", "
         "\"Anfang\", \"Ende\") VALUES ('K1023_1', 'K1023', '1', 'Alt', '2024-03-01', '2024-03-31')"},
        {"Material", s.enterprise.TolvarDatenbankPfad, Namen(kKulturMaterialSpalten), MaterialSpeichern,
         "INSERT INTO \"Material\" VALUES ('K1023', 'M1020', '1', '2024-03-02')"},
        {"KulturStandorte", s.enterprise.AktuellerBetrieb, Namen(kKulturStandorteSpalten), StandorteSpeichern,
         "INSERT INTO \"KulturStandorte\" VALUES ('K1023', 'Sta1003', '2024-03-02', '2024-03-10', '50')"},
    };
  }
};

// After a save each column holds the value of its own member, read by the column's name, and
// the load puts it back into that member: a value bound to another column's place, or read
// into another member, shows as a column with the wrong value.
TEST_F(ColumnTablesTest, EachMemberIsStoredInItsOwnColumnAndLoadedBackFromIt) {
  struct Fall {
    const char* tabelle;
    Spaltenwerte gespeichert;               // by column name, as stored
    std::function<Spaltenwerte()> geladen;  // loads, and gives each member under its column's name
  };
  const auto phase = [] {
    EXPECT_TRUE(mdlKulturPhasenInfo::KulturPhasenLaden());
    const PhasenSatz& p = state().culture.PhasenListe[1];
    return Spaltenwerte{{"KP_ID", p.KP_ID},
                        {"Kulturnummer", p.Kulturnummer},
                        {"Phasennummer", p.Phasennummer},
                        {"Phasennamen", p.Phasennamen},
                        {"AnzahlPflanzen", p.AnzahlPflanzen},
                        {"Anfang", base::IsoDateText(p.Anfang)},
                        {"Ende", base::IsoDateText(p.Ende)},
                        {"TT", p.TT},
                        {"NT", p.NT},
                        {"Intensitaet", p.Intensitaet},
                        {"Dauer", p.Dauer},
                        {"Fläche", p.Flaeche},
                        {"BruttoFläche", p.BruttoFlaeche}};
  };
  const auto material = [] {
    EXPECT_TRUE(mdlKulturMaterial::KulturMaterialLaden());
    EXPECT_EQ(state().culture.AnzahlKulturMaterialien, 1);
    const KulturMaterialSatz& m = state().culture.KulturMaterialListe[0];
    return Spaltenwerte{
        {"KulturNr", m.KulturNr}, {"MaNr", m.MaNr}, {"Menge", m.Menge}, {"Datum", base::IsoDateText(m.Datum)}};
  };
  const auto belegung = [] {
    EXPECT_TRUE(mdlStandorte2::KulturStandorteLaden());
    EXPECT_EQ(state().culture.AnzahlKulturStandorte, 1);
    const KulturStandortSatz& k = state().culture.KulturStandortListe[0];
    return Spaltenwerte{{"KulturNr", k.KulturNr},
                        {"StandortNr", k.StandortNr},
                        {"Flaeche", k.Flaeche},
                        {"Beginn", base::IsoDateText(k.Beginn)},
                        {"Ende", base::IsoDateText(k.Ende)}};
  };
  const std::vector<Fall> faelle = {
      {"KulturPhasen",
       {{"KP_ID", "K1023_1"},
        {"Kulturnummer", "K1023"},
        {"Phasennummer", "1"},
        {"Phasennamen", "Bewurzelung"},
        {"AnzahlPflanzen", "6000"},
        {"Anfang", "2024-03-01"},
        {"Ende", "2024-03-31"},
        {"TT", "22,5"},
        {"NT", "18"},
        {"Intensitaet", "40"},
        {"Dauer", "12"},
        {"Fläche", "60"},
        {"BruttoFläche", "66"}},
       phase},
      {"Material", {{"KulturNr", "K1023"}, {"MaNr", "M1011"}, {"Menge", "2,5"}, {"Datum", "2024-03-05"}}, material},
      {"KulturStandorte",
       {{"KulturNr", "K1023"},
        {"StandortNr", "Sta1002"},
        {"Flaeche", "125"},
        {"Beginn", "2024-03-06"},
        {"Ende", "2024-03-20"}},
       belegung},
  };
  const std::vector<Kulturtabelle> tabellen = Tabellen();
  ASSERT_EQ(tabellen.size(), faelle.size());
  for (std::size_t i = 0; i < faelle.size(); ++i) {
    const Fall& f = faelle[i];
    const Kulturtabelle& t = tabellen[i];
    SCOPED_TRACE(f.tabelle);
    ASSERT_STREQ(t.name, f.tabelle);
    // Every column of the column table has a value of its own here.
    std::set<std::string> namen;
    std::set<std::string> werte;
    for (const auto& [name, wert] : f.gespeichert) {
      namen.insert(name);
      werte.insert(wert);
    }
    ASSERT_EQ(namen, std::set<std::string>(t.spalten.begin(), t.spalten.end()));
    ASSERT_EQ(werte.size(), f.gespeichert.size());

    ASSERT_TRUE(t.speichern());
    auto datenbank = test::OpenDatabase(t.pfad);
    ASSERT_TRUE(datenbank);
    db::Recordset rs = datenbank->OpenTable(t.name);
    ASSERT_TRUE(rs.ok()) << rs.error();
    ASSERT_EQ(rs.RecordCount(), 1);
    rs.MoveFirst();
    for (std::string_view spalte : t.spalten) {
      EXPECT_EQ(rs.Field(spalte).text(), f.gespeichert.at(std::string(spalte))) << spalte;
    }
    EXPECT_EQ(f.geladen(), f.gespeichert);
  }
  EXPECT_TRUE(meldungen.messages.empty());
}

// A column of the column table that the stored table lacks fails the saver's INSERT, so the
// save writes nothing at all (the site save neither its occupancies nor its phases). That the
// loaders fail without each column, tests/shipped/sql_spalten_test.cpp checks on the shipped
// files.
TEST_F(ColumnTablesTest, ASaverWritesNothingToATableLackingAColumnOfItsColumnTable) {
  const std::string morvinPfad = state().enterprise.AktuellerBetrieb;
  const std::string tolvarPfad = state().enterprise.TolvarDatenbankPfad;
  const std::vector<Kulturtabelle> tabellen = Tabellen();
  // Each table holds a row of the culture that a save would replace.
  const auto anlegen = [&](const Kulturtabelle& t) {
    db::Database& datenbank = t.pfad == morvinPfad ? *morvin : *tolvar;
    Ausfuehren(datenbank, "DROP TABLE " + db::QuoteIdentifier(t.name));
    ASSERT_TRUE(datenbank.ExecuteScript(
        test::SchemaOf(std::string_view(t.name) == "Material" ? "tolvar_schema.Material" : t.name)));
    Ausfuehren(datenbank, t.alteZeile);
  };
  for (const Kulturtabelle& t : tabellen) anlegen(t);
  for (const Kulturtabelle& t : tabellen) {
    for (std::string_view spalte : t.spalten) {
      SCOPED_TRACE(std::string(t.name) + "." + std::string(spalte));
      anlegen(t);
      Ausfuehren(t.pfad == morvinPfad ? *morvin : *tolvar,
                 "ALTER TABLE " + db::QuoteIdentifier(t.name) + " DROP COLUMN " + db::QuoteIdentifier(spalte));
      meldungen.messages.clear();
      const std::string morvinVorher = test::Datenbankinhalt(morvinPfad);
      const std::string tolvarVorher = test::Datenbankinhalt(tolvarPfad);
      EXPECT_FALSE(t.speichern());
      ASSERT_EQ(meldungen.messages.size(), 1u);
      // The message names the file and why it cannot be written.
      EXPECT_NE(
          meldungen.messages[0].text.find("Der Datenbank fehlt eine Tabelle oder Spalte, die das Programm braucht."),
          std::string::npos)
          << meldungen.messages[0].text;
      EXPECT_NE(meldungen.messages[0].text.find(t.pfad), std::string::npos) << meldungen.messages[0].text;
      EXPECT_EQ(test::Datenbankinhalt(morvinPfad), morvinVorher);
      EXPECT_EQ(test::Datenbankinhalt(tolvarPfad), tolvarVorher);
    }
    anlegen(t);
  }
}

}  // namespace
}  // namespace tolvar::culture
