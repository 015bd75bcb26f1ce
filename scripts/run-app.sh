#!/usr/bin/env bash
# Starts the desktop app from the build folder given as $1.
set -euo pipefail
build=${1:-build}
if [[ -x "$build/src/app/quillmore" ]]; then
  exec "$build/src/app/quillmore"
fi
echo "The desktop app is not built yet; running the store benchmark instead." >&2
exec "$build/bench/store/store_bench"
