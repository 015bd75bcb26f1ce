#!/usr/bin/env bash
# bench/invoke/run.sh BUILD_DIR: per-command medians through quillmore-invoke on the
# 10,000-task database, and the dispatcher's share of a command's time.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:?usage: bench/invoke/run.sh BUILD_DIR}
cmake --build "$build" --target invoke_bench quillmore-invoke >/dev/null
echo "== invoke benchmark"
"$build/bench/invoke/invoke_bench" "$build/tools/invoke/quillmore-invoke" 2>/dev/null \
  | grep -v "^Applied migration: "
