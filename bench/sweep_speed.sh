#!/usr/bin/env bash
# Times a sweep of 24 generated ns-2 scenarios (20 to 60 nodes, 300 s, converted and analysed)
# with --jobs 1, with --jobs 2 (every core of a 2-core machine) and through GNU parallel, side by
# side in one hyperfine run. Run by hand (CI never times anything):
#   bench/sweep_speed.sh [WORK_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d)}
binary="$root/build/manetstat"
cmake --build "$root/build" --target manetstat generate_ns2_script >/dev/null
study="$work/study"
mkdir -p "$study"
seed=1
for nodes in 20 28 36 44 52 60; do
  for replicate in 1 2 3 4; do
    "$root/build/generate_ns2_script" "$nodes" 300 1000 1000 "$seed" >"$study/Scenario$nodes-$replicate.txt"
    seed=$((seed + 1))
  done
done
clean="find '$study' -mindepth 1 -type d -prune -exec rm -rf {} +"
cd "$work"
"$binary" plan convert "$study" --analyse >jobs.txt
hyperfine --warmup 1 --runs "${RUNS:-3}" --prepare "$clean" --export-markdown "$work/sweep.md" \
  -n "jobs 1" "'$binary' convert '$study' --analyse --jobs 1" \
  -n "jobs $(nproc)" "'$binary' convert '$study' --analyse --jobs $(nproc)" \
  -n "GNU parallel --jobs $(nproc)" "parallel --jobs $(nproc) < jobs.txt && '$binary' gather convert '$study' --analyse"
cat "$work/sweep.md"
