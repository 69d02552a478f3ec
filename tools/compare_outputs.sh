#!/usr/bin/env bash
# Runs nj-sdof-spectrum, nj-sdof-batch and nj-sdof-suite of two builds on the sample record and on every record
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

# suite_file_runs: nj-sdof-suite match --save-suite and --suite (uses $side, $suite, $syn, $gb).
# The suite file read is the same for both builds; its options and records are replaced by those
# of the command line where it gives them.
suite_file_runs() {
  local file=$work/suite-file.njsuite r
  if [ ! -e "$file" ]; then
    {
      printf '{"format": "nj-sdof suite", "version": 1, "target": "%s",\n' "$gb"
      printf ' "options": {"structure_periods": [1.2, 0.4], "damping": 0.04, "range": [0.1, 3],'
      printf ' "method": "mse", "pga": null, "lift": true, "rotd": false, "components": 1,'
      printf ' "principal": "first", "select": 3, "factor_limits": [0.5, 2], "dt": 0.02,'
      printf ' "units": "g", "scale": 1.5},\n "report": {"project": "P", "engineer": "E"},\n'
      printf ' "records": [{"path": "%s", "ticked": true, "origin": "artificial"},\n' "${syn[0]}"
      for r in "${syn[@]:1:3}"; do printf '  {"path": "%s", "ticked": true},\n' "$r"; done
      printf '  {"path": "%s", "ticked": false},\n' "${syn[4]}"
      printf '  {"path": "%s/gone.AT2", "ticked": true}]}\n' "$work"
    } >"$file"
  fi
  run $side "suite-save" "$suite" match --target "$gb" --structure-periods 0.4,1 --lift \
    --components 2 --principal first --artificial "${syn[1]}" --adjusted "${syn[2]}" --dt 0.02 \
    --units gal --scale 2 --select 2 --factor-limits 0.5:3 --range 0.1:4 --method period \
    --save-suite saved.njsuite "${syn[@]:0:6}"
  run $side "suite-read" "$suite" match --suite "$file" --save-suite again.njsuite --csv s.csv
  run $side "suite-read-options" "$suite" match --suite "$file" --damping 0.05 --method pga \
    --pga 0.3 --components 2 --dt 0.01 --units cm/s2 --scale 1 --structure-periods 1 \
    --factor-limits 0.25:4 --select 1 --range 0.2:2 --target "$asce" --save-suite again.njsuite
  run $side "suite-read-records" "$suite" match --suite "$file" --rotd --factor-limits 0.1:10 \
    --save-suite again.njsuite "${syn[@]:4:2}"
  run $side "suite-read-bad" "$suite" match --suite "$work/target.txt"
  run $side "suite-read-none" "$suite" match --suite "$work/none.njsuite"
}

