#!/usr/bin/env bash
# Times operation "2" on generated random-waypoint traces, and beside it the igraph script a
# researcher would run on the same positions. Run by hand (CI never times anything):
#   bench/run_benchmarks.sh [WORK_FOLDER]
# Needs GNU time (Debian package "time"); the side-by-side part needs python3-igraph,
# python3-numpy and the shared bench scripts in ../shared/bench.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d)}
anchors="$root/../shared/bench"
mkdir -p "$work"
cmake --build "$root/build" --target manetstat generate_trace generate_ns2_script >/dev/null

# Runs operation "2" on the trace of NAME in the work folder; prints seconds and peak memory.
time_analysis() {
  local name=$1 samples=$2
  printf '2\n%s output/%s_out.txt\n0 false\n' "$name" "$name" >"$work/$name.cmd"
  (cd "$work" && /usr/bin/time -f '%e %M' -o "$name.time" "$root/build/manetstat" "$name.cmd" >/dev/null)
  read -r seconds kbytes <"$work/$name.time"
  awk -v n="$name" -v s="$seconds" -v k="$kbytes" -v m="$samples" \
    'BEGIN { printf "%-6s %8d samples %8.2f s %10.1f samples/s %8.1f MB peak\n", n, m, s, m / s, k / 1024 }'
}

echo "== operation 2 on random-waypoint traces (range 250)"
for workload in "w50 50 900 1000" "w200 200 900 1500" "w500 500 300 2500"; do
  read -r name nodes seconds side <<<"$workload"
  "$root/build/generate_trace" "$nodes" "$seconds" "$side" "$side" 250 1 "$work" "$name" >/dev/null
  time_analysis "$name" $((seconds + 1))
done

echo "== operation 1: converting a 1,000-node, 3,600-second random-waypoint ns-2 script"
"$root/build/generate_ns2_script" 1000 3600 400 400 1 >"$work/convert.txt"
printf '1\nconvert.txt\n1 250\nfalse\n.txt\nsingle\n0\n-1 -1\n' >"$work/convert.cmd"
(cd "$work" && /usr/bin/time -f '%e %M' -o convert.time "$root/build/manetstat" convert.cmd >/dev/null)
read -r seconds kbytes <"$work/convert.time"
echo "$(grep -c setdest "$work/convert.txt") events: $seconds s, $((kbytes / 1024)) MB peak"

if [ -d "$anchors" ] && /usr/bin/python3 -c 'import igraph, numpy' 2>/dev/null; then
  echo "== side by side with igraph, 200 samples (median seconds per sample)"
  for workload in n200 n500; do
    /usr/bin/python3 "$anchors/gen_positions.py" --workload "$workload" --samples 200 -o "$work/$workload.pos"
    /usr/bin/python3 "$anchors/positions_to_trace.py" "$work/$workload.pos" "$work" "$workload" >/dev/null
    igraph=$(/usr/bin/python3 "$anchors/anchor_igraph.py" "$work/$workload.pos" | sed -n 's/.*median_s=\([0-9.e-]*\).*/\1/p')
    tool=$(time_analysis "$workload" 201)
    seconds=$(awk '{print $4}' <<<"$tool")
    awk -v w="$workload" -v t="$seconds" -v i="$igraph" \
      'BEGIN { printf "%-5s manetstat %.4f s/sample (whole process)  igraph %.4f s/sample  ratio %.2f\n", w, t / 201, i, t / 201 / i }'
  done
else
  echo "(igraph side by side skipped: python3-igraph, python3-numpy or $anchors missing)"
fi
