#!/usr/bin/env bash
# Starts the program. Without a display it runs under Xvfb, waits until the designer
# is drawn, saves a screenshot of the window into out/ and prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec ./build/tavelon "$@"
fi
mkdir -p out
exec bash scripts/with-display.sh bash scripts/screenshot-run.sh "$@"
