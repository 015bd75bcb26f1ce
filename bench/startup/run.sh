#!/usr/bin/env bash
# Start-up time (exec to the page's first command), settle time (exec until the CPU of the
# whole process group is quiet) and idle memory (PSS of the program and its web-view
# processes) of Quillmore with an empty database and with 10,000 tasks, against a bare
# WebKitGTK window, median of RUNS runs each (default 5), alternated, under a private X
# server and session bus.   Usage: bench/startup/run.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
dir=$build/bench/startup
cmake --build "$build" --target startup_floor quillmore_startup_bench startup_driver >/dev/null

work=$(mktemp -d /tmp/quillmore-startup-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
dbus-daemon --session --nofork --print-address=6 6>"$work/bus" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/bus ]] && break; sleep 0.05; done
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export GDK_BACKEND=x11 NO_AT_BRIDGE=1
# The web view's sandbox cannot start for root in a bare container.
[[ $(id -u) -eq 0 ]] && export WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1

echo "Start-up, settle time and idle memory against the floor (a bare WebKitGTK window):"
"$dir/startup_driver" "${2:-5}" 2000 "floor=$dir/startup_floor" \
  "empty=$dir/quillmore_startup_bench" "tasks-10000=$dir/quillmore_startup_bench@10000"
