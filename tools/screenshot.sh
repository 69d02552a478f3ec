#!/usr/bin/env bash
# Saves the README's pictures under Xvfb, from the sample record examples/GM1.TXT:
#   docs/screenshot.png            the window after "导入地震波" and "分析计算";
#   docs/workbench-peer.png        the window with the sample written as a PEER file (in g) open,
#                                  worked in cm/s² (tools/make_peer_sample.py);
#   docs/spectrum-log.png          the spectrum window of that PEER file, PSA on a logarithmic
#                                  period axis;
#   docs/spectrum-tripartite.png   the spectrum window's tripartite view, three dampings;
#   docs/spectrum-target.png       a synthetic PEER record's spectrum with a GB 50011 target;
#   docs/suite.png                 seven synthetic records matched to that target, with the table;
#   docs/suite-screening.png       the screening view over those records (--select 4);
#   docs/suite-rotd.png            six of them as three RotD100 pairs;
#   docs/suite-report.png          the first page of the suite's report for the calculation book
#                                  (docs/suite-report.pdf, every page), at 100 dpi (pdftoppm);
#   docs/processing-kiknet.png     the record processing window on the sample written as a raw
#                                  KiK-net file (tools/make_kiknet_sample.py);
#   docs/spectrum-overlay.png      three synthetic records overlaid in the spectrum window;
#   docs/spectrum-ductility.png    a constant-ductility spectrum;
#   docs/inelastic-history.png     the inelastic response history at T = 1 s;
#   docs/suite-artificial.png      five synthetic records and two artificial ones in the suite.
# Needs a build (bash tools/build.sh), or give the build folder as $1.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
[ -f examples/GM1.TXT ] || python3 tools/make_sample_record.py examples/GM1.TXT
mkdir -p docs
docs="$PWD/docs"
cd examples
xvfb-run -a -s "-screen 0 1024x768x24" "../$build/ui/nj-sdof-screenshot" "$docs/screenshot.png"
echo "wrote $docs/screenshot.png"
peer="$(mktemp -d)/sample_peer.AT2"
python3 ../tools/make_peer_sample.py "$peer"
xvfb-run -a -s "-screen 0 1024x768x24" "../$build/ui/nj-sdof-screenshot" \
  "$docs/workbench-peer.png" "$peer"
echo "wrote $docs/workbench-peer.png"
xvfb-run -a -s "-screen 0 1280x1024x24" "../$build/ui/nj-sdof-spectrum-screenshot" "$docs" "$peer"
rm -r "$(dirname "$peer")"
[ -f suite/SYN7.AT2 ] || python3 make_suite_records.py suite
xvfb-run -a -s "-screen 0 1280x1024x24" "../$build/ui/nj-sdof-suite-screenshot" "$docs"
pdftoppm -r 100 -png -f 1 -l 1 -singlefile "$docs/suite-report.pdf" "$docs/suite-report"
echo "wrote $docs/suite-report.png"
kiknet="$(mktemp -d)/sample_kiknet.EW2"
python3 ../tools/make_kiknet_sample.py "$kiknet"
xvfb-run -a -s "-screen 0 1280x1024x24" "../$build/ui/nj-sdof-workbench-screenshot" "$docs" "$kiknet"
rm -r "$(dirname "$kiknet")"
