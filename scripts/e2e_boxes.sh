#!/usr/bin/env bash
# End-to-end test of the game's message boxes lost from outside, and of the
# display lost behind a box or elsewhere after the board is shown, on a real
# X server (Xvfb). Every box counts as answered however it goes:
#   1. the box that says the record cannot be written (output.csv is a
#      folder), shown at the window manager's close, ends the program with
#      the same status whether it is answered or destroyed by another client
#      (xdotool windowclose), with no error from Xlib;
#   2. with a card table whose effects the rules do not know (each module's
#      step then shows a box), every box of several turns destroyed by
#      another client, more than sixteen in all: each turn goes on and ends;
#      then the pointer over the shield (its crosshair) and a turn whose
#      boxes are answered, and the close records the game once;
#   3. boxes answered with Return while another client destroys them, in
#      game after game: each closes with its one record, status 0;
#   4. boxes destroyed by another client as the server makes them, before
#      the game has finished making them, and as the server maps them, while
#      the game waits for them to show: the turns go on, one record;
#   5. the window manager's close of the window waiting behind a box that is
#      then destroyed: the game ends once, status 0;
#   6. the X server ended while a box is shown, with the window manager's
#      close of the window waiting behind it, twenty times with other delays
#      between the two: the record is on disk every time, status 0;
#   7. the display lost inside the pauses of a closing turn, at the end
#      screen, with the record-error box shown, and with the record-error box
#      asked for after the loss (its text then goes to standard error): each
#      time status 0, the record (where it can be written) once, no process
#      left.
# Every wait is for what the game shows; windows are found through the
# program's process id, never by title.
#
#   e2e_boxes.sh <grendax> <wm_close> <destroy_on_create> <race_box>
set -euo pipefail
destroy_on_create="$3"
race_box="$4"
source "$(dirname "$0")/e2e_game.sh"

# Clicks "Ход" and, through the closing turn, handles each box the rules show
# the way $1 says until "Ход" can be clicked again: answer (Return), destroy
# (xdotool windowclose) or race (Return, and the box destroyed by race_box
# 0 to 3 ms later, another delay for each box). A box still there is handled
# again.
# Leaves the number of boxes seen in $handled.
play_turn() {
  local how="$1" box last="" until=$((SECONDS + 90))
  handled=0
  turn_button
  await_closing_turn
  while [ "$SECONDS" -lt "$until" ]; do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended in the closing turn ($how, $handled boxes)"
    if box="$(find_box "$app_pid" "$main")"; then
      [ "$box" != "$last" ] && handled=$((handled + 1))
      last="$box"
      case "$how" in
        answer) xdotool windowfocus --sync "$box" key Return 2>/dev/null || true ;;
        destroy) xdotool windowclose "$box" 2>/dev/null || true ;;
        race)
          xdotool windowfocus --sync "$box" 2>/dev/null || true
          "$race_box" "$box" $((races * 397 % 3000)) || fail "race_box failed"
          races=$((races + 1))
          ;;
      esac
    elif turn_button_enabled; then
      return 0
    fi
    sleep 0.1
  done
  fail "the closing turn did not end ($how, $handled boxes)"
}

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

# --- 2. More than sixteen boxes destroyed, then a cursor change ------------

all_effects Q
start_game
await_board
# A turn in which every module rests (its cycle back at its first step, a
# rest) shows no box: the deal decides how many turns that takes.
destroyed=0
turns=0
while [ "$destroyed" -le 16 ]; do
  [ "$turns" -lt 20 ] || fail "only $destroyed boxes in $turns turns"
  play_turn destroy
  destroyed=$((destroyed + handled))
  turns=$((turns + 1))
done
# The shield shows the crosshair; the next turn's boxes (each one made and
# destroyed with the server's replies) come after the cursor has changed.
xdotool mousemove --sync $((X + 1135 + 73)) $((Y + 595 + 91))
answered=0
until [ "$answered" -ge 1 ]; do
  [ "$turns" -lt 25 ] || fail "no box was shown in $turns turns after $destroyed were destroyed"
  play_turn answer
  answered="$handled"
  turns=$((turns + 1))
