#!/usr/bin/env bash
# The offscreen suite of the sanitize preset on a busy machine: while it runs, a load of twice
# the machine's cores runs beside it (busy loops, and one process that writes a file below
# $TMPDIR and syncs it, in a loop). Run it by hand before a change to the test support or a
# large walk lands (docs/TESTING.md). It fails when a test fails or passes its limit, or when an
# entry needs more than a quarter of its limit in CPU time; it prints the ten entries with the
# most CPU time. Arguments go to ctest (say -R to run a part).
set -euo pipefail
cd "$(dirname "$0")/.."
source ./scripts/common.sh
unset TOLVAR_FILE_GUARD
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$(nproc)"

cores=$(nproc)
limit=120  # ctest's limit of an entry (CMakePresets.json)
load=()
suite=
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tolvar-load-XXXXXX")
stop_load() {
  local pid
  [ -n "$suite" ] && kill "$suite" 2>/dev/null
  for pid in "${load[@]}"; do
    pkill -P "$pid" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
  done
  wait "${load[@]}" 2>/dev/null || true
  rm -rf "$scratch"
}
trap stop_load EXIT
trap 'exit 130' INT TERM

for ((i = 1; i < 2 * cores; i++)); do
  (while :; do :; done) &
  load+=($!)
done
(while :; do dd if=/dev/zero of="$scratch/last" bs=1M count=16 conv=fsync status=none; done) &
load+=($!)
echo "Load beside the suite: $((2 * cores - 1)) busy loops and a writer syncing below $scratch"

# The suite runs in the background, so that a signal to this script stops it and the load at once.
status=0
ctest --preset sanitize -j "$cores" "$@" &
suite=$!
wait "$suite" || status=$?
suite=
stop_load
load=()

log=build-test/Testing/Temporary/LastTest.log
echo
echo "The ten entries with the most CPU time:"
tolvar_slowest_entries "$log" 10
over=$(tolvar_entries_over "$log" $((limit / 4)))
if [ -n "$over" ]; then
  echo
  echo "Entries over a quarter of their limit ($((limit / 4)) s) in CPU time:"
  echo "$over"
  status=1
fi
exit "$status"
