/*
 * Routes the database's unknown-column reports. While a ScopedUnknownColumns lives, it collects
 * them; otherwise each one fails the running test. Scopes nest through one static pointer, which
 * each scope swaps in and puts back.
 */
#include "support/unknown_columns.h"

#include <gtest/gtest.h>

#include <utility>

namespace tolvar::test {

namespace {

// The recorder in use; nullptr while none lives.
ScopedUnknownColumns*& Recorder() {
  static ScopedUnknownColumns* recorder = nullptr;
  return recorder;
}

void Heard(std::string_view source, std::string_view column) {
  if (ScopedUnknownColumns* recorder = Recorder()) {
    recorder->heard.push_back({std::string(source), std::string(column)});
    return;
  }
  ADD_FAILURE() << "column \"" << column << "\" asked for, which \"" << source
                << "\" does not have (a reader of an optional column asks HasColumn first)";
}

}  // namespace

// The previous recorder and handler are both saved here, so nested scopes restore them in reverse
// order.
ScopedUnknownColumns::ScopedUnknownColumns()
    : previous_(std::exchange(Recorder(), this)), previousHandler_(db::SetUnknownColumnHandler(Heard)) {}

ScopedUnknownColumns::~ScopedUnknownColumns() {
  db::SetUnknownColumnHandler(previousHandler_);
  Recorder() = previous_;
}

void InstallUnknownColumnCheck() { db::SetUnknownColumnHandler(Heard); }

}  // namespace tolvar::test
