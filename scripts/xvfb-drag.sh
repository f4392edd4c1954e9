#!/usr/bin/env bash
# Drags key A onto key C with the real program under Xvfb on the virtual keyboard, writes the
# keys and reads the keyboard back with qvctl: A and C have swapped what they type. Then
# Ctrl+drags key S onto key D and checks D types S after another write.
set -euo pipefail
cd "$(dirname "$0")/.."
xvfb_display_base=110
source scripts/xvfb-session.sh
drag() {  # from and to at design coordinates of the main window, moved in small steps
  local x=$1 y=$2 tx=$3 ty=$4
  xdotool mousemove $((MX + x)) $((MY + y)) mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((MX + x + (tx - x) * i / 8)) $((MY + y + (ty - y) * i / 8))
    sleep 0.05
  done
  [ -n "${QV_SHOTS:-}" ] && { mkdir -p "$QV_SHOTS"; import -window root "$QV_SHOTS/drag-$5.png"; }
  xdotool mouseup 1
  sleep 0.4
}

drag 318 314 447 367 swap       # key A (31) onto key C (46)
write_keys
xdotool keydown ctrl
drag 369 314 420 314 copy       # Ctrl: key S (32) copied onto key D (33)
xdotool keyup ctrl
write_keys
stop_program

"$qvctl" --virtual-keyboard=1 read "$work/read.pro" >/dev/null
"$qvctl" profile default > "$work/default.pro"
python3 - "$work/read.pro" "$work/default.pro" <<'PY'
import re, sys
def keys(path):
    text = open(path, encoding="utf-8").read()
    return {(int(k), int(l)): (m, hw) for k, l, m, hw in
            re.findall(r'<KEY ID="(\d+)" Level="(\d+)" Mode="(\d+)" HWCode="(\d+)">', text)}
read, default = keys(sys.argv[1]), keys(sys.argv[2])
assert read[(31, 0)] == default[(46, 0)], ("key A", read[(31, 0)], default[(46, 0)])
assert read[(46, 0)] == default[(31, 0)], ("key C", read[(46, 0)], default[(31, 0)])
assert read[(33, 0)] == default[(32, 0)] and read[(32, 0)] == default[(32, 0)], ("key D", read[(33, 0)])
changed = sorted(k for k in default if read.get(k) != default[k])
assert changed == [(31, 0), (33, 0), (46, 0)], changed
print("ok: A and C swapped, S copied onto D, nothing else changed")
PY
echo "xvfb drag check passed"
