#!/usr/bin/env bash
# Installs the Debian packages the build needs; a fast no-op when all are present.
set -euo pipefail
PKGS=(build-essential cmake pkg-config ccache libsdl2-dev libepoxy-dev libbullet-dev
  libglm-dev nlohmann-json3-dev libimgui-dev libstb-dev fonts-dejavu-core libgtest-dev
  libgmock-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri libegl-mesa0 xdotool clang-format python3)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "setup: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" != 0 ]; then
  command -v sudo >/dev/null || { echo "setup: run as root or install: ${missing[*]}" >&2; exit 1; }
  SUDO=sudo
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || true
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
