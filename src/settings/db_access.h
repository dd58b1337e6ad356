#pragma once
// A small helper shared by the settings modules: opening a table of a database they read
// (the databases themselves open through the reader door, data/reader.h).

#include <string_view>

#include "platform/db/database.h"

namespace tolvar::settings {

// Opens `table` of `database`; a recordset with ok() false when the table is missing.
db::Recordset Tabelle(db::Database& database, std::string_view table);

}  // namespace tolvar::settings
