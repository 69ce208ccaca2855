#!/usr/bin/env bash
# Installs every Debian package the game, its tools and its tests need. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libchipmunk-dev libsqlite3-dev sqlite3 rapidjson-dev
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev openssl
  libcairo2-dev libpango1.0-dev lame libmp3lame-dev mpg123 libmpg123-dev sox
  fonts-roboto-unhinted fonts-comfortaa
  openjdk-17-jdk-headless
  libgtest-dev libgmock-dev googletest libbenchmark-dev valgrind
  xvfb xauth libgl1-mesa-dri mesa-utils
  clang clang-format clang-tidy libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
