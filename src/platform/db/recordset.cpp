// Recordsets: rows held in memory, edited through a buffer and written by rowid; the one row of a
// single-row table written.

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/db/database.h"
#include "platform/db/statement.h"

namespace tolvar::db {

namespace {

// A shared Null lets Field return a reference for any column or row that does not exist.
const Value& NullValue() {
  static const Value kNull;
  return kNull;
}

// A single handler for the whole process, null until SetUnknownColumnHandler sets it.
UnknownColumnHandler& UnknownColumn() {
  static UnknownColumnHandler handler = nullptr;
  return handler;
}

// Converts a value for a column of the given affinity:
// German number text into numeric columns, numbers as German text into text columns.
// False (and *error) for a text a numeric column cannot take.
bool ConvertForColumn(const Value& in, detail::Affinity affinity, const std::string& column, Value* out,
                      std::string* error) {
  using detail::Affinity;
  const bool numeric = affinity == Affinity::Integer || affinity == Affinity::Real || affinity == Affinity::Numeric;
  if (numeric && in.type() == Value::Type::Text) {
    const std::string text = in.text();
    // Blank text stores Null in a numeric column rather than failing.
    if (base::Trim(text).empty()) {
      *out = Value();
      return true;
    }
    const std::optional<double> n = base::ParseNumber(text);
    if (!n) {
      *error = "update: '" + text + "' is not a number for column '" + column + "'";
      return false;
    }
    // Whole numbers stay exact integers where the column holds integers.
    constexpr double kExact = 9007199254740992.0;  // 2^53
    // Example: text parsing to 12.0 becomes Integer 12 in an integer or numeric column but stays
    // Real 12.0 in a real column. Whole numbers beyond 2^53 stay Real, because doubles that large
    // do not hold every integer.
    if (affinity != Affinity::Real && std::trunc(*n) == *n && std::fabs(*n) <= kExact) {
      *out = Value(static_cast<int64_t>(*n));
    } else {
      *out = Value(*n);
    }
    return true;
  }
  if (affinity == Affinity::Text && (in.type() == Value::Type::Integer || in.type() == Value::Type::Real)) {
    *out = Value(in.text());
    return true;
  }
  *out = in;
  return true;
}

}  // namespace

// Compares ASCII letters without case; the first match wins, and -1 means no such column.
int Rows::ColumnIndex(std::string_view name) const {
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (base::AsciiEqualsNoCase(columns_[i], name)) return static_cast<int>(i);
  }
  return -1;
}

// Returns the previous handler so a caller can put it back.
UnknownColumnHandler SetUnknownColumnHandler(UnknownColumnHandler handler) {
  return std::exchange(UnknownColumn(), handler);
}

const Value& Rows::Field(std::string_view name) const {
  const int index = ColumnIndex(name);
  // Only a result whose columns were read reports an unknown name; either way Field(-1) yields
  // Null.
  if (index < 0 && columnsKnown_ && UnknownColumn() != nullptr) UnknownColumn()(source_, name);
  return Field(index);
}

const Value& Rows::Field(int index) const {
  if (index < 0 || index >= static_cast<int>(columns_.size())) return NullValue();
  // While editing, the buffer is shown in place of the stored row, including values not yet
  // written.
  if (editing_) return buffer_[static_cast<size_t>(index)];
  if (!CurrentRow()) return NullValue();
  const std::vector<Value>& row = rows_[static_cast<size_t>(pos_)];
  return static_cast<size_t>(index) < row.size() ? row[static_cast<size_t>(index)] : NullValue();
}

bool Recordset::Fail(std::string message) {
  error_ = std::move(message);
  // Copies the message into the database's lastError_ so LastError also shows recordset failures.
  if (db_ != nullptr) db_->lastError_ = error_;
  return false;
}

bool Recordset::Edit() {
  if (db_ == nullptr || table_.empty()) return Fail("edit: the recordset is read-only");
  if (!CurrentRow()) return Fail("edit: no current row");
  mode_ = EditMode::Edit;
  editing_ = true;
  editIndex_ = pos_;
  // The buffer starts as a copy of the row; changed_ marks which columns SetField touches, and
  // only those are written.
  buffer_ = rows_[static_cast<size_t>(pos_)];
  changed_.assign(columns_.size(), false);
  error_.clear();
  return true;
}

bool Recordset::AddNew() {
  if (db_ == nullptr || table_.empty()) return Fail("add: the recordset is read-only");
  mode_ = EditMode::Add;
  editing_ = true;
  editIndex_ = -1;
  // A new row starts all Null with no row index; only the columns set later go into the INSERT.
  buffer_.assign(columns_.size(), Value());
  changed_.assign(columns_.size(), false);
  error_.clear();
  return true;
}

