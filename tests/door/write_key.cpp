/*
 * Builds the tests' keys: WriteKeyDoor returns default-constructed keys, and each exported key is
 * wrapped in a DoorKey whose DoorScope base calls the installed observer with true when it is made
 * and false when it goes. The observer is a function-local static, null until SetDoorObserver
 * installs one. OpenDatabase passes the opening key straight to db::Database::Open without a
 * DoorKey, so the observer is not called for it.
 */
#include "door/write_key.h"

namespace tolvar::test {

// The friend of the keys of the database and file layers that makes the tests' keys.
class WriteKeyDoor {
 public:
  static db::WriteKey Key() { return {}; }
  static db::OpenKey Opening() { return {}; }
  static sys::DatabaseFileKey Files() { return {}; }
  static sys::PlainFileKey PlainFiles() { return {}; }
};

namespace {

// A function-local static, so it is initialized on first use regardless of the initialization
// order of other files.
DoorObserver& Observer() {
  static DoorObserver observer = nullptr;
  return observer;
}

}  // namespace

void SetDoorObserver(DoorObserver observer) { Observer() = observer; }

DoorScope::DoorScope() {
  if (Observer() != nullptr) Observer()(true);
}

DoorScope::~DoorScope() {
  if (Observer() != nullptr) Observer()(false);
}

DoorKey<db::WriteKey> WriteKeyForTests() { return DoorKey<db::WriteKey>(WriteKeyDoor::Key()); }

DoorKey<sys::DatabaseFileKey> FileKeyForTests() { return DoorKey<sys::DatabaseFileKey>(WriteKeyDoor::Files()); }

DoorKey<sys::PlainFileKey> PlainFileKeyForTests() { return DoorKey<sys::PlainFileKey>(WriteKeyDoor::PlainFiles()); }

std::unique_ptr<db::Database> OpenDatabase(const std::string& path, std::string* error) {
  return db::Database::Open(WriteKeyDoor::Opening(), path, error);
}

}  // namespace tolvar::test
