#!/usr/bin/env bash
# Runs the host's libFuzzer targets side by side for SECONDS each, nice'd, and
# prints minutes run, executions and crashes per target.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=${2:-1800}
work="$build/runs"
mkdir -p "$work/corpus/bridge" "$work/corpus/picture" "$work/crashes"

# Seeds: a few real messages, and small pictures of each kind the pages send.
cp host/fuzz/seeds/bridge/* "$work/corpus/bridge/"
convert -size 8x6 gradient:red-blue "$work/corpus/picture/seed.png"
convert -size 8x6 gradient:red-blue -alpha set -channel A -evaluate set 50% "$work/corpus/picture/seed-alpha.png"
convert -size 8x6 gradient:red-blue -quality 85 "$work/corpus/picture/seed.jpg"
convert -size 16x16 gradient:red-blue -interlace JPEG "$work/corpus/picture/seed-progressive.jpg"
convert -size 4x4 xc:gray -colorspace Gray -depth 16 "$work/corpus/picture/seed-gray16.png"

pids=()
for target in bridge picture; do
  nice -n 10 "$build/fuzz_$target" "$work/corpus/$target" \
    -max_total_time="$seconds" -max_len=$([ "$target" = picture ] && echo 65536 || echo 16384) \
    -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$work/crashes/$target-" >"$work/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

for target in bridge picture; do
  log="$work/$target.log"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  took=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || echo "$seconds")
  crashes=$(find "$work/crashes" -name "$target-*" | wc -l)
  echo "fuzz $target: $((took / 60)) min, $runs executions, $crashes crashes (log $log)"
done
exit $status
