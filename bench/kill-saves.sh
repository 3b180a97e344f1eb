#!/usr/bin/env bash
# Kills `quorvex-report --save` KILLS times (200 by default) at moments spread over the write of
# the saved file, and checks after every kill that the target is whole (the previous save or the
# new one, never a mixture or a cut file) and counts the temporary files left beside it; after a
# last, clean save none may be left. The targets alternate between the project form and the
# formatted form of a 100-row project.
#   bench/kill-saves.sh [BUILD_DIR] [KILLS] [FOLDER]
# FOLDER (a fresh temporary folder by default) chooses the file system the saves go to.
#
# bench_kill watches each run until it holds its temporary file open, which is when the write
# begins, stops it at its moment of the write and looks at what it holds open before killing it:
# so every kill is known to have landed inside the write or after it. Watched saves measure how
# long the write of each target takes on this machine now; the moments of the kills are spread
# evenly over that length. At least half of the kills must land inside the write, or the test
# proved little and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
kills=${2:-200}
for program in quorvex-report bench_files bench_kill; do
  [ -x "$build/bin/$program" ] || { echo "$build/bin/$program is missing: build it first" >&2; exit 1; }
done
report=$(realpath "$build/bin/quorvex-report")
killer=$(realpath "$build/bin/bench_kill")
folder=$(realpath "$(mktemp -d "${3:-${TMPDIR:-/tmp}}/quorvex-kill-XXXXXX")")
trap 'rm -rf "$folder"' EXIT

source="$folder/source.qvxproj"
"$build/bin/bench_files" --write-sample "$source" 100
targets=("$folder/plan.qvxproj" "$folder/plan.xml")

# A saved file without its save date, which is all that differs between two saves.
undated() { sed -e 's#<ProjectDate>[^<]*</ProjectDate>##' "$1"; }
leftovers() { find "$folder" -maxdepth 1 -name '.qvx-*' | wc -l; }

declare -A want
for target in "${targets[@]}"; do
  "$report" --save "$target" "$source" >/dev/null
  want[$target]=$(undated "$target" | md5sum)
done

damaged=0 landed_as=''
# Kills a save onto `target` `delay` microseconds into its write and checks the target; sets
# landed_as to what the run was doing ("inside", "after" or "finished").
kill_at() {
  local target=$1 delay=$2 what
  what=$("$killer" "$delay" "$target" -- "$report" --save "$target" "$source")
  if [ ! -f "$target" ] || [ "$(undated "$target" | md5sum)" != "${want[$target]}" ]; then
    damaged=$((damaged + 1))
    echo "damaged after a kill $delay us into the write: $target" >&2
  fi
  landed_as=${what%% *}
}

# A random whole number from 0 to n - 1.
random_below() { echo $(((RANDOM * 32768 + RANDOM) % $1)); }

# How long the writes of each target lasted lately, in microseconds: the last 11 watched saves.
# The machine's load changes how long a write takes, so every kill is preceded by a watched save
# that brings the lengths up to date.
declare -A lengths
watch_write() { # TARGET
  local watched recent
  watched=$("$killer" --watch "$1" -- "$report" --save "$1" "$source")
  read -ra recent <<<"${lengths[$1]:-} ${watched##* }"
  lengths[$1]=${recent[*]:$((${#recent[@]} > 11 ? ${#recent[@]} - 11 : 0))}
}
median_length() { # TARGET
  tr ' ' '\n' <<<"${lengths[$1]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
# The median length, which must be a write that was seen.
aim_length() { # TARGET
  local length
  length=$(median_length "$1")
  if ! [[ $length =~ ^[0-9]+$ ]] || [ "$length" -eq 0 ]; then
    echo "the write of ${1##*/} was not seen: cannot aim at it" >&2
    exit 1
  fi
  echo "$length"
}
for target in "${targets[@]}"; do
  for _ in $(seq 11); do watch_write "$target"; done
  aim_length "$target" >/dev/null
  echo "${target##*/}: the write lasts about $(median_length "$target") us now" \
    "($(tr ' ' '\n' <<<"${lengths[$target]}" | sort -n | sed -n '1p;$p' | paste -sd- -) us in 11 saves)"
done

# Each kill lands at a random moment between the start of the write and the median length of the
# latest writes: over the whole of a write that is not longer than most.
declare -A landed=([inside]=0 [after]=0 [finished]=0)
seen_leftovers=0
for ((i = 0; i < kills; i++)); do
  target=${targets[i % 2]}
  watch_write "$target"
  length=$(aim_length "$target")
  delay=$(random_below "$length")
  kill_at "$target" "$delay"
  landed[$landed_as]=$((landed[$landed_as] + 1))
  seen_leftovers=$((seen_leftovers + $(leftovers)))
done

# The next save of each target removes what a kill left beside it.
for target in "${targets[@]}"; do "$report" --save "$target" "$source" >/dev/null; done
left=$(leftovers)
echo "kills that landed inside the write: ${landed[inside]} of $kills" \
  "(after it: ${landed[after]}, the run had ended: ${landed[finished]})"
echo "targets damaged: $damaged"
echo "temporary files seen right after a kill (summed over the kills): $seen_leftovers"
echo "temporary files left after the last saves: $left"
status=0
if [ $((2 * landed[inside])) -lt "$kills" ]; then
  echo "fewer than half of the kills landed inside the write" >&2
  status=1
fi
[ "$damaged" -eq 0 ] && [ "$left" -eq 0 ] && exit $status
exit 1
