// Damage met in a file: what counts as damage, the reporter that hears of it (unless a check
// names it itself), and the files found unusable, which Open refuses for the rest of the run.

#include <sqlite3.h>

#include <set>
#include <string>

#include "platform/db/database.h"
#include "platform/db/database_internal.h"

namespace tolvar::db {

namespace {

std::set<std::string>& Blocked() {
  static std::set<std::string> files;
  return files;
}

DamageReporter& Reporter() {
  static DamageReporter reporter = nullptr;
  return reporter;
}

// The checks living now that name damage themselves (DamageLeftToCheck).
int& ChecksLiving() {
  static int checks = 0;
  return checks;
}

}  // namespace

namespace detail {

void ReportDamage(const std::string& path, const std::string& error) {
  if (Reporter() != nullptr && ChecksLiving() == 0) Reporter()(path, error);
}

bool IsBlocked(const std::string& path) { return !Blocked().empty() && Blocked().contains(FileKey(path)); }

}  // namespace detail

bool IsDamage(int resultCode) {
  const int primary = resultCode & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_IOERR || primary == SQLITE_NOTADB;
}

void SetDamageReporter(DamageReporter reporter) { Reporter() = reporter; }

DamageLeftToCheck::DamageLeftToCheck() { ++ChecksLiving(); }

DamageLeftToCheck::~DamageLeftToCheck() { --ChecksLiving(); }

void BlockFile(const std::string& path) {
  if (!path.empty()) Blocked().insert(detail::FileKey(path));
}

void UnblockFile(const std::string& path) { Blocked().erase(detail::FileKey(path)); }

void UnblockAllFiles() { Blocked().clear(); }

}  // namespace tolvar::db
