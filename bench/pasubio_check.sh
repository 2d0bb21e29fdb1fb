#!/usr/bin/env bash
# A larger real city through the tool, by hand (CI never times anything):
#   bench/pasubio_check.sh [WORK_FOLDER] [ANALYSE FLAG...]     (default flags: --sources 64)
# SUMO's Pasubio scenario from its parts in sumo-tools (sumolib/scenario/scenarios/RealWorld/
# pasubio, unedited: the network with bus lanes, the routes, the vehicle types, bus stops and
# buses; its shipped configurations name a bus route file it does not ship, and its signal plans
# do not fit the network, so the network's own plans run), FCD at SUMO's 1-s step, then convert and
# analyse at 250 m. Prints wall time, peak memory and seconds per sample of each step. Needs sumo,
# sumo-tools and GNU time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d)}
shift || true
flags=("$@")
[ ${#flags[@]} -eq 0 ] && flags=(--sources 64)
mkdir -p "$work"
cd "$work"
export SUMO_HOME=${SUMO_HOME:-/usr/share/sumo}
parts="$SUMO_HOME/tools/sumolib/scenario/scenarios/RealWorld/pasubio"
cmake --build "$root/build" --target manetstat >/dev/null

/usr/bin/time -f '%e %M' -o sumo.time sumo -n "$parts/pasubio_buslanes.net.xml" -r "$parts/pasubio.rou.xml" \
  -a "$parts/pasubio_vtypes.add.xml,$parts/pasubio_bus_stops.add.xml,$parts/pasubio_busses.add.xml" \
  --fcd-output pasubio.xml --no-step-log --no-warnings >/dev/null 2>&1
/usr/bin/time -f '%e %M' -o convert.time "$root/build/manetstat" convert pasubio.xml --quiet
/usr/bin/time -f '%e %M' -o analyse.time "$root/build/manetstat" analyse "pasubio output/pasubio_out.txt" --range 250 \
  "${flags[@]}" --quiet
samples=$(($(grep -c '' "pasubio output/samples.csv") - 1))
for step in sumo convert analyse; do
  read -r seconds kbytes <"$step.time"
  printf '%-8s %8.1f s %6d MB' "$step" "$seconds" "$((kbytes / 1024))"
  [ "$step" = analyse ] && awk -v s="$seconds" -v n="$samples" 'BEGIN { printf "   %.3f s per sample (%d samples)", s / n, n }'
  printf '\n'
done
ls -l pasubio.xml | awk '{ printf "FCD: %.0f MB\n", $5 / 1e6 }'
/usr/bin/python3 - <<'PYTHON'
import csv
rows = list(csv.DictReader(open("pasubio output/samples.csv")))
most = max(rows, key=lambda r: int(r["nodes"]))
print("vehicles at once at most: %s (t = %s s), links then %s" % (most["nodes"], most["second"], most["links"]))
PYTHON
