#!/usr/bin/env bash
# Kills `quorvex-report --save` at random moments, KILLS times (200 by default), and checks after
# every kill that the target is whole (the previous save or the new one, never a mixture or a cut
# file) and counts the temporary files left beside it; after a last, clean save none may be left.
# The targets alternate between the project form and the formatted form of a 100-row project.
#   bench/kill-saves.sh [BUILD_DIR] [KILLS] [FOLDER]
# FOLDER (a fresh temporary folder by default) chooses the file system the saves go to.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
kills=${2:-200}
for program in quorvex-report bench_files; do
  [ -x "$build/bin/$program" ] || { echo "$build/bin/$program is missing: build it first" >&2; exit 1; }
done
report=$(realpath "$build/bin/quorvex-report")
folder=$(mktemp -d "${3:-${TMPDIR:-/tmp}}/quorvex-kill-XXXXXX")
trap 'rm -rf "$folder"' EXIT

source="$folder/source.qvxproj"
"$build/bin/bench_files" --write-sample "$source" 100
targets=("$folder/plan.qvxproj" "$folder/plan.xml")

# A saved file without its save date, which is all that differs between two saves.
undated() { sed -e 's#<ProjectDate>[^<]*</ProjectDate>##' "$1"; }
now_us() { echo $(( $(date +%s%N) / 1000 )); }
leftovers() { find "$folder" -maxdepth 1 -name '.qvx-*' | wc -l; }

declare -A want
for target in "${targets[@]}"; do
  "$report" --save "$target" "$source" >/dev/null
  want[$target]=$(undated "$target" | md5sum)
done
# The save comes last in a run: the kills aim at the stretch after the report is printed.
time_us() {
  local start
  start=$(now_us)
  for _ in 1 2 3 4 5 6 7 8 9 10; do "$report" "$@" >/dev/null; done
  echo $(( ($(now_us) - start) / 10 ))
}
report_us=$(time_us "$source")
run_us=$(time_us --save "${targets[0]}" "$source")
# Starting `sleep` itself takes time, which the delays leave out.
start=$(now_us)
for _ in 1 2 3 4 5 6 7 8 9 10; do sleep 0.000001; done
sleep_us=$(( ($(now_us) - start) / 10 ))
from_us=$(( report_us * 8 / 10 - sleep_us ))
from_us=$(( from_us > 0 ? from_us : 0 ))
span_us=$(( run_us - sleep_us > from_us ? run_us - sleep_us - from_us : 1 ))
echo "a run takes about $run_us us, $report_us us of it without the save;"
echo "$kills kills at random moments from $((from_us + sleep_us)) us to $((from_us + sleep_us + span_us)) us"

killed=0 finished=0 damaged=0 seen_leftovers=0
for ((i = 0; i < kills; i++)); do
  target=${targets[i % 2]}
  delay_us=$(( from_us + (RANDOM * 32768 + RANDOM) % span_us ))
  "$report" --save "$target" "$source" >/dev/null 2>&1 &
  pid=$!
  sleep "$(printf '%d.%06d' $((delay_us / 1000000)) $((delay_us % 1000000)))"
  if kill -KILL "$pid" 2>/dev/null; then killed=$((killed + 1)); else finished=$((finished + 1)); fi
  wait "$pid" 2>/dev/null || true
  if [ ! -f "$target" ] || [ "$(undated "$target" | md5sum)" != "${want[$target]}" ]; then
    damaged=$((damaged + 1))
    echo "damaged after kill $i ($delay_us us): $target" >&2
  fi
  seen_leftovers=$((seen_leftovers + $(leftovers)))
done

# The next save of each target removes what a kill left beside it.
for target in "${targets[@]}"; do "$report" --save "$target" "$source" >/dev/null; done
left=$(leftovers)
echo "runs killed: $killed, runs finished before the kill: $finished"
echo "targets damaged: $damaged"
echo "temporary files seen right after a kill (summed over the kills): $seen_leftovers"
echo "temporary files left after the last saves: $left"
[ "$damaged" -eq 0 ] && [ "$left" -eq 0 ]
