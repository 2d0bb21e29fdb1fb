#!/usr/bin/env bash
# Times the analysis of one 1,000-node random-waypoint trace (3,000 m square, range 250, 61
# samples) with the disk and with log-normal shadowing (8 dB, exponent 4), and prints the mean
# links per sample of each. Shadowing's cost per sample is that of its larger graph (46% more links
# at these settings: the path figures take about 1.55 times the disk's) and of the draws (about an
# eighth of its time: most far pairs are settled by one uniform number against a table).
# Run by hand: bench/radio_speed.sh [WORK_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d)}
mkdir -p "$work"
cmake --build "$root/build" --target manetstat generate_trace >/dev/null
"$root/build/generate_trace" 1000 60 3000 3000 250 1 "$work" w1000 >/dev/null
for run in disk shadowing; do
  extra=()
  [ "$run" = shadowing ] && extra=(--shadowing 8 --path-loss-exponent 4 --seed 1)
  (cd "$work" && /usr/bin/time -f "%e %M" -o "$run.time" "$root/build/manetstat" analyse "w1000 output/w1000_out.txt" --quiet \
     --output "$run" ${extra[@]+"${extra[@]}"} >/dev/null)
  read -r seconds kbytes <"$work/$run.time"
  links=$(awk -F, 'NR > 1 { s += $4; n++ } END { printf "%.0f", s / n }' "$work/$run/w1000 output/samples.csv")
  printf '%-10s %6.2f s %8.1f MB peak %8s links per sample\n' "$run" "$seconds" "$((kbytes / 1024))" "$links"
done
