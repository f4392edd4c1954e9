#!/usr/bin/env bash
# Updates the firmware with the real program under Xvfb on the virtual keyboard: an Intel HEX
# file made by srec_cat from random bytes (past 64 KiB, so it carries extended address
# records) is opened through the file dialog and downloaded; the virtual keyboard keeps the
# records it received beside its memory, and they must be exactly the file's, in order.
set -euo pipefail
cd "$(dirname "$0")/.."
xvfb_display_base=60
source scripts/xvfb-session.sh
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

# The name must begin with model 1's prefix, or the window refuses the file.
hex="$work/39QV(XRGB)BLe_update.bin"
head -c 70000 /dev/urandom > "$work/image.raw"
srec_cat "$work/image.raw" -binary -offset 0x08000000 -o "$hex" -intel
received="$XDG_STATE_HOME/39qv/virtual-keyboard-1.mem.firmware"
[ ! -e "$received" ] || fail "$received exists before any download"

main_click 818 110
firmware=$(window_sized 370 250) || fail "no firmware window"
eval "$(xdotool getwindowgeometry --shell "$firmware")"; FX=$X; FY=$Y
fw_click() { OX=$FX OY=$FY at "$@"; }
bar_end() { import -window root "$work/$1.png"; pixel "$work/$1.png" $((FX + 325)) $((FY + 161)); }

fw_click 301 124                                  # Open
chooser=$(other_window "$main" "$firmware") || fail "no file dialog"
press_in "$chooser" alt+n ctrl+a                  # its file name field
xdotool type "$hex"
press_in "$chooser" Return
gone "$chooser" || fail "the file dialog stayed open"
empty_bar=$(bar_end before)

fw_click 88 218                                   # Update
box=$(other_window "$main" "$firmware") || fail "no message after the download"
full_bar=$(bar_end finished)
[ "$full_bar" != "$empty_bar" ] || fail "the bar's end looks as before the download (#$full_bar)"
press_in "$box" Return
gone "$box" || fail "the message box stayed open"
fw_click 282 218                                  # Cancel closes the window
gone "$firmware" || fail "the firmware window stayed open"
stop_program

[ -s "$received" ] || fail "the virtual keyboard kept no firmware image"
python3 - "$hex" "$received" <<'PY'
import sys
def records(path):  # a HEX file's records, whatever its line ends
    with open(path, "rb") as f:
        return [line.strip().decode("ascii").upper() for line in f.read().replace(b"\r", b"\n").split(b"\n") if line.strip()]
sent, got = records(sys.argv[1]), records(sys.argv[2])
for i, (a, b) in enumerate(zip(sent, got)):
    assert a == b, f"record {i + 1}: the file has {a}, the keyboard received {b}"
assert len(sent) == len(got), f"the file has {len(sent)} records, the keyboard received {len(got)}"
kinds = sorted({r[7:9] for r in sent})
print(f"ok: the keyboard received the file's {len(sent)} records in order (record types {', '.join(kinds)})")
PY
echo "xvfb firmware check passed"
