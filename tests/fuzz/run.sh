#!/usr/bin/env bash
# Builds the fuzz target with clang into build-fuzz/ and runs it for the given number of
# seconds (default 60), seeded with the test fixtures and the seeds beside this script. Exits
# non-zero on a crash.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ not found: run scripts/install-deps.sh" >&2
  exit 1
fi
cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --parallel "$(nproc)"
corpus=build-fuzz/corpus
mkdir -p "$corpus"
cp tests/data/*.json tests/fuzz/seeds/*.json "$corpus"/ 2>/dev/null || true
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
build-fuzz/fuzz_readers "$corpus" -max_total_time="$seconds" -max_len=65536 -timeout=10 -print_final_stats=1
