#pragma once
// What a database holds, for tests that find a copy equal to its source: a copy made through
// the engine holds the same schema, rows (with their rowids, in table order), sequences and
// version numbers, but not the same bytes.

#include <string>

namespace tolvar::test {

// A fingerprint of the database at `path`: its schema, every row of every table with its
// rowid in table order, and its user_version and application_id. "fehlt" for no file; for a
// file that does not read as a database, a fingerprint of its bytes.
std::string Datenbankabbild(const std::string& path);

}  // namespace tolvar::test
