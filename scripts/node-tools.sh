# Sourced by the install scripts: where the project keeps its own Node.js.
# Vitest, Vite and Playwright need Node 20 or newer; Debian 12's nodejs is 18.
# When the system's node is older, scripts/ensure-node.sh puts Node 22 here,
# and the Makefile puts NODE_TOOLS_BIN first on PATH (keep the two in step).
NODE_MIN_MAJOR=20
NODE_TOOLS_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/.cache/node"
NODE_TOOLS_BIN="$NODE_TOOLS_DIR/bin"

# PATH without our own Node, to see what the system itself offers.
system_path() {
  local dir out=""
  local IFS=:
  for dir in $PATH; do
    [ "$dir" = "$NODE_TOOLS_BIN" ] || out="${out:+$out:}$dir"
  done
  printf '%s\n' "$out"
}

# Major version of the given node binary, 0 when it is missing or does not run.
node_major() {
  "$1" -e 'console.log(process.versions.node.split(".")[0])' 2>/dev/null || echo 0
}
