#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Ends with ctest's count of tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
cd build
set +e
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 2>&1 | tee ctest.log
status=${PIPESTATUS[0]}
set -e
# The count again as the very last line, after ctest's list of skipped tests.
grep -E "tests passed, [0-9]+ tests failed out of [0-9]+" ctest.log | tail -n 1
exit "$status"
