#!/usr/bin/env bash
# The sanitizer and fuzz checks. Builds the libraries, their tests and the fuzz targets with
# clang, AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/ and runs the tests;
# then runs each fuzz target for FUZZ_SECONDS (default 45) on its seed corpus. A finding ends
# the script with a non-zero status and leaves its input in build-fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-45}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}  # hits across checkouts in other folders
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DNJ_FUZZ=ON -DNJ_BUILD_UI=OFF -DNJ_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-fuzz

# A refused allocation returns null instead of ending the program: the reader turns it into
# its "too large for the memory available" message.
export ASAN_OPTIONS=allocator_may_return_null=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== Tests with AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --test-dir build-fuzz --output-on-failure -j2

# The reader's targets run on a small stack (ulimit -s, in KiB) and with a short time limit per
# input (-timeout, seconds), so that a format recogniser that recurses or backtracks on a long
# line is a finding, not just a slow run.
for target in record_import number_read number_write record_reader record_formats plain_lines; do
  per_input=10
  stack=$(ulimit -s)
  case "${target}" in
    record_reader | record_formats | plain_lines) per_input=3 stack=2048 ;;
  esac
  echo "== Fuzzing ${target} for ${seconds} s"
  work=build-fuzz/corpus/${target}
  findings=build-fuzz/findings/${target}
  mkdir -p "${work}" "${findings}"
  # New inputs go to the first folder; the seeds in the repository stay as they are.
  if ! (ulimit -s "${stack}" && exec "build-fuzz/fuzz/fuzz_${target}" \
      -max_total_time="${seconds}" -timeout="${per_input}" -rss_limit_mb=2048 \
      -artifact_prefix="${findings}/" "${work}" "fuzz/corpus/${target}") \
      >"build-fuzz/fuzz_${target}.log" 2>&1; then
    tail -n 60 "build-fuzz/fuzz_${target}.log"
    echo "fuzz_${target} found a fault; its input is in ${findings}/"
    exit 1
  fi
  grep -E "^#[0-9]+.*DONE|Done [0-9]+ runs" "build-fuzz/fuzz_${target}.log" | tail -n 1
done
