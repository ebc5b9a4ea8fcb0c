#!/usr/bin/env bash
# End-to-end test of the game on a real X server (Xvfb), with real input:
#   1. the real grendax, started from a copy of its program folder, draws the
#      board (the deck, three modules, five dice, the log's opening line);
#      a die is selected and laid on a module, "Ход" is clicked, and once the
#      turn has closed the window is asked to close as a window manager asks;
#      the record of turn 2 is appended and the program ends with status 0;
#   2. closed from inside the pauses of a closing turn, ended by SIGTERM or
#      SIGHUP, its window destroyed by another client (xdotool windowclose)
#      and its display lost (the X server ended under it), it appends the
#      record of turn 1 each time, after the earlier lines, and ends with
#      status 0;
#   3. with a broken card.csv it shows the error in a message box, answered
#      with Return, shows no die, and ends with a non-zero status; SIGTERM,
#      SIGINT or SIGHUP sent while the box is shown, or the box destroyed by
#      another client, end the box and the program at once, with the same
#      status and no record; SIGTERM sent while the first turn shows the box
#      for an effect the rules do not know ends the box and the game at once,
#      with status 0 and the record of turn 1;
#   4. without a display, or on one it cannot open, it says so in one line
#      and ends with a non-zero status.
# Windows are found through the program's process id, never by title.
#
#   e2e.sh <grendax> <wm_close>
set -euo pipefail
source "$(dirname "$0")/e2e_game.sh"

# Without a display, or with one that cannot be opened, the program refuses
# in one line.
for display in "" ":98765"; do
  status=0
  DISPLAY="$display" "$game/grendax" >"$work/out.txt" 2>"$work/err.txt" || status=$?
  [ "$status" -ne 0 ] || fail "started on display '$display'"
  said="no display"
  [ -n "$display" ] && said="DISPLAY=$display"
  [ "$(wc -l <"$work/err.txt")" -eq 1 ] && grep -q "$said" "$work/err.txt" ||
    fail "no one-line message on display '$display'"
done
echo "ok: refuses to start without a display, or on one it cannot open"

# A screen larger than the design area: the window shows the board 1:1.
start_xvfb 1920x1080

# --- 1. The board, a few actions, the close of a window manager --------------

start_game
await_board
background="$game/art/background.png"

deck="$(picture_at "$game/card/card0.png" 125 194)"
[ -n "$deck" ] || fail "card0.png is not opaque at its centre"
[ "$(screen_at $((20 + 125)) $((55 + 194)))" = "$deck" ] || fail "the deck is not drawn"

faces=""
for k in $(seq 16); do faces="$faces $(picture_at "$game/card/card$k.png" 125 194)"; done
for p in 1 2 3; do
  got="$(screen_at $(($(module_left $p) + 125)) $((55 + 194)))"
  case " $faces " in *" $got "*) ;; *) fail "module $p is not drawn ($got)" ;; esac
done
[ "$(screen_at $(($(module_left 4) + 125)) $((55 + 194)))" = "$(picture_at "$background" $(($(module_left 4) + 125)) $((55 + 194)))" ] ||
  fail "a fourth module is drawn"

die_faces=""
for c in 0 1 2 3 4 5; do die_faces="$die_faces $(picture_at "$game/art/player_dice.png" $((c * 40 + 20)) 20)"; done
for i in 1 2 3 4 5; do
  got="$(screen_at "$(die_x $i)" "$die_y")"
  case " $die_faces " in *" $got "*) ;; *) fail "die $i is not drawn ($got)" ;; esac
done
[ "$(screen_at "$(die_x 7)" "$die_y")" = "$(picture_at "$background" "$(die_x 7)" "$die_y")" ] ||
  fail "more than five dice are shown"
echo "ok: the board is drawn (deck, three modules, five dice, the opening line)"

before="$(screen_at "$(die_x 1)" "$die_y")"
click_at "$(die_x 1)" "$die_y"
click_at $(($(module_left 1) + 125)) $((55 + 10))
await eval 'shoot; [ "$(screen_at "$(die_x 1)" "$die_y")" != "$before" ]' || fail "die 1 did not leave the pool"
turn_button
# The turn button is disabled while the turn closes (half a second per module
# of the attack and of the core's turn) and shows its black caption again
# once the next turn has started.
# The button only tells when to close; the record below says whether the turn
# closed, so a button that is not seen coming back is only reported.
if ! { await eval '! turn_button_enabled' && await turn_button_enabled; }; then
  echo "note: the turn button was not seen coming back; state: $(ps -o stat=,wchan=,pcpu= -p "$app_pid")"
fi
"$wm_close" "$main" || fail "wm_close failed"
await_end 0
record_is " 0; 2" || fail "record after turn 1: $(record)"
echo "ok: a die laid, the turn closed, the window closed; the record of turn 2 appended"

