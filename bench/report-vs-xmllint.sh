#!/usr/bin/env bash
# Whole-process timing of `quorvex-report --json` against `xmllint --noout` on the same project
# file, for files of 1, 10 and 100 rows. Each report run is paired with one xmllint run
# (bench_pairs), and the median of the per-pair ratios is printed with its quartiles and range.
#   bench/report-vs-xmllint.sh [BUILD_DIR] [PAIRS] [ENDING]
# PAIRS defaults to 200; ENDING ("qvxproj", the default, or "xml") chooses the form of the files.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
pairs=${2:-200}
ending=${3:-qvxproj}
command -v xmllint >/dev/null || { echo "xmllint is missing (package libxml2-utils)" >&2; exit 1; }
for program in quorvex-report bench_files bench_pairs; do
  [ -x "$build/bin/$program" ] || { echo "$build/bin/$program is missing: build it first" >&2; exit 1; }
done
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

echo "quorvex-report --json (A) against xmllint --noout (B), $pairs pairs, .$ending files"
for rows in 1 10 100; do
  sample="$folder/sample-$rows.$ending"
  "$build/bin/bench_files" --write-sample "$sample" "$rows"
  echo "--- $rows row(s), $(stat -c %s "$sample") bytes"
  "$build/bin/bench_pairs" "$pairs" -- "$build/bin/quorvex-report" --json "$sample" \
    -- xmllint --noout "$sample"
done