done
"$wm_close" "$main" || fail "wm_close failed"
await_end 0
recorded " 0; $((turns + 1))" || fail "record after $destroyed boxes were destroyed: $(record)"
no_xlib_error || fail "an Xlib error after $destroyed boxes were destroyed"
echo "ok: $destroyed boxes destroyed, each turn closed; a cursor change and $answered boxes answered after them, $turns turns in all, one record"

# --- 3. Boxes answered as they are destroyed ------------------------------------

races=0
raced=0
for k in $(seq 6); do
  start_game
  await_board
  play_turn race
  raced=$((raced + handled))
  play_turn race
  raced=$((raced + handled))
  "$wm_close" "$main" || fail "wm_close failed"
  await_end 0
  recorded " 0; 3" || fail "record after boxes answered as they were destroyed (game $k): $(record)"
  no_xlib_error || fail "an Xlib error after boxes answered as they were destroyed (game $k)"
done
echo "ok: $raced boxes answered with Return as another client destroyed them, in 6 games: one record each, status 0"

# --- 4. Boxes destroyed as they are made, and as they are mapped ------------------

# destroy_on_create destroys the game's next eight boxes on the event given:
# on their CreateNotify, before the game has finished making them, or on
# their MapNotify, while the game waits for them to show. A destroy on the
# map wins its race with the game's first drawing of the box only now and
# then: eight boxes in each of three games give it two dozen chances.
for event in create map; do
  case "$event" in
    create) as="as the server made them" ;;
    map) as="as the server mapped them" ;;
  esac
  made=0
  for k in $(seq 3); do
    start_game
    await_board
    "$destroy_on_create" "$main" 8 "$event" >"$work/destroyer.txt" 2>&1 &
    destroyer=$!
    await grep -q '^ready' "$work/destroyer.txt" || fail "destroy_on_create $event did not start"
    turns=0
    while kill -0 "$destroyer" 2>/dev/null; do
      [ "$turns" -lt 12 ] ||
        fail "$(grep -c '^destroyed' "$work/destroyer.txt") boxes destroyed on $event in 12 turns, not 8 (game $k)"
      play_turn answer
      turns=$((turns + 1))
    done
    wait "$destroyer" || fail "destroy_on_create $event failed (game $k)"
    made=$((made + 8))
    "$wm_close" "$main" || fail "wm_close failed"
    await_end 0
    recorded " 0; $((turns + 1))" || fail "record after boxes were destroyed $as (game $k): $(record)"
    no_xlib_error || fail "an Xlib error after boxes were destroyed $as (game $k)"
  done
  echo "ok: $made boxes destroyed $as ($event), in 3 games: each turn closed, one record each"
done

# --- 5. A close waiting behind a box that is then destroyed ---------------------

start_game
await_board
turn_button
await_box "for an effect the rules do not know"
"$wm_close" "$main" || fail "wm_close failed"
xdotool windowclose "$box" 2>/dev/null || fail "xdotool windowclose failed"
await_end 0
recorded " 0; 1" || fail "record after the box in front of the close was destroyed: $(record)"
no_xlib_error || fail "an Xlib error after the box in front of the close was destroyed"
no_game_left || fail "a process of the game is left after the box in front of the close was destroyed"
echo "ok: the close waiting behind a box destroyed from outside ends the game once (status 0)"

# --- 6. The display lost behind the rules' box -------------------------------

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

# --- 7. The display lost elsewhere ---------------------------------------------

good_card_table
start_game
await_board
turn_button
# Inside the closing turn's pauses.
await_closing_turn
stop_xvfb
await_end 0
recorded " 0; 1" || fail "record after the display was lost inside a pause: $(record)"
no_game_left || fail "a process of the game is left after the display was lost inside a pause"
echo "ok: the display lost inside the pauses of a closing turn records the game (status 0)"

# The core's modules each take five lives: the first turn ends the game.
start_xvfb 1920x1080
all_effects D5
start_game
await_board
turn_button
# The end screen's exit button, yellow, left of "Ход".
await eval 'shoot; holds_colour 860 605 100 20 "#FFE827"' || fail "the end screen was not shown"
# The core's turn still ends behind it and counts the next turn, which the
# record then holds: the red line under the module that acts goes once the
# last one has acted, as the next turn is counted.
line_y=$((55 + $(identify -format %h "$game/card/card0.png") + 3))
await eval 'shoot; ! holds_colour 0 "$line_y" 1400 1 "#FF0000"' || fail "the core's turn did not end behind the end screen"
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
