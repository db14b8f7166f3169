#!/usr/bin/env bash
# Time and peak memory of `qortool symbols` and `qortool index` on generated
# large inputs, beside the input size, on one core.
#
#   bench/large_inputs.sh [QORTOOL]        # default: build/qortool
#
# Inputs (bench/generate_large_inputs.py writes them):
#   header    a generated header of 12.5, 25 and 50 MB (C++ and C#): namespaces
#             of classes with methods, fields, enums, typedefs and bodies; time
#             and memory should grow linearly with the size
#   members   one class of 100,000 and of 1,000,000 members (C++ and C#)
#   nesting   30,000 class bodies and 30,000 namespaces nested in each other
#             (C++ and C#)
# Each row gives the input, its size, the symbols listed, then for each of
# `symbols FILE`, `index FOLDER` and `hierarchy FOLDER` the CPU seconds (user
# + system), the peak resident memory and the exit status when it was not 0
# (a crash or a limit). A run is stopped after 600 seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
qortool=${1:-$root/build/qortool}
generate="python3 $root/bench/generate_large_inputs.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$root/scripts/setup.sh" bench
[ -x "$qortool" ] || { echo "large_inputs: no qortool at $qortool (build it first)" >&2; exit 2; }
core="taskset -c 0"
command -v taskset >/dev/null || core=""
limit=600

# Runs one qortool command; prints "seconds peak-MB status".
measure() {
  local status=0
  /usr/bin/time -f '%U %S %M' -o "$work/time" timeout $limit $core "$qortool" "$@" \
    > "$work/out" 2> /dev/null || status=$?
  # time prints a note line first when the command failed
  tail -1 "$work/time" | awk -v s="$status" '{ printf "%.2f %.0f %s\n", $1 + $2, $3 / 1024, s }'
}

# One row: label, kind, size argument of the generator, file extension.
row() {
  local label=$1 kind=$2 size=$3 ext=$4 folder=$work/input bytes symbols
  rm -rf "$folder"; mkdir "$folder"
  $generate "$kind" "$size" "$folder/input.$ext"
  bytes=$(stat -c %s "$folder/input.$ext")
  read -r ssec smb sstatus < <(measure symbols "$folder/input.$ext")
  symbols=$(grep -cv '^[=#]' "$work/out" || true)
  read -r isec imb istatus < <(measure index "$folder")
  read -r hsec hmb hstatus < <(measure hierarchy "$folder")
  note() { [ "$1" = 0 ] && echo "" || echo " (exit $1)"; }
  printf '%-26s %6.1f %8d | %7.2f %6d%s | %7.2f %6d%s | %7.2f %6d%s\n' "$label" \
    "$(echo "scale=1; $bytes / 1000000" | bc)" "$symbols" \
    "$ssec" "$smb" "$(note "$sstatus")" "$isec" "$imb" "$(note "$istatus")" \
    "$hsec" "$hmb" "$(note "$hstatus")"
}

echo "CPU seconds on one core; peak resident memory in MB"
printf '%-26s %6s %8s | %7s %6s | %7s %6s | %7s %6s\n' input MB symbols symbols MB index MB \
  hierarchy MB
for lang in cpp cs; do
  kind=cpp-header ext=h
  [ $lang = cs ] && kind=cs-file ext=cs
  for size in 12500000 25000000 50000000; do
    row "$lang header" $kind $size $ext
  done
  for count in 100000 1000000; do
    row "$lang $count members" $lang-members $count $ext
  done
  for what in classes namespaces; do
    row "$lang 30000 nested $what" $lang-$what 30000 $ext
  done
done
