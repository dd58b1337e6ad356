#include "door/write_key.h"

namespace tolvar::test {

// The friend of db::WriteKey that makes the tests' keys.
class WriteKeyDoor {
 public:
  static db::WriteKey Key() { return {}; }
};

db::WriteKey WriteKeyForTests() { return WriteKeyDoor::Key(); }

}  // namespace tolvar::test
