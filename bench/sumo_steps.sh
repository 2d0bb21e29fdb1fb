# Sourced by the SUMO city checks (bench/a10kw_check.sh, bench/pasubio_check.sh), in the work
# folder, with root set to the project.
#   convert_and_analyse NAME FLAG...  NAME.xml converted, its trace analysed at 250 m with the flags,
#                                     each step timed by GNU time into convert.time, analyse.time
#   report_steps NAME                 each step's wall time and peak memory (sumo.time included),
#                                     the analysis's seconds per sample, the FCD's size

convert_and_analyse() {
  local name=$1
  shift
  /usr/bin/time -f '%e %M' -o convert.time "$root/build/manetstat" convert "$name.xml" --quiet
  /usr/bin/time -f '%e %M' -o analyse.time "$root/build/manetstat" analyse "$name output/${name}_out.txt" --range 250 \
    "$@" --quiet
}

report_steps() {
  local name=$1 samples step seconds kbytes
  samples=$(($(grep -c '' "$name output/samples.csv") - 1))
  for step in sumo convert analyse; do
    read -r seconds kbytes <"$step.time"
    printf '%-8s %8.1f s %6d MB' "$step" "$seconds" "$((kbytes / 1024))"
    [ "$step" = analyse ] && awk -v s="$seconds" -v n="$samples" 'BEGIN { printf "   %.3f s per sample (%d samples)", s / n, n }'
    printf '\n'
  done
  ls -l "$name.xml" | awk '{ printf "FCD: %.0f MB\n", $5 / 1e6 }'
}
