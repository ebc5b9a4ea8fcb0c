#!/usr/bin/env bash
# End-to-end test of the game's message boxes lost from outside, and of the
# display lost behind a box or elsewhere after the board is shown, on a real
# X server (Xvfb):
#   1. the box that says the record cannot be written (output.csv is a
#      folder), shown at the window manager's close, ends the program with
#      the same status whether it is answered or destroyed by another client
#      (xdotool windowclose), with no error from Xlib;
#   2. with a card table whose first effects the rules do not know, the box
#      the rules show during the core's turn, destroyed by another client,
#      counts as answered: the turn goes on (its other boxes are answered),
#      and the close that follows records the game once;
#   3. the X server ended while that box is shown, with the window manager's
#      close of the window waiting behind it, twenty times with other delays
#      between the two: the record is on disk every time, status 0;
#   4. the display lost inside the pauses of a closing turn, at the end
#      screen, with the record-error box shown, and with the record-error box
#      asked for after the loss (its text then goes to standard error): each
#      time status 0, the record (where it can be written) once, no process
#      left.
# Windows are found through the program's process id, never by title.
#
#   e2e_boxes.sh <grendax> <wm_close>
set -euo pipefail
source "$(dirname "$0")/e2e_game.sh"

cp "$game/card.csv" "$work/card.good"
# The card table with every card's first effect replaced by $1: the first
# step of each module's cycle carries it out in the core's first turn.
first_effects() {
  awk -v code="$1" 'BEGIN { FS = OFS = ";" } NR > 1 { $6 = code } { print }' "$work/card.good" >"$game/card.csv"
}
good_card_table() { cp "$work/card.good" "$game/card.csv"; }

turn_button() { click_at $((980 + 62)) $((620 + 52)); }

# The output.csv that cannot be written: a folder of that name.
unwritable_record() {
  rm -f "$game/output.csv"
  mkdir "$game/output.csv"
}
writable_record() { rmdir "$game/output.csv"; }

records=()
# Whether output.csv holds the records so far and $1 after them; keeps it.
recorded() {
  record_is "${records[@]}" "$1" || return 1
  records+=("$1")
}

start_xvfb 1920x1080

# --- 1. The record-error box, answered and destroyed -------------------------

unwritable_record
start_game
await_board
"$wm_close" "$main" || fail "wm_close failed"
await_box "for the record that cannot be written"
xdotool windowfocus --sync "$box" key Return
await_exit "after the record-error box was answered"
answered_status="$exit_status"
[ "$answered_status" -eq 0 ] || fail "exit status $answered_status after the record-error box was answered"

start_game
await_board
"$wm_close" "$main" || fail "wm_close failed"
await_box "for the record that cannot be written"
xdotool windowclose "$box" 2>/dev/null || fail "xdotool windowclose failed"
await_exit "after the record-error box was destroyed"
[ "$exit_status" -eq "$answered_status" ] ||
  fail "exit status $exit_status after the record-error box was destroyed, $answered_status when answered"
no_xlib_error || fail "an Xlib error after the record-error box was destroyed"
no_game_left || fail "a process of the game is left after the record-error box was destroyed"
writable_record
echo "ok: the record-error box destroyed from outside ends the program as an answer does (status 0)"

# --- 2. The rules' box destroyed during a turn -------------------------------

first_effects Q
start_game
await_board
turn_button
await_box "for an effect the rules do not know"
destroyed="$box"
xdotool windowclose "$box" 2>/dev/null || fail "xdotool windowclose failed"
# The turn goes on: each further module shows its box, answered here, until
# "Ход" can be clicked again.
answered=0
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended after its box was destroyed"
  if box="$(find_box "$app_pid" "$main")" && [ "$box" != "$destroyed" ]; then
    xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
    answered=$((answered + 1))
    sleep 0.2
  elif turn_button_enabled; then
    break
  else
    sleep 0.2
  fi
done
turn_button_enabled || fail "the turn did not close after its box was destroyed"
[ "$answered" -ge 1 ] || fail "no further box of the turn was shown after one was destroyed"
"$wm_close" "$main" || fail "wm_close failed"
await_end 0
recorded " 0; 2" || fail "record after the rules' box was destroyed: $(record)"
no_xlib_error || fail "an Xlib error after the rules' box was destroyed"
echo "ok: the rules' box destroyed during a turn counts as answered; the turn closed and the close recorded it once"

# --- 3. The display lost behind the rules' box -------------------------------

for k in $(seq 20); do
  # 0 to 475 ms between the window manager's close and the end of the server.
  delay="$(printf '0.%03d' $(((k * 7 % 20) * 25)))"
  start_game
  await_board
  turn_button
  await_box "for an effect the rules do not know (run $k)"
  "$wm_close" "$main" || fail "wm_close failed"
  sleep "$delay"
  stop_xvfb
  await_end 0
  recorded " 0; 1" || fail "record after the display was lost behind the box (run $k, ${delay} s): $(record)"
  no_game_left || fail "a process of the game is left after the display was lost behind the box (run $k)"
  start_xvfb 1920x1080
done
echo "ok: the display lost behind the rules' box with a close waiting, 20 times: recorded once each, status 0"

# --- 4. The display lost elsewhere ---------------------------------------------

good_card_table
start_game
await_board
turn_button
# Inside the core's turn: half a second's pause after each of its modules.
sleep 0.7
stop_xvfb
await_end 0
recorded " 0; 1" || fail "record after the display was lost inside a pause: $(record)"
no_game_left || fail "a process of the game is left after the display was lost inside a pause"
echo "ok: the display lost inside the pauses of a closing turn records the game (status 0)"

# The core's modules each take five lives: the first turn ends the game.
start_xvfb 1920x1080
first_effects D5
start_game
await_board
turn_button
# The end screen's exit button, yellow, left of "Ход".
await eval 'shoot; holds_colour 860 605 100 20 "#FFE827"' || fail "the end screen was not shown"
# The core's turn still ends behind it (at most two more modules, half a
# second each) and counts the next turn, which the record then holds.
sleep 1.5
stop_xvfb
await_end 0
recorded " 0; 2" || fail "record after the display was lost at the end screen: $(record)"
no_game_left || fail "a process of the game is left after the display was lost at the end screen"
echo "ok: the display lost at the end screen records the game (status 0)"

start_xvfb 1920x1080
good_card_table
unwritable_record
start_game
await_board
"$wm_close" "$main" || fail "wm_close failed"
await_box "for the record that cannot be written"
stop_xvfb
await_end 0
no_game_left || fail "a process of the game is left after the display was lost behind the record-error box"
echo "ok: the display lost behind the record-error box ends the program as an answer does (status 0)"

start_xvfb 1920x1080
start_game
await_board
stop_xvfb
await_end 0
grep -q "output.csv" "$work/err.txt" || fail "the record error asked for after the loss is not on standard error"
no_game_left || fail "a process of the game is left after the record error asked for after the loss"
writable_record
echo "ok: the record-error box asked for after the display was lost says its text on standard error (status 0)"
