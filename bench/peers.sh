#!/usr/bin/env bash
# Times `qortool index` against `ctags -R` on the same trees and prints the
# ratios. Usage: bench/peers.sh [BUILD_DIR] [TREE...]   (default /usr/include)
# A warm run (from the cache file) is timed when qortool accepts --cache.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
trees=("$@")
[ ${#trees[@]} -gt 0 ] || trees=(/usr/include)
qortool=$build/qortool
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bytes=$(find "${trees[@]}" -type f \( -iname '*.h' -o -iname '*.hpp' -o -iname '*.hxx' \
        -o -iname '*.hh' -o -iname '*.inl' -o -iname '*.c' -o -iname '*.cpp' -o -iname '*.cc' \
        -o -iname '*.cxx' -o -iname '*.cs' -o -iname '*.ipp' \) -printf '%s\n' | awk '{s+=$1} END {print s}')
mb=$(awk -v b="$bytes" 'BEGIN {printf "%.1f", b / 1048576}')

# command... -> CPU seconds (user + system) on stdout, output discarded. CPU
# time, not wall time: the figures stay comparable on a loaded machine.
seconds() {
    /usr/bin/time -f "%U %S" -o "$work/time" "$@" >/dev/null 2>&1 || true
    awk '{printf "%.2f", $1 + $2}' "$work/time"
}

echo "trees: ${trees[*]} ($mb MB of source)"
t_ctags=$(seconds taskset -c 0 ctags -R -f "$work/tags" "${trees[@]}")
echo "ctags -R              ${t_ctags} s CPU  $(awk -v m="$mb" -v t="$t_ctags" 'BEGIN {printf "%.1f MB/s", m / t}')"
t_cold=$(seconds taskset -c 0 "$qortool" index "${trees[@]}")
echo "qortool index (cold)  ${t_cold} s CPU  $(awk -v m="$mb" -v t="$t_cold" 'BEGIN {printf "%.1f MB/s", m / t}')"
/usr/bin/time -f "qortool index peak RSS %M KB" "$qortool" index "${trees[@]}" 2>&1 >/dev/null | tail -1
"$qortool" index "${trees[@]}" | tr '\n' ' '; echo
echo "ratio ctags/qortool cold: $(awk -v a="$t_ctags" -v b="$t_cold" 'BEGIN {printf "%.2f", a / b}')"
if "$qortool" index --cache "$work/c.qordb" "${trees[@]}" >/dev/null 2>&1 &&
    [ -s "$work/c.qordb" ]; then
    echo "cache file $(du -m "$work/c.qordb" | cut -f1) MB"
    t_warm=$(seconds taskset -c 0 "$qortool" index --cache "$work/c.qordb" "${trees[@]}")
    echo "qortool index (warm)  ${t_warm} s CPU; cold/warm $(awk -v a="$t_cold" -v b="$t_warm" 'BEGIN {printf "%.1f", a / b}')"
else
    echo "qortool index (warm)  not measured: no cache file support in this build"
fi

# Whole-process queries on the warm cache beside grep over a ctags tags file
# and GNU Global's completion on the same tree: CPU time and peak resident
# memory of each, for a prefix, a word-start and a two-word filter.
[ -s "$work/c.qordb" ] || exit 0
# command... -> "CPU ms, peak RSS MB" (best of five runs: the machine is shared).
query() {
    local best_t="" best_m=""
    for _ in 1 2 3 4 5; do
        /usr/bin/time -f "%U %S %M" -o "$work/time" "$@" >/dev/null 2>&1 || true
        read -r t m < <(awk '{printf "%.0f %.1f", ($1 + $2) * 1000, $3 / 1024}' "$work/time")
        if [ -z "$best_t" ] || [ "$t" -lt "$best_t" ]; then best_t=$t; fi
        if [ -z "$best_m" ] || awk -v a="$m" -v b="$best_m" 'BEGIN {exit !(a < b)}'; then best_m=$m; fi
    done
    printf "%6s ms CPU %7s MB" "$best_t" "$best_m"
}
ctags -R -f "$work/tags" "${trees[@]}" 2>/dev/null
have_global=""
if command -v gtags >/dev/null && command -v global >/dev/null &&
    mkdir -p "$work/gtags" && (cd "${trees[0]}" && gtags -q "$work/gtags") 2>/dev/null; then
    have_global=yes
fi
# name | qortool filter | grep pattern over the tag names | global -c prefix
while IFS='|' read -r name filter pattern prefix; do
    echo "query $name ($filter)"
    echo "  qortool find  $(query "$qortool" find --cache "$work/c.qordb" -f "$filter" "${trees[@]}")"
    echo "  grep tags     $(query grep -ciE "$pattern" "$work/tags")"
    if [ -n "$have_global" ]; then
        echo "  global -c     $(query env GTAGSROOT="${trees[0]}" GTAGSDBPATH="$work/gtags" \
            sh -c "global -c '$prefix' | grep -ciE '${pattern#^}'")"
    fi
done <<'QUERIES'
prefix|shared_ptr|^shared_ptr|shared_ptr
word start|*ptr|^([^	]*_)?ptr|
two words|shared ptr|^[^	]*shared[^	]*ptr|
QUERIES
