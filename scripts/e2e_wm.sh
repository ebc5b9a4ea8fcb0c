#!/usr/bin/env bash
# End-to-end test of the game's message boxes under real window managers
# (openbox, icewm, xfwm4 with its compositor, metacity) and under none, on a
# real X server (Xvfb). Every module's effects are unknown to the rules, so
# the closing turn that "Ход" starts shows a box for each step of a module.
# One table of cases, each a new game:
#   1. openbox: the window un-maximised, made smaller and maximised again
#      while a box is up, then the turn's boxes answered: "Ход" enabled
#      again, the board painted, nothing of the box left where it was;
#   2. openbox: the window iconified and restored behind a box: the board is
#      drawn while the box is still up;
#   3. openbox, then icewm: a click on the board's bare background while a
#      box is up, then Return alone (sent to whatever has the focus): the box
#      is answered;
#   4. icewm, xfwm4, metacity: the box minimised, then the main window
#      activated as a taskbar does it: the box is shown again, and Return
#      alone answers it;
#   5. icewm, metacity: the box minimised, then the window closed as the
#      window manager closes it (wmctrl -ic): the box back (and answered) or
#      the game ended; status 0, one record;
#   6. no window manager: the box unmapped by another client, then the
#      window manager's close of the window (wm_close): as in 5;
#   7. no window manager: Return alone, the pointer on the board: the box is
#      answered;
#   8. xfwm4: the box minimised, then 2 s: the same box is still up, not
#      answered by its minimise.
# Rows that pass also close the game and check its one record. Each row has
# its own deadline; what it leaves running is ended, and a screenshot of the
# screen as the row ended is kept in the work folder ($work/row_<row>.png,
# the last shot a check looked at beside it as row_<row>_checked.png), both
# copied to /tmp/e2e_wm_<row>.png and /tmp/e2e_wm_<row>_checked.png when the
# row fails.
#
#   e2e_wm.sh <grendax> <wm_close>
#
# ROWS="2 5" runs only these rows (3 runs both of its window managers);
# KEEP_GOING=1 runs every row past a failure and fails at the end. Without
# it the first failing row fails the test.
set -euo pipefail
source "$(dirname "$0")/e2e_game.sh"
e2e_require openbox icewm xfwm4 metacity dbus-run-session setsid wmctrl

rows_wanted="${ROWS:-}"
keep_going="${KEEP_GOING:-0}"
# A row is a few waits of at most 20 s each and one closing turn.
row_limit=150

# --- Window managers -----------------------------------------------------------

wm=none
wm_pid=""

# Whether a window manager runs on the display: the root names its check
# window, and that window names itself (one left by a manager that has ended
# no longer exists).
wm_running() {
  local id
  id="$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ { print $NF }')"
  [ -n "$id" ] && xprop -id "$id" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "# $id\$"
}

# Ends the window manager's process group (the manager, and the D-Bus
# daemon it runs under with what that started): SIGTERM, and SIGKILL for
# whatever is left after a grace period. Then waits until no manager shows
# on the display.
stop_wm() {
  local was="$wm"
  wm=none
  [ -n "$wm_pid" ] || return 0
  kill -TERM -- "-$wm_pid" 2>/dev/null || true
  await 3 eval '! pgrep -g "$wm_pid" >/dev/null' || {
    echo "note: $was ignored SIGTERM; killed"
    kill -KILL -- "-$wm_pid" 2>/dev/null || true
  }
  wait "$wm_pid" 2>/dev/null || true
  wm_pid=""
  await eval '! wm_running' || { echo "note: $was still shows as running after it ended"; return 1; }
}

