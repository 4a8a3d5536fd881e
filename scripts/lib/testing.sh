# shellcheck shell=bash
# Sourced by the test scripts: how a check fails, an X server and a session bus of its own, and
# the program's windows found and driven on that display. Only processes the check started
# are ever stopped, each by its id.
#
# A check sets `pid` to the program's process when it starts it; `xvfb`, `display` and `bus`
# are set here.

xvfb='' display='' bus='' pid=''

# fail MESSAGE: the reason, then whatever the check shows of its run (its on_fail, if it
# has one), and the end of the check with status 1.
fail() {
  echo "FAIL: $*"
  if declare -F on_fail >/dev/null; then on_fail; fi
  exit 1
}

# need TOOL...: a missing tool skips the check (77) on a developer's machine, and fails it
# under CI=true, where everything must be there.
need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 && continue
    [ "${CI:-}" = true ] && fail "$tool is not installed"
    echo "SKIP: $tool is not installed"
    exit 77
  done
}

show() {  # show FILE TITLE [LINES]: the file (its last LINES) under a title, if it holds anything
  [ -s "$1" ] || return 0
  echo "--- $2 ---"
  if [ -n "${3:-}" ]; then tail -n "$3" "$1"; else cat "$1"; fi
}

alive() {  # alive PID: running, and not merely waiting to be reaped
  [ -n "$1" ] && [ -d "/proc/$1" ] && ! grep -qs '^State:.*zombie' "/proc/$1/status"
}

stop_pid() {  # stop_pid PID: TERM, then KILL after 5 s; only our own children
  alive "$1" || return 0
  kill "$1" 2>/dev/null
  for _ in $(seq 50); do alive "$1" || return 0; sleep 0.1; done
  kill -9 "$1" 2>/dev/null
}

# start_display FOLDER: an X server of the check's own, on the display it picked itself and
# named in FOLDER/display; its log is FOLDER/xvfb.log. It must not reset when the display check
# below hangs up: a client connecting during the reset is cut off.
start_display() {
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$1/display" >"$1/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 300); do
    alive "$xvfb" || fail "Xvfb ended before it took a display"
    grep -q '^[0-9][0-9]*$' "$1/display" 2>/dev/null && break
    sleep 0.1
  done
  grep -q '^[0-9][0-9]*$' "$1/display" || fail "Xvfb named no display within 30 s"
  display=:$(cat "$1/display")
  xdpyinfo -display "$display" >/dev/null 2>&1 || fail "display $display does not answer"
}

screenshot() {  # screenshot FILE: the whole display as a picture, while the X server runs
  [ -n "$display" ] && alive "$xvfb" && DISPLAY=$display import -window root "$1" 2>/dev/null
}

# start_bus SOCKET LOG [COMMAND...]: a session bus on SOCKET, started through COMMAND (an env
# that sets what it sees); false when it did not come up within 10 s.
start_bus() {
  local socket=$1 log=$2
  shift 2
  "$@" dbus-daemon --session --nofork --nopidfile --address="unix:path=$socket" >"$log" 2>&1 &
  bus=$!
  for _ in $(seq 100); do [ -S "$socket" ] && break; alive "$bus" || break; sleep 0.1; done
  [ -S "$socket" ]
}

# check_alive WHEN: the X server and the program still run. A check that watches more
# processes has its own.
check_alive() {
  alive "$xvfb" || fail "Xvfb ended ($1)"
  alive "$pid" || { wait "$pid"; fail "the program ended with status $? ($1)"; }
}

# await_window TITLE SECONDS: sets found to the id of the visible window whose title holds
# TITLE, once it shows, and only while check_alive holds.
found=
await_window() {
  for _ in $(seq $(($2 * 10))); do
    check_alive "waiting for the window $1"
    found=$(DISPLAY=$display timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$found" ] && return 0
    sleep 0.1
  done
  fail "the window $1 did not appear within $2 s"
}

await_window_closed() {  # await_window_closed TITLE: the window no longer shows, within 30 s
  for _ in $(seq 300); do
    check_alive "waiting for the window $1 to close"
    [ -z "$(DISPLAY=$display timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  fail "the window $1 was still open 30 s after its back item"
}

# await_end SECONDS: the program ($pid) has ended within SECONDS of its end item; its status
# is in ended_with.
ended_with=
# shellcheck disable=SC2034  # ended_with is the caller's to read
await_end() {
  for _ in $(seq $(($1 * 10))); do alive "$pid" || break; sleep 0.1; done
  alive "$pid" && fail "the program did not end within $1 s of its end item"
  wait "$pid"
  ended_with=$?
  pid=
}

focus_window() {  # focus_window ID: activated, or at least given the keyboard
  DISPLAY=$display timeout 10 xdotool windowactivate --sync "$1" 2>/dev/null \
    || DISPLAY=$display timeout 10 xdotool windowfocus --sync "$1" || fail "could not focus window $1"
}

# keys KEY...: sent to the focused window key_delay ms apart; then the program has `slow`
# seconds.
keys() {
  check_alive "before the keys $*"
  DISPLAY=$display timeout 30 xdotool key --delay "${key_delay:-60}" "$@" || fail "xdotool could not send the keys $*"
  sleep "${slow:-0.3}"
}
menu() {  # menu N: the N-th item of the window's menu bar, counted from 0
  local moves=()
  for _ in $(seq "$1"); do moves+=(Right); done
  keys F10 "${moves[@]}" Return
}

# await_print_job N COPY: job N has left the queue of scripts/cups-test-env, which writes each
# job to the same file ($TAVELMO_PRINT_OUT); that file is kept as COPY.
jobs_done() { lpstat -W completed -o 2>/dev/null | grep -c .; }
await_print_job() {
  for _ in $(seq 1200); do
    check_alive "waiting for print job $1"
    if [ "$(jobs_done)" -ge "$1" ] && [ -z "$(lpstat -o 2>/dev/null)" ] && [ -s "$TAVELMO_PRINT_OUT" ]; then
      cp "$TAVELMO_PRINT_OUT" "$2"
      return 0
    fi
    sleep 0.1
  done
  fail "print job $1 did not reach the queue's file within 120 s"
}
