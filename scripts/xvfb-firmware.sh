#!/usr/bin/env bash
# Updates the firmware with the real program under Xvfb on the virtual keyboard: Intel HEX
# files made by srec_cat from random bytes (the first past 64 KiB, so it carries extended
# address records) are opened through the file dialog and downloaded one after the other; the
# virtual keyboard keeps the records of each image beside its memory, and they must be exactly
# the file's, in order.
set -euo pipefail
cd "$(dirname "$0")/.."
xvfb_display_base=60
source scripts/xvfb-session.sh
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }

# The names must begin with model 1's prefix, or the window refuses the file. The first file
# has the LF line ends srec_cat writes here, the second the CR LF of files made elsewhere.
make_hex() {  # name, bytes, srec_cat options
  head -c "$2" /dev/urandom > "$work/image.raw"
  srec_cat "$work/image.raw" -binary -offset 0x08000000 -o "$work/$1" -intel "${@:3}"
}
make_hex '39QV(XRGB)BLe_update.bin' 70000
make_hex '39QV(XRGB)BLe_second.bin' 20000 -line-termination=crlf
received="$XDG_STATE_HOME/39qv/virtual-keyboard-1.mem.firmware"
[ ! -e "$received" ] || fail "$received exists before any download"

main_click 818 110
firmware=$(window_sized 370 250) || fail "no firmware window"
eval "$(xdotool getwindowgeometry --shell "$firmware")"; FX=$X; FY=$Y
fw_click() { OX=$FX OY=$FY at "$@"; }
bar_end() { import -window root "$work/$1.png"; pixel "$work/$1.png" $((FX + 325)) $((FY + 161)); }
empty_bar=$(bar_end opened)

download() {  # opens the file through the file dialog, updates, and takes the message
  local box after
  fw_click 301 124                                # Open
  choose_in_dialog "$work/$1" "$main" "$firmware"
  fw_click 88 218                                 # Update
  box=$(other_window "$main" "$firmware") || fail "no message after downloading $1"
  after=$(bar_end "$1-after")
  [ "$after" != "$empty_bar" ] || fail "$1: the bar's end looks as before any download (#$after)"
  press_in "$box" Return
  gone "$box" || fail "the message box stayed open"
}
same_records() {  # the HEX file against the image the virtual keyboard kept
  [ -s "$received" ] || fail "the virtual keyboard kept no firmware image"
  python3 - "$work/$1" "$received" <<'PY'
import sys
def records(path):  # a HEX file's records, whatever its line ends
    with open(path, "rb") as f:
        text = f.read().replace(b"\r", b"\n")
    return [line.strip().decode("ascii").upper() for line in text.split(b"\n") if line.strip()]
sent, got = records(sys.argv[1]), records(sys.argv[2])
for i, (a, b) in enumerate(zip(sent, got)):
    assert a == b, f"record {i + 1}: the file has {a}, the keyboard received {b}"
assert len(sent) == len(got), f"the file has {len(sent)} records, the keyboard received {len(got)}"
kinds = ", ".join(sorted({r[7:9] for r in sent}))
print(f"ok: {sys.argv[1].rsplit('/', 1)[1]}: the keyboard received its {len(sent)} records in order (types {kinds})")
PY
}

download '39QV(XRGB)BLe_update.bin'
same_records '39QV(XRGB)BLe_update.bin'
download '39QV(XRGB)BLe_second.bin'
same_records '39QV(XRGB)BLe_second.bin'
# A FIFO named like firmware is refused with why, unopened: nothing waits for a writer, the
# message comes, and the window still closes.
mkfifo "$work/39QV(XRGB)BLe_pipe.bin"
fw_click 301 124                                  # Open
choose_in_dialog "$work/39QV(XRGB)BLe_pipe.bin" "$main" "$firmware"
fw_click 88 218                                   # Update
box=$(other_window "$main" "$firmware") || fail "no message for a FIFO"
import -window root "$work/fifo-refused.png"
press_in "$box" Return
gone "$box" || fail "the message box stayed open"
fw_click 282 218                                  # Cancel closes the window
gone "$firmware" || fail "the firmware window stayed open"
echo "xvfb firmware check passed"
