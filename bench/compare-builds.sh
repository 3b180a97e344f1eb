#!/usr/bin/env bash
# Compares the speed of two builds side by side, so that a change can show what it costs:
#   bench/compare-builds.sh OLD_BUILD NEW_BUILD [ROUNDS]
# OLD_BUILD and NEW_BUILD are the build folders (build/) of two checkouts, built in Release with
# the benchmarks. Each figure is measured ROUNDS times (5 by default), the two builds taking turns
# within each round and starting alternately, so that both see the same machine; the table gives
# each build's median over the rounds and the median of the per-round ratios NEW / OLD. Whole
# processes are timed in pairs (bench_pairs), which keeps a machine that gets busier or quieter
# out of their ratios. The figures:
#   report / xmllint, 100 rows and 1 row: whole runs of `quorvex-report --json` against
#     `xmllint --noout` on the same project file (the benchmark's sample), median per-pair ratio
#   read a project file, 100 rows and 1 row: bench_files, reading the project form from memory
#   edit cycle, typed count and drag step: bench_edit on a shown window of 100 rows
#   build all 100 rows of a window: bench_window, BM_BuildWindow100Rows/1
#   whole process to first paint and exit, 100 rows: the window program of bench_window started,
#     painted once and ended, offscreen, with a preferences file asking for 100 rows
# Fails when a program is missing or a benchmark gives no figure.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: bench/compare-builds.sh OLD_BUILD NEW_BUILD [ROUNDS]" >&2
  exit 64
fi
old=$(realpath "$1")
new=$(realpath "$2")
rounds=${3:-5}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "ROUNDS must be a whole number from 1" >&2; exit 64; }

missing=()
command -v xmllint >/dev/null || missing+=("xmllint (package libxml2-utils)")
for build in "$old" "$new"; do
  for program in quorvex-report bench_files bench_edit bench_window bench_pairs; do
    [ -x "$build/bin/$program" ] || missing+=("$build/bin/$program")
  done
done
if [ ${#missing[@]} -gt 0 ]; then
  printf 'missing: %s\n' "${missing[@]}" >&2
  echo "build both with the benchmarks (cmake --build BUILD --target quorvex-report bench_files bench_edit bench_window bench_pairs)" >&2
  exit 1
fi
pairs=$new/bin/bench_pairs

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
trap 'echo "compare-builds: a measurement failed (line $LINENO)" >&2' ERR
export LANGUAGE=en LC_ALL=C QT_QPA_PLATFORM=offscreen
# The window programs read and write preferences: never the user's own.
export XDG_CONFIG_HOME=$folder/config
mkdir -p "$XDG_CONFIG_HOME/quorvex"
sed -e 's#<PrefContentRows>[0-9]*</PrefContentRows>#<PrefContentRows>99</PrefContentRows>#' \
  tests/data/prefs/default.pref >"$XDG_CONFIG_HOME/quorvex/com.quorvexDefault.pref"
grep -q '<PrefContentRows>99<' "$XDG_CONFIG_HOME/quorvex/com.quorvexDefault.pref" ||
  { echo "cannot make a preferences file of 100 rows" >&2; exit 1; }
for rows in 1 100; do "$new/bin/bench_files" --write-sample "$folder/sample-$rows.qvxproj" "$rows"; done

# Each measurement prints one number per figure it gives, in the order of `figures`, or fails.
figures=(report100 report1 read100 read1 typed drag rows start)
declare -A label=(
  [report100]="report --json / xmllint --noout, 100 rows"
  [report1]="report --json / xmllint --noout, 1 row"
  [read100]="read a project file, 100 rows (ms)"
  [read1]="read a project file, 1 row (us)"
  [typed]="edit cycle, typed count (ms)"
  [drag]="edit cycle, drag step (ms)"
  [rows]="building all 100 rows of a window (ms)"
  [start]="whole process to first paint and exit, 100 rows (ms)"
)

# The number after "label:" in bench_pairs' output ("A / B:   median 0.93 (...)").
pairs_median() { awk -v key="$1" '$0 ~ "^" key { for (i = 1; i <= NF; ++i) if ($i == "median") { print $(i + 1); exit } }'; }

report_ratio() { # BUILD ROWS
  "$pairs" 40 -- "$1/bin/quorvex-report" --json "$folder/sample-$2.qvxproj" \
    -- xmllint --noout "$folder/sample-$2.qvxproj" | pairs_median "A / B:"
}

# The median real time of a Google Benchmark line, in the given unit.
benchmark_time() { # NAME-PATTERN UNIT
  awk -v name="$1" -v unit="$2" '$1 ~ name && $1 ~ /_median$/ {
    v = $2; u = $3
    f = (u == "ns") ? 1e-6 : (u == "us") ? 1e-3 : (u == "ms") ? 1 : (u == "s") ? 1e3 : -1
    if (f < 0) exit 1
    print (unit == "us") ? v * f * 1e3 : v * f; exit }'
}

read_times() { # BUILD
  local out
  out=$("$1/bin/bench_files" --benchmark_filter='BM_ReadProjectForm/rows:(1|100)/' \
    --benchmark_min_time=0.2 2>/dev/null)
  benchmark_time 'rows:100/' ms <<<"$out"
  benchmark_time 'rows:1/' us <<<"$out"
}

# QtTest's "N msecs per iteration (total: T, iterations: I)", as T / I for more digits.
edit_times() { # BUILD
  local out
  out=$("$1/bin/bench_edit" 2>/dev/null)
  for test in countTypedAndCommitted durationDraggedOneEvent; do
    awk -v test="$test" 'found && /msecs per iteration/ {
        gsub(/[(),]/, " "); for (i = 1; i <= NF; ++i) { if ($i == "total:") t = $(i + 1); if ($i == "iterations:") n = $(i + 1) }
        printf "%.4f\n", t / n; exit }
      $0 ~ "RESULT : BenchEdit::" test "\\(\\)" { found = 1 }' <<<"$out"
  done
}

