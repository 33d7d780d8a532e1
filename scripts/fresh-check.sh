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

# First URI the host's apt uses for the given suite (one-line and deb822 lists).
host_mirror() {
  local want=$1 f
  {
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      sed -E 's/\[[^]]*\]//' "$f" | awk -v s="$want" '$1 == "deb" && $3 == s { print $2 }'
    done
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk -v s="$want" 'BEGIN { RS = "" } {
        uri = ""; ok = 0; n = split($0, line, "\n")
        for (i = 1; i <= n; i++) {
          if (line[i] ~ /^URIs:/) { split(line[i], u, /[ \t]+/); uri = u[2] }
          if (line[i] ~ /^Suites:/) { m = split(line[i], w, /[ \t]+/); for (j = 2; j <= m; j++) if (w[j] == s) ok = 1 }
          if (line[i] ~ /^Enabled:[ \t]*no/) { ok = 0; break }
        }
        if (ok && uri != "") print uri
      }' "$f"
    done
  } | head -n1
}

in_root() { chroot "$root" /usr/bin/env -i "${chroot_env[@]}" /bin/bash -c "$1"; }

root=""
cleanup() {
  local rc=$?
  trap - EXIT INT TERM
  [ -n "$root" ] && [ -d "$root" ] || exit "$rc"
  rm -f "$root.debootstrap.log"
  say "cleaning up $root"
  # Processes still running inside the root (a display server, a browser)
  # would keep its mounts busy.
  local pid pids=()
  for pid in /proc/[0-9]*; do
    [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ] && pids+=("${pid#/proc/}")
  done
  if [ "${#pids[@]}" -gt 0 ]; then
    kill -TERM "${pids[@]}" 2>/dev/null || true
    sleep 2
    kill -KILL "${pids[@]}" 2>/dev/null || true
  fi
  # Deepest mount first.
  local mnt
  for mnt in $(awk -v r="$root" '$5 == r || index($5, r "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r); do
    umount "$mnt" 2>/dev/null || umount -l "$mnt" || true
  done
  if awk -v r="$root" '$5 == r || index($5, r "/") == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; then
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
  security="$(host_mirror "$suite-security")"
  security="${security:-http://deb.debian.org/debian-security}"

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

  # What a fresh Debian 12 lists, from the host's mirrors.
  printf 'deb %s %s main\n' "$mirror" "$suite" "$mirror" "$suite-updates" "$security" "$suite-security" \
    >"$root/etc/apt/sources.list"
  # apt's network settings (proxy, release-file date checks) as on this machine.
  for f in /etc/apt/apt.conf /etc/apt/apt.conf.d/*; do
    [ -f "$f" ] && grep -qiE 'proxy|Check-Valid-Until|Check-Date' "$f" && cp "$f" "$root$f"
  done
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
  # The machine's CA certificates, one per file, so the chroot's own
  # update-ca-certificates keeps them in its bundle.
  cas="$root/usr/local/share/ca-certificates/host"
  mkdir -p "$cas"
  for bundle in /etc/ssl/certs/ca-certificates.crt /usr/local/share/ca-certificates/*.crt; do
    [ -f "$bundle" ] || continue
    awk -v dir="$cas" -v tag="$(basename "$bundle" .crt)" '
      /-----BEGIN CERTIFICATE-----/ { n++; out = sprintf("%s/%s-%03d.crt", dir, tag, n) }
      out != "" { print > out }
      /-----END CERTIFICATE-----/ { close(out); out = "" }' "$bundle"
  done
  # npm's configuration (registry, CA file, proxy), if any.
  [ -f /etc/npmrc ] && cp -p /etc/npmrc "$root/etc/npmrc"
  [ -f "$HOME/.npmrc" ] && cp -p "$HOME/.npmrc" "$root/root/.npmrc"

  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  # Bound as slaves: nothing mounted inside the root reaches the host's /dev.
  mount --bind /dev "$root/dev"
  mount --make-rslave "$root/dev"
  mount --bind /dev/pts "$root/dev/pts"
  mount --make-rslave "$root/dev/pts"
  mount -t tmpfs -o mode=1777 shm "$root/dev/shm"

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
