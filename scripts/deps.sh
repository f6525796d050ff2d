#!/usr/bin/env bash
# Installs the Debian packages the build and tests need, when any is missing.
# Sourced by scripts/play and scripts/test.
PELVORIN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libglm-dev nlohmann-json3-dev libstb-dev libopenal-dev
  fonts-open-sans fonts-wqy-microhei
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth mono-mcs mono-runtime clang libclang-rt-14-dev libbullet-dev
)

pelvorin_install_deps() {
  local missing=()
  for p in "${PELVORIN_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
