#include "data/vantel_row.h"

#include <utility>

#include "platform/db/database.h"

namespace tolvar::data {

namespace {

// The row at the current position.
VantelSatz VantelSatzLesen(const db::Recordset& rs) {
  VantelSatz z;
  for (const VantelSpalte& s : kVantelSpalten) {
    const db::Value& v = rs[s.name];
    if (v.isNull()) continue;
    if (s.text) z.*(s.text) = v.text();
    if (s.merker) z.*(s.merker) = v.boolean();
  }
  return z;
}

}  // namespace

bool VantelZeilenLesen(db::Database& datenbank, std::vector<VantelSatz>& zeilen,
                       const std::optional<std::string>& standortNr, std::string* fehler) {
  zeilen.clear();
  const auto scheitern = [fehler](std::string grund) {
    if (fehler) *fehler = std::move(grund);
    return false;
  };
  db::Recordset rs =
      standortNr ? datenbank.OpenTable("Vantel", db::QuoteIdentifier(Vantelspalte(&VantelSatz::StandortNr)) + " = ?",
                                       {db::Value(*standortNr)})
                 : datenbank.OpenTable("Vantel");
  if (!rs.ok()) return scheitern(rs.error());
  // A column the table lacks would read as Null in every row: the row could not be told from
  // one that stores nothing there.
  for (const VantelSpalte& s : kVantelSpalten) {
    if (!rs.HasColumn(s.name)) return scheitern("In der Tabelle \"Vantel\" fehlt: \"" + std::string(s.name) + "\".");
  }
  zeilen.reserve(static_cast<std::size_t>(rs.RecordCount()));
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) zeilen.push_back(VantelSatzLesen(rs));
  return true;
}

}  // namespace tolvar::data
