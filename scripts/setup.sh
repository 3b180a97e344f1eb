# Shared set-up of ./run and ./test: install what is missing, configure and build into build/.
# Sourced, not run; expects to be called from the repository root.

QUORVEX_PACKAGES=(
  cmake make g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-qpa-plugins libpugixml-dev nlohmann-json3-dev
  fonts-dejavu-core fonts-dejavu-extra clang clang-format libclang-rt-14-dev poppler-utils libxml2-utils python3
  libavformat-dev libavcodec-dev libavutil-dev ffmpeg handbrake-cli qt6-translations-l10n strace
  librsvg2-bin appstream desktop-file-utils shared-mime-info groff-base
)

quorvex_missing_packages() {
  local missing=() p
  for p in "${QUORVEX_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

quorvex_install_packages() {
  local missing
  missing=$(quorvex_missing_packages)
  [ -z "$missing" ] && return 0
  echo "quorvex: installing $missing" >&2
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "quorvex: need root (or sudo) to install: $missing" >&2; return 1; }
    sudo="sudo"
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  # shellcheck disable=SC2086
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

quorvex_build() {
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "$@"
  fi
  cmake --build build --parallel "$jobs"
}

# The tests once more, built with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (no benchmarks). Any report of either fails the test that caused it; the only
# suppression is the known leak inside fontconfig (scripts/lsan.supp).
quorvex_build_asan() {
  local jobs flags
  jobs=$(nproc 2>/dev/null || echo 2)
  # A build type of its own: -O1 builds faster than the -O2 of Release, and assertions stay on.
  flags="-O1 -g1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
  if [ ! -f build-asan/CMakeCache.txt ]; then
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Sanitize -DQUORVEX_BENCH=OFF \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" "$@"
  fi
  cmake --build build-asan --parallel "$jobs"
}

quorvex_test_asan() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0 \
    ctest --test-dir build-asan --output-on-failure --parallel "$(nproc 2>/dev/null || echo 2)"
}
