#!/usr/bin/env bash
# Runs two builds of manetstat on the same inputs and compares every file they write, for changes
# that must keep the outputs byte-identical. By hand:
#   bench/compare_outputs.sh OLD_BINARY NEW_BINARY [FLAG...]
# FLAGs go to the new build's convert runs only (--timing design compares flag runs with a build
# that has no exact timing).
# Inputs: the demo's steps on examples/, and every scenario of ../shared/samples (ns-2 and CORE
# setup files) converted, analysed and statically analysed. Prints the differences (none: the
# line "identical") and exits 1 when there are any.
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
   echo "flags analyse $?" >>"$out/statuses")
}

old=$1 new=$2
shift 2
run_all "$old" "$work/old"
run_all "$new" "$work/new" "$@"
if diff -r "$work/old" "$work/new"; then echo identical; else exit 1; fi
