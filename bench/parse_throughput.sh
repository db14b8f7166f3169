#!/usr/bin/env bash
# C++ parse throughput of `qortool symbols` beside Universal Ctags, on one core.
#
#   bench/parse_throughput.sh [QORTOOL]        # default: build/qortool
#
# Trees: the headers under /usr/include (without boost), the Boost 1.74
# headers (/usr/include/boost) and the JUCE modules (/usr/share/juce/modules).
# Both tools read the same file list: C and C++ sources and headers by
# extension. Each tool runs pinned to one core over the whole list in batches;
# the report gives per tree: files, MB, symbols (tags for ctags), seconds,
# files/s, MB/s, and our speed as a multiple of ctags'.
#
# The same run is the robustness check: every batch of qortool must exit 0
# within its time limit; a failing batch is rerun file by file and the files
# that crash, hang or make a sanitizer report are listed (point QORTOOL at a
# sanitizer build for the latter). The script exits 1 when any file failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
qortool=${1:-$root/build/qortool}
macros=$root/data/QorMacrosCPP.h
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

need=()
for pkg in libboost1.74-dev universal-ctags juce-modules-source-data; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
[ -x "$qortool" ] || { echo "parse_throughput: no qortool at $qortool (build it first)" >&2; exit 2; }

core="taskset -c 0"
command -v taskset >/dev/null || core=""
batch=400          # files per qortool process
limit=300          # seconds a batch may take

# find expression for the sources both tools read.
sources=( -type f \( -name '*.h' -o -name '*.hh' -o -name '*.hpp' -o -name '*.hxx' -o -name '*.h++'
          -o -name '*.inl' -o -name '*.ipp' -o -name '*.tcc' -o -name '*.c' -o -name '*.cc'
          -o -name '*.cpp' -o -name '*.cxx' -o -name '*.c++' \) )

list_tree() { # name, then find arguments
  local name=$1; shift
  find "$@" "${sources[@]}" -print0 | sort -z > "$work/$name.list"
}
list_tree usr-include /usr/include -path /usr/include/boost -prune -o
list_tree boost /usr/include/boost
list_tree juce /usr/share/juce/modules

now() { date +%s.%N; }
failed=0

# CPU seconds (user + system) recorded by /usr/bin/time in a file.
cpu_of() { awk '{ s += $1 + $2 } END { printf "%.2f", s }' "$@"; }

# Runs qortool over a list in batches; prints "symbols cpu-seconds
# wall-seconds". Batches whose qortool fails or times out are listed in
# $work/failed.batches.
run_qortool() {
  local list=$1 symbols=0 count start end b
  rm -f "$work"/batch.* "$work"/time.* "$work/failed.batches"
  split -t '\0' -l $batch "$list" "$work/batch."
  start=$(now)
  for b in "$work"/batch.*; do
    count=$( { /usr/bin/time -f '%U %S' -o "$work/time.${b##*.}" \
                 xargs -0 -a "$b" timeout $limit $core "$qortool" symbols --macros "$macros" 2>/dev/null \
               || echo "$b" >> "$work/failed.batches"; } | grep -cv '^[=#]' || true)
    symbols=$((symbols + count))
  done
  end=$(now)
  echo "$symbols $(cpu_of "$work"/time.*) $(echo "$end - $start" | bc)"
}

# Reruns the files of failed batches one by one; prints the files that fail.
recheck() {
  [ -s "$work/failed.batches" ] || return 0
  local b f
  while IFS= read -r b; do
    while IFS= read -r -d '' f; do
      if ! timeout 60 "$qortool" symbols --macros "$macros" "$f" > /dev/null 2> "$work/err"; then
        echo "  FAILED: $f ($(head -c 200 "$work/err" | tr '\n' ' '))"
      fi
    done < "$b"
  done < "$work/failed.batches"
}

run_ctags() {
  local list=$1 start end tags
  start=$(now)
  tags=$(tr '\0' '\n' < "$list" | /usr/bin/time -f '%U %S' -o "$work/ctags.time" \
         $core ctags --languages=C,C++ --langmap=C++:+.ipp.tcc -L - -f - 2>/dev/null \
         | grep -vc '^!_' || true)
  end=$(now)
  echo "$tags $(cpu_of "$work/ctags.time") $(echo "$end - $start" | bc)"
}

echo "seconds are CPU seconds (user + system) on one core; wall seconds in brackets"
printf '%-12s %6s %6s | %-7s %8s %14s %7s %6s | %8s %14s %7s %6s | %s\n' \
  tree files MB tool symbols seconds files/s MB/s tags seconds files/s MB/s speedup
for tree in usr-include boost juce; do
  list=$work/$tree.list
  files=$(tr -cd '\0' < "$list" | wc -c)
  bytes=$(xargs -0 cat < "$list" | wc -c)
  mb=$(echo "scale=1; $bytes / 1000000" | bc)
  read -r qsym qsec qwall < <(run_qortool "$list")
  bad=$(recheck)
  read -r ctag csec cwall < <(run_ctags "$list")
  qfps=$(echo "scale=0; $files / $qsec" | bc); qmbs=$(echo "scale=1; $bytes / 1000000 / $qsec" | bc)
  cfps=$(echo "scale=0; $files / $csec" | bc); cmbs=$(echo "scale=1; $bytes / 1000000 / $csec" | bc)
  ratio=$(echo "scale=2; $csec / $qsec" | bc)
  printf '%-12s %6d %6s | %-7s %8d %6.2f [%5.1f] %7d %6s | %8d %6.2f [%5.1f] %7d %6s | %sx\n' \
    "$tree" "$files" "$mb" qortool "$qsym" "$qsec" "$qwall" "$qfps" "$qmbs" \
    "$ctag" "$csec" "$cwall" "$cfps" "$cmbs" "$ratio"
  if [ -n "$bad" ]; then
    echo "$bad"
    failed=1
  fi
done
exit $failed
