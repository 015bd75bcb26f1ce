#!/usr/bin/env bash
# The integrity check's share of the native start-up.   Usage: bench/quick_check/run.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
cmake --build "$build" --target quick_check_bench >/dev/null
"$build/bench/quick_check/quick_check_bench"
