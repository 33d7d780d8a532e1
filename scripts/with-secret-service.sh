#!/usr/bin/env bash
# Runs a command on a private session bus with a desktop secret service
# (GNOME Keyring) whose login keyring is unlocked, as on a signed-in desktop.
# Everything it keeps lives in a temporary home that is removed afterwards.
set -euo pipefail
if [ "${1:-}" != "--inside" ]; then
  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  mkdir -m 700 "$home/run"
  HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    dbus-run-session -- bash "$0" --inside "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
  exit $?
fi
shift
# The daemon takes the login password on stdin, creates the login keyring with it
# and keeps it unlocked; it runs until the session bus ends.
printf 'test-password' | gnome-keyring-daemon --unlock --components=secrets >/dev/null
"$@"
