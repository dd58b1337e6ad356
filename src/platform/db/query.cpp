// Statements run on a database: single statements and scripts, queries and tables read into
// recordsets, a query's first value.

#include "platform/db/database.h"
#include "platform/db/database_internal.h"
#include "platform/db/statement.h"

namespace tolvar::db {

// Prepares and binds through the shared helpers, then steps until the statement finishes. Only a
// clean end clears lastError_, so LastError always describes the most recent call.
bool Database::Execute(std::string_view sql, const std::vector<Value>& params) {
  sqlite3_stmt* stmt = Prepared(sql, &lastError_);
  if (stmt == nullptr || !detail::BindAll(stmt, params, &lastError_)) return false;
  const detail::ResetOnExit reset(stmt);
  int rc = SQLITE_ROW;
  // Any rows the statement yields are stepped past and dropped, so the statement still runs to its
  // end before SQLITE_DONE is seen.
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) {
    SetError("execute");
    return false;
  }
  lastError_.clear();
  return true;
}

// Hands the whole text, which may hold several statements, to sqlite3_exec. The grant check comes
// first, so a connection without writes runs nothing; if an UngrantedWriteHandler is set, it is
// told the path and the script.
bool Database::ExecuteScript(std::string_view sql) {
  char* message = nullptr;
  // sqlite3_exec needs a NUL-terminated string, which a string_view does not promise.
  const std::string script(sql);
  // Scripts build files (schemas, seeds): only on a connection granted writes.
  if (!WritesGranted()) {
    lastError_ = "execute script: a connection not granted writes";
    if (detail::UngrantedWrite() != nullptr) detail::UngrantedWrite()(path_, sql);
    return false;
  }
  if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    lastError_ = "execute script: ";
    // The message sqlite3_exec allocates may be null, so the connection's own message is used
    // instead; sqlite3_free accepts null.
    lastError_ += message != nullptr ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
  }
  lastError_.clear();
  return true;
}

// With withRowId, column 0 holds the rowid and goes to rowids_, and the remaining columns fill
// each row. For example, "SELECT rowid, a, b" gives count 2: rowids_ gets column 0 and each row
// gets columns 1 and 2.
bool Database::LoadRows(sqlite3_stmt* stmt, bool withRowId, Rows* rs) const {
  const int first = withRowId ? 1 : 0;
  const int count = sqlite3_column_count(stmt) - first;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (withRowId) rs->rowids_.push_back(static_cast<int64_t>(sqlite3_column_int64(stmt, 0)));
    std::vector<Value> row;
    row.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) row.push_back(detail::ReadColumn(stmt, first + i));
    rs->rows_.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    // A damaged page ends the rows with an error, never as if the table ended there.
    StepFailed("read rows", rc);
    rs->error_ = lastError_;
    // Rows read before the failure are dropped, so a Rows is either complete or empty with error_
    // set.
    rs->rows_.clear();
    rs->rowids_.clear();
    return false;
  }
  return true;
}

// Column names and declared types are read before any step. An expression column has no declared
// type and gets "". A failure to prepare or bind returns with columnsKnown_ still false.
Rows Database::Query(std::string_view sql, const std::vector<Value>& params) const {
  Rows rs;
  sqlite3_stmt* stmt = Prepared(sql, &lastError_);
  if (stmt == nullptr || !detail::BindAll(stmt, params, &lastError_)) {
    rs.error_ = lastError_;
    return rs;
  }
  const detail::ResetOnExit reset(stmt);
  const int count = sqlite3_column_count(stmt);
  rs.columns_.reserve(static_cast<size_t>(count));
  rs.declaredTypes_.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const char* name = sqlite3_column_name(stmt, i);
    const char* type = sqlite3_column_decltype(stmt, i);
    rs.columns_.emplace_back(name != nullptr ? name : "");
    rs.declaredTypes_.emplace_back(type != nullptr ? type : "");
  }
  rs.source_ = sql;
  // Lets Field report a name the result lacks to the unknown-column handler, naming the query by
  // source_.
  rs.columnsKnown_ = true;
  if (LoadRows(stmt, false, &rs)) lastError_.clear();
  return rs;
}

