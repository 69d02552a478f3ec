#!/usr/bin/env bash
# Checks that every tracked C++ source is formatted as .clang-format says; lists what is not.
# `clang-format -i FILE` formats a file in place.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t listed < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t listed < <(find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)
fi
files=()
for f in "${listed[@]}"; do [ -f "$f" ] && files+=("$f"); done
clang-format --dry-run --Werror "${files[@]}"
echo "Formatting: ${#files[@]} sources checked."
