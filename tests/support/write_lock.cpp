#include "support/write_lock.h"

#include "platform/db/database.h"
#include "support/writer_runs.h"

namespace tolvar::test {

ScopedWriteLock::ScopedWriteLock(const std::string& path, bool exklusiv) : holder_(tolvar::test::OpenWritable(path)) {
  // BEGIN IMMEDIATE takes the write lock at once and keeps it until the transaction ends;
  // BEGIN EXCLUSIVE takes the lock that keeps readers out.
  held_ = holder_ != nullptr && holder_->Execute(exklusiv ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE");
}

ScopedWriteLock::~ScopedWriteLock() {
  if (held_) holder_->Execute("ROLLBACK");
}

}  // namespace tolvar::test
