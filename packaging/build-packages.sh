#!/usr/bin/env bash
# Makes the Debian packages tavelon and tavelon-cloud from the built program
# (build/tavelon) and service (build/server/tavelon-cloud) into build/packages/,
# then checks them with lintian (an error fails the run).
#   packaging/build-packages.sh
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$repo/build"
out="$build/packages"
work="$build/packaging"

# The identifier the program was built with names its desktop files and icons.
app_id="$(sed -n 's/^TAVELON_APP_ID:STRING=//p' "$build/host/CMakeCache.txt" 2>/dev/null || true)"
app_id="${app_id:-app.sarivet.tavelon}"

rm -rf "$work" "$out"
mkdir -p "$work" "$out"
node "$repo/packaging/write-icons.mjs" "$build/gen/icons" "$work/icons"

make_package() {
  local name=$1
  shift
  cmake -S "$repo/packaging" -B "$work/$name" -DTAVELON_PACKAGE="$name" "$@" >/dev/null
  (cd "$work/$name" && cpack --config CPackConfig.cmake >/dev/null) || {
    echo "package: cpack failed for $name" >&2
    return 1
  }
  mv "$work/$name"/out/*.deb "$out/"
}
make_package tavelon -DTAVELON_BINARY="$build/tavelon" -DTAVELON_ICON_DIR="$work/icons" -DTAVELON_APP_ID="$app_id"
make_package tavelon-cloud -DTAVELON_CLOUD_BINARY="$build/server/tavelon-cloud"
# The desktop entry and the AppStream metadata as the desktop's own tools read them.
desktop-file-validate "$work/tavelon/stage/$app_id.desktop"
appstreamcli validate --no-net --pedantic "$work/tavelon/stage/$app_id.metainfo.xml" >/dev/null || {
  appstreamcli validate --no-net --pedantic "$work/tavelon/stage/$app_id.metainfo.xml"
  exit 1
}

cd "$out"
for deb in *.deb; do
  printf '%-40s %8s KiB  installed %s KiB\n' "$deb" "$(($(stat -c %s "$deb") / 1024))" \
    "$(dpkg-deb -f "$deb" Installed-Size)"
done
# Errors fail the build; warnings and notes are shown for the record.
lintian --fail-on error --display-info *.deb |
  tee "$out/lintian.txt" || {
  echo "package: lintian found errors (build/packages/lintian.txt)" >&2
  exit 1
}
echo "packages in build/packages (lintian: $(grep -c '^E:' "$out/lintian.txt" || true) errors," \
  "$(grep -c '^W:' "$out/lintian.txt" || true) warnings)"
