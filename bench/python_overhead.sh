#!/usr/bin/env bash
# Times one 200-node, 900-s random-waypoint trace analysed by the command line (the whole
# process) and by a call of manetstat.analyse in a Python that has imported the module (the call
# and run.samples as a DataFrame; a notebook imports once), three times each, alternating, and
# prints the medians, their ratio, and the import's own time.
# Run by hand: bench/python_overhead.sh [WORK_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d)}
mkdir -p "$work"
cmake --build "$root/build" --target manetstat _core generate_trace >/dev/null
"$root/build/generate_trace" 200 900 1500 1500 250 1 "$work" w200 >/dev/null
trace="$work/w200 output/w200_out.txt"
: >"$work/cli.times"
: >"$work/python.times"
for k in 1 2 3; do
  /usr/bin/time -f "%e" -a -o "$work/cli.times" "$root/build/manetstat" analyse "$trace" --quiet --output "$work/cli" >/dev/null 2>&1
  PYTHONPATH="$root/build/python" /usr/bin/python3 - "$trace" >>"$work/python.times" <<'PYTHON'
import sys, time
started = time.perf_counter()
import manetstat as ms
imported = time.perf_counter()
run = ms.analyse(sys.argv[1])
run.samples
print(f"{time.perf_counter() - imported:.3f} {imported - started:.3f}")
PYTHON
done
median() { cut -d' ' -f"$2" "$1" | sort -n | sed -n 2p; }
cli=$(median "$work/cli.times" 1)
call=$(median "$work/python.times" 1)
import=$(median "$work/python.times" 2)
awk -v c="$cli" -v p="$call" -v i="$import" \
  'BEGIN { printf "command line %.2f s, Python call %.2f s (%+.1f%%); importing the module takes %.2f s once\n", c, p, (p - c) / c * 100, i }'