# suite_runs: nj-sdof-suite's verbs, options and usage errors (uses $side and $suite).
suite_runs() {
  local gm1=$PWD/examples/GM1.TXT syn=() f
  for f in examples/suite/*.AT2; do syn+=("$PWD/$f"); done
  local gb=gb50011,intensity=8,level=frequent,site=II,group=1
  local asce=asce7,sds=1,sd1=0.6,tl=8
  local ec8=ec8,type=1,ground=B,ag=0.25
  printf '0.1 0.5\n0.5 1.0\n1 0.6\n4 0.1\n' >"$work/target.txt"
  local targets=(
    "$gb" gb50011,intensity=7.5,level=rare,site=I0,group=3
    gb50011,intensity=9,level=fortification,site=IV,group=2 "$asce" "$asce,mce"
    "$ec8" ec8,type=2,ground=E,ag=0.1,importance=1.2 "file=$work/target.txt")
  local i=0 t
  for t in "${targets[@]}"; do
    i=$((i + 1))
    run $side "suite-target-$i" "$suite" target --target "$t"
    run $side "suite-target-list-$i" "$suite" target --target "$t" --periods 0,0.05,0.3,1,3,7 \
      --damping 0.03
    run $side "suite-target-range-$i" "$suite" target --target "$t" --periods 0.01:10:25 \
      --output target.csv
  done
  run $side "suite-measures-syn" "$suite" measures --fourier fas.csv --bracket 0.02 "${syn[@]}"
  for r in "${records[@]}"; do
    run $side "suite-measures-$(basename "$r")" "$suite" measures --dt 0.02 --units g \
      --scale 2 --fourier fas.csv --output m.csv "$PWD/$r"
  done
  run $side "suite-match-gb" "$suite" match --target "$gb" --structure-periods 0.4,1 \
    --csv suite.csv --spectra spectra.csv --write-scaled scaled "${syn[@]}"
  local m
  for m in pga period mse none; do
    run $side "suite-match-$m" "$suite" match --target "$asce" --structure-periods 1 \
      --method $m --csv suite.csv --spectra spectra.csv --write-scaled out "${syn[@]}"
  done
  run $side "suite-match-pga" "$suite" match --target "$ec8" --structure-periods 0.5 \
    --method pga --pga 0.3 --range 0.1:2 "${syn[@]}"
  run $side "suite-match-select" "$suite" match --target "$asce" --structure-periods 0.8,1.5 \
    --select 4 --factor-limits 0.5:3 --csv suite.csv "${syn[@]}"
  run $side "suite-match-lift" "$suite" match --target "$ec8" --structure-periods 1 --lift \
    --jobs 1 --output report.txt "${syn[@]}"
  run $side "suite-match-rotd" "$suite" match --target "$asce" --structure-periods 1 --rotd \
    --csv suite.csv --spectra spectra.csv --write-scaled w "${syn[@]:0:6}"
  run $side "suite-match-gm1" "$suite" match --target "$gb" --structure-periods 1 --dt 0.02 \
    --units gal --scale 0.5 --write-scaled w "$gm1" "$PWD/tests/data/records/peer_nan.AT2" "$gm1"
  run $side "suite-match-nounit" "$suite" match --target "$asce" --structure-periods 1 \
    --dt 0.02 "$gm1"
  suite_file_runs
  run $side "suite-target-bad" "$suite" target --target gb50011,intensity=10
  run $side "suite-help" "$suite" --help
  run $side "suite-help-verb" "$suite" match -h
  local usage=(
    "" "frob" "target" "target --target $asce x" "measures" "match $gm1"
    "match --target $asce $gm1" "measures --frob $gm1" "measures --dt" "measures --dt=0 $gm1"
    "measures --dt -1 $gm1" "measures --scale x $gm1" "measures --units furlong $gm1"
    "measures --jobs 0 $gm1" "measures --jobs 99999999999 $gm1" "measures --output= $gm1"
    "measures --bracket 0 $gm1" "measures --fourier '' $gm1" "measures --periods 1 $gm1"
    "target --target $asce --scale 2" "target --target $asce --periods 1,,2"
    "target --target $asce --periods 1:0.1:5" "target --target $asce --periods 1:2:0"
    "target --target $asce --periods -1" "target --target $asce --damping 1"
    "match --target $asce --structure-periods 0 $gm1"
    "match --target $asce --structure-periods 1 --range 2:1 $gm1"
    "match --target $asce --structure-periods 1 --range 2 $gm1"
    "match --target $asce --structure-periods 1 --method best $gm1"
    "match --target $asce --structure-periods 1 --pga 0 $gm1"
    "match --target $asce --structure-periods 1 --select 0 $gm1"
    "match --target $asce --structure-periods 1 --factor-limits 2:1 $gm1"
    "match --target $asce --structure-periods 1 --rotd $gm1"
    "match --target $asce --structure-periods 1 --write-scaled '' $gm1"
    "match --target $asce --structure-periods 1 --csv $gm1 $gm1"
    "match --target $asce --structure-periods 1 --output $gm1 $gm1"
    "measures --fourier $gm1 $gm1" "measures --lift $gm1" "match --lift=1 $gm1"
    "measures -- $gm1" "measures --help --dt 0")
  i=0
  for t in "${usage[@]}"; do
    i=$((i + 1))
    eval "run $side suite-usage-$i \"\$suite\" $t"
  done
}

for side in before after; do
  build=${!side}
  spectrum=$(program "$build" nj-sdof-spectrum)
  batch=$(program "$build" nj-sdof-batch)
  suite=$(program "$build" nj-sdof-suite)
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
  run $side "spectrum-help" "$spectrum" --help
  run $side "batch-help" "$batch" --help
  [ -n "$suite" ] && suite_runs
  if command -v xvfb-run >/dev/null && [ -x "$before/ui/nj-sdof-screenshot" ] &&
    [ -x "$after/ui/nj-sdof-screenshot" ]; then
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
