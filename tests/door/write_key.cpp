#include "door/write_key.h"

namespace tolvar::test {

// The friend of db::WriteKey and db::OpenKey that makes the tests' keys.
class WriteKeyDoor {
 public:
  static db::WriteKey Key() { return {}; }
  static db::OpenKey Opening() { return {}; }
};

db::WriteKey WriteKeyForTests() { return WriteKeyDoor::Key(); }

std::unique_ptr<db::Database> OpenDatabase(const std::string& path, std::string* error) {
  return db::Database::Open(WriteKeyDoor::Opening(), path, error);
}

}  // namespace tolvar::test
