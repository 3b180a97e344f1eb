#!/usr/bin/env bash
# Builds the fuzzers in build-fuzz/ and runs each for SECONDS (default 20); fails on any finding.
#   fuzz/run-fuzzers.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
out=build-fuzz

mkdir -p "$out"
if ! { cmake -S fuzz -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
       cmake --build "$out" --parallel 2; } >"$out/build.log" 2>&1; then
  echo "fuzz: the fuzzers do not build; see $out/build.log" >&2
  tail -n 30 "$out/build.log" >&2
  exit 1
fi

status=0
run_one() {
  local target=$1 dict=$2
  shift 2
  local corpus=$out/corpus/$target findings=$out/findings/$target/
  mkdir -p "$corpus" "$findings"
  echo "fuzz: $target for ${seconds}s"
  # The first folder collects new inputs; the seed folders are only read.
  if ! "$out/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$findings" -dict="$dict" "$corpus" "$@" \
      >"$out/$target.log" 2>&1; then
    echo "fuzz: $target found a problem; see $out/$target.log and $findings" >&2
    tail -n 40 "$out/$target.log" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units' "$out/$target.log" | sed "s/^/fuzz: $target /" || true
  fi
}

run_one fuzz_projectreader fuzz/project.dict tests/data/projectfile resources/examples
run_one fuzz_prefsreader fuzz/prefs.dict tests/data/prefs
run_one fuzz_transportscan fuzz/transport.dict
exit $status
