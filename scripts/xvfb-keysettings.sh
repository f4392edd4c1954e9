#!/usr/bin/env bash
# Gives keys their meaning with the real program under Xvfb on the virtual keyboard: three
# keys get a key captured from the keyboard (left Shift, right Shift, keypad Enter typed with
# xdotool), a fourth a media function from its page; the keys are written and the keyboard's
# memory is read back with qvctl and compared with what was chosen.
set -euo pipefail
cd "$(dirname "$0")/.."
xvfb_display_base=80
source scripts/xvfb-session.sh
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
