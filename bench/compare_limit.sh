#!/usr/bin/env bash
# Exact per-sample time beside the from-scratch program (bench/limit_program.cpp: a breadth-first
# pass with Brandes' dependencies and a bucket-queue pass per source, on both cores) on the same
# positions, in one run. By hand:
#   bench/compare_limit.sh [BINARY...]     (default: build/manetstat)
# Random waypoint at 80 nodes per km2 (range 250 m) from ../shared/bench. Each binary: seconds per
# sample of the whole process (loading and every other table included) and its ratio to the
# program's median seconds per sample. ONLY="n500 n1000" runs those alone. Needs GNU time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
anchors="$root/../shared/bench"
binaries=("$@")
[ ${#binaries[@]} -eq 0 ] && binaries=("$root/build/manetstat")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --build "$root/build" --target limit_program >/dev/null

workloads=("n200 200 1581 150" "n500 500 2500 60" "n1000 1000 3536 30" "n2000 2000 5000 12")
printf '%-6s %12s' nodes from-scratch
for binary in "${binaries[@]}"; do printf ' | %-24s' "$binary"; done
printf '\n'
for workload in "${workloads[@]}"; do
  read -r name nodes side samples <<<"$workload"
  [ -n "${ONLY:-}" ] && [[ " $ONLY " != *" $name "* ]] && continue
  /usr/bin/python3 "$anchors/gen_positions.py" -n "$nodes" --side "$side" --samples "$samples" -o "$work/$name.pos"
  /usr/bin/python3 "$anchors/positions_to_trace.py" "$work/$name.pos" "$work" "$name" >/dev/null
  limit=$("$root/build/limit_program" "$work/$name.pos" 2 | awk '/^median/ { print $2 }')
  printf '%-6s %10.4f s' "$nodes" "$limit"
  for binary in "${binaries[@]}"; do
    (cd "$work" && /usr/bin/time -f '%e' -o time.txt "$binary" analyse "$name output/${name}_out.txt" --range 250 \
       --output "out-$RANDOM" --quiet >/dev/null 2>&1)
    awk -v t="$(cat "$work/time.txt")" -v s="$samples" -v l="$limit" \
      '{} END { printf " | %.4f s/sample %5.2fx    ", t / s, t / s / l }' </dev/null
  done
  printf '\n'
done
