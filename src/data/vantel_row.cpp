#include "data/vantel_row.h"

#include <algorithm>
#include <utility>

#include "base/values.h"
#include "platform/db/database.h"

namespace tolvar::data {

namespace {

// The row at the current position, whose fields are the columns of `spalten` in their order.
VantelSatz VantelSatzLesen(const db::Rows& rs, std::span<const VantelSpalte> spalten) {
  VantelSatz z;
  for (std::size_t i = 0; i < spalten.size(); ++i) {
    const VantelSpalte& s = spalten[i];
    const db::Value& v = rs.Field(static_cast<int>(i));
    if (v.isNull()) continue;
    if (s.text) z.*(s.text) = v.text();
    if (s.merker) z.*(s.merker) = v.boolean();
  }
  return z;
}

}  // namespace

bool VantelZeilenLesen(const db::Database& datenbank, std::vector<VantelSatz>& zeilen,
                       const std::optional<std::string>& standortNr, std::string* fehler,
                       std::span<const VantelSpalte> spalten) {
  zeilen.clear();
  const auto scheitern = [fehler](std::string grund) {
    if (fehler) *fehler = std::move(grund);
    return false;
  };
  const std::optional<std::string> tabelle = datenbank.TableName("Vantel");
  if (!tabelle) return scheitern("open table 'Vantel': no such table");
  std::vector<std::string> vorhanden;
  std::string grund;
  if (!datenbank.ReadColumns(*tabelle, &vorhanden, &grund)) return scheitern(grund);
  // A column the table lacks would read as Null in every row: the row could not be told from
  // one that stores nothing there.
  for (const VantelSpalte& s : kVantelSpalten) {
    const bool da = std::any_of(vorhanden.begin(), vorhanden.end(),
                                [&](const std::string& name) { return base::AsciiEqualsNoCase(name, s.name); });
    if (!da) return scheitern("In der Tabelle \"Vantel\" fehlt: \"" + std::string(s.name) + "\".");
  }
  // The columns asked for, each at its place in `spalten`, so a row is read without looking
  // up a column by its name.
  std::string sql;
  for (const VantelSpalte& s : spalten) sql += (sql.empty() ? "SELECT " : ", ") + db::QuoteIdentifier(s.name);
  sql += " FROM " + db::QuoteIdentifier(*tabelle);
  std::vector<db::Value> parameter;
  if (standortNr) {
    sql += " WHERE " + db::QuoteIdentifier(Vantelspalte(&VantelSatz::StandortNr)) + " = ?";
    parameter.emplace_back(*standortNr);
  }
  sql += " ORDER BY rowid";
  db::Rows rs = datenbank.Query(sql, parameter);
  if (!rs.ok()) return scheitern(rs.error());
  zeilen.reserve(static_cast<std::size_t>(rs.RecordCount()));
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) zeilen.push_back(VantelSatzLesen(rs, spalten));
  return true;
}

}  // namespace tolvar::data
