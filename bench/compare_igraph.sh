#!/usr/bin/env bash
# Per-sample time of operation "2" beside igraph on the same positions, in one run. By hand:
#   bench/compare_igraph.sh [BINARY...]     (default: build/manetstat)
# Random waypoint at 80 nodes per km2 (range 250 m): 50 nodes on the shared bench's 1,000 m
# square, then 200, 500, 1,000, 2,000 and 5,000 nodes (5,000 for manetstat alone). Each binary
# gets a column: seconds per sample of the whole process (loading included), its ratio to
# igraph's median seconds per sample, and its peak memory. ONLY="n50 n200" runs those alone. Needs python3-igraph, python3-numpy,
# GNU time and ../shared/bench.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
anchors="$root/../shared/bench"
binaries=("$@")
[ ${#binaries[@]} -eq 0 ] && binaries=("$root/build/manetstat")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name nodes side samples igraph-samples
workloads=("n50 50 1000 400 100" "n200 200 1500 150 60" "n500 500 2500 60 20"
           "n1000 1000 3536 30 10" "n2000 2000 5000 16 6" "n5000 5000 7906 8 0")

printf '%-6s %10s' nodes igraph
for binary in "${binaries[@]}"; do printf ' | %-28s' "$(basename "$(dirname "$(dirname "$binary")")")/$(basename "$binary")"; done
printf '\n'
for workload in "${workloads[@]}"; do
  read -r name nodes side samples igraphSamples <<<"$workload"
  [ -n "${ONLY:-}" ] && [[ " $ONLY " != *" $name "* ]] && continue
  /usr/bin/python3 "$anchors/gen_positions.py" -n "$nodes" --side "$side" --samples "$samples" -o "$work/$name.pos"
  /usr/bin/python3 "$anchors/positions_to_trace.py" "$work/$name.pos" "$work" "$name" >/dev/null
  igraph=-
  if [ "$igraphSamples" -gt 0 ]; then
    igraph=$(/usr/bin/python3 "$anchors/anchor_igraph.py" "$work/$name.pos" --samples "$igraphSamples" |
             sed -n 's/.*median_s=\([0-9.e-]*\).*/\1/p')
  fi
  printf '%-6s %10s' "$nodes" "$igraph"
  printf '2\n%s output/%s_out.txt\n0 false\n' "$name" "$name" >"$work/$name.cmd"
  for binary in "${binaries[@]}"; do
    (cd "$work" && /usr/bin/time -f '%e %M' -o "$name.time" "$binary" "$name.cmd" >/dev/null)
    read -r seconds kbytes <"$work/$name.time"
    awk -v s="$seconds" -v n="$samples" -v i="$igraph" -v k="$kbytes" 'BEGIN {
      per = s / n; ratio = (i == "-") ? "-" : sprintf("%.3f", per / i);
      printf " | %9.5f s %6s %7.1f MB", per, ratio, k / 1024 }'
  done
  printf '\n'
done