# Runs the window manager $1 (openbox, icewm, xfwm4, metacity, or none) on
# the display, in a process group of its own, with a home and configuration
# folders of its own in the work folder: none reads or writes the user's.
# None is started through its session script, so none runs a session's
# programs. xfwm4 runs with its compositor, as Xfce starts it; it and
# metacity read their settings through a session bus of their own.
use_wm() {
  [ "$1" = "$wm" ] && return 0
  stop_wm || fail "the window manager did not end"
  [ "$1" = none ] && return 0
  local home="$work/home_$1" command
  case "$1" in
    openbox) command=(openbox --sm-disable) ;;
    icewm) command=(icewm) ;;
    xfwm4) command=(dbus-run-session -- xfwm4 --compositor=on --sm-client-disable) ;;
    metacity) command=(dbus-run-session -- metacity --sm-disable) ;;
  esac
  rm -rf "$home"
  mkdir -p "$home/config" "$home/cache" "$home/data" "$home/icewm" "$home/runtime"
  chmod 700 "$home/runtime"
  # No accessibility bus, and no desktop named to the manager.
  setsid env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" ICEWM_PRIVCFG="$home/icewm" \
    NO_AT_BRIDGE=1 GTK_A11Y=none XDG_CURRENT_DESKTOP= XDG_SESSION_TYPE=x11 \
    "${command[@]}" >"$work/wm_$1.txt" 2>&1 </dev/null &
  wm_pid=$!
  wm="$1"
  if ! await 30 eval 'kill -0 "$wm_pid" 2>/dev/null && wm_running'; then
    sed 's/^/  | /' "$work/wm_$1.txt"
    fail "$1 did not start"
  fi
}

# A row still running (the test itself ended from outside) ends first, then
# the window manager, before the server does.
row_pid=""
trap '[ -z "$row_pid" ] || end_process "$row_pid"; stop_wm || true; e2e_cleanup' EXIT

# Waits until the window manager has handled what reached it so far (a
# click it takes to move the focus): it handles its events in order, so once
# it shows a state asked for after them it has. The state is skip_pager on
# the main window, which nothing shows without a pager; it is then taken back.
wm_caught_up() {
  wmctrl -ir "$main" -b add,skip_pager
  await eval 'xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_PAGER' ||
    fail "$wm did not take a state asked for on the main window"
  wmctrl -ir "$main" -b remove,skip_pager
  await eval '! xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_PAGER' ||
    fail "$wm did not take back a state asked for on the main window"
}

# --- Windows ----------------------------------------------------------------------

# Whether the window $1 is mapped and all its ancestors are.
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }

# The client area of the window $1 on the screen: $2_x, $2_y, $2_w, $2_h.
# xdotool's geometry of a reparented window adds the frame's offset twice;
# xwininfo's absolute corner is the client's own.
read_geometry() {
  local info
  info="$(xwininfo -id "$1" 2>/dev/null)" || return 1
  eval "$(awk -v p="$2" '
    /Absolute upper-left X:/ { print p "_x=" $NF }
    /Absolute upper-left Y:/ { print p "_y=" $NF }
    /^ *Width:/ { print p "_w=" $NF }
    /^ *Height:/ { print p "_h=" $NF }' <<<"$info")"
}

# The board's design area: a client area at least this large shows it 1:1.
design_w=1912
design_h=1049

# Whether the window manager has the main window maximised.
maximised() {
  xprop -id "$main" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MAXIMIZED_VERT &&
    xprop -id "$main" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MAXIMIZED_HORZ
}

# Waits until the main window is where it is going to stay (maximised by the
# window manager, its client area at least the design area, or mapped when
# there is none) and reads its client area's corner into $X, $Y, which the
# pixel and click helpers add to the board's places.
await_placed() {
  if [ "$wm" = none ]; then
    await viewable "$main" || fail "the main window was not mapped"
  else
    await eval 'viewable "$main" && maximised && read_geometry "$main" win &&
      [ "$win_w" -ge "$design_w" ] && [ "$win_h" -ge "$design_h" ]' ||
      fail "$wm did not maximise the main window to the design area:" \
        "$(xwininfo -id "$main" | grep -E 'Width|Height' | tr -s ' \n' ' ')"
  fi
  read_geometry "$main" win || fail "the main window is gone"
  X="$win_x"
  Y="$win_y"
}

