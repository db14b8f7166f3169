#!/usr/bin/env bash
# Runs the C# front end over real C# source and reports files, symbols,
# seconds and throughput, plus any file whose parse crashed, hung or stopped
# making progress. The corpus is fetched into a scratch folder, never into the
# repository:
#   - the Debian packages gtk-sharp2-examples and gtk-sharp3-examples
#     (apt-get download, dpkg-deb -x; their .cs files may be gzipped)
#   - the npm package react-native-windows at version 0.57.2 (npm pack)
#
# usage: bench/csharp_corpus.sh [BUILD_DIR] [SCRATCH_DIR]
#   BUILD_DIR defaults to build/ (it must hold qortool), SCRATCH_DIR to
#   /tmp/qor-csharp-corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
scratch=${2:-/tmp/qor-csharp-corpus}
qortool=$build/qortool
[ -x "$qortool" ] || { echo "no qortool in $build (build it first)" >&2; exit 2; }

mkdir -p "$scratch"
cd "$scratch"
if [ ! -d deb ]; then
  apt-get download gtk-sharp2-examples gtk-sharp3-examples >/dev/null
  for f in gtk-sharp*-examples_*.deb; do dpkg-deb -x "$f" deb; done
  find deb -name '*.cs.gz' -exec gunzip -kf {} \;
fi
if [ ! -d rnw ]; then
  npm pack --silent react-native-windows@0.57.2 >/dev/null
  mkdir -p rnw && tar xzf react-native-windows-0.57.2.tgz -C rnw
fi

mapfile -d '' files < <(find deb rnw -name '*.cs' -print0 | sort -z)
bytes=$(cat "${files[@]}" | wc -c)
echo "files: ${#files[@]}, bytes: $bytes"

# One file at a time, each under a time limit, so that a crash or a hang
# names its file.
failed=0
for f in "${files[@]}"; do
  if ! timeout 10 "$qortool" cs-symbols "$f" >/dev/null 2>"$scratch/stderr.txt"; then
    echo "FAILED (crash, hang or unreadable): $f"; failed=$((failed + 1))
  elif [ -s "$scratch/stderr.txt" ]; then
    echo "no progress: $f"; failed=$((failed + 1))
  fi
done

# Then all files in one process for the throughput: the best of three runs,
# wall-clock and CPU (user) seconds, since the machine may be shared.
best=""
best_cpu=""
TIMEFORMAT='%R %U'
for _ in 1 2 3; do
  times=$( { time "$qortool" cs-symbols "${files[@]}" >"$scratch/symbols.txt" 2>/dev/null; } 2>&1 )
  read -r wall cpu <<<"$times"
  best=$(awk -v a="$wall" -v b="$best" 'BEGIN { print (b == "" || a < b) ? a : b }')
  best_cpu=$(awk -v a="$cpu" -v b="$best_cpu" 'BEGIN { print (b == "" || a < b) ? a : b }')
done
symbols=$(grep -cvE '^(=|#)' "$scratch/symbols.txt" || true)
errors=0
for f in "${files[@]}"; do
  [ -n "$("$qortool" cs-errors "$f")" ] && errors=$((errors + 1))
done
awk -v s="$symbols" -v w="$best" -v c="$best_cpu" -v b="$bytes" -v n="${#files[@]}" 'BEGIN {
  if (w <= 0) w = 0.001; if (c <= 0) c = 0.001
  printf "symbols: %d, seconds: %.3f wall, %.3f cpu; MB/s: %.1f wall, %.1f cpu; files/s: %.0f wall\n",
         s, w, c, b / 1e6 / w, b / 1e6 / c, n / w }'
echo "files with syntax errors reported (mode 1): $errors"
echo "symbols by kind (kind count):"
awk -F'\t' '$1 != "=" && $1 != "#" { k[$3]++ } END { for (i in k) print "  " i, k[i] }' \
  "$scratch/symbols.txt" | sort -n
[ "$failed" -eq 0 ] || { echo "$failed files failed"; exit 1; }
