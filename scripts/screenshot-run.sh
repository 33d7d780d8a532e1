#!/usr/bin/env bash
# Inside a display: start the program, wait for "designer drawn", capture the window.
set -euo pipefail
log=$(mktemp)
./build/tavelon "$@" 2>"$log" &
pid=$!
for _ in $(seq 300); do
  grep -q "designer drawn" "$log" && break
  kill -0 "$pid" 2>/dev/null || { cat "$log"; echo "the program ended early" >&2; exit 1; }
  sleep 0.1
done
grep -q "designer drawn" "$log" || { cat "$log"; echo "the designer was not drawn within 30 s" >&2; kill "$pid"; exit 1; }
sleep 0.5
shot="out/tavelon-$(date +%Y%m%d-%H%M%S).png"
win=$(xdotool search --pid "$pid" --onlyvisible --name TAVELON | head -n 1 || true)
if [ -n "$win" ]; then import -window "$win" -frame "$shot"; else import -window root "$shot"; fi
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
grep "tavelon:" "$log" || true
echo "screenshot of the window: $(pwd)/$shot"
