#pragma once
// What the three files of the placement share, and no other file includes
// (scripts/check_placement.sh): the placement's hold of the keys that let it write and move
// database files, the tests' observer told while it changes files, and the German cause of an
// engine failure. The placement itself is placement.cpp, the entry it writes for the start is
// placement_entry.cpp, and the start's settling of the entries a kill left is placement_start.cpp.

#include <string>

#include "platform/db/copy.h"
#include "platform/db/database.h"
#include "platform/sys/files.h"

namespace tolvar::data {

// The placement's hold of the key that lets the engine write its targets: the copies in one
// commit and the exclusive lock of a target replaced as a file.
class Platzierrecht {
 public:
  static db::WriteKey Schluessel() { return {}; }
  static sys::DatabaseFileKey Dateischluessel() { return {}; }
};

// Tells the observer (SetPlatzierungsbeobachter), where one is installed, that files are put in
// place while one lives.
class Beobachtet {
 public:
  Beobachtet() { Melden(true); }
  ~Beobachtet() { Melden(false); }
  Beobachtet(const Beobachtet&) = delete;
  Beobachtet& operator=(const Beobachtet&) = delete;

 private:
  static void Melden(bool beginnt);
};

// The German cause of an engine failure.
std::string Ursache(const db::CopyError& e);

}  // namespace tolvar::data
