#!/usr/bin/env bash
# Runs two builds of manetstat on the same inputs and compares every file they write, for changes
# that must keep the outputs byte-identical. By hand:
#   bench/compare_outputs.sh OLD_BINARY NEW_BINARY [FLAG...]
# FLAGs go to the new build's convert runs only (--timing design compares flag runs with a build
# that has no exact timing).
# Inputs: the demo's steps on examples/, and every scenario of ../shared/samples (ns-2 and CORE
# setup files) converted, analysed and statically analysed; through flags the same, CORE 7
# scenarios, BonnMotion's native files with their ns-2 and ONE exports, an OPNET export and
# movement tables (one with nodes that come and go) written here; sampled sources, several ranges,
# both timings, static analyses and a study; SUMO FCD (plain and geo) and a typed table with
# heights through every radio flag with stations, journeys both ways, every contact format, the
# contacts and playback subcommands (run logs and console lines compared too). Prints the differences (none: the line "identical",
# which leaves out the diameter and relative speed columns of tables under --sources) and exits 1
# when there are any.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
samples="$root/../shared/samples"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_all() {  # BINARY FOLDER [CONVERT FLAG...]
  local binary=$1 out=$2
  shift 2
  local extra=("$@")
  mkdir -p "$out"
  cp -R "$root/examples" "$out/demo"
  (cd "$out/demo" && for step in 1-convert-and-analyse 2-analyse-trace 4-summarise-dynamic 5-workbook-dynamic \
                                  3-static-analysis 4-summarise-static 5-workbook-static; do
     "$binary" "$step.txt" >/dev/null 2>&1; echo "$step $?" >>../statuses; cp out.put "../$step.out.put"; done)
  [ -d "$samples" ] || return 0
  for kind in "ns2 .txt" "core/imn-era .imn"; do
    read -r folder extension <<<"$kind"
    for operation in convert static; do
      local here="$out/${folder//\//-}-$operation"
      mkdir -p "$here" && cp "$samples/$folder"/* "$here/"
      if [ "$operation" = convert ]; then
        printf '1\n.\n1 250\ntrue\n%s\nmultiple\n0\n-1 -1\n' "$extension" >"$here/command.txt"
      else
        printf '3\n.\ntrue\n250\n%s\nmultiple\n' "$extension" >"$here/command.txt"
      fi
      (cd "$here" && "$binary" command.txt >/dev/null 2>&1; echo "$folder $operation $?" >>"$out/statuses")
    done
  done
  # The same through the subcommands, with several ranges, CORE 7 scenarios and a trace analysed again.
  for folder in ns2 core/imn-era core/xml-era; do
    local here="$out/flags-${folder//\//-}"
    mkdir -p "$here" && cp "$samples/$folder"/* "$here/"
    local kind=ns2
    case $folder in core/imn-era) kind=core ;; core/xml-era) kind=xml ;; esac
    (cd "$here" && "$binary" convert . --kind $kind --analyse --range 100,250 --jobs 2 ${extra[@]+"${extra[@]}"} >/dev/null 2>&1
     echo "flags $folder convert $?" >>"$out/statuses"; cp out.put convert.out.put
     "$binary" static . --kind $kind --range 150,300 --dot >/dev/null 2>&1
     echo "flags $folder static $?" >>"$out/statuses"; cp out.put static.out.put)
  done
  (cd "$out/flags-ns2" && "$binary" analyse "scen-3-test output/scen-3-test_out.txt" --snapshot 5 >/dev/null 2>&1
   echo "flags analyse $?" >>"$out/statuses"
   # Path figures from sampled sources, design timing through flags, and a study of the runs.
   "$binary" analyse "scen-3-test output/scen-3-test_out.txt" --sources 3 --seed 11 --range 200,400 --output sampled >/dev/null 2>&1
   echo "flags sources $?" >>"$out/statuses"
   "$binary" convert . --kind ns2 --timing design --analyse --range 100,250 --output design >/dev/null 2>&1
   echo "flags design $?" >>"$out/statuses"
   printf 'scenario,area,replicate\nscen-3-test,500,1\nbonnmotion-rwp_10,500,2\nscen-670x670-50-600-20-0,800,1\nscen-800x800-30-500-1.0-1,800,2\n' >manifest.csv
   "$binary" study . --manifest manifest.csv --allow-missing 2>&1 | sed -E "s/\([0-9.]+ s\)//" >study.log
   echo "flags study $?" >>"$out/statuses"
   sed -i -E 's/\([0-9.]+ s\)//' out.put)  # the study's closing line says how long it took
  local here="$out/reported"
  mkdir -p "$here" && cp "$samples/bonnmotion"/* "$here/" && write_inputs "$here"
  (cd "$here" && for input in *.movements.gz *_ns.txt *_one.txt *.csv; do
     "$binary" analyse "$input" --range 100,250 --jobs 1 >/dev/null 2>&1; echo "$input $?" >>"$out/statuses"
     cp out.put "$input.out.put"
     "$binary" static "$input" --range 100 >/dev/null 2>&1; echo "$input static $?" >>"$out/statuses"
   done
   "$binary" convert opnet --kind opnet --area 400 300 --analyse --range 150 >/dev/null 2>&1
   echo "opnet $?" >>"$out/statuses"; cp out.put opnet.out.put
   printf '1\nopnet\n1 150\ntrue\n.xml\nmultiple\n0\n400 300\n' >opnet-command.txt
   "$binary" opnet-command.txt >/dev/null 2>&1; echo "opnet command file $?" >>"$out/statuses"; cp out.put opnet-command.out.put
   "$binary" static opnet --kind opnet --range 150 --sources 1 >/dev/null 2>&1; echo "opnet static $?" >>"$out/statuses")
  run_options "$binary" "$out"
}

# SUMO FCD (the example's, and a geo file), a typed table with heights and stations through every
# option of the analysis: radio flags, journeys both ways, every contact format, sampled sources,
# the contacts and playback subcommands, each run's log kept beside it.
run_options() {  # BINARY FOLDER
  local binary=$1 out=$2 here="$2/options"
  mkdir -p "$here" && cp "$root/examples/city.fcd.xml.gz" "$here/" && write_option_inputs "$here"
  (cd "$here"
   one() {  # NAME ARGUMENT...
     local name=$1
     shift
     rm -f out.put
     "$binary" "$@" >"$name.console" 2>&1
     echo "options $name $?" >>"$out/statuses"
     sed -i -E 's/ in [0-9.]+ s;/;/' "$name.console"  # the closing line says how long it took
     [ -f out.put ] && mv out.put "$name.out.put"
     return 0
   }
   one city analyse city.fcd.xml.gz --range 100,250 --journeys --contacts one,ion,hdtn,edges --output plain
   one hops analyse city.fcd.xml.gz --range 150 --journeys --journey-hops 1 --journey-every 10 --output hops
   one equipped analyse city.fcd.xml.gz --range 150 --stations stations.csv --equipped 0.5 --seed 3 --output equipped
   one shadowed analyse city.fcd.xml.gz --range 150 --shadowing 6 --seed 2 --contacts ion,hdtn --output shadowed
   one sources analyse city.fcd.xml.gz --range 250 --sources 8 --seed 4 --journeys --output sources
   one geo analyse geo.xml --range 100 --output geo
   one typed analyse typed.csv --range 100,150 --range-by-type bus=200,car=80 --stations stations.csv --3d --output typed
   one typed-static static typed.csv --range 100 --range-by-type bus=200 --stations stations.csv --3d --dot --output typed
   one playback playback "plain/city.fcd output" --range 250 --from 50 --to 150 --output page.html
   one plan contacts "plain/city.fcd output" --format ion --rate 250000 --owlt 2 --output plan.txt
   one hdtn contacts "plain/city.fcd output" --format hdtn --range 250 --output plan.json
   one edges contacts "plain/city.fcd output" --format edges --range 100 --output edges.csv
   one events contacts "typed/typed output" --format one --output events.txt
   one study study hops equipped shadowed --factors '{place}.fcd'
   sed -i -E 's/\([0-9.]+ s\)//' study.console study.out.put 2>/dev/null || true)
}

write_option_inputs() {  # FOLDER
  printf 'id,x,y,type,z\nrsu1,250,250,rsu,10\nrsu2,500,500,rsu,10\n' >"$1/stations.csv"
  awk 'BEGIN { print "time,id,x,y,type,z"; for (t = 0; t <= 60; t++) { print t ",bus1," 4 * t ",250,bus,3"; print t ",car1,250," 5 * t ",car," t % 7; if (t >= 20) print t ",car2," 600 - 3 * t ",240,car,1" } }' >"$1/typed.csv"
  cat >"$1/geo.xml" <<'XML'
<?xml version="1.0"?>
<!-- generated by SUMO
<configuration>
  <output>
    <fcd-output.geo value="true"/>
  </output>
</configuration>
-->
<fcd-export>
  <timestep time="0.00"><vehicle id="a" x="7.0000" y="50.0000"/><vehicle id="b" x="7.0010" y="50.0002"/></timestep>
  <timestep time="1.00"><vehicle id="a" x="7.0002" y="50.0000"/><vehicle id="b" x="7.0010" y="50.0004"/></timestep>
  <timestep time="2.00"><vehicle id="a" x="7.0004" y="50.0001"/><vehicle id="b" x="7.0011" y="50.0006"/></timestep>
</fcd-export>
XML
}

# Inputs of the kinds no shared sample has: an OPNET export with trajectories, and two movement
# tables (every node throughout; nodes that come and go).
write_inputs() {  # FOLDER
  mkdir -p "$1/opnet/run1"
  cat >"$1/opnet/run1.xml" <<'XML'
<network>
		<node name="0" model="mobile">
			<attr name="x position" value="10"/>
			<attr name="y position" value="20"/>
		<node name="1" model="mobile">
			<attr name="x position" value="300"/>
			<attr name="y position" value="20"/>
</network>
XML
  printf 'Version: 3\nPosition_Unit: Meters\nAltitude_Unit: Meters\nCoordinate_Method: absolute\nAltitude_Method: absolute\nlocale: C\nCoordinate_Count: 3\n0,0,0,0h0m0s,0h0m0s,unset,unset,unset\n200,50,0,0h0m20s,0h0m0s,unset,unset,unset\n390,280,0,0h0m30s,0h0m0s,unset,unset,unset\n' \
    >"$1/opnet/run1/run1.1.trj"
  awk 'BEGIN { print "time,id,x,y"; for (t = 0; t <= 60; t++) { print t ",a," 5 * t ",0"; print t ",b,150," 2 * t; print t ",c,300,300" } }' >"$1/everyone.csv"
  awk 'BEGIN { print "time,id,x,y"; for (t = 0; t <= 60; t++) { print t ",a," 5 * t ",0"; if (t >= 10 && t <= 40) print t ",b,150," 2 * t; if (t <= 30) print t ",c,100,100" } }' >"$1/present.csv"
}

old=$1 new=$2
shift 2
run_all "$old" "$work/old"
run_all "$new" "$work/new" "$@"
# Under --sources the diameters may now be exact (settled by bounding) where they were the longest
# paths seen, and a column says which; the relative speeds are estimated from the sources' pairs,
# with an interval: those columns are left out of the sampled tables compared.
/usr/bin/python3 - "$work" <<'PYTHON'
import csv, pathlib, sys
root = pathlib.Path(sys.argv[1])
sampled = ("diameter_hops", "diameter_metres", "diameters_exact", "relative_speed", "relative_speed_ci95",
           "framework_relative_speed")
for table in list(root.rglob("samples.csv")) + list(root.rglob("static.csv")) + list(root.rglob("scenario.csv")):
    rows = list(csv.reader(open(table, newline="")))
    beside = table.parent / "samples.csv"
    under = beside.exists() and "avg_path_hops_ci95" in open(beside).readline().split(",")
    if not rows or not (under or "avg_path_hops_ci95" in rows[0]):
        continue
    keep = [k for k, name in enumerate(rows[0]) if name not in sampled]
    with open(table, "w", newline="") as out:
        csv.writer(out, lineterminator="\n").writerows([[row[k] for k in keep if k < len(row)] for row in rows])
PYTHON
# Traces written before absences at consecutive samples became one line: both sides' runs of
# absence lines are read as that one line.
/usr/bin/python3 - "$work" <<'PYTHON'
import pathlib, re, sys
absent = re.compile(r"^(\d+) (\S+) - -( -)?( \d+)?$")
for trace in pathlib.Path(sys.argv[1]).rglob("*_out.txt"):
    lines, run = [], None  # run: [node, first line's words before a count, samples]
    def close():
        if run:
            lines.append(run[1] + (" %d" % run[2] if run[2] > 1 else ""))
    for line in trace.read_text(errors="replace").split("\n"):
        match = absent.match(line)
        if match and run and run[0] == match.group(1):
            run[2] += int(match.group(4) or 1)
            continue
        close()
        run = None
        if match:
            run = [match.group(1), line[: len(line) - len(match.group(4) or "")], int(match.group(4) or 1)]
        else:
            lines.append(line)
    close()
    trace.write_text("\n".join(lines))
PYTHON
if diff -r "$work/old" "$work/new"; then echo "identical (under --sources, apart from the diameters and relative speeds)"; else exit 1; fi
