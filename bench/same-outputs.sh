#!/usr/bin/env bash
# Runs the quorvex-report of two builds on the same project files and requires the same bytes
# from both: the text report (English and German), --json, --fit, --discs, the encoder targets,
# and the file --save writes (without its save date), with the same exit status and messages.
# The files are the examples, every project file under tests/data, the benchmark's samples of 1,
# 10 and 100 rows in both forms, and a 100-row file whose names hold characters that must be
# escaped. A change meant to be faster shows with it that it changed nothing else.
#   bench/same-outputs.sh OLD_BUILD NEW_BUILD
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: bench/same-outputs.sh OLD_BUILD NEW_BUILD" >&2; exit 64; }
builds=("$1" "$2")
for build in "${builds[@]}"; do
  [ -x "$build/bin/quorvex-report" ] || { echo "$build/bin/quorvex-report is missing: build it first" >&2; exit 1; }
done
[ -x "$2/bin/bench_files" ] || { echo "$2/bin/bench_files is missing: build it first" >&2; exit 1; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

mkdir "$folder/files"
for rows in 1 10 100; do
  for ending in qvxproj xml; do
    "$2/bin/bench_files" --write-sample "$folder/files/sample-$rows.$ending" "$rows"
  done
done
# The 100-row sample with each row's name taken in turn from names that hold controls, reordering
# and invisible characters, characters of several bytes and the characters JSON and XML escape.
names=('E&#x202E;gnp.exe&#x202C;' 'bell&#x1B;]0;x&#x7;' 'next&#x85;line&#xAD;' 'a&#x2028;b&#xFEFF;'
  'tag&#xE0001;' 'Titel &#xE4; 100% &#x20AC;' '&amp;&lt;&gt;&quot;&apos;\back' '&#x1F468;&#x200D;&#x1F469;'
  'DEL&#x7F;' 'tab&#x9;cr&#xD;lf&#xA;')
perl -pe 'BEGIN { @n = @ARGV[1..$#ARGV]; $#ARGV = 0 }
  s{<ContentName>[^<]*</ContentName>}{"<ContentName>" . $n[$i++ % @n] . "</ContentName>"}ge' \
  "$folder/files/sample-100.qvxproj" "${names[@]}" >"$folder/files/names-100.qvxproj"
files=(resources/examples/* "$folder"/files/*)
while IFS= read -r -d '' f; do files+=("$f"); done < <(find tests/data -type f \( -name '*.qvxproj' -o -name '*.xml' \) -print0 | sort -z)

modes=("" "--json" "--fit" "--fit --json" "--discs" "--discs --json")
for format in csv json ffmpeg handbrake; do modes+=("--targets $format"); done

# One run: stdout, stderr, the exit status and the saved file (its date left out) in one text.
# The two builds run at the same time, each with files of its own.
outputs() {
  local side=$1 build=$2 language=$3 mode=$4 file=$5 status=0
  local saved=$folder/saved-$side.${file##*.}
  rm -f "$saved"
  # shellcheck disable=SC2086
  LANGUAGE=$language LC_ALL=C "$build/bin/quorvex-report" $mode --save "$saved" "$file" \
    >"$folder/out-$side" 2>"$folder/err-$side" || status=$?
  sed -e "s#$saved#SAVED#g" "$folder/out-$side" "$folder/err-$side"
  echo "exit $status"
  if [ -f "$saved" ]; then sed -e 's#<ProjectDate>[^<]*</ProjectDate>##' "$saved"; fi
}

compared=0 differing=0
for file in "${files[@]}"; do
  for language in en de; do
    for mode in "${modes[@]}"; do
      # German only for the text report: the other outputs are the same in every language.
      [ "$language" = de ] && [ -n "$mode" ] && continue
      if ! cmp -s <(outputs old "$1" "$language" "$mode" "$file") \
        <(outputs new "$2" "$language" "$mode" "$file"); then
        differing=$((differing + 1))
        echo "differs: LANGUAGE=$language quorvex-report $mode ${file#"$folder/files/"}" >&2
      fi
      compared=$((compared + 1))
    done
  done
done
echo "${#files[@]} files, $compared runs of each build compared: $differing differ"
[ "$differing" -eq 0 ]
