#!/usr/bin/env bash
# Installs the built packages (build/packages/) into a fresh Debian 12 root, as
# `apt install ./tavelon_*.deb` would on a new machine, and tries them there:
# `tavelon --version`, a start in a virtual display without network, a headless
# `tavelon batch` without network (when the program has the batch command), the
# cloud service's user and configuration;
# then removes them and checks the user's data stays.
#
# Needs root (debootstrap, mount, chroot) and Debian's registry; skipped with a
# message when either is missing. The minimal root and the downloaded packages
# are kept in TAVELON_PACKAGE_TEST_CACHE (default /var/tmp/tavelon-package-test)
# so a second run only installs; the root itself is removed afterwards.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
packages="$repo/build/packages"
suite=bookworm
cache="${TAVELON_PACKAGE_TEST_CACHE:-/var/tmp/tavelon-package-test}"

say() { printf '== test-package: %s\n' "$*"; }
skip() {
  printf 'test-package: SKIPPED: %s\n' "$*"
  exit 0
}
failures=0
# check DESCRIPTION SCRIPT: runs the script inside the root (through $runner,
# in_root unless set).
check() {
  local what=$1
  shift
  if "${runner:-in_root}" "$@"; then
    echo "ok   $what"
  else
    echo "FAIL $what"
    failures=$((failures + 1))
  fi
}

app_deb="$(ls "$packages"/tavelon_*.deb 2>/dev/null | head -n1 || true)"
cloud_deb="$(ls "$packages"/tavelon-cloud_*.deb 2>/dev/null | head -n1 || true)"
[ -n "$app_deb" ] && [ -n "$cloud_deb" ] || {
  echo "test-package: no packages in build/packages; run make package" >&2
  exit 1
}
[ "$(id -u)" = 0 ] || skip "needs root to make a Debian root (debootstrap, mount, chroot)"
command -v debootstrap >/dev/null || skip "debootstrap is not installed (scripts/install-package-deps.sh)"

