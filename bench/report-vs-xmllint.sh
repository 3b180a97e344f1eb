#!/usr/bin/env bash
# Whole-process timing: `quorvex-report --json` against `xmllint --noout` on the same 100-row
# project, RUNS times each (default 100); prints the medians in milliseconds.
#   bench/report-vs-xmllint.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-100}
command -v xmllint >/dev/null || { echo "xmllint is missing (package libxml2-utils)" >&2; exit 1; }
sample=$(mktemp --suffix=.xml)
trap 'rm -f "$sample"' EXIT
"$build/bin/bench_files" --write-sample "$sample"

median_ms() {
  local times=() i start end
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    times+=($((end - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.2f", m/1e6}'
}

report=$(median_ms "$build/bin/quorvex-report" --json "$sample")
lint=$(median_ms xmllint --noout "$sample")
echo "quorvex-report --json: median ${report} ms"
echo "xmllint --noout:       median ${lint} ms"
awk -v r="$report" -v l="$lint" 'BEGIN { printf "ratio: %.2f (target at most 2)\n", r / l }'
