#!/usr/bin/env bash
# Makes sure a Node.js of at least NODE_MIN_MAJOR is on hand. Machines whose
# node is new enough are left alone; otherwise Node 22 and a matching npm come
# from the npm registry into .cache/node (bootstrapped with the system's npm,
# e.g. Debian's). Each run checks the copy there and rebuilds it when it does
# not work, so nothing left by an interrupted run is trusted.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/node-tools.sh

NODE_MAJOR=22
NPM_MAJOR=10 # the npm that Node 22 itself ships with

own_copy_works() {
  [ "$(node_major "$NODE_TOOLS_BIN/node")" -ge "$NODE_MIN_MAJOR" ] &&
    "$NODE_TOOLS_BIN/node" "$NODE_TOOLS_BIN/npm" --version >/dev/null 2>&1
}

rm -rf "$NODE_TOOLS_DIR".new.* # staging folders of interrupted runs
if [ -e "$NODE_TOOLS_DIR" ]; then
  own_copy_works && exit 0
  echo "removing the Node.js in $NODE_TOOLS_DIR: it does not run"
  rm -rf "$NODE_TOOLS_DIR"
fi

export PATH="$(system_path)"
hash -r
system_node="$(command -v node || true)"
if [ -n "$system_node" ] && [ "$(node_major "$system_node")" -ge "$NODE_MIN_MAJOR" ]; then
  exit 0
fi

case "$(uname -m)" in
  x86_64) arch=x64 ;;
  aarch64) arch=arm64 ;;
  *) echo "no Node.js $NODE_MAJOR package for $(uname -m); install Node.js >= $NODE_MIN_MAJOR" >&2; exit 1 ;;
esac
if ! command -v npm >/dev/null; then
  echo "npm is needed to fetch Node.js $NODE_MAJOR (scripts/install-deps.sh installs Debian's)" >&2
  exit 1
fi

if [ -n "$system_node" ]; then
  echo "node $("$system_node" --version 2>/dev/null) is older than $NODE_MIN_MAJOR: installing Node.js $NODE_MAJOR into $NODE_TOOLS_DIR"
else
  echo "no node: installing Node.js $NODE_MAJOR into $NODE_TOOLS_DIR"
fi
mkdir -p "$(dirname "$NODE_TOOLS_DIR")"
# Built beside the final folder and renamed into place only once it works.
staging="$(mktemp -d "$NODE_TOOLS_DIR.new.XXXXXX")"
chmod 755 "$staging"
trap 'rm -rf "$staging"' EXIT
npm install --global --prefix "$staging" --no-audit --no-fund --loglevel=error \
  "node-linux-$arch@$NODE_MAJOR" "npm@$NPM_MAJOR"
NODE_TOOLS_BIN="$staging/bin" own_copy_works || {
  echo "the Node.js installed into $staging does not run" >&2
  exit 1
}
mv "$staging" "$NODE_TOOLS_DIR"
echo "using $("$NODE_TOOLS_BIN/node" --version) and npm $("$NODE_TOOLS_BIN/node" "$NODE_TOOLS_BIN/npm" --version) from $NODE_TOOLS_DIR"
