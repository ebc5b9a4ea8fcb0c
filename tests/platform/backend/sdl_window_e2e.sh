#!/usr/bin/env bash
# End-to-end test of the SDL backend on a real X server (Xvfb): the window
# shows its first frame, a real click on its button opens a message box, a
# real key closes the box, and the program ends with status 0. Runs on a
# screen smaller than the design area (the frame is scaled, the click mapped
# back), on a full-size screen, and on a server without core fonts (where the
# program draws its own message box). The window surface is SDL's plain
# framebuffer: no OpenGL driver is loaded. Windows are found through the
# program's process id, never by title.
set -euo pipefail

program="$1"
for tool in Xvfb xdotool xprop xwininfo import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (scripts/deps.sh installs it)"
    exit 77
  fi
done

# Under the sanitizer preset the program still runs with AddressSanitizer,
# but without leak checking: SDL's X11 and D-Bus libraries keep allocations
# until the process ends (some in modules SDL has unloaded, which no
# suppression can name). The headless unit tests check our code for leaks.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="${ASAN_OPTIONS}:detect_leaks=0"
  echo "note: leak checking is off for the real window (see the comment in this script)"
fi

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  for f in "$work"/out.txt "$work"/err.txt; do [ -f "$f" ] && sed 's/^/  | /' "$f"; done
  exit 1
}

# SDL's message box draws with X core fonts; Xvfb gets one scalable font.
mkdir -p "$work/fonts"
ln -s /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$work/fonts/DejaVuSans.ttf"
cat >"$work/fonts/fonts.dir" <<'FONTS'
2
DejaVuSans.ttf -misc-dejavu sans-medium-r-normal--0-0-0-0-p-0-iso10646-1
DejaVuSans.ttf -misc-dejavu sans-medium-r-normal--0-0-0-0-p-0-iso8859-1
FONTS

# Waits up to 20 s for a command to succeed.
await() {
  for _ in $(seq 200); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# The message box of the program: another window of its process, or a
# window transient for its main window (SDL's native box carries no process
# id).
find_box() {
  local pid="$1" main="$2" id
  for id in $(xdotool search --pid "$pid" 2>/dev/null); do
    [ "$id" != "$main" ] && { echo "$id"; return 0; }
  done
  for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    if xprop -id "$id" WM_TRANSIENT_FOR 2>/dev/null | grep -qi "$(printf '0x%x' "$main")\$"; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

pixel_at() {
  convert "$work/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | awk 'NR==2 {print $3}'
}

run_on_screen() {
  local screen="$1" fonts="$2"
  rm -f "$work/out.txt" "$work/err.txt" "$work/display"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -fp "$fonts" \
    3>"$work/display" 2>"$work/xvfb.txt" &
  xvfb_pid=$!
  await test -s "$work/display" || fail "Xvfb did not start on $screen"
  export DISPLAY=":$(cat "$work/display")"

  env -u SDL_FRAMEBUFFER_ACCELERATION SDL_VIDEODRIVER=x11 LANG=C.UTF-8 "$program" >"$work/out.txt" \
    2>"$work/err.txt" &
  app_pid=$!
  await grep -q '^ready' "$work/out.txt" || fail "no first frame on $screen"
  if grep -qE 'libGL|libEGL|_dri\.so|gallium' "/proc/$app_pid/maps"; then
    fail "the window surface went through OpenGL on $screen"
  fi
  read -r _ logical_w logical_h < <(grep '^ready' "$work/out.txt")

  local main
  main="$(xdotool search --sync --pid "$app_pid" | head -n1)"
  eval "$(xdotool getwindowgeometry --shell "$main")"
  # The button's centre is at (500, 350) in the program's own pixels.
  local cx=$((X + 500 * WIDTH / logical_w)) cy=$((Y + 350 * HEIGHT / logical_h))

  import -window root "$work/shot.png"
  [ "$(pixel_at "$cx" "$cy")" = "#FFE827" ] || fail "button not drawn at $cx,$cy on $screen: $(pixel_at "$cx" "$cy")"
  [ "$(pixel_at $((X + 5)) $((Y + 5)))" = "#404040" ] || fail "window back not drawn on $screen"

  xdotool mousemove --sync "$cx" "$cy" click 1
  local box
  box=""
  await eval 'box="$(find_box "$app_pid" "$main")"' || fail "no message box on $screen"
  xdotool windowfocus --sync "$box" key Return

  local status=0
  await bash -c "! kill -0 $app_pid 2>/dev/null" || fail "the program did not end on $screen"
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "exit status $status on $screen"
  grep -q '^clicked' "$work/out.txt" || fail "the click was not handled on $screen"

  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
  echo "ok: $screen (logical ${logical_w}x${logical_h}), fonts $fonts"
}

# Without a real display the program refuses to start.
status=0
SDL_VIDEODRIVER=dummy "$program" >"$work/out.txt" 2>"$work/err.txt" || status=$?
[ "$status" -ne 0 ] || fail "started on the dummy driver"
grep -q "dummy" "$work/err.txt" || fail "no message for the dummy driver"
echo "ok: refuses the dummy driver"

run_on_screen 1280x720 "$work/fonts/,built-ins"
run_on_screen 1920x1080 "$work/fonts/,built-ins"
# Without core fonts SDL has no message box; the program draws its own.
run_on_screen 1280x720 built-ins
