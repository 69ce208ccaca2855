#!/usr/bin/env bash
# Installs every Debian package the game, its tools and its tests need. Safe to run again.
#   scripts/install-deps.sh        the native build and its tests
#   scripts/install-deps.sh web    also the browser build: Emscripten, headless Chromium and its
#                                  driver, and a deb-src entry for the libraries' source packages
set -euo pipefail

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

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
if [ "${1:-}" = "web" ]; then
  packages+=(emscripten nodejs chromium chromium-driver dpkg-dev tcl python3)
fi

# The web libraries are built from Debian's source packages; apt needs a deb-src entry for them,
# made once beside the machine's own package sources.
src_entry=/etc/apt/sources.list.d/debian-src.sources
if [ "${1:-}" = "web" ] && ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  . /etc/os-release
  $SUDO tee "$src_entry" >/dev/null <<EOF_SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF_SOURCES
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ] || [ -n "${need_update:-}" ]; then
  $SUDO apt-get update -q -o DPkg::Lock::Timeout=600
fi
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get install -y -q -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}"
fi
