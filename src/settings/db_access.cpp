#include "settings/db_access.h"

#include "data/mdlFehler_bereitstellen.h"

namespace tolvar::settings {

std::unique_ptr<db::Database> Oeffnen(const std::string& path) {
  if (path.empty()) return nullptr;
  // A database of the program's own found damaged as it opens has been restored from the
  // shipped tree as that was said: the restored file serves at once.
  return mdlFehler::OeffnenOderWiederhergestellt(path);
}

db::Recordset Tabelle(db::Database& database, std::string_view table) { return database.OpenTable(table); }

}  // namespace tolvar::settings
