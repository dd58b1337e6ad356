#!/usr/bin/env bash
# Every read of a database opens through the reader door (src/data/reader.h), which meets damage
# as the opening does: a database of the program's own restored, with its one second try; any
# other file named with its advice and never replaced. This check refuses a database opened
# with db::Database::Open anywhere in src/ but the door itself and the database layer, naming
# the file and the line.
set -euo pipefail
cd "$(dirname "$0")/.."

fehler=0
while IFS=: read -r datei zeile text; do
  case "$datei" in
    src/data/reader.cpp | src/platform/db/*) continue ;;
  esac
  # A comment that names the call is no call.
  [[ "$(sed -E 's/^[[:space:]]*//' <<<"$text")" == //* ]] && continue
  echo "$datei:$zeile: a database opened past the reader door (data::Oeffnen, data::Lesen in src/data/reader.h)" >&2
  fehler=1
done < <(grep -rnE --include='*.h' --include='*.cpp' 'Database::Open\(' src || true)
exit $fehler
