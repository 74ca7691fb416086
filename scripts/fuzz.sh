#!/usr/bin/env bash
# Replays each fuzz target's corpus, then fuzzes it for a bounded time.
# usage: scripts/fuzz.sh BUILD_DIR SECONDS_PER_TARGET
# All targets together fuzz for at most LUMORA_FUZZ_TOTAL_SECONDS: each gets SECONDS_PER_TARGET
# or its equal share of that total, whichever is less. The default of 110 keeps the whole run,
# corpus replays included, within about two minutes of one processor; the targets run side by
# side, one a processor.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2
total=${LUMORA_FUZZ_TOTAL_SECONDS:-110}
targets=0
for target in "$build"/bin/fuzz_*; do
  [ -x "$target" ] && targets=$((targets + 1))
done
if [ "$targets" -gt 0 ]; then
  share=$((total / targets))
  [ "$share" -ge 1 ] || share=1
  [ "$seconds" -le "$share" ] || seconds=$share
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One target: its corpus replayed, then fuzzed; what it says goes to $work/NAME.out, and
# its status to $work/NAME.status.
fuzz_one() {
  local target=$1 name corpus args extra dirs
  name=$(basename "$target")
  corpus=fuzz/corpus/${name#fuzz_}
  mkdir -p "$work/$name"
  args=(-timeout=5 -rss_limit_mb=2048)
  [ -f "fuzz/$name.options" ] && read -r -a extra < "fuzz/$name.options" && args+=("${extra[@]}")
  echo "== $name: replaying $corpus"
  if [ -d "$corpus" ]; then
    "$target" "${args[@]}" -runs=0 "$corpus" > "$work/$name.replay.log" 2>&1 \
      || { cat "$work/$name.replay.log"; return 1; }
  fi
  echo "== $name: fuzzing for ${seconds}s"
  dirs=("$work/$name")
  [ -d "$corpus" ] && dirs+=("$corpus")
  if ! "$target" "${args[@]}" -max_total_time="$seconds" -artifact_prefix="$work/$name-" \
      "${dirs[@]}" > "$work/$name.log" 2>&1; then
    tail -n 40 "$work/$name.log"
    mkdir -p fuzz/crashes && cp "$work/$name"-* fuzz/crashes/ 2>/dev/null || true
    echo "$name found a failure (copied to fuzz/crashes/)"
    return 1
  fi
  grep -E "^Done [0-9]+ runs" "$work/$name.log" | tail -n 1 || true
}

# As many targets at once as there are processors (each fuzzes on one), their reports
# printed in the targets' order.
jobs=$(nproc)
names=()
for target in "$build"/bin/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  names+=("$name")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  ( if fuzz_one "$target" > "$work/$name.out" 2>&1; then echo 0; else echo 1; fi > "$work/$name.status" ) &
done
wait
status=0
for name in "${names[@]}"; do
  cat "$work/$name.out"
  [ "$(cat "$work/$name.status")" = 0 ] || status=1
done
exit $status
