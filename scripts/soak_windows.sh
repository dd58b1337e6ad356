#!/usr/bin/env bash
# Soak of the window tests on a busy machine: runs test_ui, test_app and test_windows N times
# (first argument, default 20) on a desktop of their own (Xvfb with openbox) while a load it
# starts keeps every core busy, and prints how many runs failed and which tests. Not a test and
# not part of test.sh: it measures whether the desktop run is green every time.
# Needs the build of test.sh (build-test/).
set -euo pipefail
cd "$(dirname "$0")/.."
source ./scripts/common.sh
TOLVAR_SOURCE_DIR=$PWD
runs=${1:-20}
build=$PWD/build-test
for t in test_ui test_app test_windows; do
  if [ ! -x "$build/tests/$t" ]; then
    echo "$build/tests/$t is missing: build first (./test.sh or cmake --build --preset sanitize)" >&2
    exit 1
  fi
done

load_pids=()
stop_load() {
  local pid
  for pid in "${load_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${load_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  load_pids=()
}
logs=$(mktemp -d)
cleanup() {
  stop_load
  tolvar_desktop_stop
  rm -rf "$logs"
}
trap cleanup EXIT

tolvar_desktop_start
# One busy loop per core, for as long as the soak runs.
for _ in $(seq "$(nproc)"); do
  yes >/dev/null &
  load_pids+=($!)
done
echo "Soak: $runs runs of the window tests on $DISPLAY, $(nproc) cores kept busy"

export TOLVAR_SHARE_DIR="$build/share/tolvar"
cd "$build"
failed_runs=0
for run in $(seq "$runs"); do
  log="$logs/run$run.log"
  ok=1
  for t in test_ui test_app test_windows; do
    tolvar_desktop_run "./tests/$t" >>"$log" 2>&1 || ok=0
  done
  # The names of the tests that failed or crashed in this run.
  names=$(grep -h -E '^\[ +(FAILED|CRASHED) +\] [A-Za-z_0-9/.]+' "$log" | awk '$4 ~ /\./ {print $4}' | sort -u || true)
  if [ "$ok" -eq 1 ]; then
    echo "run $run: passed"
  else
    failed_runs=$((failed_runs + 1))
    echo "run $run: FAILED ${names//$'\n'/ }"
    echo "$names" >>"$logs/failed_tests"
    cp "$log" "/tmp/soak_windows_run$run.log"
    echo "  output kept in /tmp/soak_windows_run$run.log"
  fi
done

echo "Soak result: $failed_runs of $runs runs failed"
if [ -s "$logs/failed_tests" ]; then
  echo "Failing tests (runs in which each failed):"
  sort "$logs/failed_tests" | sed '/^$/d' | uniq -c | sort -rn
fi
[ "$failed_runs" -eq 0 ]
