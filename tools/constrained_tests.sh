#!/usr/bin/env bash
# The tests again under the conditions a well-stocked or slow machine would hide:
#  - the Python module's tests with every optional module hidden from the interpreter (those a
#    test names with @pytest.mark.needs_module, see python/tests/conftest.py): each test that
#    uses one declares it and is skipped here, every other test must pass without it, and a
#    path that depends on it (the example's plot) is tested both ways;
#  - the window tests, the tests of threads and the Python module's tests pinned to one core
#    (taskset -c 0), where a job that was thought to finish (or not to finish) by some time, or
#    a pool sized by the core count, shows.
# Usage: tools/constrained_tests.sh BUILD_DIR. Exits non-zero when a test fails.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
status=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
export QT_QPA_PLATFORM=offscreen

# The Python tests through ctest, which gives them their environment (the programs' paths).
has_python_tests() { (cd "$build" && ctest -N -R '^python\.' | grep -q 'Total Tests: [1-9]'); }
if has_python_tests; then
  hidden=$(grep -ho 'needs_module("[A-Za-z0-9_]*"' "$source_dir"/python/tests/*.py |
           sed 's/needs_module("//; s/"$//' | sort -u | paste -sd, -)
  echo "== Python tests without the optional modules: ${hidden:-none}"
  (cd "$build" && NJ_HIDE_PYTHON_MODULES=$hidden ctest --output-on-failure -R '^python\.') ||
    status=1
fi

if command -v taskset >/dev/null; then
  thread_filter='InOrderJobs.*:RunWork.*:*Thread*:*Parallel*:*Cancel*'
  for program in "$build"/*/nj_*_tests "$build"/ui/*/nj_*_tests; do
    [ -x "$program" ] || continue
    filter=$thread_filter
    case "$(basename "$program")" in nj_ui_*_tests) filter='*' ;; esac
    "$program" --gtest_list_tests --gtest_filter="$filter" 2>/dev/null | grep -q '^  ' || continue
    echo "== On one core: $(basename "$program") --gtest_filter=$filter"
    taskset -c 0 "$program" --gtest_brief=1 --gtest_filter="$filter" >"$log" 2>&1 || status=1
    grep -v 'This plugin does not support' "$log"
  done
  if has_python_tests; then
    echo "== On one core: the Python module's tests"
    (cd "$build" && taskset -c 0 ctest --output-on-failure -R '^python\.') || status=1
  fi
else
  echo "Constrained tests: no taskset here, the tests on one core did not run."
  status=1
fi
exit "$status"
