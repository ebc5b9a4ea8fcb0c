# Shared by the end-to-end tests that run a program on a real X server
# (Xvfb); sourced, not run. It makes the work folder $work, removed at the
# end with the program ($app_pid), any other process started from $work and
# the server ($xvfb_pid) ended, and gives fail, await, the start of Xvfb, and
# the search for a program's message box.

# Skips the test (status 77) when one of the tools is missing.
e2e_require() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed (scripts/deps.sh installs it)"
      exit 77
    fi
  done
}

# Under the sanitizer preset the program still runs with AddressSanitizer,
# but without leak checking: SDL's X11 and D-Bus libraries keep allocations
# until the process ends (some in modules SDL has unloaded, which no
# suppression can name). The headless unit tests check our code for leaks.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="${ASAN_OPTIONS}:detect_leaks=0"
  echo "note: leak checking is off for the real window (see scripts/e2e_x11.sh)"
fi

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
# Ends a process: SIGTERM, and after a grace period SIGKILL for one that is
# still there (a program that lost its display and then ignored the signal
# would otherwise go on after the test).
end_process() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 30); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  echo "note: process $1 ignored SIGTERM; killed"
  kill -KILL "$1" 2>/dev/null || true
}
# Whatever a test leaves: its program, any other program run from the work
# folder, and the server.
e2e_cleanup() {
  local pid
  [ -n "$app_pid" ] && end_process "$app_pid"
  for pid in $(pgrep -f "^$work/" || true); do end_process "$pid"; done
  [ -n "$xvfb_pid" ] && end_process "$xvfb_pid"
  rm -rf "$work"
}
trap e2e_cleanup EXIT

# Fails the test, showing what the program printed.
fail() {
  echo "FAIL: $*"
  for f in "$work"/out.txt "$work"/err.txt; do [ -f "$f" ] && sed 's/^/  | /' "$f"; done
  exit 1
}

# The clock, in milliseconds.
now_ms() {
  local t="${EPOCHREALTIME//[.,]/}"
  echo $((t / 1000))
}

# Waits for a command to succeed, trying it every tenth of a second for at
# most $1 seconds when the first argument is a number, 20 otherwise. The
# limit is kept by the clock, so that slow tries (a screenshot each) do not
# stretch it.
await() {
  local limit=20
  if [[ "$1" =~ ^[0-9]+$ ]]; then
    limit="$1"
    shift
  fi
  local until=$(($(now_ms) + limit * 1000))
  while true; do
    if "$@"; then return 0; fi
    [ "$(now_ms)" -lt "$until" ] || return 1
    sleep 0.1
  done
}

# Starts Xvfb with one screen ("1920x1080") and points DISPLAY at it. The
# programs draw every text with their own fonts: the server needs none but
# its built-in ones (a font path may be given as $2). Without -noreset the
# server resets whenever its last client leaves, and a program started during
# the reset finds no display.
start_xvfb() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset -fp "${2:-built-ins}" 3>"$work/display" 2>"$work/xvfb.txt" &
  xvfb_pid=$!
  await test -s "$work/display" || fail "Xvfb did not start on $1"
  export DISPLAY=":$(cat "$work/display")"
}

stop_xvfb() {
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

# The message box of the program $1 whose main window is $2: another window
# of its process.
find_box() {
  local pid="$1" main="$2" id
  for id in $(xdotool search --pid "$pid" 2>/dev/null); do
    [ "$id" != "$main" ] && { echo "$id"; return 0; }
  done
  return 1
}

# Waits for the program $app_pid to end and leaves its status in
# $exit_status.
await_exit() {
  await bash -c "! kill -0 $app_pid 2>/dev/null" || fail "the program did not end $1"
  exit_status=0
  wait "$app_pid" || exit_status=$?
  app_pid=""
}
