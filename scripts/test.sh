#!/usr/bin/env bash
# Builds from scratch and runs every check: warnings as errors, the whole suite, the install
# and the Debian package, the suite under ASan+UBSan, the threaded tests under TSan, and each
# fuzz target briefly on its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# Every clone compiles the same sources with the same flags: ccache, keyed on paths relative to
# the clone, lets a second clone (or the sanitizer builds of one) reuse what was compiled before.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

step() { echo; echo "=== $* ==="; }

# From scratch unless asked to reuse the build folders (QV_KEEP_BUILD=1, for quick local reruns).
[ "${QV_KEEP_BUILD:-0}" = 1 ] || rm -rf build/ci build/asan build/tsan build/fuzz

step "build and test (warnings as errors)"
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_WERROR=ON -DQV_BUILD_BENCHMARKS=ON "${launcher[@]}"
cmake --build build/ci -j"$jobs"
ctest --test-dir build/ci --output-on-failure -j"$jobs"

# A loaded machine can make one run of an Xvfb check miss a picture; a real fault fails both.
xvfb_step() {
  step "$1"
  QV_PROGRAM="build/ci/bin/39QV(XRGB)Ble" bash "scripts/$2" || QV_PROGRAM="build/ci/bin/39QV(XRGB)Ble" bash "scripts/$2"
}
xvfb_step "the real program under Xvfb, clicked with xdotool" xvfb-check.sh
xvfb_step "a macro, a combo and an emulation recorded under Xvfb, written and read back" xvfb-macro.sh
xvfb_step "keys captured and chosen under Xvfb, written and read back" xvfb-keysettings.sh
xvfb_step "key A dragged onto key C under Xvfb, written, and read back swapped" xvfb-drag.sh
xvfb_step "backlight colours chosen under Xvfb, written, and read back after a restart" xvfb-backlight.sh
xvfb_step "a firmware file made by srec_cat, downloaded under Xvfb, received record for record" xvfb-firmware.sh
xvfb_step "a firmware update that resets the keyboard, its backup written back under Xvfb" xvfb-firmware-restore.sh
xvfb_step "the keymap exported from the right-click menu under Xvfb, every model and language" xvfb-keymap.sh
xvfb_step "the main window through AT-SPI and from the keyboard alone under Xvfb, written and read back" xvfb-access.sh
xvfb_step "a profile written by qvctl through the running program on a private bus, the key bars follow" xvfb-service.sh

step "install into a scratch prefix, Debian package, desktop integration"
# The installed tree must work on its own: its programs run with nothing from the build folder.
stage="$PWD/build/ci/install-check"
rm -rf "$stage" build/ci/*.deb
cmake --install build/ci --prefix "$stage" >/dev/null
"$stage/bin/qvctl" --help >/dev/null
"$stage/bin/39QV(XRGB)Ble" --screenshot "$stage/screenshots" >/dev/null
[ -s "$stage/screenshots/main-model1-en-US.png" ] || { echo "FAIL: the installed program drew no screenshots"; exit 1; }
desktop-file-validate "$stage"/share/applications/*.desktop
appstreamcli validate --no-net --strict "$stage"/share/metainfo/*.metainfo.xml
(cd build/ci && cpack -G DEB >/dev/null)
# Errors and warnings fail; the warnings accepted (README, "The Debian package") are suppressed.
lintian --fail-on error,warning --suppress-tags-from-file packaging/debian/lintian-accepted build/ci/*.deb ||
  { echo "FAIL: lintian"; exit 1; }

step "ASan + UBSan"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_WERROR=ON -DQV_SANITIZE=address,undefined "${launcher[@]}"
cmake --build build/asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  ctest --test-dir build/asan --output-on-failure -j"$jobs"

step "TSan (every test without a display: the device, job and conversion threads)"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=thread -DQV_BUILD_GUI=OFF "${launcher[@]}"
cmake --build build/tsan -j"$jobs"
ctest --test-dir build/tsan --output-on-failure -j"$jobs"

step "fuzz targets on their seed corpora"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQV_SANITIZE=address,undefined -DQV_BUILD_FUZZERS=ON -DQV_BUILD_TESTS=OFF -DQV_BUILD_GUI=OFF "${launcher[@]}"
cmake --build build/fuzz -j"$jobs"
for target in build/fuzz/bin/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="fuzz/corpus/${name#fuzz_}"
  mkdir -p "build/fuzz/work/$name"
  log="build/fuzz/work/$name.log"
  if ! "$target" -max_total_time="${QV_FUZZ_SECONDS:-20}" "build/fuzz/work/$name" "$corpus" >"$log" 2>&1; then
    tail -60 "$log"; echo "FAIL: $name"; exit 1
  fi
  echo "-- $name: $(grep -E '^Done [0-9]+ runs' "$log" | tail -1)"
done
echo; echo "all checks passed"
