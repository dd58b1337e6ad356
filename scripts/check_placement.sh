#!/usr/bin/env bash
# A database file is put in place by one function only, data::Platzieren (src/data/placement.h):
# no other code of the program copies, renames, links or removes a file, since the file may be a
# database another connection uses, with a journal beside it.
# What holds this door:
# - the compiler: the platform's file helpers that copy, rename or remove (src/platform/sys/files.h)
#   take a key that only the placement (sys::DatabaseFileKey) and the seeding's copy of the shipped
#   files that are no database (sys::PlainFileKey) make, and the tests' door;
# - the run time: a helper called with the key for plain files refuses a database file;
# - the tests' file guard (tests/support/file_guard.h): a database file below a test's data root
#   created, renamed, removed or cut short past the placement fails the test that does it, naming
#   the file; the walk of file commands finds each command's run in the placement's record;
# - this text search, for what the compiler cannot hold: the system's, std::filesystem's and Qt's
#   own file functions called anywhere in src/ but the platform layer and the placement itself
#   (src/data/placement.cpp; placement_entry.cpp, the entry it writes for the start, and
#   placement_start.cpp, the start's settling of the entries a kill left), and the placement's
#   hold of the keys (src/data/placement_detail.h) included anywhere but in those three files.
# Its known gap: a text search does not see a call made through a pointer, a macro or a name of
#   its own (a stream opened on a database with truncation, a file object passed along); the file
#   guard names what such a call does below a test's data root, not what it does elsewhere.
# Refused: the system's calls (rename, unlink, link and their "at" forms, with or without "::"),
# std::filesystem's file functions, the static file functions of Qt's file classes, and a member
# call that copies, renames, links or removes (or, for QSaveFile, commits into place) on an object
# of such a class, named (`QFile alt(ziel); alt.remove();`) or a temporary
# (`QFile(vorlage).copy(ziel)`). Test support, the generators and bench/ lie outside src/.
set -euo pipefail
cd "$(dirname "$0")/.."
# The file calls, one per line: "file:line:code".
calls() {
  local functions='(copy|copy_file|copy_symlink|rename|remove|remove_all|create_hard_link|create_symlink|create_directory_symlink|resize_file)'
  local system='(rename|renameat|renameat2|unlink|unlinkat|link|linkat|symlink|symlinkat)'
  local pattern="(fs|filesystem)::$functions\(|(^|[^A-Za-z_:.>])(std::|::)?(remove|$system)\(|Q(File|SaveFile|TemporaryFile|Dir|FileDevice)::(copy|rename|remove|link|moveToTrash|removeRecursively|rmdir|rmpath|resize)\("
  grep -rnE "$pattern" src --include='*.cpp' --include='*.h' || true
  # Member calls on file objects: the names a file declares as such objects, then their calls.
  find src -name '*.cpp' -o -name '*.h' | sort | xargs perl -ne '
    BEGIN {
      $type = qr/\b(?:QFile|QSaveFile|QTemporaryFile|QDir)\b/;
      $method = qr/(?:copy|rename|remove|link|moveToTrash|removeRecursively|rmdir|rmpath|commit|resize)/;
      $args = qr/(\((?:[^()]++|(?-1))*+\)|\{(?:[^{}]++)*+\})/;
    }
    if ($ARGV ne $file) { $file = $ARGV; %names = (); }
    # Names declared as file objects in this file: "QFile f(...)", "QDir* d", "std::unique_ptr<QFile> f",
    # "auto f = QFile(...)", "f = new QSaveFile(...)", "auto f = std::make_unique<QTemporaryFile>(...)".
    while (/$type\s*[*&]?\s*([A-Za-z_]\w*)\s*[({;=,)]/g) { $names{$1} = 1; }
    while (/<\s*$type\s*>\s*([A-Za-z_]\w*)/g) { $names{$1} = 1; }
    while (/\b([A-Za-z_]\w*)\s*=\s*(?:new\s+|std::make_(?:unique|shared)\s*<\s*)?$type/g) { $names{$1} = 1; }
    my $hit = /$type\s*$args\s*(?:\.|->)\s*$method\s*\(/;
    for my $n (keys %names) { $hit ||= /(?<![\w.:>])\Q$n\E\s*(?:\.|->)\s*$method\s*\(/; }
    print "$ARGV:$.:$_" if $hit;
    close ARGV if eof;
  '
}
bad=0
while IFS= read -r hit; do
  case "$hit" in
    src/platform/*) continue ;;
    src/data/placement.cpp:* | src/data/placement.h:* | src/data/placement_entry.cpp:* | src/data/placement_start.cpp:*) continue ;;
  esac
  file=${hit%%:*}
  line=${hit#*:}
  line=${line%%:*}
  # Comments are no calls.
  code=${hit#*:*:}
  [[ "$code" =~ ^[[:space:]]*// ]] && continue
  echo "a file is copied, renamed or removed outside data::Platzieren: $hit" >&2
  bad=1
done < <(calls | sort -u -t: -k1,1 -k2,2n)
# The keys of the placement stay with its three files.
while IFS= read -r hit; do
  case "$hit" in
    src/data/placement.cpp:* | src/data/placement_entry.cpp:* | src/data/placement_start.cpp:*) continue ;;
  esac
  echo "the placement's keys are included outside its files: $hit" >&2
  bad=1
done < <(grep -rn '#include "data/placement_detail.h"' src tests bench || true)
exit $bad
