#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the main build, the
# sanitizer build of the Qt-free core and the fuzz targets. Ends with one summary line.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/deps.sh || exit 1

jobs=$(nproc)
passed=0
failed=0
status=0

# Runs ctest in one build folder and adds its closing figures to the totals.
run_ctest() {
  local dir=$1; shift
  local log
  log=$(mktemp)
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --no-tests=error "$@" 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
  if [[ -n "$line" ]]; then
    local total fail
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
    fail=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    passed=$((passed + total - fail))
    failed=$((failed + fail))
  fi
  rm -f "$log"
  [[ $rc -eq 0 ]] || status=1
}

build() {
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null && cmake --build "$dir" -j "$jobs"
}

echo "== Main build (Release)"
if build build/release -DCMAKE_BUILD_TYPE=Release; then
  run_ctest build/release
else
  echo "Main build failed"; status=1
fi

echo "== Sanitizer build of the Qt-free core"
if build build/asan -DCMAKE_BUILD_TYPE=Debug -DOSTRA_WITH_QT=OFF -DOSTRA_SANITIZE=ON -DOSTRA_BENCH=OFF; then
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest build/asan
else
  echo "Sanitizer build failed"; status=1
fi

if ls fuzz/*.cpp >/dev/null 2>&1; then
  echo "== Fuzz targets"
  if CC=clang CXX=clang++ cmake -S "$root" -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
       -DOSTRA_FUZZ=ON -DOSTRA_TESTS=OFF -DOSTRA_BENCH=OFF >/dev/null &&
     cmake --build build/fuzz -j "$jobs" --target fuzz_all; then
    run_ctest build/fuzz
  else
    echo "Fuzz build failed"; status=1
  fi
fi

echo
echo "all: $passed passed, $failed failed"
exit $status
