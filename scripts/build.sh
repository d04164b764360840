#!/usr/bin/env bash
# Configures and builds into build/ (or build-asan/ with KELVORAN_SANITIZE=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=${KELVORAN_SANITIZE:-OFF}
dir=build
[ "$sanitize" = "ON" ] && dir=build-asan
werror=OFF
[ -n "${CI:-}" ] && werror=ON
# The sanitizer build runs the tests; the benchmarks are built (and checked) by the normal one.
bench=ON
[ "$sanitize" = "ON" ] && bench=OFF
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${KELVORAN_BUILD_TYPE:-RelWithDebInfo}" \
  -DKELVORAN_SANITIZE="$sanitize" -DKELVORAN_WERROR="$werror" -DKELVORAN_BUILD_BENCH="$bench" >/dev/null
cmake --build "$dir" --parallel "$(nproc)" "$@"
