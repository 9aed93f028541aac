#!/usr/bin/env bash
# Installs what is missing, builds the program and its two controls (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
targets=(ostra)
for t in lumora nesvik; do
  # The controls the program loads, when this tree builds them.
  if cmake --build build/release --target help | grep -q "^$t:"; then targets+=("$t"); fi
done
cmake --build build/release -j "$(nproc)" --target "${targets[@]}"
python3 scripts/install_libraries.py

if [[ -x build/release/bin/ostra ]]; then
  # Without a display (a server or a container) the program runs on a virtual X server.
  if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]] && command -v xvfb-run >/dev/null; then
    echo "No display: starting under Xvfb."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bin/ostra "$@"
  fi
  exec build/release/bin/ostra "$@"
fi
echo "Built. The program itself is not part of this build yet."
