# Shared steps of run.sh and test.sh.

TOLVAR_PACKAGES="cmake ninja-build g++ qt6-base-dev qt6-translations-l10n libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-liberation2 ccache"
# The desktop run of the window tests: a virtual X server, a small window manager, xprop to
# see the window manager ready, and the X protocol library through which the tests ask the
# window manager as its buttons do.
TOLVAR_DESKTOP_PACKAGES="xvfb openbox x11-utils libxcb1-dev"
# The format check of test.sh, and the check of the desktop entry an installation writes.
TOLVAR_CHECK_PACKAGES="clang-format desktop-file-utils"

# tolvar_install_packages [extra packages...]
tolvar_install_packages() {
  local missing=()
  local p
  for p in $TOLVAR_PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Run as root:"
    echo "  apt-get install -y ${missing[*]}"
    exit 1
  fi
}

# tolvar_build <build dir> <cmake options...>
tolvar_build() {
  local dir=$1
  shift
  # Test discovery runs the test binaries at build time: no display needed.
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  QT_QPA_PLATFORM=offscreen cmake --build "$dir" -j "$(nproc)"
}

# tolvar_desktop_start: starts Xvfb on a free display and openbox on it, exports DISPLAY, and
# waits until the window manager runs. tolvar_desktop_stop ends both. The screen is
# TOLVAR_DESKTOP_SCREEN (width x height, 1600x1200 by default).
TOLVAR_XVFB_PID=
TOLVAR_WM_PID=
TOLVAR_WM_CONFIG=
TOLVAR_WM_LOG=
TOLVAR_XVFB_LOG=
tolvar_desktop_start() {
  local numfile lock i display=0
  numfile=$(mktemp)
  # The display is chosen here: a server left to pick one (-displayfd alone) takes a display
  # another server started a moment before already serves, and one of them loses its socket.
  # The first display with neither socket (in the folder or, as clients try first, in the
  # abstract namespace, where a server shutting down may still listen) nor lock file is free; a
  # server is started only when the one started before it has taken its display (the soak starts
  # its runs side by side). The lock is not handed down to the server.
  exec {lock}>"/tmp/tolvar_desktop_start.lock"
  flock "$lock"
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] ||
    grep -q "@/tmp/.X11-unix/X$display\$" /proc/net/unix; do
    display=$((display + 1))
  done
  # -displayfd: the server writes its display number there once it takes connections.
  # -noreset: a server resets when its last client goes, and a client connecting meanwhile is
  # refused; the first look for the window manager (xprop) may come and go before openbox has
  # connected.
  TOLVAR_XVFB_LOG=$(mktemp)
  Xvfb ":$display" -displayfd 3 -noreset -screen 0 "${TOLVAR_DESKTOP_SCREEN:-1600x1200}x24" -nolisten tcp 3>"$numfile" {lock}>&- >"$TOLVAR_XVFB_LOG" 2>&1 &
  TOLVAR_XVFB_PID=$!
  # On a busy machine the server may take its time; the bound is for one that never starts.
  for i in $(seq 1200); do
    [ -s "$numfile" ] && break
    kill -0 "$TOLVAR_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  flock -u "$lock"
  exec {lock}>&-
  if [ ! -s "$numfile" ]; then
    echo "Xvfb did not start on :$display:" >&2
    cat "$TOLVAR_XVFB_LOG" >&2
    rm -f "$numfile"
    return 1
  fi
  export DISPLAY=":$(tr -d '[:space:]' <"$numfile")"
  rm -f "$numfile"
  # openbox as installed, but without its minimise and restore animation: while it runs, the
  # window's frame grows from nothing, and a click a moment after a restore would reach the
  # window behind it.
  TOLVAR_WM_CONFIG=$(mktemp --suffix=.xml)
  sed 's|<animateIconify>yes</animateIconify>|<animateIconify>no</animateIconify>|' /etc/xdg/openbox/rc.xml \
    >"$TOLVAR_WM_CONFIG"
  TOLVAR_WM_LOG=$(mktemp)
  openbox --sm-disable --config-file "$TOLVAR_WM_CONFIG" >"$TOLVAR_WM_LOG" 2>&1 &
  TOLVAR_WM_PID=$!
  # On a busy machine openbox may take its time to start; the bound is for one that never does.
  for i in $(seq 1200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    kill -0 "$TOLVAR_WM_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "openbox did not start on $DISPLAY:" >&2
  cat "$TOLVAR_WM_LOG" >&2
  echo "Xvfb on $DISPLAY: $(kill -0 "$TOLVAR_XVFB_PID" 2>/dev/null && echo running || echo ended)" >&2
  cat "$TOLVAR_XVFB_LOG" >&2
  return 1
}

tolvar_desktop_stop() {
  [ -n "$TOLVAR_WM_PID" ] && kill "$TOLVAR_WM_PID" 2>/dev/null && wait "$TOLVAR_WM_PID" 2>/dev/null
  [ -n "$TOLVAR_XVFB_PID" ] && kill "$TOLVAR_XVFB_PID" 2>/dev/null && wait "$TOLVAR_XVFB_PID" 2>/dev/null
  rm -f "$TOLVAR_WM_CONFIG" "$TOLVAR_WM_LOG" "$TOLVAR_XVFB_LOG"
  TOLVAR_WM_PID=
  TOLVAR_XVFB_PID=
  TOLVAR_WM_CONFIG=
  TOLVAR_WM_LOG=
  TOLVAR_XVFB_LOG=
  return 0
}

