#!/usr/bin/env bash
# Colours the backlight with the real program under Xvfb on the virtual keyboard: colours are
# typed into the colour chooser's HTML field for all keys (Set All), for single keys and for
# keys picked in the multi-key window, and written. The keyboard's memory is read with qvctl;
# then the program is started again, reads the colours back, and the key frames on the
# screen must show them.
set -euo pipefail
cd "$(dirname "$0")/.."
xvfb_display_base=70
source scripts/xvfb-session.sh

# Keys by index: design point to click and the point of their frame's left strip.
declare -A click_at=([1]="72 144" [15]="789 144" [31]="168 250" [43]="107 302" [46]="297 302"
                     [60]="389 355" [66]="789 355")
declare -A frame_at=([1]="48 144" [15]="765 144" [31]="144 250" [43]="48 302" [46]="273 302"
                     [60]="273 355" [66]="765 355")
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

open_backlight() {
  main_click 505 110
  backlight=$(window_sized 870 480) || fail "no backlight window"
  eval "$(xdotool getwindowgeometry --shell "$backlight")"; BX=$X; BY=$Y
}
bl_click() { OX=$BX OY=$BY at "$@"; }
choose_colour() {  # in the colour chooser the last click opened, besides the windows given
  local hex=$1; shift
  local chooser
  chooser=$(other_window "$main" "$@") || fail "no colour chooser for $hex"
  press_in "$chooser" alt+h ctrl+a   # its HTML field
  xdotool type "$hex"
  press_in "$chooser" Return
  gone "$chooser" || fail "the colour chooser stayed open"
}
confirm() {  # the "OK!" or "Failed!" box after a transfer
  local box
  box=$(other_window "$main" "$backlight") || fail "no message after the transfer"
  press_in "$box" Return
  gone "$box" || fail "the message box stayed open"
}
check_frames() {  # "index RRGGBB" pairs against the backlight window on the screen now
  local shot="$work/$1.png" bad=0; shift
  import -window root "$shot"
  while [ $# -gt 0 ]; do
    local point shown
    read -r -a point <<<"${frame_at[$1]}"
    shown=$(pixel "$shot" $((BX + point[0])) $((BY + point[1])))
    if [ "$shown" != "$2" ]; then echo "key $1 framed in #$shown, expected #$2"; bad=1; fi
    shift 2
  done
  [ "$bad" -eq 0 ] || fail "the backlight window shows other colours (QV_KEEP=1 keeps $shot)"
}

# Expected: everything the Set All colour but Esc, Space and Right (single keys) and A and C
# (multi-key). Right gets the windows' transparency key colour, which must still show.
expected=(1 12AB34 15 203040 31 FFD700 43 203040 46 FFD700 60 C01020 66 0103FF)

open_backlight
bl_click 220 437; choose_colour '#203040' "$backlight"          # Set All
for key in 1:12AB34 60:C01020 66:0103FF; do
  read -r -a point <<<"${click_at[${key%%:*}]}"
  bl_click "${point[@]}"; choose_colour "#${key##*:}" "$backlight"
done
bl_click 325 437                                                # Multi Key
multikey=$(window_sized 870 410) || fail "no multi-key window"
eval "$(xdotool getwindowgeometry --shell "$multikey")"
for key in 31 46; do
  read -r -a point <<<"${click_at[$key]}"
  OX=$X OY=$Y at "${point[@]}"
done
OX=$X OY=$Y at 426 63                                           # Set Color
choose_colour '#FFD700' "$backlight" "$multikey"
gone "$multikey" || fail "the multi-key window stayed open"
check_frames chosen "${expected[@]}"
echo "ok: the chosen colours frame their keys"

bl_click 535 437                                                # Write
confirm
gone "$backlight" || fail "the backlight window stayed open after Write"
stop_program

"$qvctl" --virtual-keyboard=1 read "$work/read.pro" >/dev/null
python3 - "$work/read.pro" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
areas = {int(i): "%02X%02X%02X" % (int(r), int(g), int(b))
         for i, r, g, b in re.findall(r'<AREA ID="(\d+)" Red="(\d+)" Green="(\d+)" Blue="(\d+)"/>', text)}
expected = {key: "203040" for key in range(1, 67)}
expected.update({1: "12AB34", 60: "C01020", 66: "0103FF", 31: "FFD700", 46: "FFD700"})
bad = [f"key {k}: keyboard holds #{areas.get(k)}, expected #{v}" for k, v in expected.items() if areas.get(k) != v]
assert not bad, "\n".join(bad)
print("ok: the keyboard holds the 66 colours written")
PY

start_program
open_backlight
bl_click 430 437                                                # Read
confirm
check_frames read "${expected[@]}"
echo "ok: after a restart the colours read back frame their keys"
echo "xvfb backlight check passed"
