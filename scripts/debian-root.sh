# Helpers for a throw-away Debian root made with debootstrap, used through
# chroot: the host's mirrors, its network settings for apt, the mounts a root
# needs, and taking them down again. Sourced by scripts/fresh-check.sh and
# tests/package/install-test.sh; needs root.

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

# apt sources of a fresh Debian installation of SUITE in ROOT, from the host's
# mirrors, with the host's apt network settings (proxy, release-file date
# checks), name servers and CA certificates, so the registry answers as it
# does here.
#   root_network ROOT SUITE
root_network() {
  local root=$1 suite=$2 mirror security f bundle
  mirror="$(host_mirror "$suite")"
  mirror="${mirror:-http://deb.debian.org/debian}"
  security="$(host_mirror "$suite-security")"
  security="${security:-http://deb.debian.org/debian-security}"
  printf 'deb %s %s main\n' "$mirror" "$suite" "$mirror" "$suite-updates" "$security" "$suite-security" \
    >"$root/etc/apt/sources.list"
  for f in /etc/apt/apt.conf /etc/apt/apt.conf.d/*; do
    [ -f "$f" ] && grep -qiE 'proxy|Check-Valid-Until|Check-Date' "$f" && cp "$f" "$root$f"
  done
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
  # One certificate per file, so the root's own update-ca-certificates keeps
  # them in its bundle.
  local cas="$root/usr/local/share/ca-certificates/host"
  mkdir -p "$cas"
  for bundle in /etc/ssl/certs/ca-certificates.crt /usr/local/share/ca-certificates/*.crt; do
    [ -f "$bundle" ] || continue
    awk -v dir="$cas" -v tag="$(basename "$bundle" .crt)" '
      /-----BEGIN CERTIFICATE-----/ { n++; out = sprintf("%s/%s-%03d.crt", dir, tag, n) }
      out != "" { print > out }
      /-----END CERTIFICATE-----/ { close(out); out = "" }' "$bundle"
  done
}

# /proc, /sys, /dev (bound as slaves: nothing mounted inside reaches the
# host's /dev), /dev/pts and a fresh /dev/shm.
mount_root() {
  local root=$1
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --bind /dev "$root/dev"
  mount --make-rslave "$root/dev"
  mount --bind /dev/pts "$root/dev/pts"
  mount --make-rslave "$root/dev/pts"
  mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
}

# Ends what still runs inside ROOT (it would keep the mounts busy) and
# unmounts everything under it, deepest first. Fails when something stays mounted.
unmount_root() {
  local root=$1 pid pids=() mnt
  for pid in /proc/[0-9]*; do
    [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ] && pids+=("${pid#/proc/}")
  done
  if [ "${#pids[@]}" -gt 0 ]; then
    kill -TERM "${pids[@]}" 2>/dev/null || true
    sleep 2
    kill -KILL "${pids[@]}" 2>/dev/null || true
  fi
  for mnt in $(awk -v r="$root" '$5 == r || index($5, r "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r); do
    umount "$mnt" 2>/dev/null || umount -l "$mnt" || true
  done
  ! awk -v r="$root" '$5 == r || index($5, r "/") == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo
}
