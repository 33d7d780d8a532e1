#!/usr/bin/env bash
# Tries the set-up as a new user would: a minimal Debian 12 root made with
# debootstrap, only what the README asks for added (make, git; ca-certificates
# for the registries), the last commit of this project cloned in, and
# `make test` run inside it through chroot. Prints the time taken and the
# result; the root is unmounted and removed afterwards, on failure too.
#
# Needs root. Not part of `make test`: run it whenever the install steps change.
# It takes long (every system package, npm packages, then every test).
# The machine's CA certificates, proxy variables, apt fetch settings and npm
# configuration are copied in, so the registries answer as they do here.
#
#   FRESH_CHECK_KEEP=1   keep the root (unmounted) for a look afterwards
#   TMPDIR               where the root is made (default /var/tmp)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
suite=bookworm
started=$(date +%s)

[ "$(id -u)" = 0 ] || { echo "fresh-check: run as root (debootstrap, mount and chroot need it)" >&2; exit 1; }

say() { printf '\n== fresh-check: %s\n' "$*"; }
elapsed() { local s=$(($(date +%s) - $1)); printf '%dm%02ds' $((s / 60)) $((s % 60)); }

source "$repo/scripts/debian-root.sh"

in_root() { chroot "$root" /usr/bin/env -i "${chroot_env[@]}" /bin/bash -c "$1"; }

root=""
cleanup() {
  local rc=$?
  trap - EXIT INT TERM
  [ -n "$root" ] && [ -d "$root" ] || exit "$rc"
  rm -f "$root.debootstrap.log"
  say "cleaning up $root"
  if ! unmount_root "$root"; then
    echo "fresh-check: something is still mounted under $root; left in place" >&2
  elif [ "${FRESH_CHECK_KEEP:-0}" = 1 ]; then
    echo "fresh-check: kept $root"
  else
    rm -rf --one-file-system "$root"
  fi
  exit "$rc"
}
# The whole run is one function, read before it starts: editing or checking
# out this file during the hour it takes cannot change what it does.
main() {
  trap cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM

  if ! command -v debootstrap >/dev/null; then
    say "installing debootstrap"
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
  fi

  mirror="$(host_mirror "$suite")"
  mirror="${mirror:-http://deb.debian.org/debian}"

  branch="$(git -C "$repo" symbolic-ref -q --short HEAD || true)"
  commit="$(git -C "$repo" rev-parse --short HEAD)"
  if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
    echo "fresh-check: uncommitted changes are not part of the check (it uses commit $commit)"
  fi

  mkdir -p "${TMPDIR:-/var/tmp}"
  root="$(mktemp -d "${TMPDIR:-/var/tmp}/tavelon-fresh.XXXXXX")"
  chmod 755 "$root"

  say "debootstrap $suite from $mirror into $root"
  step=$(date +%s)
  debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
    tail -n 30 "$root.debootstrap.log" >&2
    rm -f "$root.debootstrap.log"
    exit 1
  }
  rm -f "$root.debootstrap.log"
  echo "made in $(elapsed "$step")"

  # What a fresh Debian 12 lists, from the host's mirrors, reached as from here.
  root_network "$root" "$suite"
  # npm's configuration (registry, CA file, proxy), if any.
  [ -f /etc/npmrc ] && cp -p /etc/npmrc "$root/etc/npmrc"
  [ -f "$HOME/.npmrc" ] && cp -p "$HOME/.npmrc" "$root/root/.npmrc"

  mount_root "$root"

  # A clean environment, plus the machine's proxy and CA-location settings.
  chroot_env=(HOME=/root TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
  for v in http_proxy https_proxy ftp_proxy all_proxy no_proxy HTTP_PROXY HTTPS_PROXY FTP_PROXY ALL_PROXY NO_PROXY \
    NODE_EXTRA_CA_CERTS SSL_CERT_FILE SSL_CERT_DIR GIT_SSL_CAINFO CURL_CA_BUNDLE REQUESTS_CA_BUNDLE LANG; do
    [ -n "${!v:-}" ] && chroot_env+=("$v=${!v}")
  done

  say "installing make, git and ca-certificates (as the README asks)"
  step=$(date +%s)
  in_root 'export DEBIAN_FRONTEND=noninteractive; apt-get update -qq && apt-get install -y -qq make git ca-certificates >/dev/null'
  echo "installed in $(elapsed "$step")"

  say "cloning ${branch:-HEAD} ($commit)"
  git -C "$repo" bundle create "$root/root/tavelon.bundle" "${branch:-HEAD}" 2>/dev/null
  in_root "git -c advice.detachedHead=false clone -q ${branch:+--branch $branch} /root/tavelon.bundle /root/tavelon && rm /root/tavelon.bundle"

  say "make test (installs the rest, builds, runs every test)"
  step=$(date +%s)
  # In the background so that Ctrl-C or TERM starts the clean-up at once
  # instead of after the tests; pipefail gives make's status, not tee's.
  set +e
  in_root 'cd /root/tavelon && make test' 2>&1 | tee "$root/make-test.log" &
  wait $!
  result=$?
  set -e

  say "summary"
  # The closing lines of each test layer: ctest, vitest, playwright, node --test.
  grep -aE 'tests passed|tests failed|^ *(Test Files|Tests) |^ +[0-9]+ (passed|failed|flaky|skipped|did not run)|^(# |ℹ )(tests|pass|fail|skipped|cancelled) ' \
    "$root/make-test.log" | sed 's/\x1b\[[0-9;]*m//g' || true
  if [ "$result" = 0 ]; then
    echo "make test: PASSED in $(elapsed "$step") (whole check $(elapsed "$started"))"
  else
    echo "make test: FAILED (exit $result) after $(elapsed "$step") (whole check $(elapsed "$started"))"
  fi
  return "$result"
}

main "$@"; exit $?
