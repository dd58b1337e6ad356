// Transactions: rolled back unless committed, keeping the error that made the caller give up.

#include <sqlite3.h>

#include <string>

#include "platform/db/database.h"

namespace tolvar::db {

Transaction::Transaction(WriteKey /*key*/, Database* db) {
  if (db != nullptr && db->Execute("BEGIN")) db_ = db;
}

Transaction::Transaction(Transaction&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }

Transaction::~Transaction() { Rollback(); }

bool Transaction::Commit() {
  if (db_ == nullptr) return false;
  if (!db_->Execute("COMMIT")) return false;  // still open: the destructor rolls back
  db_ = nullptr;
  return true;
}

void Transaction::Rollback() {
  if (db_ == nullptr) return;
  // Some errors end the transaction by themselves; then there is nothing to roll back.
  if (sqlite3_get_autocommit(db_->db_) == 0) {
    // Keep the error that made the caller give up.
    const std::string error = db_->lastError_;
    db_->Execute("ROLLBACK");
    db_->lastError_ = error;
  }
  db_ = nullptr;
}

}  // namespace tolvar::db