# The box $box's rectangle on the screen with its frame: $frame_x, $frame_y,
# $frame_w, $frame_h.
read_box_frame() {
  local l=0 r=0 t=0 b=0 extents
  read_geometry "$box" boxc || fail "the box $box is gone"
  extents="$(xprop -id "$box" _NET_FRAME_EXTENTS 2>/dev/null | awk -F' = ' 'NF == 2 { print $2 }' | tr -d ',')"
  [ -n "$extents" ] && read -r l r t b <<<"$extents"
  frame_x=$((boxc_x - l))
  frame_y=$((boxc_y - t))
  frame_w=$((boxc_w + l + r))
  frame_h=$((boxc_h + t + b))
}

# --- What the board shows ---------------------------------------------------------

deck_colour="$(picture_at "$game/card/card0.png" 125 194)"
[ -n "$deck_colour" ] || fail "card0.png is not opaque at its centre"
die_faces=""
for c in 0 1 2 3 4 5; do die_faces="$die_faces $(picture_at "$game/art/player_dice.png" $((c * 40 + 20)) 20)"; done
background="$game/art/background.png"
# A place of the board that shows nothing but the background, between the
# module row and the log's title: a click there selects nothing.
bare_x=1500
bare_y=540
bare_colour="$(picture_at "$background" "$bare_x" "$bare_y")"
# The face of the box: a message box paints its client area in this colour.
box_face="#D4D0C8"
# "Ход" at its centre.
turn_x=$((980 + 62))
turn_y=$((620 + 52))

# The colours of the last shot's pixels at the window's points x1 y1 x2 y2
# ..., #RRGGBB each, read at once.
screen_colours() {
  local format=""
  while [ $# -ge 2 ]; do
    format="$format#%[hex:p{$((X + $1)),$((Y + $2))}] "
    shift 2
  done
  convert "$work/shot.png" -depth 8 -format "$format" info:
}

# Whether the last shot shows the deck and five dice in the pool, none of
# them under the box: the board is drawn, not black.
deck_and_dice_shown() {
  local colours deck die
  colours="$(screen_colours $((20 + 125)) $((55 + 194)) \
    "$(die_x 1)" "$die_y" "$(die_x 2)" "$die_y" "$(die_x 3)" "$die_y" "$(die_x 4)" "$die_y" "$(die_x 5)" "$die_y")"
  read -r deck colours <<<"$colours"
  [ "$deck" = "$deck_colour" ] || return 1
  for die in $colours; do
    case " $die_faces " in *" $die "*) ;; *) return 1 ;; esac
  done
}

# Whether the last shot shows "Ход" (its yellow face), and whether a new
# shot shows it enabled (its caption in black as well): a window left black
# holds black but no yellow.
turn_button_face() { holds_colour 980 620 124 104 "#FFE827"; }
turn_enabled_shown() { shoot && turn_button_face && holds_colour 1000 640 84 64 "#000000"; }

# Whether the log shows a line in white.
log_line_shown() { holds_colour "$log_left" 595 491 26 "#FFFFFF"; }

# The number of pixels of the screen's rectangle (x y w h) in the last shot
# that differ from the window's same place in the reference shot, where the
# window's corner was $ref_x, $ref_y.
differing_pixels() {
  local rx=$(($1 - X + ref_x)) ry=$(($2 - Y + ref_y))
  convert "$work/shot.png" -crop "$3x$4+$1+$2" +repage "$work/spot_now.png"
  convert "$work/ref.png" -crop "$3x$4+$rx+$ry" +repage "$work/spot_ref.png"
  # compare says the count on standard error, and ends with status 1 when
  # the pictures differ.
  compare -metric AE -fuzz 5% "$work/spot_now.png" "$work/spot_ref.png" null: 2>&1 | awk '{ print int($1) }' || true
}

# Whether the box's place (its frame as it was shown) now shows the board as
# the reference shot did, and none of the box's face.
no_box_left() {
  ! holds_colour $((frame_x - X)) $((frame_y - Y)) "$frame_w" "$frame_h" "$box_face" &&
    [ "$(differing_pixels "$frame_x" "$frame_y" "$frame_w" "$frame_h")" -le 50 ]
}

