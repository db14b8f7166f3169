#!/usr/bin/env bash
# Times `qortool index` against `ctags -R` on the same trees and prints the
# ratios, in CPU time on one processor and in wall time with qortool on one
# thread and on all. Usage: bench/peers.sh [BUILD_DIR] [TREE...]   (default /usr/include)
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
    tail -n 1 "$work/time" | awk '{printf "%.2f", $1 + $2}'
}

echo "trees: ${trees[*]} ($mb MB of source)"
t_ctags=$(seconds taskset -c 0 ctags -R -f "$work/tags" "${trees[@]}")
echo "ctags -R              ${t_ctags} s CPU  $(awk -v m="$mb" -v t="$t_ctags" 'BEGIN {printf "%.1f MB/s", m / t}')"
t_cold=$(seconds taskset -c 0 "$qortool" index -j 1 "${trees[@]}")
echo "qortool index (cold)  ${t_cold} s CPU  $(awk -v m="$mb" -v t="$t_cold" 'BEGIN {printf "%.1f MB/s", m / t}')"
/usr/bin/time -f "qortool index peak RSS %M KB" "$qortool" index "${trees[@]}" 2>&1 >/dev/null | tail -1
"$qortool" index "${trees[@]}" | tr '\n' ' '; echo
echo "ratio ctags/qortool cold: $(awk -v a="$t_ctags" -v b="$t_cold" 'BEGIN {printf "%.2f", a / b}')"

# Wall time, which is what parsing on every processor saves: ctags, qortool
# on one thread (-j 1) and on all (-j N, the default), the median of three
# runs each, taken in turns so that load from other processes falls on all
# alike. Cold runs: the file cache is warm after the runs above.
wall() {
    /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" >/dev/null 2>&1 || true
    tail -n 1 "$work/time"
}
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
cores=$(nproc)
w_ctags=() w_one=() w_all=() c_one=() c_all=()
for _ in 1 2 3; do
    read -r w _ _ < <(wall ctags -R -f "$work/tags" "${trees[@]}"); w_ctags+=("$w")
    read -r w u s < <(wall "$qortool" index -j 1 "${trees[@]}"); w_one+=("$w")
    c_one+=("$(awk -v u="$u" -v s="$s" 'BEGIN {printf "%.2f", u + s}')")
    read -r w u s < <(wall "$qortool" index -j "$cores" "${trees[@]}"); w_all+=("$w")
    c_all+=("$(awk -v u="$u" -v s="$s" 'BEGIN {printf "%.2f", u + s}')")
done
m_ctags=$(median "${w_ctags[@]}") m_one=$(median "${w_one[@]}") m_all=$(median "${w_all[@]}")
echo "wall, median of 3 (load $(cut -d' ' -f1-3 /proc/loadavg)):"
echo "  ctags -R               ${m_ctags} s wall (${w_ctags[*]})"
echo "  qortool index -j 1     ${m_one} s wall (${w_one[*]}), $(median "${c_one[@]}") s CPU"
echo "  qortool index -j $cores     ${m_all} s wall (${w_all[*]}), $(median "${c_all[@]}") s CPU;" \
     "$(awk -v a="$m_all" -v b="$m_one" 'BEGIN {printf "%.0f", a / b * 100}') % of -j 1"
echo "  ratio ctags/qortool wall: -j 1 $(awk -v a="$m_ctags" -v b="$m_one" 'BEGIN {printf "%.2f", a / b}')," \
     "-j $cores $(awk -v a="$m_ctags" -v b="$m_all" 'BEGIN {printf "%.2f", a / b}')"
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
# The output goes to a file: GNU grep stops at the first match when it sees
# its output is /dev/null, even when it counts.
query() {
    local best_t="" best_m=""
    for _ in 1 2 3 4 5; do
        /usr/bin/time -f "%U %S %M" -o "$work/time" "$@" >"$work/out" 2>&1 || true
        read -r t m < <(tail -n 1 "$work/time" | awk '{printf "%.0f %.1f", ($1 + $2) * 1000, $3 / 1024}')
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
