#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test with ctest.
# KELVORAN_SANITIZE=ON builds and runs them under AddressSanitizer and UBSan instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
dir=build
[ "${KELVORAN_SANITIZE:-OFF}" = "ON" ] && dir=build-asan

export QT_QPA_PLATFORM=offscreen
export QT_MEDIA_BACKEND=gstreamer
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
# A sound server of the tests' own: the voice notes record a tone and play it back.
source scripts/test-audio.sh
start_test_audio
trap 'stop_test_audio; rm -rf "$XDG_RUNTIME_DIR"' EXIT
# Qt's own leaks at exit are not ours to report, nor the sized deletes inside Qt WebEngine's
# browser code (it frees some of its objects through a base of another size), nor what
# GStreamer's HTTP source does wrong on its own threads (scripts/asan.supp).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:new_delete_type_mismatch=0:suppressions=$PWD/scripts/asan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# ctest starts the longest tests first when it has their times from an earlier run (its cost
# data); on a fresh machine the sanitizer pass takes them from the normal pass, so that its
# slowest tests do not start last and leave the other cores idle at the end.
cost=Testing/Temporary/CTestCostData.txt
if [ "$dir" != build ] && [ ! -f "$dir/$cost" ] && [ -f "build/$cost" ]; then
  mkdir -p "$dir/Testing/Temporary"
  cp "build/$cost" "$dir/$cost"
fi

ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)"