# The window as it is before "Ход", with the pointer where the click on
# "Ход" leaves it (a button under the pointer may look otherwise): the
# reference for the places a box covers.
shoot_reference() {
  pointer_to "$turn_x" "$turn_y"
  shoot
  cp "$work/shot.png" "$work/ref.png"
  ref_x="$X"
  ref_y="$Y"
}

# --- The rows' steps ---------------------------------------------------------------

# Fails once the row has run past its deadline.
in_time() { [ "$SECONDS" -lt "$row_deadline" ] || fail "row $row: not done within ${row_limit} s ($1)"; }

# A new game whose every step shows a box, its window placed, its board drawn.
new_game() {
  all_effects Q
  rm -f "$game/output.csv"
  start_game
  await_placed
  await_board
  in_time "the game's start"
}

# Clicks "Ход" and waits for the turn's first box, leaving it in $box and
# its frame in $frame_*.
first_box() {
  turn_button
  await_box "for an effect the rules do not know"
  await viewable "$box" || fail "the box $box was not shown"
  read_box_frame
  in_time "the first box"
}

# Answers the box $1 as a user does: the focus on it, then Return. A focus
# that does not come in 5 s is tried again by the caller.
answer() { timeout 5 xdotool windowfocus --sync "$1" key Return 2>/dev/null || true; }

# Whether the box $box has been answered: its window is gone (the next box
# of the turn is another window; once the turn ends there is none).
box_answered() { ! viewable "$box"; }

# Answers every box the turn shows until "Ход" shows enabled again, which
# is due within 20 s of the last box.
finish_turn() {
  local b last="" boxes=0 since="$SECONDS"
  while true; do
    in_time "the turn's boxes answered ($1)"
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended in the closing turn ($1)"
    if b="$(find_box "$app_pid" "$main")" && viewable "$b"; then
      [ "$b" != "$last" ] && boxes=$((boxes + 1))
      last="$b"
      since="$SECONDS"
      answer "$b"
    elif turn_enabled_shown; then
      return 0
    elif [ $((SECONDS - since)) -gt 20 ]; then
      fail "\"Ход\" was not shown enabled again within 20 s of the turn's last box ($boxes answered, $1)"
    fi
    sleep 0.1
  done
}

# The window manager's close with nothing in front of it: status 0, the
# record of turn 2.
close_after_turn() {
  "$wm_close" "$main" || fail "wm_close failed"
  await_end 0
  record_is " 0; 2" || fail "record after the turn and the close: $(record)"
  no_game_left || fail "a process of the game is left"
}

# After a close asked for behind the hidden box: the box shown again (then
# answered, and any box after it) or the game ended, with status 0 and the
# record of turn 1 once.
close_behind_hidden_box() {
  await eval '! kill -0 "$app_pid" 2>/dev/null || viewable "$box"' ||
    fail "after $1 behind the hidden box, neither did the box come back nor the game end"
  local b
  while kill -0 "$app_pid" 2>/dev/null; do
    in_time "the boxes in front of the close answered"
    if b="$(find_box "$app_pid" "$main")" && viewable "$b"; then answer "$b"; fi
    sleep 0.1
  done
  await_end 0
  record_is " 0; 1" || fail "record after $1 behind the hidden box: $(record)"
  no_xlib_error || fail "an Xlib error after $1 behind the hidden box"
  no_game_left || fail "a process of the game is left after $1 behind the hidden box"
}

# --- The rows ----------------------------------------------------------------------

