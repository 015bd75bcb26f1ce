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

source "$(dirname "$0")/../support/private_display.sh"

echo "Start-up, settle time and idle memory against the floor (a bare WebKitGTK window):"
"$dir/startup_driver" "${2:-5}" 2000 "floor=$dir/startup_floor" \
  "empty=$dir/quillmore_startup_bench" "tasks-10000=$dir/quillmore_startup_bench@10000"
