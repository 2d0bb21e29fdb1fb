#!/usr/bin/env bash
# City scale by hand (CI never times anything):
#   bench/city_scale.sh [WORK_FOLDER]
# Random waypoint at 80 nodes per km2, range 250 m (bench/generate_trace): 20,000 nodes (side
# 15.8 km) for 10 samples with --sources 256: seconds per sample and peak memory; then 2,000 and
# 5,000 nodes over 51 samples exact and with --sources 256, side by side: seconds per sample, and
# how often each exact path figure and relative speed lies inside the estimate's 95% interval. Needs
# GNU time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d)}
mkdir -p "$work"
cmake --build "$root/build" --target manetstat generate_trace >/dev/null

# analyse NAME OUT FLAGS...: the trace of NAME analysed into the folder OUT; prints seconds and MB.
analyse() {
  local name=$1 out=$2
  shift 2
  (cd "$work" && /usr/bin/time -f '%e %M' -o "$out.time" "$root/build/manetstat" analyse "$name output/${name}_out.txt" \
     --output "$out" --quiet "$@" 2>/dev/null)
  read -r seconds kbytes <"$work/$out.time"
  echo "$seconds $((kbytes / 1024))"
}

echo "== 20,000 nodes, K = 256"
"$root/build/generate_trace" 20000 9 15811 15811 250 1 "$work" city >/dev/null
read -r seconds mb < <(analyse city city-k256 --sources 256)
awk -v s="$seconds" -v m="$mb" 'BEGIN { printf "10 samples in %.1f s: %.2f s per sample, %d MB peak\n", s, s / 10, m }'

for workload in "n2000 2000 5000" "n5000 5000 7906"; do
  read -r name nodes side <<<"$workload"
  echo "== $nodes nodes, 51 samples: exact and K = 256"
  "$root/build/generate_trace" "$nodes" 50 "$side" "$side" 250 2 "$work" "$name" >/dev/null
  read -r exactSeconds exactMb < <(analyse "$name" "$name-exact")
  read -r sampledSeconds sampledMb < <(analyse "$name" "$name-k256" --sources 256)
  awk -v e="$exactSeconds" -v s="$sampledSeconds" -v em="$exactMb" -v sm="$sampledMb" \
    'BEGIN { printf "exact %.3f s per sample (%d MB), K = 256 %.3f s per sample (%d MB)\n", e / 51, em, s / 51, sm }'
  /usr/bin/python3 - "$work/$name-exact/$name output/samples.csv" "$work/$name-k256/$name output/samples.csv" <<'PYTHON'
import csv, sys
exact = list(csv.DictReader(open(sys.argv[1])))
sampled = list(csv.DictReader(open(sys.argv[2])))
for figure in ("avg_path_hops", "avg_path_metres", "avg_path_hops_connected", "avg_path_metres_connected", "relative_speed"):
    inside = total = 0
    for e, s in zip(exact, sampled):
        if not e[figure] or not s[figure] or not s[figure + "_ci95"]:
            continue
        total += 1
        inside += abs(float(e[figure]) - float(s[figure])) <= float(s[figure + "_ci95"])
    print("  %-26s exact inside the interval in %d of %d samples (%.0f%%)" % (figure, inside, total, 100.0 * inside / max(total, 1)))
PYTHON
done
