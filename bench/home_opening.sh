#!/usr/bin/env bash
# Opening Home in the whole program on a real X server (Xvfb, xcb): bench_home_opening alone, then
# on two cores beside two CPU hogs pinned to the same cores, as on a busy machine.
#   bench/home_opening.sh [build folder] [--openings N]     (default: build-release)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-release}"
shift || true

display="${BENCH_DISPLAY:-:96}"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
hogs=()
stop() {
  [ ${#hogs[@]} -eq 0 ] || kill "${hogs[@]}" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
}
trap stop EXIT
export DISPLAY="$display" QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || { echo "the display $display did not start"; exit 1; }

echo "== alone"
"$build/bench_home_opening" "$@" 2>/dev/null
echo "== on cores 0,1 beside two CPU hogs"
for _ in 1 2; do
  taskset -c 0,1 sh -c 'while :; do :; done' &
  hogs+=($!)
done
taskset -c 0,1 "$build/bench_home_opening" "$@" 2>/dev/null
