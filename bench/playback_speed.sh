#!/usr/bin/env bash
# The playback of a 1,000-node, 600-s random-waypoint run (3,000 m square, range 250): its page's
# size and how fast headless Chromium draws its samples (the page measures itself: #measure).
# Run by hand: bench/playback_speed.sh [WORK_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$(mktemp -d)}
mkdir -p "$work"
cmake --build "$root/build" --target manetstat generate_trace >/dev/null
"$root/build/generate_trace" 1000 600 3000 3000 250 1 "$work" k1000 >/dev/null
(cd "$work" && "$root/build/manetstat" analyse "k1000 output/k1000_out.txt" --quiet 2>/dev/null && "$root/build/manetstat" playback "k1000 output")
page="$work/k1000 output/playback.html"
measured=$(chromium --headless --no-sandbox --disable-gpu --dump-dom "file://$page#measure" 2>/dev/null | grep -o 'data-render-ms="[0-9.]*" data-fps="[0-9.]*"')
echo "page $(($(stat -c %s "$page") / 1000000)) MB; $measured"
