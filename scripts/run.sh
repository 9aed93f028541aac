#!/usr/bin/env bash
# Installs what is missing, builds everything (Release) and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)"
python3 scripts/install_libraries.py

if [[ -x build/release/bin/ostra ]]; then
  exec build/release/bin/ostra "$@"
fi
echo "Built. The program itself is not part of this build yet."
