#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs every one of them, then prints the ratios of the
# benchmarks that measure against a baseline of the same run. Arguments go to every benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "${JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
for b in build/release/bench/bench_*; do
  [[ -f "$b" && -x "$b" ]] || continue
  echo "== $(basename "$b")"
  if ! "$b" "$@" 2>&1 | grep -v 'This plugin does not support' | tee -a "$log"; then
    echo "$(basename "$b") failed"; status=1
  fi
done

echo
echo "== Ratios (measured task against its baseline of the same run)"
grep -E 'ratio=' "$log" | awk '{
  name = $1; sub(/\/.*/, "", name); figures = ""; ratio = ""
  for (i = 2; i <= NF; ++i) {
    if ($i ~ /^ratio=/) ratio = substr($i, 7)
    else if ($i ~ /_ms=/) figures = figures " " $i
  }
  printf "%s: ratio %s  (%s )\n", name, ratio, figures
}' || true
exit $status
