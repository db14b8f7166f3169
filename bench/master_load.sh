#!/usr/bin/env bash
# Loads every C and C++ file of a tree through the master database, as the
# panel would with files dropped on it, beside `qortool index` on the same tree
# in the same run. Usage: bench/master_load.sh [BUILD_DIR] [TREE]
# (default build/ and /usr/include/boost, from libboost1.74-dev). Needs a
# build with -DQOR_BENCH=ON.
#
# Prints, for qortool index: wall seconds, processor seconds, peak RSS; for
# the master database with the standalone adapter (slices up to 2000 ms) and
# with an adapter of the 100 ms rule (an IDE with an editor): the seconds until
# every file is indexed and the processor seconds of the whole run (each also
# as a ratio to qortool index), the slices, the longest slice in wall and
# processor time, and peak RSS. On a busy machine a slice's wall time counts other
# programs' turns as well: the "judged by processor time" runs let the adapter
# measure the slice's own processor time instead, as on an idle machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
tree=${2:-/usr/include/boost}
qortool=$build/qortool
bench=$build/bench/bench_master_load
[ -x "$bench" ] || { echo "build with -DQOR_BENCH=ON first ($bench missing)" >&2; exit 1; }
[ -d "$tree" ] || { echo "no tree at $tree (scripts/setup.sh bench installs libboost1.74-dev)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "tree: $tree, machine load: $(cut -d' ' -f1-3 /proc/loadavg)"
/usr/bin/time -f "%e %U %S %M" -o "$work/time" "$qortool" index "$tree" > "$work/index"
read -r wall user sys rss < "$work/time"
echo "qortool index: $(tr '\n' ' ' < "$work/index")"
printf 'qortool index                                  %6.2f s wall  %6.2f s cpu  peak RSS %4d MB\n' \
    "$wall" "$(awk -v u="$user" -v s="$sys" 'BEGIN {print u + s}')" $((rss / 1024))
indexWall=$wall
indexCpu=$(awk -v u="$user" -v s="$sys" 'BEGIN {print u + s}')

field() { awk -F'\t' -v name="$1" '$1 == name {print $2}' "$work/run"; }
for run in "standalone" "100ms" "standalone --cpu-clock" "100ms --cpu-clock"; do
    # shellcheck disable=SC2086
    /usr/bin/time -f "%U %S" -o "$work/time" "$bench" --rule $run "$tree" > "$work/run"
    read -r user sys < "$work/time"
    seconds=$(field "seconds until indexed")
    cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN {print u + s}')
    printf '%-46s %6.2f s until indexed (%4.1fx qortool index), %6.2f s cpu (%4.1fx)  %3d slices  longest %6.1f ms wall, %6.1f ms cpu  peak RSS %4.0f MB\n' \
        "$(field adapter)" "$seconds" "$(awk -v a="$seconds" -v b="$indexWall" 'BEGIN {print a / b}')" \
        "$cpu" "$(awk -v a="$cpu" -v b="$indexCpu" 'BEGIN {print a / b}')" \
        "$(field slices)" "$(field "longest slice ms")" "$(field "longest slice cpu ms")" \
        "$(field "peak RSS MB")"
    [ "$(field files)" = "$(awk -F'\t' '$1 == "files" {print $2}' "$work/index")" ] &&
        [ "$(field symbols)" = "$(awk -F'\t' '$1 == "symbols" {print $2}' "$work/index")" ] ||
        echo "  (files or symbols differ from qortool index: $(field files) files, $(field symbols) symbols)"
done
