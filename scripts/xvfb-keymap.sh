#!/usr/bin/env bash
# Runs the real program under Xvfb on the virtual keyboard of each model and in each language,
# right-clicks the keyboard picture, chooses the menu's last export entry ("Export keymap with
# colours…" on the model with per-key light, "Export keymap…" on the others) and types a file
# name into the save dialog, then checks the PDF that was written: a page per layer with the
# layer names in the text, and the colours page where there is one. With QV_KEYMAP_PAGES=DIR the pages are kept there as PNG to look at.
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
export DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"

windows() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
wait_for_more_windows() {  # until more windows show than $1, for at most 10 s
  for _ in $(seq 1 50); do
    [ "$(windows)" -gt "$1" ] && return 0
    sleep 0.2
  done
  return 0
}

status=0
for model in 1 2 3; do
  for language in zh-CN en-US; do
    "$program" --virtual-keyboard="$model" --language "$language" >"$work/app.log" 2>&1 &
    app_pid=$!
    window=""
    for _ in $(seq 1 50); do
      # This program's own window: the last one's may not be gone yet.
      window=$(xdotool search --onlyvisible --pid "$app_pid" --name '^39QV\(' 2>/dev/null | head -1 || true)
      [ -n "$window" ] && break
      sleep 0.2
    done
    [ -n "$window" ] || { echo "FAIL: the main window did not appear"; cat "$work/app.log"; exit 1; }
    sleep 1.5
    eval "$(xdotool getwindowgeometry --shell "$window")"   # X, Y, WIDTH, HEIGHT
    out="$work/keymap-$model-$language.pdf"
    # The key T (design 505, 261), right-clicked; the last keymap export is the entry just
    # above the last one (the Layer submenu).
    # Each step waits for the window it opens (a loaded machine is slow to show them); the
    # whole try is made again once when no file came of it.
    for attempt in 1 2; do
      shown=$(windows)
      xdotool mousemove $((X + 505)) $((Y + 261)) click 3
      wait_for_more_windows "$shown"
      sleep 0.3
      shown=$(windows)
      xdotool key Up Up Return
      wait_for_more_windows "$shown"
      sleep 0.5
      xdotool type --delay 20 "$out"
      xdotool key Return
      for _ in $(seq 1 50); do
        [ -s "$out" ] && break
        sleep 0.2
      done
      [ -s "$out" ] && break
    done
    if [ ! -s "$out" ] && [ -n "${QV_KEYMAP_PAGES:-}" ]; then  # what the screen showed instead
      mkdir -p "$QV_KEYMAP_PAGES"
      import -window root "$QV_KEYMAP_PAGES/failed-$model-$language.png"
    fi
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    if [ ! -s "$out" ]; then
      echo "FAIL: model $model, $language: no keymap written"; tail -5 "$work/app.log"
      status=1
      continue
    fi
    pages=$(pdfinfo "$out" | awk '/^Pages:/ {print $2}')
    text=$(pdftotext -enc UTF-8 "$out" -)
    names="NoneFN LeftFN RightFN"
    [ "$language" = zh-CN ] && names="无FN层 左FN层 右FN层"
    expected=3
    if [ "$model" = 1 ]; then  # the keymap with its backlight colours
      expected=4
      if [ "$language" = zh-CN ]; then names="$names 背光颜色"; else names="$names Backlight"; fi
    fi
    missing=""
    for name in $names; do grep -q "$name" <<<"$text" || missing="$missing $name"; done
    if [ "$pages" = "$expected" ] && [ -z "$missing" ]; then
      echo "ok: model $model, $language: $pages pages with the layer names"
    else
      echo "FAIL: model $model, $language: $pages pages, missing:$missing"
      status=1
    fi
    if [ -n "${QV_KEYMAP_PAGES:-}" ]; then
      mkdir -p "$QV_KEYMAP_PAGES"
      pdftoppm -png -r 100 "$out" "$QV_KEYMAP_PAGES/keymap-$model-$language"
    fi
  done
done
[ "$status" -eq 0 ] && echo "xvfb keymap check passed"
exit "$status"