# tolvar_desktop_run <test binary> [--gtest_filter=PATTERN]: runs a window test binary (its tests
# that PATTERN names, all by default) once on the desktop. Each test has
# a limit of its own (TOLVAR_TEST_LIMIT seconds, 600 by default), not the binary as a whole: a
# test that passes it without ending is named ([  TIMEOUT ]) and the binary is ended; a test that
# crashes the binary is named ([  CRASHED ]). Either way the binary is started again on the tests
# it has not run yet, so that every test runs and reports, however long a slow, loaded run takes
# for them all. Fails when a test failed, crashed or passed its limit.
tolvar_desktop_run() {
  local bin=$1 wanted=${2:-}
  wanted=${wanted#--gtest_filter=}
  local limit=${TOLVAR_TEST_LIMIT:-600}
  local log ran="" status=0 rc filter pid shown marks seen since current outcome
  log=$(mktemp)
  while :; do
    # The tests already run are left out: after the pattern's own negative part where it has one.
    if [[ "$wanted" == *-* ]]; then
      filter="$wanted${ran:+:$ran}"
    else
      filter="${wanted:-*}${ran:+-$ran}"
    fi
    # Full output to the log, whose RUN lines tell which tests ran; on the terminal the lines a
    # brief run shows.
    QT_QPA_PLATFORM=xcb "$bin" --gtest_filter="$filter" >"$log" 2>&1 &
    pid=$!
    tail -n +1 -f --pid="$pid" "$log" | grep --line-buffered -v -E '^\[ +(RUN|OK) +\]|^\[----------\]' &
    shown=$!
    # The limit runs from the last start or end of a test (or the binary's start).
    seen=-1
    since=$SECONDS
    outcome=""
    while kill -0 "$pid" 2>/dev/null; do
      marks=$(grep -c -E '^\[ +(RUN|OK|FAILED|SKIPPED) +\]' "$log" || true)
      if [ "$marks" != "$seen" ]; then
        seen=$marks
        since=$SECONDS
      elif [ $((SECONDS - since)) -ge "$limit" ]; then
        outcome=timeout
        kill "$pid" 2>/dev/null || true
        sleep 5
        kill -KILL "$pid" 2>/dev/null || true
        break
      fi
      sleep 1
    done
    rc=0
    wait "$pid" || rc=$?
    wait "$shown" 2>/dev/null || true
    # The binary ran to its end: its summary line is there.
    if [ -z "$outcome" ] && grep -q -E '^\[==========\] [0-9]+ tests? from .* ran\.' "$log"; then
      [ "$rc" -eq 0 ] || status=1
      break
    fi
    status=1
    current=$(awk '/^\[ RUN      \]/ {t=$4} /^\[ +(OK|FAILED|SKIPPED) +\]/ {t=""} END {print t}' "$log")
    if [ -z "$current" ]; then
      if [ -n "$outcome" ]; then
        echo "$(basename "$bin") did not go on for ${limit} s outside any test and was ended"
      else
        echo "$(basename "$bin") ended (exit $rc) outside any test"
      fi
      break
    fi
    if [ -n "$outcome" ]; then
      echo "[  TIMEOUT ] $current (no end after ${limit} s; $(basename "$bin") was ended); the tests not yet run follow"
    else
      echo "[  CRASHED ] $current ($(basename "$bin") ended with exit $rc); the tests not yet run follow"
    fi
    ran="${ran:+$ran:}$(awk '/^\[ RUN      \]/ {print $4}' "$log" | paste -sd: -)"
  done
  rm -f "$log"
  return "$status"
}

# tolvar_slowest_entries <ctest's LastTest.log> [count]: the entries of a ctest run with the most
# CPU time, as the test mains print it ("[ CPU time ]"), with their wall time, the costliest
# first; an entry without the line (a crash) shows "-".
tolvar_slowest_entries() {
  local log=$1 count=${2:-10}
  printf '%10s %10s  %s\n' "CPU (s)" "wall (s)" "entry"
  awk '
    /^[0-9]+\/[0-9]+ Test: / { name = $3; cpu = "-" }
    /^\[ CPU time \] / { cpu = $5 }
    /^Test time = / { printf "%10s %10s  %s\n", cpu, $4, name }
  ' "$log" | sort -k1,1gr | awk -v count="$count" 'NR <= count'  # reads all: no broken pipe for sort
}

# tolvar_entries_over <ctest's LastTest.log> <seconds>: the entries whose CPU time passed the
# bound, one per line; nothing when none did.
tolvar_entries_over() {
  awk -v bound="$2" '
    /^[0-9]+\/[0-9]+ Test: / { name = $3 }
    /^\[ CPU time \] / { if ($5 + 0 > bound + 0) printf "%s: %s s CPU\n", name, $5 }
  ' "$1"
}
