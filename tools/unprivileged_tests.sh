#!/usr/bin/env bash
# Under root every permission check passes, so tests run again as the unprivileged user nobody:
# the whole platform test program (the file tests of refused access count there), and in every
# other test program the tests that ctest reported skipped. The programs are copied where nobody
# can reach them, and nobody gets a temporary folder of its own. Exits non-zero when one fails.
# Usage: tools/unprivileged_tests.sh BUILD_DIR CTEST_LOG
set -euo pipefail
build=$(cd "$1" && pwd)
log=$2
if [ "$(id -u)" -ne 0 ]; then
  echo "Unprivileged tests: not running as root, they ran with ctest."
  exit 0
fi
if ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
  echo "Unprivileged tests: no setpriv or no user nobody here."
  exit 0
fi
mapfile -t skipped < <(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (Skipped)$/\1/p' "$log")
skipped_filter=$(IFS=:; echo "${skipped[*]}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
mkdir "$scratch/bin" "$scratch/tmp"
chown nobody:nogroup "$scratch/tmp"
export QT_QPA_PLATFORM=offscreen
status=0
for program in "$build"/*/nj_*_tests "$build"/ui/*/nj_*_tests; do
  [ -x "$program" ] || continue
  name=$(basename "$program")
  if [ "$name" = nj_platform_tests ]; then
    filter="*"
  else
    [ -n "$skipped_filter" ] || continue
    filter=$skipped_filter
    "$program" --gtest_list_tests --gtest_filter="$filter" 2>/dev/null | grep -q '^  ' || continue
  fi
  cp "$program" "$scratch/bin/"
  echo "== As the user nobody: $name --gtest_filter=$filter"
  (cd "$scratch/tmp" &&
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
      env TMPDIR="$scratch/tmp" HOME="$scratch/tmp" \
      "$scratch/bin/$name" --gtest_brief=1 --gtest_filter="$filter") || status=1
done
exit "$status"
