#!/usr/bin/env bash
# Whole processes, as a user meets them: "qvctl profile normalize" of a large profile (load and
# save) against a small pugixml program that loads the same file and saves it
# (bench/profile_reference.cpp). The profile is the one bench_profile measures, with macros of
# QV_ITEMS items (455: about 23 MB). Runs alternate between the two; the medians of wall time and
# of CPU time (user + system), peak memory and the ratios are printed.
#   QV_BUILD_DIR  an existing build folder with qvctl, bench_profile and bench_profile_reference
#                 (default: configure and build build/bench, Release)
#   QV_RUNS       measured runs of each (default 7), after one warm-up run each
#   QV_ITEMS      items per macro (default 455)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/median.sh
source bench/median.sh
build="${QV_BUILD_DIR:-build/bench}"
runs="${QV_RUNS:-7}"
items="${QV_ITEMS:-455}"
if [ -z "${QV_BUILD_DIR:-}" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF \
    -DQV_BUILD_BENCHMARKS=ON -DQV_BUILD_GUI=OFF >/dev/null
  cmake --build "$build" -j"${QV_JOBS:-2}" --target qvctl bench_profile bench_profile_reference >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bin/bench_profile" --write-profile "$work/large.pro" "$items"
# pugixml stops at a root name that begins with a digit: its copy has the root renamed to a
# name of the same length, otherwise the bytes are the same.
sed 's/39QV(XRGB)Ble/Q39QV_XRGB_Bl/g' "$work/large.pro" >"$work/large-pugixml.pro"
echo "profile: $(stat -c %s "$work/large.pro") bytes"

# One run: prints "<wall s> <cpu s> <peak KiB>".
measure() {
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >/dev/null
  awk '{printf "%s %.2f %s\n", $1, $2 + $3, $4}' "$work/time"
}
ours() { "$build/bin/qvctl" profile normalize "$work/large.pro" >"$work/out.pro"; }
reference() { "$build/bin/bench_profile_reference" "$work/large-pugixml.pro" "$work/out-pugixml.pro"; }
export -f ours reference
export build work

measure bash -c ours >/dev/null
measure bash -c reference >/dev/null
cmp -s "$work/out.pro" "$work/large.pro" || { echo "normalize changed the profile" >&2; exit 1; }
: >"$work/ours" && : >"$work/reference"
for _ in $(seq 1 "$runs"); do
  measure bash -c ours >>"$work/ours"
  measure bash -c reference >>"$work/reference"
done
for column in 1 2 3; do
  o=$(cut -d' ' -f"$column" "$work/ours" | median)
  r=$(cut -d' ' -f"$column" "$work/reference" | median)
  name=$(echo "wall_s cpu_s peak_KiB" | cut -d' ' -f"$column")
  awk -v n="$name" -v o="$o" -v r="$r" 'BEGIN {printf "%-9s normalize %10s   pugixml %10s   ratio %.2f\n", n, o, r, o / r}'
done
