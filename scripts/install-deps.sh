#!/usr/bin/env bash
# Installs every system and npm package the build and the tests need.
# Idempotent: packages already present are skipped, so a second run is quick.
set -euo pipefail
cd "$(dirname "$0")/.."

APT_PACKAGES=(
  build-essential cmake pkg-config ninja-build
  libgtk-3-dev libwebkit2gtk-4.1-dev webkit2gtk-driver
  libbrotli-dev brotli nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libxtst-dev libxext-dev
  xvfb xauth openbox x11-utils xdotool xclip
  chromium
  imagemagick webp librsvg2-bin
  libtesseract-dev tesseract-ocr tesseract-ocr-tha tesseract-ocr-eng libzxing-dev qrencode
  fonts-thai-tlwg fonts-noto-core fonts-noto-color-emoji fonts-droid-fallback
)

command -v node >/dev/null && command -v npm >/dev/null || APT_PACKAGES+=(nodejs npm)
missing=()
for p in "${APT_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm packages, pinned by the lock file; skipped when node_modules matches it.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  if [ -f package-lock.json ]; then npm ci --no-audit --no-fund; else npm install --no-audit --no-fund; fi
fi
