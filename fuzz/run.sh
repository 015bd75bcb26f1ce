#!/usr/bin/env bash
# fuzz/run.sh SECONDS: builds the dispatcher's libFuzzer target with clang under
# AddressSanitizer + UndefinedBehaviorSanitizer in build-fuzz/ and runs it for SECONDS.
# Exits non-zero on any finding (crash, leak, sanitizer report) or build failure.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: fuzz/run.sh SECONDS}
build=${FUZZ_BUILD:-build-fuzz}
jobs=${FUZZ_JOBS:-4}

# libstdc++ 12 offers std::expected only when the compiler announces C++20 concepts in
# full; clang 16 implements what <expected> needs but still announces the older value.
flags="-D__cpp_concepts=202002L -Wno-macro-redefined -Wno-builtin-macro-redefined"
flags+=" -g -O1 -fno-omit-frame-pointer"
flags+=" -fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link"

mkdir -p "$build"
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DQUILLMORE_FUZZ=ON >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j "$jobs" --target dispatch_fuzzer

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# fuzz_run NAME SECONDS MAX_LEN SEED_DIR...: one libFuzzer run on its own corpus.
fuzz_run() {
  local name=$1 run_seconds=$2 max_len=$3
  shift 3
  local corpus="$build/corpus-$name" log="$build/fuzz-$name.log" status
  mkdir -p "$corpus"
  set +e
  "$build/fuzz/dispatch_fuzzer" -max_total_time="$run_seconds" -dict=fuzz/dispatch.dict \
    -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$build/" \
    "$corpus" "$@" >"$log" 2>&1
  status=$?
  set -e
  grep -E '^#[0-9]+.*DONE|^stat::number_of_executed_units|^stat::peak_rss_mb|cov:' "$log" | tail -3
  if ((status != 0)); then
    tail -60 "$log"
    echo "fuzz: finding reported (exit $status); see $log" >&2
    exit "$status"
  fi
}

# Most of the time goes to small inputs, where mutations are cheap; the rest starts from
# inputs nested around and far past the depth limit, and large bodies, which a 4 KB cap
# could never reach.
deep_seconds=$(((seconds + 3) / 4))
fuzz/deep_seeds.sh "$build/deep-seeds"
fuzz_run small $((seconds - deep_seconds)) 4096 fuzz/seeds
fuzz_run deep "$deep_seconds" 262144 "$build/deep-seeds" fuzz/seeds
echo "fuzz: no findings in ${seconds}s"
