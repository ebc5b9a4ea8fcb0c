#!/usr/bin/env bash
# End-to-end test of the game on a Wayland compositor with no X server: sway,
# headless (its own pixels, no input devices, no XWayland), run as an
# unprivileged user with a runtime folder of its own; the game connects to
# its socket. Keys come from wtype (a virtual keyboard of its own for each
# call), the pointer from the tests' wl_pointer (the virtual-pointer
# protocol), screenshots from grim. Windows have no borders, so the game's
# pixels are the screen's. One table of rows, each a new game:
#   board      the board is drawn, the window filling the screen;
#   box        a click on "Ход" (every effect unknown): the box floats over
#              the window, centred on it, and the board is still drawn
#              behind it;
#   return     a click on the board while the box is up leaves the box up,
#              then Return answers it;
#   close      the compositor's close of the window with no box up: status 0
#              and one record;
#   close_box  the compositor's close of the window with a box up waits for
#              the box; Return answers it, then the game ends: status 0 and
#              one record;
#   end        the compositor's end: status 0 and one record;
#   games      twenty games in a row, in each of which "Ход" is clicked and
#              every box of the turn answered by Return, then the window
#              closed: never a crash, each game's record.
# Where mutter runs as a Wayland compositor (headless, with SDL drawing the
# window's frame through libdecor) one row more:
#   mutter     the maximised window fits the screen, its title bar included.
#
#   e2e_wayland.sh <grendax> <wm_close> <wl_pointer>
#
# ROWS="box games" runs only these rows.
set -euo pipefail
pointer_client="$3"
source "$(dirname "$0")/e2e_game.sh"
e2e_require sway swaymsg wtype grim jq setpriv
unset DISPLAY

rows_wanted="${ROWS:-}"
wanted() { [ -z "$rows_wanted" ] || [[ " $rows_wanted " == *" $1 "* ]]; }

