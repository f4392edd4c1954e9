#!/usr/bin/env bash
# Renders every window the screenshot command knows (main, progress, key settings pages,
# virtual keyboard, library pages, press heatmap, compare list) in both languages and, where
# they differ, every model, to PNG files in docs/screenshots (or the folder given), without a
# display; and the same as a screen of twice the density shows them, in its 2x folder.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshots}"
build="${QV_BUILD_DIR:-build/screenshots}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"${QV_JOBS:-2}" --target app
QT_QPA_PLATFORM=offscreen "$build/bin/39QV(XRGB)Ble" --screenshot "$out"
# A 1920x1080 screen at twice the density: the offscreen default (800x600, so 400x300 at
# twice) is narrower than the compare list's message box and cut it off.
QT_QPA_PLATFORM=offscreen:configfile=scripts/screenshot-screen.json QT_SCALE_FACTOR=2 \
  "$build/bin/39QV(XRGB)Ble" --screenshot "$out/2x"
