#!/usr/bin/env bash
# Installs what is missing, checks the formatting and the include directions, builds, and runs every test (under root, the
# platform tests and every test skipped for root again as nobody; then the Python tests without
# the optional modules and the window and thread tests on one core, tools/constrained_tests.sh).
# Ends with ctest's count.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
set +e
bash tools/check_format.sh
format_status=$?
python3 tools/check_includes.py
include_status=$?
set -e
bash tools/build.sh
cd build
set +e
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 2>&1 | tee ctest.log
status=${PIPESTATUS[0]}
bash ../tools/unprivileged_tests.sh . ctest.log
unprivileged_status=$?
bash ../tools/constrained_tests.sh .
constrained_status=$?
set -e
[ "$format_status" -eq 0 ] || { echo "Formatting check failed (see above)."; status=1; }
[ "$include_status" -eq 0 ] || { echo "Include check failed (see above)."; status=1; }
[ "$unprivileged_status" -eq 0 ] || { echo "Tests run as nobody failed (see above)."; status=1; }
[ "$constrained_status" -eq 0 ] ||
  { echo "Tests without the optional modules or on one core failed (see above)."; status=1; }
# The count again as the very last line, after ctest's list of skipped tests.
grep -E "tests passed, [0-9]+ tests failed out of [0-9]+" ctest.log | tail -n 1
exit "$status"
