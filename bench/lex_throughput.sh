#!/usr/bin/env bash
# Lexing throughput of the C++ lexer over the Boost 1.74 headers, beside `cat`
# reading the same bytes. Installs libboost1.74-dev when it is missing, builds
# the benchmark in build-bench/ (the default optimised build) and prints both figures.
#
#   bench/lex_throughput.sh [FOLDER]      (default /usr/include/boost)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree=${1:-/usr/include/boost}
passes=${PASSES:-3}

if [ "$tree" = /usr/include/boost ] && [ ! -d "$tree" ]; then
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y -q libboost1.74-dev >/dev/null
  else sudo apt-get install -y -q libboost1.74-dev >/dev/null; fi
fi

cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQOR_BENCH=ON -DQOR_TESTS=OFF >/dev/null
cmake --build "$root/build-bench" --target bench_lex_throughput -j2 >/dev/null

# Warm the page cache so that both runs read from memory.
find "$tree" -type f -print0 | xargs -0 cat >/dev/null

bytes=$(find "$tree" -type f -printf '%s\n' | awk '{s+=$1} END {print s}')
files=$(find "$tree" -type f | wc -l)
# cat: wall time, and CPU time (user + system) from the shell's own clock.
TIMEFORMAT='%R %U %S'
cat_times=$( { time (for _ in $(seq "$passes"); do
  find "$tree" -type f -print0 | xargs -0 cat >/dev/null; done) ; } 2>&1 )

echo "tree: $tree  files: $files  bytes per pass: $bytes  passes: $passes"
echo "$cat_times" | awk -v b="$bytes" -v p="$passes" '{
  mb = b * p / 1e6; cpu = $2 + $3;
  printf "cat      wall s %.3f  MB/s %.1f  cpu s %.3f  MB/s per cpu s %.1f\n", $1, mb / $1, cpu, mb / cpu }'
printf 'lexer    '
"$root/build-bench/bench/bench_lex_throughput" --passes "$passes" "$tree"

# The same bytes as one file: the lexer's own speed without the cost of
# opening fourteen thousand files.
joined=$(mktemp)
trap 'rm -f "$joined"' EXIT
find "$tree" -type f -print0 | sort -z | xargs -0 cat >"$joined"
cat_times=$( { time (for _ in $(seq "$passes"); do cat "$joined" >/dev/null; done) ; } 2>&1 )
echo "one file of the same bytes:"
echo "$cat_times" | awk -v b="$bytes" -v p="$passes" '{
  mb = b * p / 1e6; cpu = $2 + $3; if (cpu < 0.001) cpu = 0.001;
  printf "cat      wall s %.3f  MB/s %.1f  cpu s %.3f  MB/s per cpu s %.1f\n", $1, mb / $1, cpu, mb / cpu }'
printf 'lexer    '
"$root/build-bench/bench/bench_lex_throughput" --passes "$passes" "$joined"