// Resolves the stored table name, reads its columns, then builds "SELECT rowid, <quoted columns>
// FROM <qualified table> [WHERE (<where>)] ORDER BY [<orderBy>, ]rowid". The where text is wrapped
// as one expression, and params bind to its placeholders.
void Database::ReadTable(std::string_view table, std::string_view where, const std::vector<Value>& params,
                         std::string_view orderBy, Rows* rs) const {
  const std::optional<std::string> stored = TableName(table);
  if (!stored) {
    lastError_ = "open table '" + std::string(table) + "': no such table";
    rs->error_ = lastError_;
    return;
  }
  if (!ReadTableInfo(*stored, &rs->columns_, &rs->declaredTypes_, &lastError_)) {
    rs->columns_.clear();
    rs->declaredTypes_.clear();
    rs->error_ = lastError_;
    return;
  }
  rs->source_ = *stored;
  rs->columnsKnown_ = true;
  std::string sql = "SELECT rowid";
  for (const std::string& column : rs->columns_) {
    sql += ", ";
    sql += QuoteIdentifier(column);
  }
  sql += " FROM ";
  sql += Qualified(*stored);
  if (!where.empty()) {
    sql += " WHERE (";
    sql += where;
    sql += ")";
  }
  sql += " ORDER BY ";
  if (!orderBy.empty()) {
    // Rows equal in the given order keep table order.
    sql += orderBy;
    sql += ", ";
  }
  // With no orderBy the rows come in rowid order, and with one, rowid breaks its ties.
  sql += "rowid";

  sqlite3_stmt* stmt = Prepared(sql, &lastError_);
  if (stmt == nullptr || !detail::BindAll(stmt, params, &lastError_)) {
    rs->error_ = lastError_;
    return;
  }
  const detail::ResetOnExit reset(stmt);
  // table_ is set only once the statement is ready. A recordset with an empty table_ refuses Edit,
  // AddNew and Delete, so a failed read stays read-only.
  rs->table_ = *stored;
  if (LoadRows(stmt, true, rs)) lastError_.clear();
}

Recordset Database::OpenTable(std::string_view table) { return OpenTable(table, "", {}, ""); }

Rows Database::OpenTable(std::string_view table) const { return OpenTable(table, "", {}, ""); }

// db_ points at this database so edits write through it; the recordset must not outlive it.
Recordset Database::OpenTable(std::string_view table, std::string_view where, const std::vector<Value>& params,
                              std::string_view orderBy) {
  Recordset rs;
  rs.db_ = this;
  ReadTable(table, where, params, orderBy, &rs);
  return rs;
}

Rows Database::OpenTable(std::string_view table, std::string_view where, const std::vector<Value>& params,
                         std::string_view orderBy) const {
  Rows rs;
  ReadTable(table, where, params, orderBy, &rs);
  return rs;
}

// Returns the first column of the first row, and a Null Value when there is no row or on failure.
// LastError tells the two apart: it is cleared when no row comes back and set on a prepare, bind
// or step error.
Value Database::Scalar(std::string_view sql, const std::vector<Value>& params) const {
  sqlite3_stmt* stmt = Prepared(sql, &lastError_);
  if (stmt == nullptr || !detail::BindAll(stmt, params, &lastError_)) return Value();
  const detail::ResetOnExit reset(stmt);
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    lastError_.clear();
    return detail::ReadColumn(stmt, 0);
  }
  if (rc != SQLITE_DONE) {
    StepFailed("scalar", rc);
  } else {
    lastError_.clear();
  }
  return Value();
}

int64_t Database::LastInsertRowId() const { return static_cast<int64_t>(sqlite3_last_insert_rowid(db_)); }

// Counts the rows of this connection's latest INSERT, UPDATE or DELETE; Update relies on it to see
// a vanished row.
int Database::Changes() const { return sqlite3_changes(db_); }

}  // namespace tolvar::db
