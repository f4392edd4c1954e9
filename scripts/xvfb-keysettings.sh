#!/usr/bin/env bash
# Gives keys their meaning with the real program under Xvfb on the virtual keyboard: three
# keys get a key captured from the keyboard (left Shift, right Shift, keypad Enter typed with
# xdotool), a fourth a media function from its page; the keys are written and the keyboard's
# memory is read back with qvctl and compared with what was chosen.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${QV_BUILD_DIR:-build/xvfb}"
program="${QV_PROGRAM:-$build/bin/39QV(XRGB)Ble}"
qvctl="${QV_QVCTL:-$(dirname "$program")/qvctl}"
if [ -z "${QV_PROGRAM:-}" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j"${QV_JOBS:-2}" --target app qvctl
fi

work=$(mktemp -d)
display="${QV_DISPLAY:-:$((80 + RANDOM % 9))}"
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "${QV_KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_STATE_HOME="$work/state"
"$program" --virtual-keyboard=1 >"$work/app.log" 2>&1 &
app_pid=$!

find_window() {
  local found=""
  for _ in $(seq 1 50); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
  return 1
}
main=$(find_window '^39QV\(XRGB\)Ble$') || { echo "FAIL: no main window"; cat "$work/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$main")"; MX=$X; MY=$Y

at() {  # click at design coordinates of a window at (OX, OY); scale 1 on this screen
  xdotool mousemove $((OX + $1)) $((OY + $2)) click 1
  sleep 0.3
}
main_click() { OX=$MX OY=$MY at "$@"; }
ks_click() { OX=$KX OY=$KY at "$@"; }
child_window() {  # the program's visible window other than the main window, of a given width
  for _ in $(seq 1 50); do
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
      [ "$w" = "$main" ] && continue
      eval "$(xdotool getwindowgeometry --shell "$w")"
      [ "$WIDTH" -eq "$1" ] && { echo "$w"; return 0; }
    done
    sleep 0.2
  done
  return 1
}
open_key_settings() {  # a key of the main window at design coordinates
  main_click "$1" "$2"
  local w
  w=$(child_window 590) || { echo "FAIL: no key settings window"; cat "$work/app.log"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$w")"; KX=$X; KY=$Y
}
capture_key() {  # key of the main window, then the keysym typed into the capture
  open_key_settings "$1" "$2"
  ks_click 104 221              # capture
  xdotool keydown "$3" sleep 0.1 keyup "$3"
  sleep 0.3
  ks_click 407 336              # OK ends the capture and stores the key
}

capture_key 471 314 Shift_L     # F
capture_key 523 314 Shift_R     # G
capture_key 575 314 KP_Enter    # H
open_key_settings 627 314       # J: Play/Pause from the media page
ks_click 290 64
ks_click 113 170
ks_click 407 336

main_click 400 110              # write key settings
sleep 2
xdotool key Return              # the confirmation
sleep 0.5
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""

"$qvctl" --virtual-keyboard=1 read "$work/read.pro" >/dev/null
python3 - "$work/read.pro" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
def slot(key_id):
    found = re.search(r'<KEY ID="%d" Level="0" Mode="(\d+)" HWCode="(\d+)"' % key_id, text)
    assert found, f"key {key_id} not in the profile"
    return int(found.group(1)), int(found.group(2))
# Mode 1 single key, 5 multimedia; HWCodes of left Shift, right Shift, keypad Enter, Play/Pause.
expected = {34: (1, 55), 35: (1, 66), 36: (1, 107), 37: (5, 111)}
for key, want in expected.items():
    got = slot(key)
    assert got == want, f"key {key}: read back {got}, expected {want}"
    print(f"ok: key {key} holds mode {got[0]} code {got[1]}")
PY
echo "xvfb key settings check passed"
