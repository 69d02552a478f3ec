#!/usr/bin/env bash
# Installs what is missing, builds, and starts the window in examples/, whose GM1.TXT is the
# synthetic sample record ("导入地震波" reads GM1.TXT from the working directory).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
[ -f examples/GM1.TXT ] || python3 tools/make_sample_record.py examples/GM1.TXT
cd examples
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ../build/ui/nj-sdof "$@"
fi
echo "No display: starting nj-sdof under Xvfb (invisible; stop it with Ctrl+C)." >&2
exec xvfb-run -a -s "-screen 0 1024x768x24" ../build/ui/nj-sdof "$@"
