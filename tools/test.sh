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
# As root every permission check passes, so the platform tests run again as the unprivileged
# user nobody (from a copy that nobody may reach): the file tests of refused access count there.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
  copy=$(mktemp -d)
  chmod 755 "$copy"
  cp platform/nj_platform_tests "$copy/"
  echo "== Platform tests as the user nobody"
  (cd "$copy" && setpriv --reuid=nobody --regid=nogroup --clear-groups ./nj_platform_tests \
    --gtest_brief=1) >unprivileged.log 2>&1
  unprivileged=$?
  tail -n 20 unprivileged.log
  rm -rf "$copy"
  [ "$unprivileged" -eq 0 ] || status=1
fi
set -e
# The count again as the very last line, after ctest's list of skipped tests.
grep -E "tests passed, [0-9]+ tests failed out of [0-9]+" ctest.log | tail -n 1
exit "$status"
