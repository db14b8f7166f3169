#!/usr/bin/env bash
# Recall of the C++ front end against Universal Ctags, per declaration group.
#
#   bench/recall.sh [QORTOOL] [--keep DIR]     # default: build/qortool
#
# Trees: every C and C++ file of the JUCE modules, a fixed sample of 300
# Boost 1.74 headers (every n-th .hpp by sorted path) and the top-level
# headers of /usr/include. Both tools read the same file list; `qortool
# symbols` runs with the shipped macro file. For each tree the report gives,
# per group (types, function definitions, prototypes, members and variables,
# enumerators, macros), ctags' declarations, those left out because we do not
# record them on purpose (#elif/#else branches, anonymous namespaces, function
# bodies, names of the shipped file's macros that we expand), how many of the
# rest we find at the same line, and the symbols we report that ctags does not
# (with how many are keywords or ALL-CAPS names).
# With --keep DIR the outputs and the lists of misses and extras stay in DIR.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
qortool=$root/build/qortool
keep=
while [ $# -gt 0 ]; do
  case $1 in
    --keep) keep=$2; shift 2 ;;
    *) qortool=$1; shift ;;
  esac
done
macros=$root/data/QorMacrosCPP.h
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$root/scripts/setup.sh" bench
[ -x "$qortool" ] || { echo "recall: no qortool at $qortool (build it first)" >&2; exit 2; }

sources=( -type f \( -name '*.h' -o -name '*.hh' -o -name '*.hpp' -o -name '*.hxx' -o -name '*.h++'
          -o -name '*.inl' -o -name '*.ipp' -o -name '*.tcc' -o -name '*.c' -o -name '*.cc'
          -o -name '*.cpp' -o -name '*.cxx' -o -name '*.c++' \) )

find /usr/share/juce/modules "${sources[@]}" | LC_ALL=C sort > "$work/juce.list"
find /usr/include/boost -type f -name '*.hpp' | LC_ALL=C sort > "$work/all-boost.list"
step=$(( $(wc -l < "$work/all-boost.list") / 300 ))
awk -v step="$step" 'NR % step == 1 && n < 300 { print; n++ }' "$work/all-boost.list" \
  > "$work/boost-sample.list"
find /usr/include -maxdepth 1 -type f -name '*.h' | LC_ALL=C sort > "$work/usr-include.list"

for tree in juce boost-sample usr-include; do
  list=$work/$tree.list
  ctags --languages=C,C++ --langmap=C++:+.ipp.tcc --kinds-C=+p --kinds-C++=+p \
        --fields=+nKZs --output-format=json -L "$list" -f - > "$work/$tree.ctags.json" 2>/dev/null
  tr '\n' '\0' < "$list" | xargs -0 -n 400 "$qortool" symbols --macros "$macros" \
    > "$work/$tree.qortool.txt" 2>/dev/null
  /usr/bin/python3 "$root/bench/recall_compare.py" "$tree ($(wc -l < "$list") files)" \
    "$work/$tree.ctags.json" "$work/$tree.qortool.txt" --macro-file "$macros" \
    --misses "$work/$tree.misses" --extras "$work/$tree.extras"
done

if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$work"/*.list "$work"/*.json "$work"/*.txt "$work"/*.misses "$work"/*.extras "$keep"/
fi
