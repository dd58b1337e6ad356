/*
 * Opens the named table of a database for the settings modules.
 */
#include "settings/db_access.h"

namespace tolvar::settings {

db::Recordset Tabelle(db::Database& database, std::string_view table) { return database.OpenTable(table); }

}  // namespace tolvar::settings
