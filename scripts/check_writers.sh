#!/usr/bin/env bash
# Every write to a database runs through the runner (src/data/writer.h), which opens the file,
# holds the one transaction and says a failure with the file and the cause.
#
# What holds this door, and where this check comes in:
#   - the compiler: granting writes, beginning a transaction, attaching a second file and creating
#     a file each take a db::WriteKey, which only the runner, the placement and the tests' door
#     make (src/platform/db/database.h); opening a file takes a db::OpenKey, which only the reader
#     door makes. The reader door (src/data/reader.h: Lesen, Oeffnen, OeffnenOderMelden,
#     SchlichtOeffnen) hands a read-only view, a const db::Database&: it has no Execute and the
#     rows it gives (db::Rows) have no edits, also when copied. A write inside a reader, or on a
#     database the reader door opened, does not build; a writable db::Database& comes only from a
#     run of the runner (data::Schreibvorgang), which alone opens a file it may grant writes
#     (data::ZumSchreibenOeffnen takes the key);
#   - the engine: a connection reads only (the engine's query-only mode) until the runner grants
#     it writes, so a write statement handed as text to a read (Query, Scalar) on the read-only
#     view is refused when it is prepared, and the tests' watch on the writers
#     (tests/support/writer_runs.h) names it;
#   - this text search, for what the types leave: where inside a function that has a writable
#     database the write happens. It refuses
#       - a function that writes (a write statement, Execute, or a recordset edit: AddNew, Edit,
#         Update, Delete, WriteSingleRow) but neither runs the runner (data::Schreiben) nor is a
#         step of a run: handed the writable database or recordset of a run (a db::Database&,
#         db::Recordset& or data::Schreibvorgang& parameter that is not const), or writing in a
#         step that takes the run. A function handed the read-only view (const db::Database&,
#         db::Rows) is a reader, never a step;
#       - a function that runs the runner and writes beside the run: a write outside the arguments
#         of its data::Schreiben call and outside its steps (a lambda taking the run, or the
#         writable database or recordset of a run), as with a database kept from a step.
#     Its known gap: it reads text, so a write reached through a name it does not know (a
#     function pointer, a macro) passes it and is left to the engine and the watch.
# Each refusal names the file, the line and the function.
#
# Allowed: the runner itself; the database layer (src/platform/db/); and the placement of files
# (src/data/placement.cpp with placement_detail.h, its hold of the keys, and the start's settling,
# src/data/placement_start.cpp), which copies a database as a database, with the fields it sets in the
# same commit (the backup's stamp, the first start's row naming the sample enterprise). Tests,
# the shipped tools' generators and the benchmarks build their databases as they need.
set -euo pipefail
cd "$(dirname "$0")/.."

