#!/usr/bin/env bash
# Installs every system and npm package the build and the tests need.
# Idempotent: packages already present are skipped, so a second run is quick.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/node-tools.sh
source scripts/apt-missing.sh

APT_PACKAGES=(
  build-essential cmake pkg-config ninja-build
  libgtk-3-dev libwebkit2gtk-4.1-dev webkit2gtk-driver
  libbrotli-dev brotli nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libxtst-dev libxext-dev
  xvfb xauth openbox x11-utils xdotool xclip
  chromium
  imagemagick webp librsvg2-bin
  libtesseract-dev tesseract-ocr tesseract-ocr-tha tesseract-ocr-eng libzxing-dev qrencode libdatrie-dev libthai-data
  fonts-thai-tlwg fonts-noto-core fonts-noto-color-emoji fonts-droid-fallback
  locales libgtk-3-common
  clang
  postgresql libpq-dev libcpp-httplib-dev libcurl4-openssl-dev libssl-dev libjpeg62-turbo-dev
  libsecret-1-dev gnome-keyring
)

# Debian's node and npm, when the system has none: enough to fetch a newer
# Node (scripts/ensure-node.sh) when Debian's is too old for the test tools.
(PATH="$(system_path)" && command -v node && command -v npm) >/dev/null || APT_PACKAGES+=(nodejs npm)
apt_install_missing "${APT_PACKAGES[@]}"

# The Thai locale: GTK's own texts in Thai (their translations come with
# libgtk-3-common) and date fields read day/month/year. The program runs without it.
if ! locale -a 2>/dev/null | grep -qix 'th_TH\.utf-\?8'; then
  sed -i 's/^# *\(th_TH\.UTF-8 UTF-8\)/\1/' /etc/locale.gen 2>/dev/null || true
  localedef -i th_TH -f UTF-8 th_TH.UTF-8
fi

had_own_node=0
[ -e "$NODE_TOOLS_DIR" ] && had_own_node=1
bash scripts/ensure-node.sh
export PATH="$NODE_TOOLS_BIN:$(system_path)"
hash -r
# A Node fetched just now means any node_modules here came from a node too old
# for it (native optional packages may be missing), so it is made again.
node_is_new=0
[ "$had_own_node" = 0 ] && [ -e "$NODE_TOOLS_DIR" ] && node_is_new=1

# npm packages, pinned by the lock file; skipped when node_modules matches it.
if [ "$node_is_new" = 1 ] || [ ! -f node_modules/.package-lock.json ] ||
  [ package-lock.json -nt node_modules/.package-lock.json ]; then
  if [ -f package-lock.json ]; then npm ci --no-audit --no-fund; else npm install --no-audit --no-fund; fi
fi
