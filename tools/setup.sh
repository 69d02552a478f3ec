#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the window need, when missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-svg-dev libqcustomplot-dev libgl-dev fonts-liberation fonts-wqy-microhei
          xvfb xauth python3 clang libclang-rt-14-dev clang-format libre2-dev libfftw3-dev
          pybind11-dev python3-dev python3-numpy python3-pytest python3-scipy python3-matplotlib
          nlohmann-json3-dev poppler-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
