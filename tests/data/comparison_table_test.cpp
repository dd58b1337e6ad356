// Table Vergleichskulturen written and read through its column table: each member of a row goes
// into its own column and comes back from it.

#include "data/comparison_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "door/write_key.h"
#include "support/fixtures.h"
#include "support/schema.h"

namespace tolvar::data {
namespace {

using Spaltenwerte = std::map<std::string, std::string>;

// Each member of `z` as text under the name of the column it belongs in, written out here
// rather than taken from the column table, so that a column tied to the wrong member shows.
Spaltenwerte Werte(const VergleichskulturZeile& z) {
  Spaltenwerte w = {{"Nr", z.Nr.text()},         {"Import", z.Import.text()},
                    {"Kultur", z.Kultur.text()}, {"Beginn", z.Beginn.text()},
                    {"Ende", z.Ende.text()},     {"Menge", z.Menge.text()},
                    {"Preis", z.Preis.text()},   {"Akh", z.Akh.text()},
                    {"TQM", z.TQM.text()},       {"Bemerkungen", z.Bemerkungen.text()}};
  for (Kostenart art : kKostenarten) {
    w[std::string(Daten(art).kostenSpalte)] = z.Kosten[KostenIndex(art)].text();
    w[std::string(Daten(art).gradSpalte)] = z.Grade[KostenIndex(art)].text();
  }
  return w;
}

// After an append each column holds the value of its own member, read by the column's name,
// and reading the row puts it back into that member.
TEST(Vergleichskulturtabelle, EachMemberIsStoredInItsOwnColumnAndReadBackFromIt) {
  test::TempDir dir;
  const std::string pfad = dir.Join("Ergebnisse.mdb");
  auto datenbank = db::Database::Create(test::WriteKeyForTests(), pfad);
  ASSERT_TRUE(datenbank && datenbank->ExecuteScript(test::SchemaOf("Vergleichskulturen")));

  VergleichskulturZeile zeile;
  zeile.Nr = 1;
  zeile.Import = db::Value::Bool(true);
  zeile.Kultur = "Cyclamen";
  zeile.Beginn = "01.03.2024";
  zeile.Ende = "30.09.2024";
  zeile.Menge = "800";
  zeile.Preis = "0,90";
  zeile.Akh = "40,5";
  zeile.TQM = "730,25";
  zeile.Bemerkungen = "Frühjahr";
  for (std::size_t i = 0; i < kAnzahlKostenarten; ++i) {
    zeile.Kosten[i] = std::to_string(1000 + i);
    zeile.Grade[i] = static_cast<int>(11 + i);
  }
  const Spaltenwerte erwartet = Werte(zeile);
  std::set<std::string> namen;
  std::set<std::string> werte;
  for (const auto& [name, wert] : erwartet) {
    namen.insert(name);
    werte.insert(wert);
  }
  const std::vector<std::string_view>& spalten = VergleichskulturSpalten();
  ASSERT_EQ(namen, std::set<std::string>(spalten.begin(), spalten.end()));
  ASSERT_EQ(werte.size(), erwartet.size());  // a value of its own in every column

  {
    db::Recordset tabelle = datenbank->OpenTable(kVergleichskulturTabelle);
    std::string fehler;
    ASSERT_TRUE(ZeileAnhaengen(tabelle, zeile, &fehler)) << fehler;
  }
  db::Recordset tabelle = datenbank->OpenTable(kVergleichskulturTabelle);
  ASSERT_EQ(tabelle.RecordCount(), 1);
  tabelle.MoveFirst();
  for (std::string_view spalte : spalten) {
    EXPECT_EQ(tabelle.Field(spalte).text(), erwartet.at(std::string(spalte))) << spalte;
  }
  EXPECT_EQ(Werte(ZeileLesen(tabelle)), erwartet);
}

}  // namespace
}  // namespace tolvar::data
