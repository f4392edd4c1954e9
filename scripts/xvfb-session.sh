# Shared by the Xvfb checks that drive the program's windows: builds the program unless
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
display="${QV_DISPLAY:-}"
if [ -z "$display" ]; then  # one of nine numbers from the script's base, not one in use
  base=${xvfb_display_base:-80}
  n=$((RANDOM % 9))
  for _ in $(seq 1 9); do
    [ -e "/tmp/.X$((base + n))-lock" ] || break
    n=$(((n + 1) % 9))
  done
  display=":$((base + n))"
fi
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

find_window() {  # the newest window whose name matches
  local found=""
  for _ in $(seq 1 50); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
  return 1
}
start_program() {  # on the same virtual keyboard memory and settings each time
  "$program" --virtual-keyboard=1 >>"$work/app.log" 2>&1 &
  app_pid=$!
  main=$(find_window '^39QV\(XRGB\)Ble$') || { echo "FAIL: no main window"; cat "$work/app.log"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$main")"; MX=$X; MY=$Y
}
stop_program() {
  kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""
}
start_program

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
window_sized() {  # the newest visible window of the program with this width and height
  for _ in $(seq 1 50); do
    local found=""
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$w")"
      [ "$WIDTH" -eq "$1" ] && [ "$HEIGHT" -eq "$2" ] && found=$w
    done
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
  return 1
}
other_window() {  # within 30 s, a visible window of the program besides the ones given and
  # besides a progress window (370 x 250): a dialog or message box the program opened
  for _ in $(seq 1 150); do
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
      case " $* " in *" $w "*) continue ;; esac
      eval "$(xdotool getwindowgeometry --shell "$w")"
      [ "$WIDTH" -eq 370 ] && [ "$HEIGHT" -eq 250 ] && continue
      echo "$w"; return 0
    done
    sleep 0.2
  done
  return 1
}
gone() {  # waits up to 10 s for a window to close
  for _ in $(seq 1 50); do
    xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.2
  done
  return 1
}
press_in() {  # keys typed into a window of the program (no window manager: focus it first)
  local w=$1; shift
  xdotool windowfocus "$w" 2>/dev/null || true
  xdotool key "$@"
}
pixel() {  # colour of a screen point in a screenshot, as RRGGBB
  convert "$1" -format '%[hex:p{'"$2,$3"'}]' info: | cut -c1-6
}
write_keys() {  # the main window's key write, its confirmation answered
  main_click 400 110            # write key settings
  # The confirmation comes when the job is done: a titled window besides the main window.
  local box=""
  for _ in $(seq 1 100); do
    for w in $(xdotool search --onlyvisible --name '^39QV\(XRGB\)Ble$' 2>/dev/null); do
      [ "$w" != "$main" ] && box="$w"
    done
    [ -n "$box" ] && break
    sleep 0.2
  done
  [ -n "$box" ] || { echo "FAIL: the key write did not end"; cat "$work/app.log"; exit 1; }
  xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
  sleep 0.5
}
choose_in_dialog() {  # PATH typed into the file dialog the program just opened (not one of the
  # windows given), and the dialog closed with it
  local path=$1 chooser; shift
  chooser=$(other_window "$@") || { echo "FAIL: no file dialog"; cat "$work/app.log"; exit 1; }
  press_in "$chooser" alt+n ctrl+a                # its file name field
  xdotool type "$path"
  press_in "$chooser" Return
  gone "$chooser" || { echo "FAIL: the file dialog stayed open"; cat "$work/app.log"; exit 1; }
}
