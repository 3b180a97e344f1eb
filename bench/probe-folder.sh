#!/usr/bin/env bash
# Whole-process timing of `quorvex-report --probe --json` on a folder of 100 media files: 25 of
# each of the four readable test clips (tests/media/make-test-media.sh makes them with FFmpeg into
# BUILD_DIR/testmedia). Prints the median time with its quartiles and range, and per file.
#   bench/probe-folder.sh [BUILD_DIR] [RUNS]
# RUNS defaults to 20.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-20}
for program in quorvex-report quorvex-media-helper make_test_subtitles; do
  [ -x "$build/bin/$program" ] || { echo "$build/bin/$program is missing: build it first" >&2; exit 1; }
done
tests/media/make-test-media.sh "$build/testmedia" "$build/bin/make_test_subtitles"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
for i in $(seq -w 1 25); do
  for clip in mpeg2-pal-ac3-subs.mpg h264-1080-eac3-pcm.m2ts mpeg1-mp2.mpg h264-720-aac.mp4; do
    cp "$build/testmedia/$clip" "$folder/$i-$clip"
  done
done
files=("$folder"/*)
echo "quorvex-report --probe --json on ${#files[@]} files ($(du -sh "$folder" | cut -f1)), $runs runs"
"$build/bin/quorvex-report" --probe --json "${files[@]}" > /dev/null # warm the page cache
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$build/bin/quorvex-report" --probe --json "${files[@]}" > /dev/null
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000 )))
done
mapfile -t sorted < <(printf '%s\n' "${times[@]}" | sort -n)
ms() { printf '%d.%01d' $(( $1 / 1000 )) $(( $1 % 1000 / 100 )); }
n=${#sorted[@]}
median=${sorted[$(( n / 2 ))]}
echo "median $(ms "$median") ms (quartiles $(ms "${sorted[$(( n / 4 ))]}") to $(ms "${sorted[$(( 3 * n / 4 ))]}"), range $(ms "${sorted[0]}") to $(ms "${sorted[$(( n - 1 ))]}")), $(ms $(( median / ${#files[@]} ))) ms per file"
