#!/usr/bin/env bash
# The Debian tools `make package` and `make test-package` use, on top of
# scripts/install-deps.sh. Idempotent: packages already present are skipped.
set -euo pipefail
source "$(dirname "$0")/apt-missing.sh"

APT_PACKAGES=(dpkg-dev file lintian desktop-file-utils appstream man-db debootstrap)
apt_install_missing "${APT_PACKAGES[@]}"
