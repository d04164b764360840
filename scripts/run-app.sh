#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kelvoran.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh --target kelvoran
if [ -z "${QT_MEDIA_BACKEND:-}" ]; then export QT_MEDIA_BACKEND=gstreamer; fi
exec build/host/kelvoran "$@"
