#!/usr/bin/env bash
# Runs the real program under Xvfb on the virtual keyboard, clicks the language and the Fn
# buttons with xdotool and compares what the window showed after each click:
#   every click changes the picture, and toggling back gives the starting picture again.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${QV_BUILD_DIR:-build/xvfb}"
program="${QV_PROGRAM:-$build/bin/39QV(XRGB)Ble}"
if [ -z "${QV_PROGRAM:-}" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j"${QV_JOBS:-2}" --target app
fi

work=$(mktemp -d)
display="${QV_DISPLAY:-:$((90 + RANDOM % 9))}"
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" QV_GRAB_DIR="$work/grabs"
"$program" --virtual-keyboard=1 >"$work/app.log" 2>&1 &
app_pid=$!

window=""
for _ in $(seq 1 50); do
  window=$(xdotool search --name '^39QV\(XRGB\)Ble$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "FAIL: the main window did not appear"; cat "$work/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"   # X, Y, WIDTH, HEIGHT
grabs="$work/grabs"
wait_for_picture() {  # the program saves picture N 300 ms after the N-th click; allow a slow machine
  for _ in $(seq 1 50); do
    [ -s "$grabs/grab-$1.png" ] && return 0
    sleep 0.2
  done
  return 1
}
wait_for_picture 0 || true   # the first picture is taken 1.5 s after start
shown=1

click() {  # design coordinates of an item centre (the window is at scale 1 on this screen)
  # The pointer leaves the item at once, so no hover look is in the picture taken after it.
  xdotool mousemove $((X + $1)) $((Y + $2)) click 1 mousemove $((X + 500)) $((Y + 60))
  wait_for_picture "$shown" || true
  shown=$((shown + 1))
  sleep 0.3
}
click 943 110   # language: English
click 943 110   # language: back to Chinese
click 82 284    # left Fn layer
click 82 211    # no-Fn layer

for n in 0 1 2 3 4; do
  [ -s "$grabs/grab-$n.png" ] || { echo "FAIL: no picture $n"; ls -l "$grabs"; exit 1; }
done
status=0
expect_same() { cmp -s "$grabs/grab-$1.png" "$grabs/grab-$2.png" && echo "ok: $3" || { echo "FAIL: $3"; status=1; }; }
expect_diff() { cmp -s "$grabs/grab-$1.png" "$grabs/grab-$2.png" && { echo "FAIL: $3"; status=1; } || echo "ok: $3"; }
expect_diff 0 1 "the language click changed the window"
expect_same 0 2 "switching the language back restores the window"
expect_diff 2 3 "the left Fn click changed the window"
expect_same 0 4 "the no-Fn click restores the window"
kill -0 "$app_pid" 2>/dev/null || { echo "FAIL: the program ended"; status=1; }
[ "$status" -eq 0 ] && echo "xvfb check passed"
exit "$status"
