#!/usr/bin/env bash
# Builds everything and starts the program; with no keyboard of the family attached it
# starts on the virtual keyboard. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_TESTS=OFF >/dev/null
cmake --build build/run -j"$(nproc)"
args=("$@")
attached=0
for uevent in /sys/class/hidraw/*/device/uevent; do
  [ -e "$uevent" ] || continue
  grep -qiE 'HID_ID=0003:00000483:0000(502A|512A|522A)' "$uevent" && attached=1
done
if [ "$attached" -eq 0 ] && [[ ! " ${args[*]-} " =~ " --virtual-keyboard" ]]; then
  echo "no keyboard attached: starting on the virtual keyboard"
  args=(--virtual-keyboard "${args[@]}")
fi
program="build/run/bin/39QV(XRGB)Ble"
if [ -x "$program" ]; then
  exec "$program" "${args[@]}"
fi
echo "the windowed program is not built yet; qvctl detect:"
exec build/run/bin/qvctl "${args[@]}" detect
