#include "heating/mdlHeizkostenBerrechnung_daten.h"

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "data/paths.h"
#include "data/reader.h"
#include "data/state.h"
#include "platform/db/database.h"

namespace tolvar::mdlHeizkostenBerrechnung {

namespace {

std::optional<double> Zahl(const db::Value& v) { return v.number(); }

// Each reader is false when the rows of a table it needs failed to read. The sites' greenhouse
// rows are read from table Vantel of the enterprise's own database by the one reader of its
// rows; a database without the table, or whose table lacks a column, holds no greenhouse data
// that could be read.
bool StandorteLesen(const db::Database& datenbank, Heizdaten& daten) {
  std::vector<data::VantelSatz> zeilen;
  if (!data::VantelZeilenLesen(datenbank, zeilen)) return false;
  for (data::VantelSatz& z : zeilen) daten.Standorte.try_emplace(z.StandortNr.value_or(""), std::move(z));
  return true;
}

bool TechDatenLesen(const db::Database& datenbank, Heizdaten& daten) {
  bool gelesen = true;
  if (datenbank.HasTable("GWHMaterial")) {
    db::Rows rs = datenbank.OpenTable("GWHMaterial");
    gelesen = rs.ok();
    for (rs.MoveFirst(); rs.ok() && !rs.Eof(); rs.MoveNext()) {
      daten.Eindeckungen.try_emplace(rs["Material"].text(),
                                     Eindeckungswerte{Zahl(rs["k-Wert"]), Zahl(rs["Durchlässigkeit"])});
    }
  }
  if (datenbank.HasTable("Heizmaterialien")) {
    db::Rows rs = datenbank.OpenTable("Heizmaterialien");
    gelesen = gelesen && rs.ok();
    for (rs.MoveFirst(); rs.ok() && !rs.Eof(); rs.MoveNext()) {
      daten.Brennstoffe.try_emplace(
          rs["Brennstoffart"].text(),
          Brennstoffwerte{Zahl(rs["Unterer Brennwert"]), Zahl(rs["Oberer Brennwert"]), Zahl(rs["Preis"])});
    }
  }
  return gelesen;
}

// The climate database check reads the tables in the same shape.
static_assert(kWochen == data::kKlimaWochen && kStunden == data::kKlimaStunden);

// Reads one climate table into `ziel`: 24 rows in stored order, week w in column position w,
// each value cut down to a whole number (NaN where there is no number or no column). False
// when the table is missing or has fewer rows; *lesefehler is set when its rows failed to read.
bool KlimatabelleLesen(const db::Database& datenbank, const std::string& name, Stundentabelle& ziel, bool* lesefehler) {
  // The station key is user data: it becomes a table name only when such a table exists,
  // and only quoted.
  const std::optional<std::string> tabelle = datenbank.TableName(name);
  if (!tabelle) return false;
  db::Rows rs = datenbank.Query("SELECT * FROM " + db::QuoteIdentifier(*tabelle) + " ORDER BY rowid");
  if (!rs.ok()) *lesefehler = true;
  if (!rs.ok() || rs.RecordCount() < kStunden) return false;
  const int spalten = static_cast<int>(rs.ColumnNames().size());
  rs.MoveFirst();
  for (int h = 0; h < kStunden; ++h, rs.MoveNext()) {
    for (int w = 1; w <= kWochen; ++w) {
      const std::optional<double> wert = w < spalten ? rs.Field(w).number() : std::nullopt;
      ziel[w][h] = wert && std::isfinite(*wert) ? base::Int(*wert) : std::numeric_limits<double>::quiet_NaN();
    }
  }
  return true;
}

bool KlimaLesen(const db::Database& datenbank, const std::string& station, Heizdaten& daten) {
  Klimatabellen klima;
  bool lesefehler = false;
  if (KlimatabelleLesen(datenbank, station + std::string(data::kKlimaTemperatur), klima.Temperatur, &lesefehler) &&
      KlimatabelleLesen(datenbank, station + std::string(data::kKlimaEinstrahlung), klima.Einstrahlung, &lesefehler)) {
    daten.Klima = klima;
  }
  return !lesefehler;
}

// Reads `pfad`, a database of kind `art`, with `lesen` through the reader door; false when the
// database does not open or its rows failed to read. A database of the program's own restored
// meanwhile is read once more, each try from nothing; what the last try read is kept.
template <typename Leser>
bool Lesen(data::Datenbank art, const std::string& pfad, Heizdaten& daten, Leser lesen) {
  Heizdaten teil;
  const bool gelesen = data::Lesen(
      art,
      [&](const db::Database& datenbank) {
        teil = Heizdaten{};
        return lesen(datenbank, teil);
      },
      pfad);
  daten.Standorte.merge(teil.Standorte);
  daten.Eindeckungen.merge(teil.Eindeckungen);
  daten.Brennstoffe.merge(teil.Brennstoffe);
  if (teil.Klima) daten.Klima = teil.Klima;
  return gelesen;
}

}  // namespace

Datenquellen Datenquellen::DesBetriebs() {
  const EnterpriseState& e = state().enterprise;
  return {.TolvarDatenbank = e.TolvarDatenbankPfad,
          .Vanteldatenbank = e.AktuelleEinstellungen.VantelPfad,
          .Wetterdatenbank = e.AktuelleEinstellungen.KlimaPfad,
          .Wetterstation = e.AktuelleEinstellungen.Wetterstation};
}

Heizdaten Heizdaten::Laden(const Datenquellen& quellen) {
  Heizdaten daten;
  daten.StandorteGelesen = Lesen(data::Datenbank::Tolvar, quellen.TolvarDatenbank, daten, StandorteLesen);
  daten.TechDatenGelesen = Lesen(data::Datenbank::Vantel, quellen.Vanteldatenbank, daten, TechDatenLesen);
  daten.KlimaGelesen = Lesen(data::Datenbank::Wetter, quellen.Wetterdatenbank, daten,
                             [&quellen](const db::Database& datenbank, Heizdaten& teil) {
                               return KlimaLesen(datenbank, quellen.Wetterstation, teil);
                             });
  return daten;
}

}  // namespace tolvar::mdlHeizkostenBerrechnung
