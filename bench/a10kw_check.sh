#!/usr/bin/env bash
# A real city through the tool, by hand (CI never times anything):
#   bench/a10kw_check.sh [WORK_FOLDER]
# SUMO's shipped A10KW scenario (sumo-tools, unedited; --step-length 1 in place of its 0.5 s),
# its FCD through convert --analyse at 250 m (with --sources 64: links and components stay exact),
# then an independent count (this script's union-find over every pair, not the tool's code) of
# nodes, links and components at a few timesteps. Prints wall time and peak memory of each step.
# Needs sumo, sumo-tools and GNU time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d)}
mkdir -p "$work"
cd "$work"
export SUMO_HOME=${SUMO_HOME:-/usr/share/sumo}
cmake --build "$root/build" --target manetstat >/dev/null
# shellcheck source=bench/sumo_steps.sh
. "$root/bench/sumo_steps.sh"

/usr/bin/time -f '%e %M' -o sumo.time sumo -c "$SUMO_HOME/tools/game/A10KW.sumocfg" --step-length 1 \
  --fcd-output a10kw.xml --verbose false --duration-log.statistics false >/dev/null 2>&1
convert_and_analyse a10kw --sources 64
report_steps a10kw

/usr/bin/python3 - <<'PYTHON'
import csv, sys
import xml.etree.ElementTree as ET

wanted = {"300.00", "600.00", "900.00", "1200.00", "1500.00"}
steps, vehicles = {}, set()
for event, element in ET.iterparse("a10kw.xml"):
    if element.tag == "vehicle" or element.tag == "person":
        vehicles.add(element.get("id"))
    if element.tag == "timestep":
        if element.get("time") in wanted:
            steps[float(element.get("time"))] = [(float(m.get("x")), float(m.get("y"))) for m in element]
        element.clear()

def counted(points, metres):
    cells, parent = {}, list(range(len(points)))
    def root(k):
        while parent[k] != k:
            parent[k] = parent[parent[k]]
            k = parent[k]
        return k
    for k, (x, y) in enumerate(points):
        cells.setdefault((int(x // metres), int(y // metres)), []).append(k)
    links = 0
    for (cx, cy), members in cells.items():
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for b in cells.get((cx + dx, cy + dy), []):
                    for a in members:
                        if a < b and (points[a][0] - points[b][0]) ** 2 + (points[a][1] - points[b][1]) ** 2 <= metres * metres:
                            links += 1
                            parent[root(a)] = root(b)
    return links, len({root(k) for k in range(len(points))})

rows = {float(r["second"]): r for r in csv.DictReader(open("a10kw output/samples.csv")) if r["range"] == "250"}
failed = 0
print("vehicles in the FCD: %d; samples: %d" % (len(vehicles), len(rows)))
for t in sorted(steps):
    links, components = counted(steps[t], 250)
    row = rows[t]
    same = (int(row["nodes"]), int(row["links"]), int(row["components"])) == (len(steps[t]), links, components)
    failed += 0 if same else 1
    print("t = %6.0f s: nodes %5s links %6s components %4s; counted here %5d %6d %4d %s"
          % (t, row["nodes"], row["links"], row["components"], len(steps[t]), links, components, "" if same else "DIFFER"))
sys.exit(1 if failed else 0)
PYTHON