# --- 2. Closed inside a closing turn, by SIGTERM and by SIGHUP ---------------

start_game
await_board
turn_button
await_closing_turn
"$wm_close" "$main" || fail "wm_close failed"
await_end 0
record_is " 0; 2" " 0; 1" || fail "record after a close inside the turn: $(record)"
echo "ok: closed inside the closing turn; its record appended"

start_game
await_board
kill -TERM "$app_pid"
await_end 0
record_is " 0; 2" " 0; 1" " 0; 1" || fail "record after SIGTERM: $(record)"
echo "ok: SIGTERM records the game and ends the program"

start_game
await_board
kill -HUP "$app_pid"
await_end 0
record_is " 0; 2" " 0; 1" " 0; 1" " 0; 1" || fail "record after SIGHUP: $(record)"
echo "ok: a closed terminal (SIGHUP) records the game and ends the program"

# The window destroyed by another client: its next request about the window
# fails, which once ended the program inside SDL (status 1, no record).
start_game
await_board
xdotool windowclose "$main" 2>/dev/null || fail "xdotool windowclose failed"
await_end 0
record_is " 0; 2" " 0; 1" " 0; 1" " 0; 1" " 0; 1" || fail "record after the window was destroyed: $(record)"
no_game_left || fail "a process of the game is left after its window was destroyed"
echo "ok: the window destroyed by another client records the game and ends the program (status 0)"

# The display lost: the X server ends under the running game.
start_game
await_board
stop_xvfb
await_end 0
record_is " 0; 2" " 0; 1" " 0; 1" " 0; 1" " 0; 1" " 0; 1" || fail "record after the display was lost: $(record)"
no_game_left || fail "a process of the game is left after its display was lost"
echo "ok: the display lost under the game records it and ends the program (status 0)"
# A new server for the cases below, with no core fonts at all: the program's
# message box draws with its own.
start_xvfb 1920x1080 built-ins

# --- 3. A broken card table, and signals during a box -------------------------

cp "$game/output.csv" "$work/output.before"
# Card 2's line keeps only its first three fields.
awk 'NR == 3 { n = split($0, f, ";"); $0 = f[1] ";" f[2] ";" f[3] "\r" } { print }' "$work/card.good" >"$work/card.broken"
cp "$work/card.broken" "$game/card.csv"
start_game
await_box "for the broken card table"
shoot
[ "$(screen_at "$(die_x 1)" "$die_y")" = "$(picture_at "$background" "$(die_x 1)" "$die_y")" ] ||
  fail "a die is shown before the error"
xdotool windowfocus --sync "$box" key Return
await_end non-zero
answered_status="$exit_status"
grep -q "card.csv" "$work/err.txt" || fail "the error is not on standard error"
cmp -s "$game/output.csv" "$work/output.before" || fail "the failed start wrote a record"
echo "ok: a broken card table shows its error and ends with a non-zero status"

# A signal while a box is shown, or the box destroyed by another client, ends
# the box and the program at once. Each row: the box (cards: the broken card
# table's, at the start; effect: the first turn's box for an effect the rules
# do not know), how it ends (a signal, or "destroyed"), the status due
# ("answered": the broken card table's box answered with Return) and the
# record line the end appends ("-": none).
rows=(
  "cards|TERM|answered|-"
  "cards|INT|answered|-"
  "cards|HUP|answered|-"
  "cards|destroyed|answered|-"
  "effect|TERM|0| 0; 1"
)
cp "$work/output.before" "$work/output.due"
for row in "${rows[@]}"; do
  IFS='|' read -r shown end due_status due_record <<<"$row"
  case "$shown" in
    cards)
      for_what="for the broken card table"
      cp "$work/card.broken" "$game/card.csv"
      start_game
      ;;
    effect)
      for_what="for an effect the rules do not know"
      all_effects Q
      start_game
      await_board
      turn_button
      ;;
  esac
  await_box "$for_what"
  which="the box $for_what"
  if [ "$end" = destroyed ]; then
    what="$which destroyed"
    xdotool windowclose "$box" 2>/dev/null || fail "xdotool windowclose failed"
  else
    what="SIG$end during $which"
    kill -"$end" "$app_pid"
  fi
  await_exit "after $what"
  [ "$due_status" != answered ] || due_status="$answered_status"
  [ "$exit_status" -eq "$due_status" ] || fail "exit status $exit_status after $what, $due_status due"
  no_xlib_error || fail "an Xlib error after $what"
  recorded="no record"
  if [ "$due_record" != - ]; then
    printf '%s\r\n' "$due_record" >>"$work/output.due"
    recorded="the record '$due_record' appended"
  fi
  cmp -s "$game/output.csv" "$work/output.due" || fail "record after $what: $(record)"
  no_game_left || fail "a process of the game is left after $what"
  echo "ok: $what ends it and the program at once (status $exit_status, $recorded)"
done
good_card_table
