#!/usr/bin/env bash
# How long the media helper takes to measure a transport stream of about 1 GB that is already in
# the page cache, against `cat FILE > /dev/null` on the same file: the two run in pairs, in turns,
# and the median of the per-pair ratios is printed with its quartiles and range. The helper's time
# is the whole process (start, FFmpeg loaded, the file opened, every packet counted). The file is
# made here with FFmpeg (a 10-second MPEG-2 and AC-3 stream copied over and over) in a folder of
# its own, and removed at the end.
#   bench/measure-vs-cat.sh [BUILD_DIR] [PAIRS]
# PAIRS defaults to 15.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
pairs=${2:-15}
helper=$build/bin/quorvex-media-helper
[ -x "$helper" ] || { echo "$helper is missing: build it first" >&2; exit 1; }
command -v ffmpeg >/dev/null || { echo "ffmpeg is missing (Debian package ffmpeg)" >&2; exit 1; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
ffmpeg -nostdin -v error -f lavfi -i testsrc2=size=1920x1080:rate=25:duration=10 \
  -f lavfi -i sine=frequency=440:duration=10 -c:v mpeg2video -b:v 40M -maxrate 40M -bufsize 9M \
  -c:a ac3 -b:a 448k -ar 48000 -f mpegts "$folder/seed.ts"
ffmpeg -nostdin -v error -stream_loop 30 -i "$folder/seed.ts" -map 0 -c copy -f mpegts \
  "$folder/large.ts"
rm "$folder/seed.ts"
printf 'measure %s\n' "$folder/large.ts" > "$folder/request"
echo "$(du -h "$folder/large.ts" | cut -f1) transport stream, $pairs pairs"
echo "  helper: $("$helper" < "$folder/request" | cut -c1-100)"
cat "$folder/large.ts" > /dev/null # into the page cache

now() { date +%s%N; }
ratios=()
for _ in $(seq "$pairs"); do
  start=$(now)
  "$helper" < "$folder/request" > /dev/null
  middle=$(now)
  cat "$folder/large.ts" > /dev/null
  end=$(now)
  helperNs=$(( middle - start ))
  catNs=$(( end - middle ))
  ratios+=($(( helperNs * 1000 / catNs )))
  echo "  helper $(( helperNs / 1000000 )) ms, cat $(( catNs / 1000000 )) ms"
done
mapfile -t sorted < <(printf '%s\n' "${ratios[@]}" | sort -n)
ratio() { printf '%d.%03d' $(( $1 / 1000 )) $(( $1 % 1000 )); }
n=${#sorted[@]}
echo "helper / cat: median $(ratio "${sorted[$(( n / 2 ))]}") (quartiles $(ratio "${sorted[$(( n / 4 ))]}")" \
     "to $(ratio "${sorted[$(( 3 * n / 4 ))]}"), range $(ratio "${sorted[0]}") to $(ratio "${sorted[$(( n - 1 ))]}"))"