# Waits up to $1 tenths of a second for a command to succeed.
within() {
  local tenths="$1"
  shift
  for _ in $(seq "$tenths"); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# --- The compositor -------------------------------------------------------------

# sway refuses to run as root: as root it runs as nobody. Its runtime folder
# is its user's, outside the work folder (which only root may enter); root
# reaches the sockets in it all the same. A window that asks to be activated
# (the game's box, brought back as the window behind it takes the focus) is
# given the focus, as X11's window managers give it; sway's own default only
# marks it urgent.
runtime="$(mktemp -d)"
sway_pid=""
sway_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody:nogroup "$runtime"
  sway_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
cat >"$runtime/config" <<'EOF'
xwayland disable
output * resolution 1920x1080
default_border none
default_floating_border none
focus_follows_mouse no
focus_on_window_activation focus
EOF
chmod 644 "$runtime/config"

pointer_pid=""
# Starts sway on a new socket and a pointer on it ($pointer_in, $pointer_out).
start_sway() {
  rm -f "$runtime"/wayland-* "$runtime"/sway-ipc.*
  env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 "${sway_user[@]}" sway -c "$runtime/config" >"$work/sway.txt" 2>&1 &
  sway_pid=$!
  export XDG_RUNTIME_DIR="$runtime"
  await eval 'socket="$(ls "$runtime" | grep -m1 "^wayland-[0-9]*$")" && ls "$runtime"/sway-ipc.* >/dev/null 2>&1' ||
    fail "sway did not start: $(tail -n 3 "$work/sway.txt")"
  export WAYLAND_DISPLAY="$socket"
  export SWAYSOCK
  SWAYSOCK="$(ls "$runtime"/sway-ipc.*)"
  await swaymsg -t get_outputs >/dev/null 2>&1 || fail "sway does not answer"
  coproc POINTER { exec "$pointer_client" 1920 1080 2>"$work/pointer.txt"; }
  pointer_pid=$POINTER_PID
  pointer_in=${POINTER[1]}
  pointer_out=${POINTER[0]}
  read -r -t 20 -u "$pointer_out" _ || fail "the pointer did not start: $(cat "$work/pointer.txt")"
}

stop_sway() {
  [ -n "$pointer_pid" ] && end_process "$pointer_pid"
  pointer_pid=""
  [ -n "$sway_pid" ] && end_process "$sway_pid"
  [ -n "$sway_pid" ] && { wait "$sway_pid" 2>/dev/null || true; }
  sway_pid=""
}

wayland_cleanup() {
  stop_sway
  [ -n "${mutter_pid:-}" ] && end_process "$mutter_pid"
  e2e_cleanup
  rm -rf "$runtime"
}
trap wayland_cleanup EXIT

# --- Windows, pixels and input ---------------------------------------------------

# Uncompressed: the checks poll the screen, and compressing it would take
# most of each look.
shoot() { grim -l 0 "$work/shot.png"; }

# The windows of the game, one a line: "<id> <floating|tiled> x y w h", the
# rectangle being the window's own pixels on the screen.
windows() {
  swaymsg -t get_tree -r 2>/dev/null | jq -r --argjson pid "$app_pid" '
    def walk_views(f): (.nodes[]?, .floating_nodes[]?) | (select(.pid == $pid) | f), walk_views(f);
    def view(kind): "\(.id) \(kind) \(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height)";
    [walk_views(.)] | .[] | view(if .type == "floating_con" then "floating" else "tiled" end)'
}

start_game() {
  rm -f "$work/out.txt" "$work/err.txt"
  env --default-signal=INT "$game/grendax" >"$work/out.txt" 2>"$work/err.txt" &
  app_pid=$!
  local line
  await eval 'line="$(windows | head -n1)"; [ -n "$line" ] || ! kill -0 "$app_pid" 2>/dev/null' &&
    [ -n "$line" ] || fail "no window of process $app_pid"
  read -r main _ X Y WIDTH HEIGHT <<<"$line"
}

# The window that has the keyboard.
focused() { swaymsg -t get_tree -r | jq -r '.. | objects | select(.focused == true) | "\(.id) \(.name)"'; }

# Whether the window $1 is still there.
window_up() { windows | grep -q "^$1 "; }

# Waits for a box of the game and leaves it in $box, its rectangle in
# $box_kind $box_x $box_y $box_w $box_h; $1 says which box, for the failure.
await_box() {
  local line
  await eval 'line="$(windows | grep -v "^$main ")"; [ -n "$line" ]' || fail "no message box $1"
  read -r box box_kind box_x box_y box_w box_h <<<"$(head -n1 <<<"$line")"
}

pointer() {
  echo "$*" >&"$pointer_in"
  read -r -t 20 -u "$pointer_out" _ || fail "the pointer did not answer '$*'"
}
# The pointer moves before it clicks: a window that has come under a pointer
# standing still gets no pointer until it moves. It is then put in the
# screen's top right corner, out of what the checks look at: sway draws it
# into the screenshots.
click_at() {
  pointer move $((X + $1 + 1)) $((Y + $2))
  pointer click $((X + $1)) $((Y + $2))
  pointer move 1919 0
}

# Return on whatever has the keyboard, until the box $box is gone. A virtual
# keyboard comes with each wtype: a key it sends before the game has taken
# the keyboard the seat then offers reaches the game as held, not pressed,
# or not at all once that keyboard has gone again. So each try gives the game
# longer to take the keyboard before the key is typed: a tenth of a second
# more each time, up to two seconds, for a game slowed down (a sanitizer, a
# loaded machine).
answer_box() {
  local try
  for try in $(seq 20); do
    wtype -s $((try * 100)) -k Return
    if within 5 eval '! window_up "$box"'; then return 0; fi
  done
  fail "Return did not answer the box $1 (the game's windows: $(windows | tr '\n' ';') the focus on $(focused))"
}

# The compositor's close of the game's main window.
close_window() { swaymsg "[con_id=$main] kill" >/dev/null || fail "swaymsg kill failed"; }

records=()
# Whether output.csv holds the records so far and $1 after them; keeps it.
recorded() {
  record_is "${records[@]}" "$1" || return 1
  records+=("$1")
}

# Clicks "Ход" and answers every box of the closing turn by Return, until
# "Ход" can be clicked again. Leaves the number of boxes in $handled.
play_turn() {
  local until=$((SECONDS + 120))
  handled=0
  turn_button
  await_closing_turn
  local game_number="$1"
  while [ "$SECONDS" -lt "$until" ]; do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      await_exit "in the closing turn"
      fail "game $game_number ended in the closing turn with status $exit_status ($handled boxes answered)"
    fi
    box="$(windows | awk -v main="$main" '$1 != main { print $1; exit }')"
    if [ -n "$box" ]; then
      answer_box "of the closing turn"
      handled=$((handled + 1))
    elif turn_button_enabled; then
      return 0
    fi
    sleep 0.1
  done
  fail "the closing turn of game $game_number did not end ($handled boxes answered)"
}

# --- The rows --------------------------------------------------------------------

start_sway
all_effects Q

if wanted board; then
  start_game
  await_board
  [ "$X $Y $WIDTH $HEIGHT" = "0 0 1920 1080" ] || fail "the window is at $X $Y, $WIDTH x $HEIGHT, not on the whole screen"
  close_window
  await_end 0
  recorded " 0; 1" || fail "record after the board was drawn: $(record)"
  echo "ok: board: the board drawn, the window on the whole screen"
fi

if wanted box; then
  start_game
  await_board
  turn_button
  await_box "after a click on Ход"
  [ "$box_kind" = floating ] || fail "the box is $box_kind, not floating over the window"
  centre_x=$((box_x + box_w / 2 - (X + WIDTH / 2)))
  centre_y=$((box_y + box_h / 2 - (Y + HEIGHT / 2)))
  [ "${centre_x#-}" -le 1 ] && [ "${centre_y#-}" -le 1 ] ||
    fail "the box ($box_w x $box_h at $box_x $box_y) is off the window's centre by $centre_x, $centre_y"
  # The closing turn has cleared the log: the board shows in "Ход", greyed.
  await eval 'shoot; holds_colour 980 620 124 104 "#FFE827"' || fail "the board is not drawn behind the box"
  answer_box "over the window"
  close_window
  await_end 0
  recorded " 0; 1" || fail "record after the box: $(record)"
  echo "ok: box: floating over the window, centred on it ($box_w x $box_h at $box_x $box_y), the board behind it"
fi

if wanted return; then
  start_game
  await_board
  turn_button
  await_box "after a click on Ход"
  # The board's bare background, left of the pool.
  click_at 100 700
  within 5 eval '! window_up "$box"' && fail "a click on the window answered the box"
  answer_box "after a click on the window"
  close_window
  await_end 0
  recorded " 0; 1" || fail "record after Return answered the box: $(record)"
  echo "ok: return: a click on the window leaves the box up, Return answers it"
fi

if wanted close; then
  start_game
  await_board
  close_window
  await_end 0
  recorded " 0; 1" || fail "record after the compositor's close: $(record)"
  no_game_left || fail "a process of the game is left after the compositor's close"
  echo "ok: close: the compositor's close ends the game, status 0, one record"
fi

if wanted close_box; then
  start_game
  await_board
  turn_button
  await_box "after a click on Ход"
  close_window
  # The close waits for the box: the game and its box stay.
  within 10 eval '! window_up "$box" || ! kill -0 "$app_pid" 2>/dev/null' &&
    fail "the compositor's close did not wait for the box"
  answer_box "in front of the close"
  await_end 0
  recorded " 0; 1" || fail "record after the close waiting behind the box: $(record)"
  echo "ok: close_box: the compositor's close waits for the box, then ends the game, status 0, one record"
fi

if wanted end; then
  start_game
  await_board
  stop_sway
  await_end 0
  recorded " 0; 1" || fail "record after the compositor's end: $(record)"
  start_sway
  echo "ok: end: the compositor's end ends the game, status 0, one record"
fi

if wanted games; then
  boxes=0
  for game_number in $(seq 20); do
    start_game
    await_board
    play_turn "$game_number"
    boxes=$((boxes + handled))
    close_window
    await_end 0
    recorded " 0; 2" || fail "record of game $game_number: $(record)"
  done
  echo "ok: games: 20 games, $boxes boxes answered by Return, no crash, each game's record"
fi

# --- mutter --------------------------------------------------------------------

# Whether the game's Wayland log ($work/wayland.txt) shows it maximised and fitting
# the screen: after the compositor's last configure of the window with a size
# (W, H), the window's geometry is W x H, and starts above its content (the
# title bar SDL draws through libdecor).
fits_screen() {
  awk '
    /xdg_toplevel@[0-9]+\.configure\([1-9]/ {
      split(substr($0, index($0, "configure(") + 10), a, /[(), ]+/); w = a[1]; h = a[2]; geometry = ""
    }
    /-> xdg_surface@[0-9]+\.set_window_geometry\(/ && w != "" {
      split(substr($0, index($0, "set_window_geometry(") + 20), g, /[(), ]+/); geometry = g[2] " " g[3] " " g[4]
    }
    END { split(geometry, g, " "); exit !(w == 1920 && h == 1080 && g[1] < 0 && g[2] == w && g[3] == h) }
  ' "$work/wayland.txt"
}

mutter_pid=""
if wanted mutter && command -v mutter >/dev/null && command -v dbus-run-session >/dev/null; then
  stop_sway
  mutter_runtime="$work/mutter"
  mkdir -m 700 "$mutter_runtime"
  env -i PATH="$PATH" HOME="$mutter_runtime" XDG_RUNTIME_DIR="$mutter_runtime" dbus-run-session -- \
    mutter --headless --wayland --no-x11 --virtual-monitor 1920x1080 --wayland-display grendax-mutter \
    >"$work/mutter.txt" 2>&1 &
  session_pid=$!
  await test -S "$mutter_runtime/grendax-mutter" || fail "mutter did not start: $(tail -n 3 "$work/mutter.txt")"
  mutter_pid="$(pgrep -P "$session_pid" -x mutter)"
  export XDG_RUNTIME_DIR="$mutter_runtime" WAYLAND_DISPLAY=grendax-mutter
  rm -f "$work/out.txt" "$work/err.txt"
  WAYLAND_DEBUG=client env --default-signal=INT "$game/grendax" >"$work/out.txt" 2>"$work/wayland.txt" &
  app_pid=$!
  await fits_screen || fail "under mutter the maximised window does not fit the screen with its title bar: $(
    grep -E 'configure\(|set_window_geometry' "$work/wayland.txt" | tail -n 4 | tr '\n' ';')"
  kill "$app_pid"
  await_end 0
  recorded " 0; 1" || fail "record under mutter: $(record)"
  end_process "$mutter_pid"
  wait "$session_pid" 2>/dev/null || true
  mutter_pid=""
  echo "ok: mutter: the maximised window fits the screen, its title bar included"
elif wanted mutter; then
  echo "note: no mutter here: its row is left out"
fi
