#pragma once
// A database file that another program is writing: a connection of its own holds the file's
// write lock for the object's lifetime, so every writer of the program meets a busy file (after
// the engine's wait) while readers still read the file as it is; with `exklusiv` the lock keeps
// readers out too, as while the other program commits.

#include <memory>
#include <string>

namespace tolvar::db {
class Database;
}  // namespace tolvar::db

namespace tolvar::test {

class ScopedWriteLock {
 public:
  explicit ScopedWriteLock(const std::string& path, bool exklusiv = false);
  ~ScopedWriteLock();
  ScopedWriteLock(const ScopedWriteLock&) = delete;
  ScopedWriteLock& operator=(const ScopedWriteLock&) = delete;
  // Whether the lock is held.
  bool Held() const { return held_; }

 private:
  std::unique_ptr<db::Database> holder_;
  bool held_ = false;
};

}  // namespace tolvar::test