row_resized() {
  new_game
  shoot_reference
  first_box
  wmctrl -ir "$main" -b remove,maximized_vert,maximized_horz
  await eval '! maximised' || fail "openbox did not un-maximise the window"
  xdotool windowsize "$main" 1200 800
  await eval 'read_geometry "$main" win && [ "$win_w" -eq 1200 ] && [ "$win_h" -eq 800 ]' ||
    fail "the window was not made 1200 x 800 behind the box"
  wmctrl -ir "$main" -b add,maximized_vert,maximized_horz
  await_placed
  finish_turn "after the window's size changed behind the box"
  await eval 'shoot && deck_and_dice_shown && log_line_shown' ||
    fail "the board was not painted after the turn whose box was up while the window's size changed"
  await eval 'shoot && no_box_left' ||
    fail "the box's place ($frame_w x $frame_h at $frame_x, $frame_y) does not show the board after the turn:" \
      "$(differing_pixels "$frame_x" "$frame_y" "$frame_w" "$frame_h") pixels differ from the board before the box"
  echo "  the board painted after the size changed behind the box, nothing of the box left"
  close_after_turn
}

row_iconified() {
  new_game
  first_box
  xdotool windowminimize "$main"
  await eval '! viewable "$main"' || fail "openbox did not iconify the window"
  wmctrl -ia "$main"
  await viewable "$main" || fail "openbox did not restore the window"
  await_placed
  await eval 'shoot && deck_and_dice_shown && turn_button_face' ||
    fail "the board is not drawn after the window was restored behind the box"
  viewable "$box" || fail "the box did not come back with the restored window"
  echo "  the board drawn behind the box after the window was restored"
  finish_turn "after the window was restored"
  close_after_turn
}

row_clicked() {
  new_game
  first_box
  shoot
  [ "$(screen_at "$bare_x" "$bare_y")" = "$bare_colour" ] || fail "the place to click is not the bare background"
  click_at "$bare_x" "$bare_y"
  # Return comes after the window manager has taken the click, as a user's
  # would.
  wm_caught_up
  xdotool key Return
  await box_answered || fail "Return after a click on the board did not answer the box ($wm)"
  echo "  Return after a click on the board answered the box"
  finish_turn "after a click on the board"
  close_after_turn
}

# Whether the window manager has the window $1 minimised: iconic, or hidden
# by a compositing manager that keeps it mapped.
minimised() {
  xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state: Iconic" ||
    xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN
}

# Whether the box $box is shown: mapped, and not hidden by the window manager.
box_shown() { viewable "$box" && ! minimised "$box"; }

# Minimises the box $box as the window manager's button or key does, and
# waits until the window manager has taken it: the box shows as minimised,
# or it is gone (answered). xfwm4 ignores a minimise in the first second or
# so that a window is shown, so the minimise is asked again until it is
# taken. icewm refuses to minimise the box at all: it is asked once, and
# what counts is that icewm has handled it. The game may show the box again
# at once.
minimise_box() {
  if [ "$wm" = icewm ]; then
    xdotool windowminimize "$box"
    wm_caught_up
    return
  fi
  await eval 'xdotool windowminimize "$box"; wm_caught_up; minimised "$box" || ! xwininfo -id "$box" >/dev/null 2>&1' ||
    fail "$wm did not minimise the box"
}

row_minimised_wait() {
  new_game
  first_box
  minimise_box
  # What is checked is that nothing happens: the box is not answered
  # (answered, it is destroyed and the turn's next box is another window).
  sleep 2
  xwininfo -id "$box" >/dev/null 2>&1 || fail "the box was answered by its minimise"
  [ "$(find_box "$app_pid" "$main")" = "$box" ] || fail "another box shows after the box was minimised"
  minimised "$main" || fail "the main window was not minimised with the box"
  echo "  the minimised box is still the one up 2 s later, minimised with the main window"
  wmctrl -ia "$main"
  await box_shown || fail "the minimised box did not come back when the main window was activated"
  answer "$box"
  finish_turn "after the box came back"
  close_after_turn
}

row_box_minimised() {
  new_game
  first_box
  minimise_box
  wmctrl -ia "$main"
  await box_shown || fail "the minimised box did not come back when the main window was activated"
  # Return alone: the box that came back has the keyboard.
  xdotool key Return
  await box_answered || fail "Return alone did not answer the box that came back"
  echo "  the minimised box came back with the main window, and Return answered it"
  finish_turn "after the box came back"
  close_after_turn
}