build_rows_time() { # BUILD
  "$1/bin/bench_window" --benchmark_filter='BM_BuildWindow100Rows/1/' 2>/dev/null |
    benchmark_time 'BM_BuildWindow100Rows/1/' ms
}

# One round: every figure of OLD and of NEW, the builds in the given order.
declare -A values
round() { # FIRST SECOND
  local side build out
  for side in "$@"; do
    build=${!side}
    values[$side,report100,$r]=$(report_ratio "$build" 100)
    values[$side,report1,$r]=$(report_ratio "$build" 1)
    out=$(read_times "$build")
    values[$side,read100,$r]=$(sed -n 1p <<<"$out")
    values[$side,read1,$r]=$(sed -n 2p <<<"$out")
    out=$(edit_times "$build")
    values[$side,typed,$r]=$(sed -n 1p <<<"$out")
    values[$side,drag,$r]=$(sed -n 2p <<<"$out")
    values[$side,rows,$r]=$(build_rows_time "$build")
  done
  # Whole starts of the two builds in pairs: NEW is A, OLD is B.
  out=$("$pairs" 10 -- "$new/bin/bench_window" --cold-child 1 -- "$old/bin/bench_window" --cold-child 1)
  values[new,start,$r]=$(pairs_median "A:" <<<"$out")
  values[old,start,$r]=$(pairs_median "B:" <<<"$out")
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "OLD: $old"
echo "NEW: $new"
printf '%s rounds, %s to ' "$rounds" "$(date '+%H:%M:%S')"
for ((r = 1; r <= rounds; r++)); do
  if ((r % 2)); then round old new; else round new old; fi
done
date '+%H:%M:%S'

failed=0
printf '\n%-54s %10s %10s %10s\n' "Figure (median of $rounds rounds)" OLD NEW "NEW/OLD"
for figure in "${figures[@]}"; do
  olds=() news=() ratios=()
  for ((r = 1; r <= rounds; r++)); do
    o=${values[old,$figure,$r]:-} n=${values[new,$figure,$r]:-}
    if [[ ! $o =~ ^[0-9.eE+-]+$ || ! $n =~ ^[0-9.eE+-]+$ ]]; then
      failed=1
      continue
    fi
    olds+=("$o") news+=("$n")
    ratios+=("$(awk -v a="$n" -v b="$o" 'BEGIN { if (b > 0) printf "%.4f\n", a / b }')")
  done
  if [ ${#olds[@]} -eq 0 ]; then
    printf '%-54s %10s %10s %10s\n' "${label[$figure]}" "-" "-" "no figure"
    continue
  fi
  printf '%-54s %10.3f %10.3f %10.2f\n' "${label[$figure]}" \
    "$(printf '%s\n' "${olds[@]}" | median)" "$(printf '%s\n' "${news[@]}" | median)" \
    "$(printf '%s\n' "${ratios[@]}" | median)"
done
if [ "$failed" -ne 0 ]; then
  echo "some benchmark runs gave no figure (a program failed or printed something unexpected)" >&2
  exit 1
fi
