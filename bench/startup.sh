#!/usr/bin/env bash
# Whole-process start-up and memory of the program against a plain Qt dialog program
# (bench/startup_reference.cpp), as a user meets them: each is started under Xvfb, the time
# until its window is mapped is taken by polling the X server (no fixed sleep), and its peak
# resident memory (VmHWM) is read from /proc once the window has settled. Runs alternate
# between the two; the medians and their ratios are printed.
#   QV_BUILD_DIR  an existing build folder with the program and bench_startup_reference
#                 (default: configure and build build/bench, Release)
#   QV_RUNS       measured runs of each (default 9), after one warm-up run each
#   QV_DISPLAY    X display to use or start (default :11)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/median.sh
source bench/median.sh
build="${QV_BUILD_DIR:-build/bench}"
runs="${QV_RUNS:-9}"
display="${QV_DISPLAY:-:11}"
if [ -z "${QV_BUILD_DIR:-}" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF \
    -DQV_BUILD_BENCHMARKS=ON >/dev/null
  cmake --build "$build" -j"${QV_JOBS:-2}" --target app bench_startup_reference >/dev/null
fi
program="$build/bin/39QV(XRGB)Ble"
reference="$build/bin/bench_startup_reference"

work=$(mktemp -d)
cleanup() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"
if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
fi

# One run: prints "<microseconds to the window mapped> <peak resident KiB>". Xvfb now and then
# drops a new connection while the polling keeps it busy; a start that could not reach the X
# server at all is not a measurement, and is started again (twice at most).
measure() {
  local start mapped pid hwm attempt
  for attempt in 1 2 3; do
    start=$(date +%s%N)
    "$@" >"$work/run.log" 2>&1 &
    pid=$!
    for _ in $(seq 1 5000); do
      xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break
      kill -0 "$pid" 2>/dev/null && continue
      wait "$pid" 2>/dev/null || true
      if [ "$attempt" -lt 3 ] && grep -q "could not connect to display" "$work/run.log"; then
        pid=""
        break
      fi
      echo "the program ended before its window mapped:" >&2; cat "$work/run.log" >&2; exit 1
    done
    [ -n "$pid" ] && break
  done
  mapped=$(date +%s%N)
  sleep 0.5  # first paint and whatever the program does right after showing its window
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$(((mapped - start) / 1000)) $hwm"
}


measure "$program" --virtual-keyboard=1 >/dev/null  # warm-up; also seeds the keyboard's memory
measure "$reference" >/dev/null
: >"$work/program"
: >"$work/reference"
for _ in $(seq 1 "$runs"); do
  measure "$program" --virtual-keyboard=1 >>"$work/program"
  measure "$reference" >>"$work/reference"
done

p_time=$(cut -d' ' -f1 "$work/program" | median)
r_time=$(cut -d' ' -f1 "$work/reference" | median)
p_mem=$(cut -d' ' -f2 "$work/program" | median)
r_mem=$(cut -d' ' -f2 "$work/reference" | median)
awk -v pt="$p_time" -v rt="$r_time" -v pm="$p_mem" -v rm="$r_mem" -v n="$runs" 'BEGIN {
  printf "medians of %d runs         start to window mapped   peak resident memory\n", n
  printf "program (virtual keyboard) %10.0f ms            %10.1f MiB\n", pt / 1000, pm / 1024
  printf "plain Qt dialog            %10.0f ms            %10.1f MiB\n", rt / 1000, rm / 1024
  printf "ratio                      %10.2fx (goal 1.5x)   %10.2fx (goal 2x)\n", pt / rt, pm / rm
}'
