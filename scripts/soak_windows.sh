#!/usr/bin/env bash
# Soak of the window tests on a busy machine: runs test_ui, test_app and test_windows N times
# (first argument, default 20) while a load it starts keeps every core busy, and prints how many
# runs failed and which tests. Each run has a desktop of its own (Xvfb with openbox); the second
# argument (default 1) is how many runs go at once, each on its own desktop, so that N runs fit
# in less time on a machine with many cores. Not a test and not part of test.sh: it measures
# whether the desktop run is green every time. Needs the build of test.sh (build-test/).
set -euo pipefail
cd "$(dirname "$0")/.."
source ./scripts/common.sh
runs=${1:-20}
streams=${2:-1}
build=$PWD/build-test
for t in test_ui test_app test_windows; do
  if [ ! -x "$build/tests/$t" ]; then
    echo "$build/tests/$t is missing: build first (./test.sh or cmake --build --preset sanitize)" >&2
    exit 1
  fi
done

load_pids=()
stream_pids=()
stop_all() {
  local pid
  for pid in "${stream_pids[@]}" "${load_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${stream_pids[@]}" "${load_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  stream_pids=()
  load_pids=()
}
logs=$(mktemp -d)
cleanup() {
  stop_all
  rm -rf "$logs"
}
trap cleanup EXIT

# One busy loop per core, for as long as the soak runs.
for _ in $(seq "$(nproc)"); do
  yes >/dev/null &
  load_pids+=($!)
done
echo "Soak: $runs runs of the window tests, $streams at a time, $(nproc) cores kept busy"

export TOLVAR_SHARE_DIR="$build/share/tolvar"

# run_one <run number>: one run of the three binaries on a desktop of its own; its output goes
# to $logs/run<N>.log and its outcome to $logs/run<N>.rc.
run_one() {
  local run=$1 ok=1 t
  local log="$logs/run$run.log"
  (
    trap tolvar_desktop_stop EXIT
    tolvar_desktop_start
    cd "$build"
    for t in test_ui test_app test_windows; do
      tolvar_desktop_run "./tests/$t" || ok=0
    done
    echo "$ok" >"$logs/run$run.rc"
  ) >"$log" 2>&1
}

# report <run number>: prints the outcome of a finished run.
failed_runs=0
report() {
  local run=$1 names
  local log="$logs/run$run.log"
  # The names of the tests that failed or crashed in this run.
  names=$(grep -h -E '^\[ +(FAILED|CRASHED|TIMEOUT) +\] [A-Za-z_0-9/.]+' "$log" | awk '$4 ~ /\./ {print $4}' | sort -u || true)
  if [ "$(cat "$logs/run$run.rc" 2>/dev/null)" = 1 ]; then
    echo "run $run: passed"
  else
    failed_runs=$((failed_runs + 1))
    echo "run $run: FAILED ${names//$'\n'/ }"
    echo "$names" >>"$logs/failed_tests"
    cp "$log" "/tmp/soak_windows_run$run.log"
    echo "  output kept in /tmp/soak_windows_run$run.log"
  fi
}

# Runs go in batches of $streams; each batch is reported when all its runs have ended.
run=1
while [ "$run" -le "$runs" ]; do
  batch=()
  while [ "${#batch[@]}" -lt "$streams" ] && [ "$run" -le "$runs" ]; do
    run_one "$run" &
    stream_pids+=($!)
    batch+=("$run")
    run=$((run + 1))
  done
  for pid in "${stream_pids[@]}"; do wait "$pid" || true; done
  stream_pids=()
  for r in "${batch[@]}"; do report "$r"; done
done

echo "Soak result: $failed_runs of $runs runs failed"
if [ -s "$logs/failed_tests" ]; then
  echo "Failing tests (runs in which each failed):"
  sort "$logs/failed_tests" | sed '/^$/d' | uniq -c | sort -rn
fi
[ "$failed_runs" -eq 0 ]
