#!/usr/bin/env bash
# Times a header library through the master database, cold and warm, beside
# `qortool index` cold and warm on the same tree.
#
# The library file has a Directory element per folder of the tree. Cold: a
# fresh `qortool session` reads the library, parses every header and, as it
# ends, saves the library's cache file and the index snapshot beside it.
# Warm: another fresh process reads the library again; its headers come from
# the cache and their index entries from the snapshot instead of being
# parsed. Also timed warm with the snapshot out of reach. CPU seconds and
# peak resident memory.
# Usage: bench/library_load.sh [BUILD_DIR] [TREE]   (default /usr/include/boost)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
tree=${2:-/usr/include/boost}
qortool=$build/qortool
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -d "$tree" ] || { echo "no tree at $tree (scripts/setup.sh bench installs libboost1.74-dev)" >&2; exit 1; }

export QOR_HOME="$work/home"
libraries="$QOR_HOME/GlobalLibraries"
mkdir -p "$libraries"
{
    echo '<QorLibrary ver="0.1">'
    echo '   <MasterFolder name="Boost">'
    find "$tree" -type d | sort | sed 's/&/\&amp;/g; s/"/\&quot;/g; s/.*/      <Directory path="&"\/>/'
    echo '   </MasterFolder>'
    echo '</QorLibrary>'
} > "$libraries/Boost.qorlib"
folders=$(grep -c '<Directory' "$libraries/Boost.qorlib")
files=$(find "$tree" -type f | wc -l)
mb=$(du -sm "$tree" | cut -f1)

# command... -> CPU seconds (user + system) on stdout, output discarded; CPU
# time keeps the figures comparable on a loaded machine. peak: the peak
# resident memory of the last command, in MB.
seconds() {
    /usr/bin/time -f "%U %S %M" -o "$work/time" "$@" >/dev/null 2>&1 || true
    awk '{printf "%.2f", $1 + $2}' "$work/time"
}
peak() { awk '{printf "%d", $3 / 1024}' "$work/time"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", a / b}'; }

printf 'queue %s\nprocess\n' "$libraries/Boost.qorlib" > "$work/script"
echo "tree: $tree ($files files in $folders folders, $mb MB); library file with a Directory per folder"
t_cold=$(seconds "$qortool" session "$work/script")
m_cold=$(peak)
[ -s "$libraries/Boost.qordb" ] || { echo "the cold run saved no library cache" >&2; exit 1; }
echo "library cache $(du -m "$libraries/Boost.qordb" | cut -f1) MB, index snapshot $(du -m "$libraries/Boost.qordb.index" 2>/dev/null | cut -f1) MB"
t_warm=$(seconds "$qortool" session "$work/script")
m_warm=$(peak)
# Without the snapshot (a folder in its place: it can be neither read nor
# written), the cache is read whole and every entry sorted again.
mv "$libraries/Boost.qordb.index" "$work/snapshot"
mkdir "$libraries/Boost.qordb.index"
t_plain=$(seconds "$qortool" session "$work/script")
m_plain=$(peak)
rmdir "$libraries/Boost.qordb.index"
mv "$work/snapshot" "$libraries/Boost.qordb.index"
printf 'queue %s\nprocess\nprint\n' "$libraries/Boost.qorlib" | "$qortool" session - > "$work/print"
echo "library view: $(grep -c '^F' "$work/print") files, $(awk -F'\t' '$1 == "F" {s += $4} END {print s}' "$work/print") symbols"
echo "library through the master database  cold ${t_cold} s CPU  warm ${t_warm} s CPU  cold/warm $(ratio "$t_cold" "$t_warm")"
echo "  peak RSS: cold ${m_cold} MB  warm ${m_warm} MB;  warm without the snapshot ${t_plain} s CPU, ${m_plain} MB"

i_cold=$(seconds "$qortool" index "$tree")
"$qortool" index --cache "$work/index.qordb" "$tree" >/dev/null 2>&1
i_warm=$(seconds "$qortool" index --cache "$work/index.qordb" "$tree")
echo "qortool index                        cold ${i_cold} s CPU  warm ${i_warm} s CPU  cold/warm $(ratio "$i_cold" "$i_warm")"
echo "library/index: cold $(ratio "$t_cold" "$i_cold")  warm $(ratio "$t_warm" "$i_warm")"
