/*
 * Resolves install-relative paths through the data root and decides which file a path means when
 * names differ only in letter case.
 */
#include "data/paths.h"

#include <vector>

#include "platform/sys/dataroot.h"
#include "platform/sys/files.h"

namespace tolvar::data {

std::string InstallPath(std::string_view relative) { return sys::DataPath(std::string(relative)); }

std::string Schreibweise(const std::string& pfad) {
  // An existing name, even one that is no regular file, is kept as given.
  if (pfad.empty() || sys::NameTaken(pfad)) return pfad;
  const std::vector<std::string> gleich = sys::SameNameIgnoringCase(pfad);
  // Only a single twin is taken; with two, e.g. "a.mdb" and "A.MDB", the path stays as given.
  return gleich.size() == 1 ? gleich.front() : pfad;
}

std::string Mehrdeutigkeit(const std::string& pfad) {
  if (pfad.empty() || sys::NameTaken(pfad)) return {};
  const std::vector<std::string> gleich = sys::SameNameIgnoringCase(pfad);
  // One twin is no ambiguity, since Schreibweise takes it.
  if (gleich.size() < 2) return {};
  std::string text = "Für \"" + pfad +
                     "\" gibt es mehrere Dateien, deren Namen sich nur in der Groß- und "
                     "Kleinschreibung unterscheiden:";
  for (const std::string& datei : gleich) text += "\n" + datei;
  return text +
         "\nWelche gemeint ist, ist nicht eindeutig: Es wird nichts geöffnet oder ersetzt. Benennen Sie die "
         "Dateien, die nicht gemeint sind, um.";
}

bool IstDatenbank(const std::string& pfad) { return sys::HasDatabaseHeader(pfad); }

}  // namespace tolvar::data