row_closed_behind_minimised() {
  new_game
  first_box
  minimise_box
  wmctrl -ic "$main"
  close_behind_hidden_box "$wm's close"
  echo "  $wm's close behind the minimised box ended the game once"
}

row_closed_behind_unmapped() {
  new_game
  first_box
  # xdotool's requests are carried out once it has ended (it waits for the
  # server's reply before it closes the display); the game may map the box
  # again at once.
  xdotool windowunmap "$box"
  "$wm_close" "$main" || fail "wm_close failed"
  close_behind_hidden_box "the close"
  echo "  the close behind the unmapped box ended the game once"
}

row_return_alone() {
  new_game
  first_box
  # The pointer on the board, off the box: a focus that follows the pointer
  # does not take Return to the box.
  pointer_to "$bare_x" "$bare_y"
  xdotool key Return
  await box_answered || fail "Return alone did not answer the box"
  echo "  Return alone answered the box"
  finish_turn "after Return alone"
  close_after_turn
}

# --- The table ---------------------------------------------------------------------

# Row, window manager, case.
table=(
  "1 openbox resized"
  "2 openbox iconified"
  "3 openbox clicked"
  "3 icewm clicked"
  "4 icewm box_minimised"
  "4 xfwm4 box_minimised"
  "4 metacity box_minimised"
  "5 icewm closed_behind_minimised"
  "5 metacity closed_behind_minimised"
  "6 none closed_behind_unmapped"
  "7 none return_alone"
  "8 xfwm4 minimised_wait"
)

# Runs one row in a subshell of its own, so that its failure ends the row
# only: it keeps a screenshot of how the row ended and the last shot a check
# looked at, and ends the game it started.
run_row() {
  local row="$1" manager="$2" case="$3" label="$1-$2" status=0 started="$SECONDS"
  echo "row $row ($case, window manager: $manager)"
  use_wm "$manager"
  (
    row_deadline=$((SECONDS + row_limit))
    rm -f "$work/shot.png"
    row_done() {
      import -window root "$work/row_$label.png" 2>/dev/null || true
      cp "$work/shot.png" "$work/row_${label}_checked.png" 2>/dev/null || true
      if [ -n "$app_pid" ]; then
        end_process "$app_pid"
        wait "$app_pid" 2>/dev/null || true
      fi
    }
    trap row_done EXIT
    # A step that fails where no check says why.
    set -E
    trap 'echo "FAIL: row $row: \"$BASH_COMMAND\" failed (status $?)"' ERR
    "row_$case"
  ) &
  row_pid=$!
  wait "$row_pid" || status=$?
  row_pid=""
  # Whatever of the game is left, should the row have lost track of it.
  for pid in $(pgrep -f "^$game/grendax" || true); do end_process "$pid"; done
  if [ "$status" -eq 0 ]; then
    echo "ok: row $row ($case under $manager), $((SECONDS - started)) s"
    passed+=("$label")
  else
    cp "$work/row_$label.png" "/tmp/e2e_wm_$label.png" 2>/dev/null || true
    cp "$work/row_${label}_checked.png" "/tmp/e2e_wm_${label}_checked.png" 2>/dev/null || true
    echo "FAIL: row $row ($case under $manager), $((SECONDS - started)) s; its screen is in /tmp/e2e_wm_$label.png," \
      "the last one checked in /tmp/e2e_wm_${label}_checked.png"
    failed+=("$label")
    [ "$keep_going" = 1 ] || exit 1
  fi
}

start_xvfb 1920x1200
passed=()
failed=()
for entry in "${table[@]}"; do
  read -r row manager case <<<"$entry"
  if [ -n "$rows_wanted" ] && [[ " $rows_wanted " != *" $row "* ]]; then continue; fi
  run_row "$row" "$manager" "$case"
done
stop_wm || fail "the window manager did not end"
echo "rows passed: ${passed[*]:-none}; failed: ${failed[*]:-none}"
[ ${#failed[@]} -eq 0 ] || exit 1
