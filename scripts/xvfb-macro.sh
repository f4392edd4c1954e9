#!/usr/bin/env bash
# Records a macro, a combo and an emulation with the real program under Xvfb on the virtual
# keyboard: xdotool types keys with real pauses into the key settings window, the result is
# sent to a key with OK and written to the keyboard, and the keyboard's memory is read back
# with qvctl and compared with the keys typed and the pauses made between them.
set -euo pipefail
cd "$(dirname "$0")/.."
xvfb_display_base=90
source scripts/xvfb-session.sh
type_keys() {  # "action key pause" triples, one xdotool run so the pauses are what is timed
  local args=()
  while [ $# -gt 0 ]; do
    args+=("$1" "$2" sleep "$(printf '0.%03d' "$3")")
    shift 3
  done
  xdotool "${args[@]}"
}

# --- A macro on key A (31): Shift, letters, keypad keys and Enter with chosen pauses -----
open_key_settings 318 314
ks_click 134 64                 # Macro tab
ks_click 75 273                 # New
xdotool key Return              # keep the offered name
ks_click 462 231                # Record
type_keys keydown Shift_L 150  keydown a 120  keyup a 90  keyup Shift_L 200 \
          keydown KP_End 110  keyup KP_End 170  keydown KP_Enter 130  keyup KP_Enter 240 \
          keydown b 100  keyup b 160  keydown Return 140  keyup Return 210 \
          keydown c 100  keyup c 80  keydown KP_Add 150  keyup KP_Add 100 \
          keydown 1 120  keyup 1 110  keydown e 90  keyup e 130  keydown d 90  keyup d 300
ks_click 462 231                # Stop Rec
for _ in 1 2 3 4 5 6; do ks_click 364 137; done   # page up the record list to its top
ks_click 284 148 3              # right click on the third row: the insert menu
xdotool key Down Right Down Down Return   # Left Click > Click
sleep 0.3
ks_click 407 336                # OK

# --- A combo on key S (32): Ctrl and X, recorded --------------------------------------
open_key_settings 369 314
ks_click 242 112                # Combo radio
ks_click 250 260                # New
xdotool key Return
ks_click 450 221                # Record
type_keys keydown Control_L 120  keydown x 80  keyup x 60  keyup Control_L 100
ks_click 450 221                # Stop Rec
ks_click 407 336                # OK

# --- An emulation on key D (33): an interval and three keys ---------------------------
open_key_settings 420 314
ks_click 212 64                 # Emulate tab
ks_click 75 273                 # New
xdotool key Return
ks_click 488 121                # the interval
xdotool key ctrl+a type 45
ks_click 460 163                # Record
type_keys keydown h 60  keyup h 60  keydown i 60  keyup i 60  keydown Return 60  keyup Return 60
ks_click 460 163                # Stop Rec
ks_click 407 336                # OK

write_keys
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""

"$qvctl" --virtual-keyboard=1 read "$work/read.pro" >/dev/null
python3 - "$work/read.pro" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
key = re.search(r'<KEY ID="31" Level="0" Mode="(\d+)" HWCode="\d+">(.*?)</KEY>', text, re.S)
assert key, "key 31 not in the profile"
items = [t.replace("&lt;", "<").replace("&gt;", ">") for t in re.findall(r'<x ID="\d+" t1="([^"]*)"', key.group(2))]
print("read back:", items)
# What was typed: each event and the pause after it. The keyboard keeps one code per step
# (press and release alike), so the names read back carry no direction.
typed = [("LSHIFT", 150), ("A", 120), ("A", 90), ("LSHIFT", 200), ("(1)", 110), ("(1)", 170),
         ("(Enter)", 130), ("(Enter)", 240), ("B", 100), ("B", 160), ("ENTER", 140), ("ENTER", 210),
         ("C", 100), ("C", 80), ("(+)", 150), ("(+)", 100), ("1", 120), ("1", 110), ("E", 90), ("E", 130),
         ("D", 90), ("D", 300)]
assert key.group(1) == "3", "key 31 is not a macro"
# The click inserted before the third item: press, 0 ms, release, 0 ms.
assert items[2:6] == ["Mouse Key Left", "<0 ms>", "Mouse Key Left", "<0 ms>"], items[:8]
rest = items[:2] + items[6:]
assert rest[0::2] == [k for k, _ in typed], rest[0::2]
bad = []
for (name, pause), delay in zip(typed[:-1], rest[1::2]):  # the last step keeps no delay
    ms = int(delay.strip("<> ms"))
    if not (pause - 20 <= ms <= pause + 150):
        bad.append((name, pause, ms))
assert not bad, f"delays out of tolerance: {bad}"
print("ok: macro of", len(typed), "key events read back with its delays")
def slot(key_id):
    found = re.search(r'<KEY ID="%d" Level="0" Mode="(\d+)" HWCode="\d+">\s*<ComboKey>\s*<List [^>]*Delay="(\d+)"[^>]*>(.*?)</KEY>' % key_id, text, re.S)
    assert found, f"key {key_id} not in the profile"
    return found.group(1), int(found.group(2)), re.findall(r'<x ID="\d+" t1="([^"]*)"', found.group(3))
assert slot(32)[0] == "2" and slot(32)[2] == ["LCTRL", "X"], slot(32)
print("ok: combo read back", slot(32)[2])
assert slot(33) == ("4", 45, ["H", "I", "ENTER"]), slot(33)
print("ok: emulation read back", slot(33)[2], "every", slot(33)[1], "ms")
PY
# The profile read from the keyboard loads and saves back with the same keys.
"$qvctl" profile normalize "$work/read.pro" > "$work/again.pro"
python3 - "$work/read.pro" "$work/again.pro" <<'PY'
import re, sys
def keys(path):
    text = open(path, encoding="utf-8").read()
    return re.findall(r'<KEY ID="3[123]" Level="0".*?</KEY>', text, re.S)
assert keys(sys.argv[1]) == keys(sys.argv[2]) and len(keys(sys.argv[1])) == 3, "the profile did not load back the same"
print("ok: the profile loads back with the same macro, combo and emulation")
PY
echo "xvfb recording check passed"
