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
# shellcheck source=bench/sumo_steps.sh
. "$root/bench/sumo_steps.sh"

/usr/bin/time -f '%e %M' -o sumo.time sumo -n "$parts/pasubio_buslanes.net.xml" -r "$parts/pasubio.rou.xml" \
  -a "$parts/pasubio_vtypes.add.xml,$parts/pasubio_bus_stops.add.xml,$parts/pasubio_busses.add.xml" \
  --fcd-output pasubio.xml --no-step-log --no-warnings >/dev/null 2>&1
convert_and_analyse pasubio "${flags[@]}"
report_steps pasubio
/usr/bin/python3 - <<'PYTHON'
import csv
rows = list(csv.DictReader(open("pasubio output/samples.csv")))
most = max(rows, key=lambda r: int(r["nodes"]))
print("vehicles at once at most: %s (t = %s s), links then %s" % (most["nodes"], most["second"], most["links"]))
PYTHON