erlaubt() {
  case "$1" in
    src/data/writer.h | src/data/writer.cpp) return 0 ;;
    src/platform/db/*) return 0 ;;
    src/data/placement.cpp | src/data/placement.h | src/data/placement_detail.h | src/data/placement_start.cpp) return 0 ;;
  esac
  return 1
}

fehler=0
while IFS= read -r datei; do
  erlaubt "$datei" && continue
  # Cheap first look: only files that write are read closely.
  grep -qE '(->|\.)(Execute|AddNew|Edit|Update|Delete)\(|WriteSingleRow\(' "$datei" ||
    continue
  ausgabe=$(awk -v datei="$datei" '
    # Top-level items (functions and the like) are the text between two points where the
    # brace depth, not counting namespaces, is zero.
    # The index just past the bracket that closes the one at `i` (`auf` opens, `zu` closes).
    function ueberspringen(t, i, auf, zu,   tiefe, c) {
      tiefe = 0
      for (; i <= length(t); i++) {
        c = substr(t, i, 1)
        if (c == auf) tiefe++
        else if (c == zu && --tiefe == 0) return i + 1
      }
      return i
    }
    # The text of a function without what runs in a run: the arguments of each call of the
    # runner and the body of each step (a lambda taking the run, or the database or recordset of
    # a run, which it is handed).
    function ausserhalbDerLaeufe(t,   rest, i, j, n) {
      rest = ""
      n = length(t)
      for (i = 1; i <= n;) {
        if (substr(t, i, 10) == "Schreiben(" && (i == 1 || substr(t, i - 1, 1) !~ /[A-Za-z0-9_]/)) {
          i = ueberspringen(t, i + 9, "(", ")")
          continue
        }
        if (substr(t, i, 1) == "[" && match(substr(t, i), /^\[[^]]*\] *\([^)]*(Schreibvorgang|Database ?&|Recordset ?&)[^)]*\)[^{;]*\{/)) {
          j = i + RLENGTH - 1
          i = ueberspringen(t, j, "{", "}")
          continue
        }
        rest = rest substr(t, i, 1)
        i++
      }
      return rest
    }
    function pruefen(   zeilen, n, i, schreibt, laeuft, reicht) {
      if (text == "") return
      schreibt = text ~ /(->|\.)(Execute|AddNew|Edit|Update|Delete)\(|WriteSingleRow\(/
      laeuft = text ~ /(^|[^A-Za-z0-9_])Schreiben\(/
      # Steps of a run: the function is handed the database or recordset of a run, or writes in
      # a step (a lambda taking the run, or the database or recordset of a run) that it hands to
      # the runner or to a writer that runs it.
      reicht = kopf ~ /db::Database ?&|db::Recordset ?&|Schreibvorgang ?&|Database& |Recordset& / || text ~ /Schreibvorgang ?&/ ||
               text ~ /\][ ]*\([^)]*(Database|Recordset) ?&/
      if (schreibt && laeuft && ausserhalbDerLaeufe(text) ~ /(->|\.)(Execute|AddNew|Edit|Update|Delete)\(|WriteSingleRow\(/) {
        printf "%s:%d: %s writes beside its run of the runner (data::Schreiben), outside the run\x27s steps\n", datei, anfang, name
      } else if (schreibt && !laeuft && !reicht) {
        printf "%s:%d: %s writes to a database outside the runner (data::Schreiben)\n", datei, anfang, name
      }
    }
    BEGIN { tiefe = 0; text = ""; kopf = ""; anfang = 0; name = "" }
    {
      zeile = $0
      sub(/\/\/.*$/, "", zeile)
      # The read-only view (a const database or recordset, or rows) belongs to readers: what takes it is
      # no step of a run.
      gsub(/const (db::)?(Database|Recordset|Rows) ?&/, "const Lesesicht\\&", zeile)
      gsub(/(db::)?Rows ?&/, "Lesesicht\\&", zeile)
      if (tiefe == 0 && (zeile ~ /^[ \t]*#/ || (text == "" && zeile ~ /^[ \t]*$/))) { pruefen(); text = ""; kopf = ""; next }
      if (zeile ~ /^[ \t]*namespace[^;]*\{[ \t]*$/ || zeile ~ /^[ \t]*\}[ \t]*$/ && tiefe == 0) {
        if (zeile !~ /namespace/) { pruefen(); text = ""; kopf = "" }
        next
      }
      if (tiefe == 0 && text == "") { anfang = NR; kopf = ""; name = "" }
      text = text "\n" zeile
      if (tiefe == 0) {
        kopf = kopf " " zeile
        if (name == "" && match(zeile, /[A-Za-z_][A-Za-z0-9_:]*\(/)) name = substr(zeile, RSTART, RLENGTH - 1)
      }
      n = gsub(/\{/, "{", zeile); m = gsub(/\}/, "}", zeile)
      tiefe += n - m
      if (tiefe < 0) tiefe = 0
      if (tiefe == 0 && (n > 0 || m > 0 || zeile ~ /;[ \t]*$/)) { pruefen(); text = ""; kopf = "" }
    }
    END { pruefen() }
  ' "$datei")
  if [ -n "$ausgabe" ]; then
    echo "$ausgabe"
    fehler=1
  fi
done < <(find src -name '*.cpp' -o -name '*.h' | sort)

if [ "$fehler" -ne 0 ]; then
  echo "check_writers: a write to a database outside the runner (see docs/CONTRIBUTING.md, \"Recipe: add a writer\")" >&2
  exit 1
fi
