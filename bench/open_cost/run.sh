#!/usr/bin/env bash
# The file check at start, and the whole opening of the database, against SQLite opening the file
# and reading its schema, at 1,000, 10,000 and 50,000 tasks.   Usage: bench/open_cost/run.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
cmake --build "$build" --target open_cost_bench >/dev/null
"$build/bench/open_cost/open_cost_bench"