bool Recordset::SetField(std::string_view name, Value value) {
  if (mode_ == EditMode::None) return Fail("set field: not editing");
  const int index = ColumnIndex(name);
  if (index < 0) return Fail("set field: no column '" + std::string(name) + "'");
  // The value is stored as given; conversion for the column waits until Update.
  buffer_[static_cast<size_t>(index)] = std::move(value);
  changed_[static_cast<size_t>(index)] = true;
  return true;
}

// Rereads the stored row by rowid. Any failure just returns false with no error, and the caller
// falls back on its own values.
bool Recordset::ReadRow(int64_t rowid, std::vector<Value>* row) {
  std::string sql = "SELECT ";
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) sql += ", ";
    sql += QuoteIdentifier(columns_[i]);
  }
  sql += " FROM " + db_->Qualified(table_) + " WHERE rowid=?";
  std::string error;
  sqlite3_stmt* stmt = db_->Prepared(sql, &error);
  if (stmt == nullptr || !detail::BindAll(stmt, {Value(rowid)}, &error)) return false;
  const detail::ResetOnExit reset(stmt);
  if (sqlite3_step(stmt) != SQLITE_ROW) return false;
  row->clear();
  row->reserve(columns_.size());
  for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
    row->push_back(detail::ReadColumn(stmt, i));
  }
  return true;
}

bool Recordset::Update() {
  if (mode_ == EditMode::None) return Fail("update: not editing");
  // Guards the index into rows_ and rowids_ before it is used below.
  if (mode_ == EditMode::Edit && (editIndex_ < 0 || editIndex_ >= static_cast<int>(rows_.size()))) {
    return Fail("update: the edited row is gone");
  }

  // Convert everything first: a value a column cannot take writes nothing.
  std::vector<std::string> names;
  std::vector<Value> params;
  std::vector<Value> converted = buffer_;
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (!changed_[i]) continue;
    std::string error;
    // A column with no declared type gets the affinity of an empty type name.
    const detail::Affinity affinity = detail::AffinityOf(i < declaredTypes_.size() ? declaredTypes_[i] : std::string());
    if (!ConvertForColumn(buffer_[i], affinity, columns_[i], &converted[i], &error)) {
      return Fail(error);
    }
    names.push_back(QuoteIdentifier(columns_[i]));
    params.push_back(converted[i]);
  }

  const std::string table = db_->Qualified(table_);
  std::string sql;
  int64_t rowid = 0;
  if (mode_ == EditMode::Edit) {
    rowid = rowids_[static_cast<size_t>(editIndex_)];
    // An edit that set nothing ends without touching the database.
    if (names.empty()) {  // nothing changed, nothing to write
      CancelUpdate();
      return true;
    }
    // Example: columns a and c changed gives "UPDATE <table> SET a=?, c=? WHERE rowid=?" with
    // params a, c and the rowid.
    sql = "UPDATE " + table + " SET ";
    for (size_t i = 0; i < names.size(); ++i) {
      if (i > 0) sql += ", ";
      sql += names[i] + "=?";
    }
    sql += " WHERE rowid=?";
    params.push_back(Value(rowid));
  } else if (names.empty()) {
    // An AddNew with no field set inserts a row of column defaults.
    sql = "INSERT INTO " + table + " DEFAULT VALUES";
  } else {
    sql = "INSERT INTO " + table + " (";
    std::string marks;
    for (size_t i = 0; i < names.size(); ++i) {
      if (i > 0) {
        sql += ", ";
        marks += ", ";
      }
      sql += names[i];
      marks += "?";
    }
    sql += ") VALUES (" + marks + ")";
  }

  // On failure the edit stays open with its buffer, so the caller may correct it or call
  // CancelUpdate.
  if (!db_->Execute(sql, params)) return Fail("update: " + db_->LastError());
  // No change means the row was deleted after it was read.
  if (mode_ == EditMode::Edit && db_->Changes() != 1) {
    return Fail("update: the row no longer exists in table '" + table_ + "'");
  }
  // Read right after the insert, on the same connection.
  if (mode_ == EditMode::Add) rowid = db_->LastInsertRowId();

  // Show the row as stored (the column types may have converted it further).
  std::vector<Value> stored;
  if (!ReadRow(rowid, &stored)) stored = std::move(converted);
  if (mode_ == EditMode::Edit) {
    rows_[static_cast<size_t>(editIndex_)] = std::move(stored);
  } else {
    // A recordset past its end stays there; otherwise the position keeps its row.
    const bool atEnd = Eof();
    rows_.push_back(std::move(stored));
    rowids_.push_back(rowid);
    // Example: 3 rows with pos_ at 3 (past the end) becomes 4 rows with pos_ 4; left at 3, it
    // would land on the new row.
    if (atEnd && pos_ >= 0) pos_ = static_cast<int>(rows_.size());
  }
  CancelUpdate();
  error_.clear();
  return true;
}

