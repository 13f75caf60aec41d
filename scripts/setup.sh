#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  libstb-dev libsdl2-dev libimgui-dev libcli11-dev libcpp-httplib-dev libtweeny-dev
  libssl-dev zlib1g-dev libbrotli-dev libgl-dev python3
  # Models: glTF 2.0 files.
  libtinygltf-dev
  # The windowed game: its font, and a virtual display with Mesa's software renderer for the
  # screenshot test and the frame-rate benchmark.
  fonts-dejavu-core xvfb libgl1-mesa-dri
  # Keys and the mouse on that display, for the inspector's test.
  xdotool
  # The fuzz targets: clang and its libFuzzer runtime.
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
