#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what .clang-format makes of it.
#   scripts/check-format.sh        check (./test runs this)
#   scripts/check-format.sh --fix  reformat in place
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o -path './build-*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/quorvex-format.$$; then
  echo "format: these files differ from .clang-format (run scripts/check-format.sh --fix):" >&2
  grep -oE '^[^:]+\.(cpp|h)' /tmp/quorvex-format.$$ | sort -u >&2
  rm -f /tmp/quorvex-format.$$
  exit 1
fi
rm -f /tmp/quorvex-format.$$