// Drops the buffer and ends the edit; the database is untouched.
void Recordset::CancelUpdate() {
  mode_ = EditMode::None;
  editing_ = false;
  editIndex_ = -1;
  buffer_.clear();
  changed_.clear();
}

bool Recordset::Delete() {
  if (db_ == nullptr || table_.empty()) return Fail("delete: the recordset is read-only");
  // A pending edit is dropped before deleting.
  CancelUpdate();
  if (!CurrentRow()) return Fail("delete: no current row");
  const auto index = static_cast<size_t>(pos_);
  if (!db_->Execute("DELETE FROM " + db_->Qualified(table_) + " WHERE rowid=?", {Value(rowids_[index])})) {
    return Fail("delete: " + db_->LastError());
  }
  // pos_ is not moved, so it now points at the following row, or past the end if the last row
  // went.
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
  rowids_.erase(rowids_.begin() + static_cast<std::ptrdiff_t>(index));
  error_.clear();
  return true;
}

namespace {

// The order of two values in an ORDER BY: Null < numbers < texts (texts and blobs are both
// read as text).
int Rank(const Value& v) {
  // Text ranks 2, and any type not listed also falls through to rank 2.
  switch (v.type()) {
    case Value::Type::Null:
      return 0;
    case Value::Type::Integer:
    case Value::Type::Real:
      return 1;
    case Value::Type::Text:
      break;
  }
  return 2;
}

bool OrderedBefore(const Value& a, const Value& b) {
  const int ra = Rank(a);
  const int rb = Rank(b);
  if (ra != rb) return ra < rb;
  // Two integers are compared exactly as int64; mixed or real values are widened to long double.
  // Two Nulls count as equal.
  if (ra == 1) {
    if (a.type() == Value::Type::Integer && b.type() == Value::Type::Integer) {
      return a.integerOr() < b.integerOr();
    }
    const auto exact = [](const Value& v) {
      return v.type() == Value::Type::Integer ? static_cast<long double>(v.integerOr())
                                              : static_cast<long double>(v.numberOr());
    };
    return exact(a) < exact(b);
  }
  // Texts compare byte by byte as std::string does.
  if (ra == 2) return a.text() < b.text();
  return false;
}

}  // namespace

bool Rows::SortBy(std::string_view column) {
  const int index = ColumnIndex(column);
  // Refused while editing, because the edit is tied to a row's position.
  if (index < 0 || editing_) return false;
  const auto at = static_cast<size_t>(index);
  std::vector<size_t> order(rows_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indexes rather than rows so that rowids_ can follow the same order. The stable sort
  // keeps equal values in their previous order, and pos_ then points at whichever row lands there.
  std::stable_sort(order.begin(), order.end(),
                   [this, at](size_t a, size_t b) { return OrderedBefore(rows_[a][at], rows_[b][at]); });
  std::vector<std::vector<Value>> rows;
  rows.reserve(rows_.size());
  std::vector<int64_t> rowids;
  rowids.reserve(rowids_.size());
  for (size_t i : order) {
    rows.push_back(std::move(rows_[i]));
    // A Rows from Query has no rowids, so only existing ones are carried.
    if (i < rowids_.size()) rowids.push_back(rowids_[i]);
  }
  rows_ = std::move(rows);
  rowids_ = std::move(rowids);
  return true;
}

int64_t Rows::RowId() const {
  // Returns -1 for a Rows without rowids, such as a Query result, or when there is no current row.
  if (rowids_.empty() || !CurrentRow()) return -1;
  return rowids_[static_cast<size_t>(pos_)];
}

// Opens the whole table and edits its first row, or adds a row when the table is empty; any
// further rows are left alone. setFields fills the buffer, and Update writes it.
bool WriteSingleRow(Database& database, std::string_view table, const std::function<bool(Recordset&)>& setFields,
                    std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  Recordset rs = database.OpenTable(table);
  if (!rs.ok()) return fail(rs.error());
  if (rs.RecordCount() == 0) {
    if (!rs.AddNew()) return fail(rs.error());
  } else {
    rs.MoveFirst();
    if (!rs.Edit()) return fail(rs.error());
  }
  // A table lacking a column gets no half-written row.
  if (!setFields(rs)) {
    const std::string why = rs.error();
    rs.CancelUpdate();
    return fail(why);
  }
  if (!rs.Update()) return fail(rs.error());
  return true;
}

}  // namespace tolvar::db
