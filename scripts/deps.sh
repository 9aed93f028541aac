#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need (only those missing).
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  qt6-base-dev qt6-translations-l10n libgl-dev zlib1g-dev libjpeg-dev liblapack-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-urw-base35 poppler-utils qpdf unrtf libwmf-bin python3 python3-ezdxf
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