source "$repo/scripts/debian-root.sh"
# A clean environment; the user's data folder is the default one under HOME.
chroot_env=(HOME=/root TERM=dumb LANG=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
for v in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
  [ -n "${!v:-}" ] && chroot_env+=("$v=${!v}")
done
in_root() { chroot "$root" /usr/bin/env -i "${chroot_env[@]}" /bin/bash -c "$1"; }
# The same, in a network namespace of its own: only loopback, no way out.
in_root_offline() { unshare --net chroot "$root" /usr/bin/env -i "${chroot_env[@]}" /bin/bash -c "$1"; }

root=""
cleanup() {
  local rc=$?
  trap - EXIT INT TERM
  if [ -n "$root" ] && [ -d "$root" ]; then
    if unmount_root "$root"; then
      rm -rf --one-file-system "$root"
    else
      echo "test-package: something is still mounted under $root; left in place" >&2
    fi
  fi
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The minimal root, made once.
base="$cache/$suite-minbase.tar"
mkdir -p "$cache/archives/partial"
if [ ! -f "$base" ]; then
  say "making a minimal Debian 12 root with debootstrap (once; kept in $cache)"
  made="$(mktemp -d "$cache/debootstrap.XXXXXX")"
  mirror="$(host_mirror "$suite")"
  if ! debootstrap --variant=minbase "$suite" "$made" "${mirror:-http://deb.debian.org/debian}" >"$made.log" 2>&1; then
    tail -n 5 "$made.log"
    rm -rf --one-file-system "$made" "$made.log"
    skip "debootstrap could not make a Debian 12 root (is Debian's registry reachable?)"
  fi
  tar -C "$made" -cf "$base.part" . && mv "$base.part" "$base"
  rm -rf --one-file-system "$made" "$made.log"
fi

root="$(mktemp -d /var/tmp/tavelon-package-root.XXXXXX)"
tar -C "$root" -xf "$base"
# Readable by apt's own user, whatever mode the tar's top folder had.
chmod 755 "$root"
root_network "$root" "$suite"
# A root thrown away afterwards needs no fsync after every file.
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/tavelon-test-unsafe-io"
mount_root "$root"
# Downloaded packages outlive the root.
mount --bind "$cache/archives" "$root/var/cache/apt/archives"
mkdir -p "$root/tmp/packages"
cp "$app_deb" "$cloud_deb" "$root/tmp/packages/"

say "apt install ./$(basename "$app_deb") ./$(basename "$cloud_deb")"
in_root 'apt-get update -qq' || skip "apt cannot reach Debian's registry from the root"
in_root 'cd /tmp/packages && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./tavelon_*.deb ./tavelon-cloud_*.deb >/tmp/apt.log 2>&1' || {
  tail -n 30 "$root/tmp/apt.log"
  echo "test-package: the packages do not install on a fresh Debian 12" >&2
  exit 1
}

say "the program"
version="$(dpkg-deb -f "$app_deb" Version)"
check "tavelon --version prints Tavelon $version" "[ \"\$(tavelon --version)\" = 'Tavelon $version' ]"
check "every library the program needs is installed" "! ldd /usr/bin/tavelon | grep -q 'not found'"
check "desktop entry, icons, metadata and manual page are in place" '
  f=$(dpkg -L tavelon | grep "^/usr/share/applications/.*\.desktop$") && grep -q "^Exec=tavelon$" "$f" && grep -q "^Name=Tavelon$" "$f" &&
  icon=$(sed -n "s/^Icon=//p" "$f") &&
  [ -f /usr/share/icons/hicolor/128x128/apps/$icon.png ] && [ -f /usr/share/icons/hicolor/256x256/apps/$icon.png ] &&
  [ -f /usr/share/icons/hicolor/scalable/apps/$icon.svg ] && [ -f /usr/share/metainfo/$icon.metainfo.xml ] &&
  [ -f /usr/share/man/man1/tavelon.1.gz ]'
check "Thai and English OCR data come from the declared packages" \
  '[ -f /usr/share/tesseract-ocr/5/tessdata/tha.traineddata ] && [ -f /usr/share/tesseract-ocr/5/tessdata/eng.traineddata ]'
check "a Thai system font is installed for the window's own texts" \
  'if command -v fc-list >/dev/null; then [ -n "$(fc-list :lang=th family)" ]; else find /usr/share/fonts -path "*tlwg*" | grep -q .; fi'

offline=in_root_offline
if ! unshare --net true 2>/dev/null; then
  echo "note: no network namespace here (unshare --net); the offline steps run with the network"
  offline=in_root
fi

# Started as the desktop entry starts it, in a virtual display, with no network:
# the pages report the designer drawn (fonts and pictures from inside the
# program). Stopped once it is, or after 3 minutes on a very busy machine.
runner=$offline check "tavelon starts offline and draws the designer" '
  setsid xvfb-run -a -s "-screen 0 1400x900x24" tavelon 2>/tmp/start.log &
  pid=$!
  for _ in $(seq 900); do
    grep -q "designer drawn" /tmp/start.log && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.2
  done
  kill -TERM -- -$pid 2>/dev/null; wait $pid
  grep -q "designer drawn" /tmp/start.log || { tail -n 20 /tmp/start.log; false; }'
check "the program keeps its data under the XDG data folder" '[ -d /root/.local/share/tavelon/data ]'

# The user's data, as the program keeps it under the XDG data folder.
in_root 'mkdir -p /root/.local/share/tavelon/data && echo kept >/root/.local/share/tavelon/data/marker'

if in_root 'grep -q -- "--saved-list" /usr/bin/tavelon'; then
  say "a headless batch, without network"
  node -e '
    const fs = require("fs"), vm = require("vm"), w = {};
    vm.runInNewContext(fs.readFileSync(process.argv[1], "utf8"), { window: w });
    fs.writeFileSync(process.argv[2], JSON.stringify(w.DEFAULT_TEMPLATE));
  ' "$repo/build/gen/defaults.js" "$root/tmp/daily.lottotpl"
  runner=$offline check "tavelon batch writes a sheet with no display and no network" '
    mkdir -p /tmp/sheets && tavelon batch --template /tmp/daily.lottotpl --lottery หวยลาว --out /tmp/sheets >/tmp/batch.log 2>&1 || { cat /tmp/batch.log; false; }
    ls /tmp/sheets/ใบแนวทาง\ */01_*.png >/dev/null'
else
  echo "SKIPPED the headless batch: this build of tavelon has no batch command"
fi

say "the cloud service"
check "the system user tavelon-cloud exists" 'getent passwd tavelon-cloud >/dev/null'
check "the configuration is readable by root and the service only" \
  '[ "$(stat -c "%a %U:%G" /etc/tavelon-cloud/tavelon-cloud.json)" = "640 root:tavelon-cloud" ]'
check "the shipped configuration holds no key: serve refuses it" \
  'out=$(runuser -u tavelon-cloud -- tavelon-cloud serve -c /etc/tavelon-cloud/tavelon-cloud.json 2>&1); [ $? = 1 ] && echo "$out" | grep -q server_key'
check "keygen prints a new key" '[ "$(tavelon-cloud keygen | tr -d "\n" | tr -dc 0-9a-f | wc -c)" = 64 ]'
check "the systemd unit and the migrations are installed" \
  '[ -f /lib/systemd/system/tavelon-cloud.service ] && ls /usr/share/tavelon-cloud/migrations/*.sql >/dev/null'

say "apt remove"
in_root 'DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tavelon tavelon-cloud >/tmp/apt.log 2>&1' || {
  tail -n 20 "$root/tmp/apt.log"
  failures=$((failures + 1))
}
check "the program is gone" '! command -v tavelon && [ ! -e /usr/share/applications/*tavelon*.desktop ]'
check "the user's data stays" '[ "$(cat /root/.local/share/tavelon/data/marker)" = kept ]'
check "the service's configuration stays until purge" '[ -f /etc/tavelon-cloud/tavelon-cloud.json ]'
in_root 'DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tavelon-cloud >/tmp/apt.log 2>&1' || failures=$((failures + 1))
check "purge removes the service's configuration" '[ ! -e /etc/tavelon-cloud ]'

if [ "$failures" -gt 0 ]; then
  echo "test-package: $failures check(s) failed"
  exit 1
fi
echo "test-package: all checks passed"
