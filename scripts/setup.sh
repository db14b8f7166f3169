#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Idempotent: it
# runs apt-get only when something is missing, and `apt-get update` once.
# Each subsystem lists its packages in scripts/packages/*.txt (one a line).
#
#   scripts/setup.sh              build and test packages
#   scripts/setup.sh bench fuzz   also the groups in scripts/packages/bench/
#                                 (benchmark trees, peer tools) and fuzz/
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

lists=("$here"/packages/*.txt)
for group in "$@"; do
  [ -d "$here/packages/$group" ] || { echo "setup: no package group '$group'" >&2; exit 2; }
  lists+=("$here/packages/$group"/*.txt)
done
mapfile -t wanted < <(cat "${lists[@]}" | sed 's/#.*//' | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
