#!/usr/bin/env bash
# Makes the test media with FFmpeg itself, once, into OUT (a folder of the build):
#   mpeg2-pal-ac3-subs.mpg    MPEG-2 720 x 576 at 25 fps, AC-3 448 kBit/s, two DVD subtitle streams
#   h264-1080-eac3-pcm.m2ts   H.264 1920 x 1080, E-AC-3 5.1 640 kBit/s, PCM 5.1 24-bit 48 kHz
#   mpeg1-mp2.mpg             MPEG-1 352 x 288, MP2 192 kBit/s
#   h264-720-aac.mp4          H.264 1280 x 720, AAC
#   damaged.mp4               the first 4 KiB of an MP4 whose index stands at its end
# A few seconds each, the large pictures of one flat colour, so that making them is quick.
#   tests/media/make-test-media.sh OUT MAKE_TEST_SUBTITLES
set -euo pipefail
out=$1
make_subtitles=$2
command -v ffmpeg >/dev/null || { echo "ffmpeg is missing (Debian package ffmpeg)" >&2; exit 1; }

# Made again only when this script or FFmpeg changed.
stamp="$(cksum < "$0") $(ffmpeg -version | head -n 1)"
if [ -f "$out/.stamp" ] && [ "$(cat "$out/.stamp")" = "$stamp" ]; then exit 0; fi

work=$(mktemp -d "${out%/}.XXXXXX")
trap 'rm -rf "$work"' EXIT
ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }

"$make_subtitles" "$work/subtitles.mkv" 2
ff -f lavfi -i testsrc=size=720x576:rate=25 -f lavfi -i sine=frequency=440:sample_rate=48000 \
   -i "$work/subtitles.mkv" -t 3 -map 0:v -map 1:a -map 2:s:0 -map 2:s:1 \
   -c:v mpeg2video -b:v 1M -c:a ac3 -b:a 448k -ac 2 -c:s copy -f dvd "$work/mpeg2-pal-ac3-subs.mpg"
ff -f lavfi -i color=c=gray:size=1920x1080:rate=24 -f lavfi -i sine=sample_rate=48000 \
   -f lavfi -i sine=frequency=880:sample_rate=48000 -t 1 -map 0:v -map 1:a -map 2:a \
   -c:v libx264 -preset ultrafast -pix_fmt yuv420p -b:v 500k \
   -c:a:0 eac3 -b:a:0 640k -ac:a:0 6 -c:a:1 pcm_bluray -sample_fmt:a:1 s32 -ac:a:1 6 \
   -f mpegts -mpegts_m2ts_mode 1 "$work/h264-1080-eac3-pcm.m2ts"
ff -f lavfi -i testsrc=size=352x288:rate=25 -f lavfi -i sine=sample_rate=44100 -t 3 \
   -c:v mpeg1video -b:v 1M -c:a mp2 -b:a 192k -f mpeg "$work/mpeg1-mp2.mpg"
ff -f lavfi -i color=c=gray:size=1280x720:rate=25 -f lavfi -i sine=sample_rate=48000 -t 2 \
   -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -b:a 160k "$work/h264-720-aac.mp4"
head -c 4096 "$work/h264-720-aac.mp4" > "$work/damaged.mp4"
rm "$work/subtitles.mkv"

echo "$stamp" > "$work/.stamp"
rm -rf "$out"
mv "$work" "$out"
trap - EXIT
