#!/usr/bin/env bash
# bench/native/run.sh BUILD_DIR: the native figures at 10,000 tasks (snapshot, update_task,
# the HTTP twin), each against a floor measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:?usage: bench/native/run.sh BUILD_DIR}
cmake --build "$build" --target native_bench >/dev/null
echo "== native benchmark"
"$build/bench/native/native_bench" "$build/tools/invoke/quillmore-invoke" \
  "$build/bench/native/snapshot_floor" "$build/tools/http/quillmore-http" \
  "$(command -v sqlite3 || true)" 2>&1 | grep -v "^Applied migration: "
