#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, and only those missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config ccache mold
  qt6-base-dev qt6-svg-dev libqscintilla2-qt6-dev qt6-qpa-plugins
  libtomlplusplus-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core python3-fonttools
  desktop-file-utils dpkg-dev
  # The accessibility test: a session bus, the AT-SPI bus, a virtual display with a window
  # manager, an AT-SPI client.
  dbus dbus-x11 at-spi2-core xvfb openbox python3-gi gir1.2-atspi-2.0
  # The language server's test through a real client.
  neovim
)
if [ "${QM_WITH_FUZZ:-}" = 1 ]; then packages+=(clang libclang-rt-dev); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
