#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the checks need, only those missing.
set -euo pipefail
packages=(build-essential ccache cmake ninja-build pkg-config clang libclang-rt-14-dev
  libhidapi-dev libudev-dev qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev qt6-svg-dev poppler-utils fonts-wqy-microhei qt6-translations-l10n xvfb xdotool xauth imagemagick srecord
  udev help2man file dpkg-dev desktop-file-utils appstream lintian
  dbus at-spi2-core python3-pyatspi)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
