#!/usr/bin/env bash
# Configures and builds into build/ (or build-asan/ with KELVORAN_SANITIZE=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=${KELVORAN_SANITIZE:-OFF}
dir=build
[ "$sanitize" = "ON" ] && dir=build-asan
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${KELVORAN_BUILD_TYPE:-RelWithDebInfo}" \
  -DKELVORAN_SANITIZE="$sanitize" -DKELVORAN_WERROR="$werror" >/dev/null
cmake --build "$dir" --parallel "$(nproc)" "$@"
