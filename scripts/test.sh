#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the main build, then the
# sanitizer build (clang) of the whole program with every test and the fuzz targets. Ends with
# one summary line. JOBS sets the parallel jobs (default: the machine's cores).
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/deps.sh || exit 1

jobs=${JOBS:-$(nproc)}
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

# One clang build covers three checks: the whole program, both controls and every test under
# AddressSanitizer + UndefinedBehaviorSanitizer, the build with the distribution's clang, and the
# libFuzzer targets (their libraries are the same instrumented ones), each run for a short time.
echo "== Sanitizer build (clang): every test and the fuzz targets"
if build build/asan -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
     -DOSTRA_WITH_QT=ON -DOSTRA_SANITIZE=ON -DOSTRA_FUZZ=ON -DOSTRA_BENCH=OFF; then
  # intercept_tls_get_addr=0: clang 14's runtime guesses the bounds of a dynamically loaded
  # library's thread-local block from the bytes before it, which glibc 2.36 does not lay out that
  # way; LeakSanitizer then scans a made-up range and crashes. Those blocks are ordinary heap
  # blocks that the thread's table points to, so they are still scanned.
  ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp \
    UBSAN_OPTIONS=print_stacktrace=1 run_ctest build/asan
else
  echo "Sanitizer build failed"; status=1
fi

echo
echo "all: $passed passed, $failed failed"
exit $status
