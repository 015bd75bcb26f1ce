#!/usr/bin/env bash
# Start-up time (exec to the page's first command), settle time (exec until the CPU of the
# whole process group is quiet) and idle memory (PSS of the program and its web-view
# processes) of Quillmore with an empty database and with 10,000 tasks, against a bare
# WebKitGTK window, median of RUNS runs each (default 5), alternated, under a private X
# server and session bus. Two more windows show what the engine alone costs for the same
# 10,000 tasks: the floor with the store's snapshot answered and parsed, and that again on a
# static copy of the program's first view of the store (taken in Chromium through the HTTP
# twin: its elements, styles and fonts, no script). First, the database's opening alone at
# 1,000, 10,000 and 50,000 tasks against SQLite opening the file and reading its schema.   Usage: bench/startup/run.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
dir=$build/bench/startup
cmake --build "$build" --target startup_floor startup_floor_data startup_floor_static_view \
  quillmore_startup_bench startup_driver quillmore-http open_cost_bench >/dev/null

work=$(mktemp -d /tmp/quillmore-startup-XXXXXX)
# Every program the benchmark starts keeps its files in here, removed at the end.
export TMPDIR=$work

source "$(dirname "$0")/../support/private_display.sh"

frontend=$(cd "$(dirname "$0")/../../frontend" && pwd)
"$dir/startup_driver" seed "$work/view-home" 10000 >/dev/null 2>&1
node "$(dirname "$0")/capture_view.mjs" "$build/tools/http/quillmore-http" \
  "$work/view-home/.local/share/com.quillmore/quillmore.db" "$frontend" "$work/view"
export STARTUP_STATIC_VIEW=$work/view

echo "Opening the database, against SQLite opening it and reading its schema:"
"$build/bench/open_cost/open_cost_bench"

echo "Start-up, settle time and idle memory against the floor (a bare WebKitGTK window):"
"$dir/startup_driver" "${2:-5}" 2000 "floor=$dir/startup_floor" \
  "empty=$dir/quillmore_startup_bench" "tasks-10000=$dir/quillmore_startup_bench@10000" \
  "floor+data=$dir/startup_floor_data@10000" "view+data=$dir/startup_floor_static_view@10000"
