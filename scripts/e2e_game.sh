# The game's part of the end-to-end tests (e2e.sh, e2e_boxes.sh, e2e_wm.sh),
# sourced with their arguments: $program, the real grendax, and $wm_close. It
# brings in e2e_x11.sh, copies the program folder to $game and gives the
# pixels of the screen, the card tables, the board's places, the start and the
# end of the game, its clicks and its record.

program="$1"
wm_close="$2"
source "$(dirname "${BASH_SOURCE[0]}")/e2e_x11.sh"
e2e_require Xvfb xdotool xprop xwininfo import convert identify
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

# A copy of the program folder, so that the build's own output.csv stays as
# it is: the program, its card table and its pictures.
source_folder="$(dirname "$program")"
game="$work/game"
mkdir -p "$game"
cp "$program" "$source_folder/card.csv" "$game/"
cp -r "$source_folder/card" "$source_folder/art" "$game/" 2>/dev/null ||
  fail "no artwork beside the program in $source_folder"
[ -f "$game/card/card0.png" ] || fail "no card/card0.png beside the program"

# --- Pixels -----------------------------------------------------------------

shoot() { import -window root "$work/shot.png"; }

# The colour of a screen pixel, #RRGGBB; the point is in the window's pixels.
screen_at() {
  convert "$work/shot.png" -crop "1x1+$((X + $1))+$((Y + $2))" -depth 8 txt:- | awk 'NR==2 {print substr($3, 1, 7)}'
}

# The colour of a picture's pixel, #RRGGBB, or nothing when it is not opaque.
picture_at() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 -alpha on txt:- |
    awk 'NR==2 { c = $3; if (length(c) == 7 || substr(c, 8, 2) == "FF") print substr(c, 1, 7) }'
}

# Whether a rectangle of the window (x y w h) in the last shot holds a pixel
# of the colour. grep reads the whole histogram: one that stopped at the
# first match could end convert with SIGPIPE, which pipefail counts as a miss.
holds_colour() {
  convert "$work/shot.png" -crop "$3x$4+$((X + $1))+$((Y + $2))" +repage -format %c histogram:info:- |
    grep -i "$5" >/dev/null
}

# --- The card table ------------------------------------------------------------

cp "$game/card.csv" "$work/card.good"
# The card table with both effects of every card replaced by $1: each step of
# a module's cycle that carries an effect carries out that one. A module's
# first step carries one for all cards but one (cycle 00121), so the first
# turn's three modules carry it out at least twice.
all_effects() {
  awk -v code="$1" 'BEGIN { FS = OFS = ";" } NR > 1 { $6 = code; $7 = code } { print }' "$work/card.good" \
    >"$game/card.csv"
}
good_card_table() { cp "$work/card.good" "$game/card.csv"; }

# --- The program --------------------------------------------------------------

width_of() { identify -format %w "$1"; }
card_width="$(width_of "$game/card/card0.png")"
log_left=$((1920 - 491 - 15))
# The row: module p at the deck's left + p * (card width + 15) + 15.
module_left() { echo $((20 + $1 * (card_width + 15) + 15)); }
# The pool: die i at 490 + (i - 1) * (32 + 15), top 540, its face 40 x 40.
die_x() { echo $((490 + ($1 - 1) * 47 + 20)); }
die_y=560

start_game() {
  rm -f "$work/out.txt" "$work/err.txt"
  # A background job of a script starts with SIGINT ignored, and a program
  # leaves an ignored signal alone: env gives it back its default.
  env --default-signal=INT "$game/grendax" >"$work/out.txt" 2>"$work/err.txt" &
  app_pid=$!
  main=""
  await eval 'main="$(xdotool search --pid "$app_pid" 2>/dev/null | head -n1)"; [ -n "$main" ]' ||
    fail "no window of process $app_pid"
  eval "$(xdotool getwindowgeometry --shell "$main")"
}

# The board is drawn once the log's opening line shows in white.
await_board() {
  await eval 'shoot; holds_colour "$log_left" 595 491 26 "#FFFFFF"' || fail "the board was not drawn"
}

# Waits for the program to end and checks its exit status against $1 (0, or
# "non-zero").
await_end() {
  await_exit ""
  if [ "$1" = 0 ]; then
    [ "$exit_status" -eq 0 ] || fail "exit status $exit_status"
  else
    [ "$exit_status" -ne 0 ] || fail "exit status 0 where a failure was due"
  fi
}

# Moves the pointer to a point of the window. mousemove --sync waits for the
# pointer to move, so it is not asked to move to where the pointer already
# is (a second click on the same place).
pointer_to() {
  local to_x=$((X + $1)) to_y=$((Y + $2))
  if [ "$(xdotool getmouselocation | cut -d' ' -f1,2)" != "x:$to_x y:$to_y" ]; then
    xdotool mousemove --sync "$to_x" "$to_y"
  fi
}

click_at() {
  pointer_to "$1" "$2"
  xdotool click 1
}

# A click on "Ход" (980, 620, 124 x 104), at its centre.
turn_button() { click_at $((980 + 62)) $((620 + 52)); }

# Whether "Ход" shows its caption in black: a disabled button greys it.
turn_button_enabled() { shoot; holds_colour 1000 640 84 64 "#000000"; }

# Waits for the closing turn that a click on "Ход" starts: the button greys
# while it lasts, half a second a module of the attack and of the core's turn.
await_closing_turn() { await eval '! turn_button_enabled' || fail "the turn did not start"; }

# Whether output.csv holds exactly the lines given (CR LF added to each).
record_is() {
  local expected=""
  for line in "$@"; do expected="$expected$line"$'\r\n'; done
  cmp -s <(printf '%s' "$expected") "$game/output.csv"
}
record() { od -An -c "$game/output.csv" | tr -d '\n'; }

# Waits for a message box of the running game and leaves it in $box; $1 says
# which box, for the failure.
await_box() {
  box=""
  await eval 'box="$(find_box "$app_pid" "$main")"' || fail "no message box $1"
}

# Whether the program's standard error holds no error of Xlib's.
no_xlib_error() { ! grep -q "X Error" "$work/err.txt"; }

# Whether no process of the game is left.
no_game_left() { ! pgrep -f "^$game/grendax" >/dev/null; }
