#!/usr/bin/env bash
# Save and load speed of the symbol cache file for the Boost 1.74 headers
# (installs libboost1.74-dev when missing), with the cache size beside the
# source size. Builds the benchmark in build-bench/ (the default optimised build).
#
#   bench/cache_throughput.sh [FOLDER]      (default /usr/include/boost)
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
cmake --build "$root/build-bench" --target bench_cache_throughput -j2 >/dev/null
"$root/build-bench/bench/bench_cache_throughput" "$tree" "$passes"
