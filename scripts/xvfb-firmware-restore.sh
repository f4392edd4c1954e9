#!/usr/bin/env bash
# A firmware update that resets the keyboard, with the real program under Xvfb on the virtual
# keyboard: its keys are first set apart from the factory's (A and C swapped, with qvctl), then
# a file made by srec_cat is downloaded; the keyboard comes back with the version the file's name
# promises and its keys forgotten, the window offers the backup it took, Yes writes it back, and
# qvctl then reads the backup's keys from the keyboard.
set -euo pipefail
cd "$(dirname "$0")/.."
xvfb_display_base=120
export QV_VIRTUAL_REBOOT="new:V1.08,reset"
source scripts/xvfb-session.sh
fail() { echo "FAIL: $*"; cat "$work/app.log"; exit 1; }
shot() { import -window root "$work/$1.png"; [ -z "${QV_SHOTS:-}" ] || cp "$work/$1.png" "$QV_SHOTS/firmware-$1.png"; }
[ -z "${QV_SHOTS:-}" ] || mkdir -p "$QV_SHOTS"

# The keys the backup must bring back, written while the program is closed.
stop_program
"$qvctl" profile default > "$work/mine.pro"
"$qvctl" profile swap-keys "$work/mine.pro" A C
"$qvctl" --virtual-keyboard=1 write --verify "$work/mine.pro" >/dev/null || fail "qvctl could not write the keys"
start_program

hex='39QV(XRGB)BLe_V1.08.hex'
head -c 30000 /dev/urandom > "$work/image.raw"
srec_cat "$work/image.raw" -binary -offset 0x08000000 -o "$work/$hex" -intel

main_click 818 110
firmware=$(window_sized 370 250) || fail "no firmware window"
eval "$(xdotool getwindowgeometry --shell "$firmware")"; FX=$X; FY=$Y
fw_click() { OX=$FX OY=$FY at "$@"; }
answer() {  # the next message the program shows, answered with keys; its picture kept
  local box
  box=$(other_window "$main" "$firmware") || fail "no message: $1"
  shot "$1"
  press_in "$box" "${@:2}"
  gone "$box" || fail "the message ($1) stayed open"
}

fw_click 301 124                                  # Open
choose_in_dialog "$work/$hex" "$main" "$firmware"
fw_click 88 218                                   # Update
answer downloaded Return                          # wait for the lights, then replug
answer back-with-new-version Return               # V1.08 as the file's name promised
answer restore-offered alt+y                      # the keys differ from the backup: write it back
answer restored Return
fw_click 282 218                                  # Cancel closes the window
gone "$firmware" || fail "the firmware window stayed open"
stop_program

backups=("$XDG_STATE_HOME"/org.qvconfig.Configurator/backups/*.pro)
[ -s "${backups[0]}" ] || fail "no backup was kept"
echo "ok: backup ${backups[0]##*/}"
"$qvctl" --virtual-keyboard=1 detect | grep -qx 'firmware: *V1.08' || fail "the keyboard did not come back with V1.08: $("$qvctl" --virtual-keyboard=1 detect)"
"$qvctl" --virtual-keyboard=1 diff "${backups[0]}" || fail "the keyboard does not hold the backup after the restore"
"$qvctl" --virtual-keyboard=1 diff "$work/mine.pro" || fail "the keyboard does not hold the keys it had before the update"
echo "ok: back with V1.08, reset, and the backup written back: the keyboard holds A and C swapped again"
echo "xvfb firmware restore check passed"
