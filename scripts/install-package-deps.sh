#!/usr/bin/env bash
# The Debian tools `make package` and `make test-package` use, on top of
# scripts/install-deps.sh. Idempotent: packages already present are skipped.
set -euo pipefail

APT_PACKAGES=(dpkg-dev file lintian desktop-file-utils appstream man-db debootstrap)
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
