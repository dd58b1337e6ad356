#pragma once
// A field asked for by a column name its table or query does not have fails the running test:
// the test mains install the check (db::SetUnknownColumnHandler), and a test that asks for such
// a column on purpose records what it asked for with a ScopedUnknownColumns.

#include <string>
#include <vector>

#include "platform/db/database.h"

namespace tolvar::test {

// One field asked for by a name the rows had no column of: the table (or the statement of a
// query) and the name.
struct UnknownColumn {
  std::string source;
  std::string column;
  bool operator==(const UnknownColumn&) const = default;
};

// Records every unknown column asked for while it lives, instead of failing the test; going,
// it puts back the handler and the recorder before it, also when an assertion has left the
// test early.
class ScopedUnknownColumns {
 public:
  ScopedUnknownColumns();
  ~ScopedUnknownColumns();
  ScopedUnknownColumns(const ScopedUnknownColumns&) = delete;
  ScopedUnknownColumns& operator=(const ScopedUnknownColumns&) = delete;

  std::vector<UnknownColumn> heard;

 private:
  ScopedUnknownColumns* previous_;
  db::UnknownColumnHandler previousHandler_;
};

// Installs the handler that fails the running test on an unknown column, naming the column and
// the table (the test mains call it once).
void InstallUnknownColumnCheck();

}  // namespace tolvar::test
