#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Ends with ctest's count of tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
