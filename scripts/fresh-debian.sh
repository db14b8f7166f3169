#!/usr/bin/env bash
# Checks that scripts/packages/*.txt name everything the build and the tests
# need: makes a bare Debian root (mmdebstrap, the release of this machine,
# only apt, git and certificates in it), clones the commit checked out here
# into it, and runs there, without a display, the README's first command and
# then every test suite. Needs root and the Debian mirror.
#
#   scripts/fresh-debian.sh [DIR]   (default /tmp/qorvane-fresh)
#
# The root in DIR/root is made once and kept; delete DIR for a fresh one.
# When ccache is installed here, its cache is shared with the build inside
# (ccache is then installed there too, after the lists, and only for that).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$(realpath -m "${1:-/tmp/qorvane-fresh}")
root=$dir/root
[ "$(id -u)" -eq 0 ] || { echo "fresh-debian: run as root" >&2; exit 2; }
commit=$(git -C "$here" rev-parse HEAD)
. /etc/os-release

if [ ! -d "$root" ]; then
  command -v mmdebstrap > /dev/null ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap
  mkdir -p "$dir"
  mmdebstrap --variant=apt --include=ca-certificates,git "$VERSION_CODENAME" "$root"
fi
rm -rf "$root/work/qorvane"
git clone -q "$here" "$root/work/qorvane"
git -C "$root/work/qorvane" checkout -q "$commit"

cache=""
if command -v ccache > /dev/null; then
  cache=$(ccache -k cache_dir)
  mkdir -p "$root/ccache"
fi
cat > "$root/work/run.sh" << 'RUN'
#!/bin/bash
set -euo pipefail
export HOME=/root LANG=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
cd /work/qorvane
scripts/setup.sh
if [ -n "$1" ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ccache > /dev/null
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache \
    CCACHE_DIR=/ccache CCACHE_BASEDIR=/work CCACHE_NOHASHDIR=1
fi
command=$(grep -m1 -o 'scripts/setup.sh && [^`]*' README.md)
echo "fresh-debian: $command"
bash -c "$command"
ctest --test-dir build --output-on-failure --timeout 300 -j"$(nproc)"
RUN
chmod +x "$root/work/run.sh"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# A mount namespace of its own: the mounts go when the run ends.
unshare -m bash -c '
  root=$1 cache=$2
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount --rbind /sys "$root/sys"
  [ -z "$cache" ] || mount --bind "$cache" "$root/ccache"
  env -u DISPLAY -u WAYLAND_DISPLAY chroot "$root" /work/run.sh "$cache"' _ "$root" "$cache"
echo "fresh-debian: $commit builds and passes its tests on a fresh Debian $VERSION_CODENAME"
