#!/usr/bin/env bash
# Times the analysis of one 1,000-node, 900-s random-waypoint trace (3,000 m square, range 250)
# without and with --journeys (a start every 10 s: 91 starts), and prints both and their ratio.
# Run by hand: bench/journeys_speed.sh [WORK_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d)}
mkdir -p "$work"
cmake --build "$root/build" --target manetstat generate_trace >/dev/null
"$root/build/generate_trace" 1000 900 3000 3000 250 1 "$work" w1000 >/dev/null
for run in plain journeys; do
  extra=()
  [ "$run" = journeys ] && extra=(--journeys --journey-every 10)
  (cd "$work" && /usr/bin/time -f "%e %M" -o "$run.time" "$root/build/manetstat" analyse "w1000 output/w1000_out.txt" --quiet \
     --output "$run" ${extra[@]+"${extra[@]}"} >/dev/null 2>&1)
  read -r seconds kbytes <"$work/$run.time"
  printf '%-9s %8.2f s %8.1f MB peak\n' "$run" "$seconds" "$((kbytes / 1024))"
  eval "${run}_seconds=$seconds"
done
awk -v a="$plain_seconds" -v b="$journeys_seconds" 'BEGIN { printf "journeys add %.1f%% to the analysis\n", (b - a) / a * 100 }'
