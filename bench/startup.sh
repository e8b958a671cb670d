#!/usr/bin/env bash
# Whole-program start-up: time from launch until the main window is mapped on the X server,
# then the resident memory once the application has settled. Runs five warm starts under Xvfb
# and prints each figure and the medians.
#   bench/startup.sh [build folder]     (default: build-release)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-release}"
runs=5

display=":97"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
# Waited for, so that a run straight after this one finds the display free.
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY="$display" QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || { echo "the display $display did not start"; exit 1; }

times=()
memories=()
for run in $(seq 0 "$runs"); do
  start=$(date +%s%N)
  "$build/kelvora" >/dev/null 2>&1 &
  pid=$!
  deadline=$(( start + 30000000000 ))
  until xdotool search --onlyvisible --name "Kelvora CBT 5" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "kelvora exited early"; exit 1; }
    [ "$(date +%s%N)" -lt "$deadline" ] || { echo "no window after 30 s"; kill "$pid"; exit 1; }
    sleep 0.005
  done
  shown=$(date +%s%N)
  sleep 2
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  # The first start only warms the caches.
  if [ "$run" -gt 0 ]; then
    times+=($(( (shown - start) / 1000000 )))
    memories+=("$rss")
    echo "run $run: first frame after $(( (shown - start) / 1000000 )) ms, resident $(( rss / 1024 )) MiB"
  fi
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "median: first frame after $(median "${times[@]}") ms, resident $(( $(median "${memories[@]}") / 1024 )) MiB"
