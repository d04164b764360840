#!/usr/bin/env bash
# Installs what building, running and testing Kelvoran needs on Debian 12, then unpacks the
# Outfit font files from their npm package into .deps/. Safe to run again: it only installs
# what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config git ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-multimedia-dev qt6-webengine-dev qt6-webchannel-dev
  qcoro-qt6-dev libboost-json1.81-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-libav
  libavformat-dev libavcodec-dev
  gstreamer1.0-tools libsoup-3.0-0 libqt6webenginecore6-bin
  fonts-jetbrains-mono fonts-material-design-icons-iconfont fonts-noto-color-emoji fonts-symbola qt6-base-private-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang
  xvfb xauth imagemagick poppler-utils ffmpeg
  pulseaudio pulseaudio-utils gstreamer1.0-pulseaudio
)
# npm fetches the Outfit font package; the machine's own Node.js is used when there is one.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

outfit=.deps/outfit/package/400Regular/Outfit_400Regular.ttf
if [ ! -f "$outfit" ]; then
  echo "Fetching the Outfit font files (@expo-google-fonts/outfit)"
  rm -rf .deps/outfit && mkdir -p .deps/outfit
  tarball=$(cd .deps/outfit && npm pack --silent @expo-google-fonts/outfit@0.4.3)
  tar -xzf ".deps/outfit/$tarball" -C .deps/outfit
  rm -f ".deps/outfit/$tarball"
fi
