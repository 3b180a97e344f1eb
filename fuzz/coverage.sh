#!/usr/bin/env bash
# Builds the fuzzers with coverage in build-fuzz-cov/, runs each once over the corpus that
# fuzz/run-fuzzers.sh has grown (and its seeds), and prints the line and branch coverage of the
# file code: the file access, the strict XML parsing, the project and preferences files.
#   fuzz/coverage.sh
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-fuzz-cov
mkdir -p "$out"
cmake -S fuzz -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEX_FUZZ_COVERAGE=ON >"$out/build.log" 2>&1
cmake --build "$out" --parallel 2 >>"$out/build.log" 2>&1

run() {
  local target=$1
  shift
  mkdir -p "$out/profiles"
  LLVM_PROFILE_FILE="$out/profiles/$target.profraw" "$out/$target" -runs=0 "$@" >"$out/$target.log" 2>&1
}
run fuzz_projectreader build-fuzz/corpus/fuzz_projectreader tests/data/projectfile resources/examples
run fuzz_prefsreader build-fuzz/corpus/fuzz_prefsreader tests/data/prefs
llvm-profdata merge -sparse "$out"/profiles/*.profraw -o "$out/fuzz.profdata"
llvm-cov report "$out/fuzz_projectreader" -object "$out/fuzz_prefsreader" \
  -instr-profile="$out/fuzz.profdata" \
  common/fileio.cpp common/textutil.cpp projectfile/internal/strictxml.cpp \
  projectfile/projectreader.cpp projectfile/projectwriter.cpp prefs/prefsfile.cpp
