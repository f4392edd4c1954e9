# Shared by the Xvfb checks that drive the key settings window: builds the program unless
# QV_PROGRAM names one, starts Xvfb and the program on the virtual keyboard with state and
# settings kept in a scratch folder, and defines the helpers that find windows and click them.
# Sourced from the repository's top folder.
build="${QV_BUILD_DIR:-build/xvfb}"
program="${QV_PROGRAM:-$build/bin/39QV(XRGB)Ble}"
qvctl="${QV_QVCTL:-$(dirname "$program")/qvctl}"
if [ -z "${QV_PROGRAM:-}" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j"${QV_JOBS:-2}" --target app qvctl
fi

work=$(mktemp -d)
display="${QV_DISPLAY:-:$((${xvfb_display_base:-80} + RANDOM % 9))}"
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "${QV_KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"
"$program" --virtual-keyboard=1 >"$work/app.log" 2>&1 &
app_pid=$!

find_window() {  # the newest window whose name matches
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
  xdotool mousemove $((OX + $1)) $((OY + $2)) click "${3:-1}"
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
