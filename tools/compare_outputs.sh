#!/usr/bin/env bash
# Runs nj-sdof-spectrum and nj-sdof-batch of two builds on the sample record and on every record
# fixture, with the same arguments from the same folder, and compares what each writes (standard
# output, standard error, exit status, and the files it makes) byte for byte. For a change that
# must not change any output: tools/compare_outputs.sh BEFORE_BUILD AFTER_BUILD
# (build folders of two checkouts). With Xvfb it also compares the window's screenshot.
set -uo pipefail
cd "$(dirname "$0")/.."
before=$(realpath "$1")
after=$(realpath "$2")
work=$(mktemp -d)
[ -n "${KEEP_OUTPUTS:-}" ] && echo "outputs kept in $work" || trap 'rm -rf "$work"' EXIT
program() { find "$1" -name "$2" -type f -perm -u+x | head -n 1; }
records=(examples/GM1.TXT tests/data/records/*)
cases=0
differ=0

# run NAME PROGRAM ARGS...: the outputs of one run into $work/<side>/NAME.*
run() {
  local side=$1 name=$2
  shift 2
  local out="$work/$side/$name"
  mkdir -p "$out.files"
  (cd "$out.files" && "$@" >"$out.stdout" 2>"$out.stderr" </dev/null
   echo $? >"$out.status")
}

for side in before after; do
  build=${!side}
  spectrum=$(program "$build" nj-sdof-spectrum)
  batch=$(program "$build" nj-sdof-batch)
  for r in "${records[@]}"; do
    n=$(basename "$r")
    a=$PWD/$r
    run $side "spectrum-exact-$n" "$spectrum" --dt 0.02 --units g --damping 0.02,0.05,0.1 "$a"
    run $side "spectrum-classic-$n" "$spectrum" --dt 0.02 --method classic --refine off \
      --periods 0,0.05,0.3,1,3 --scale 981 "$a"
    run $side "spectrum-rotd-$n" "$spectrum" --dt 0.02 --rotd --periods 0.01:5:40 "$a" "$a"
    run $side "batch-open-$n" "$batch" --open "$a" --report report.txt --chart chart.bmp --series 2
  done
  for s in 1 2 3 4; do
    run $side "batch-gm1-series$s" "$batch" --record "$PWD/examples/GM1.TXT" --report - \
      --chart chart.bmp --series $s
  done
  run $side "spectrum-usage" "$spectrum" --periods nonsense "$PWD/examples/GM1.TXT"
  run $side "batch-usage" "$batch" --series 9
  if command -v xvfb-run >/dev/null && [ -x "$build/ui/nj-sdof-screenshot" ]; then
    mkdir -p "$work/$side/window.files"
    (cd examples && xvfb-run -a -s "-screen 0 1024x768x24" "$build/ui/nj-sdof-screenshot" \
      "$work/$side/window.files/screenshot.png" >/dev/null 2>&1)
    mkdir -p "$work/$side/spectrum-window.files"
    (cd examples && xvfb-run -a -s "-screen 0 1280x1024x24" \
      "$build/ui/nj-sdof-spectrum-screenshot" "$work/$side/spectrum-window.files" >/dev/null 2>&1)
  fi
done

for f in $(cd "$work/before" && find . -type f | sort); do
  cases=$((cases + 1))
  if ! cmp -s "$work/before/$f" "$work/after/$f"; then
    echo "differs: $f"
    differ=$((differ + 1))
  fi
done
extra=$(cd "$work/after" && find . -type f | sort | while read -r f; do
  [ -e "$work/before/$f" ] || echo "$f"; done)
[ -z "$extra" ] || { echo "only after: $extra"; differ=$((differ + 1)); }
echo "compared $cases outputs of ${#records[@]} records: $differ differ"
[ "$differ" -eq 0 ]
