#!/usr/bin/env bash
# Saves docs/screenshot.png: the window under Xvfb after importing and analysing the sample
# record examples/GM1.TXT, as the buttons "导入地震波" and "分析计算" would.
# Needs a build (bash tools/build.sh), or give the build folder as $1.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
[ -f examples/GM1.TXT ] || python3 tools/make_sample_record.py examples/GM1.TXT
mkdir -p docs
out="$PWD/docs/screenshot.png"
cd examples
xvfb-run -a -s "-screen 0 1024x768x24" "../$build/ui/nj-sdof-screenshot" "$out"
echo "wrote $out"
