#!/usr/bin/env bash
# End-to-end test of the SDL backend on a real X server (Xvfb): the window
# shows its first frame, a real click on its button opens a message box, a
# real key closes the box, and the program ends with status 0. Runs on a
# screen smaller than the design area (the frame is scaled, the click mapped
# back) and on a full-size screen; the server has only its built-in fonts
# (the message box draws with the program's own). The window surface is
# SDL's plain framebuffer: no OpenGL driver is loaded. Windows are found through the
# program's process id, never by title.
set -euo pipefail

program="$1"
source "$(dirname "$0")/../../../scripts/e2e_x11.sh"
e2e_require Xvfb xdotool xprop xwininfo import convert

pixel_at() {
  convert "$work/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | awk 'NR==2 {print $3}'
}

run_on_screen() {
  local screen="$1"
  rm -f "$work/out.txt" "$work/err.txt"
  start_xvfb "$screen"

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

  await_exit "on $screen"
  [ "$exit_status" -eq 0 ] || fail "exit status $exit_status on $screen"
  grep -q '^clicked' "$work/out.txt" || fail "the click was not handled on $screen"

  stop_xvfb
  echo "ok: $screen (logical ${logical_w}x${logical_h})"
}

# Without a real display the program refuses to start.
status=0
SDL_VIDEODRIVER=dummy "$program" >"$work/out.txt" 2>"$work/err.txt" || status=$?
[ "$status" -ne 0 ] || fail "started on the dummy driver"
grep -q "dummy" "$work/err.txt" || fail "no message for the dummy driver"
echo "ok: refuses the dummy driver"

run_on_screen 1280x720
run_on_screen 1920x1080
