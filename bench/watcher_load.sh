#!/usr/bin/env bash
# Load test of the directory watcher: `qortool watch` watches 10 folders while
# this script writes 10,000 files into them as fast as it can. Checks that
# every folder is reported, that the receiver's queue stays bounded (at most
# one unread notice per folder), that qortool ends cleanly on SIGINT with no
# worker thread left running, and, for a sanitizer build, that nothing leaked.
#
#   bench/watcher_load.sh                       # build/qortool
#   bench/watcher_load.sh build-asan/qortool    # the sanitizer build
#
# Environment: FILES (default 10000), FOLDERS (default 10).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
qortool=${1:-$root/build/qortool}
files=${FILES:-10000}
nfolders=${FOLDERS:-10}
[ -x "$qortool" ] || { echo "watcher_load: no qortool at $qortool" >&2; exit 2; }

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

folders=()
for ((i = 0; i < nfolders; i++)); do
  mkdir -p "$work/d$i"
  folders+=("$work/d$i")
done

now() { echo $(( $(date +%s%N) / 1000000 )); } # milliseconds
wait_for() { # wait_for SECONDS COMMAND...: true as soon as the command succeeds
  local deadline=$(( $(now) + $1 * 1000 )); shift
  until "$@"; do
    (( $(now) > deadline )) && return 1
    sleep 0.05
  done
}
seconds() { printf '%d.%03d' $(( $1 / 1000 )) $(( $1 % 1000 )); }

ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
  "$qortool" watch --stats "${folders[@]}" >"$work/out" 2>"$work/err" &
pid=$!
wait_for 60 grep -q 'watching' "$work/err" || { cat "$work/err" >&2; echo "watcher_load: qortool did not start" >&2; exit 1; }

per=$(( (files + nfolders - 1) / nfolders ))
start=$(now)
for ((n = 0; n < per; n++)); do
  for ((i = 0; i < nfolders && n * nfolders + i < files; i++)); do
    printf 'int f%d;\n' "$n" >"${folders[i]}/f$n.cpp"
  done
done
written=$(now)

all_reported() {
  local f
  for f in "${folders[@]}"; do
    grep -qF "$(printf '\t')$f" "$work/out" || return 1
  done
}
reported=yes
wait_for 30 all_reported || reported=no
settled=$(now)

kill -INT "$pid"
status=0
wait "$pid" || status=$?
pid=

stats=$(grep 'notices' "$work/err" || true)
highwater=$(sed -n 's/.*queue high-water \([0-9]*\).*/\1/p' <<<"$stats")
threads=$(sed -n 's/.*watcher threads running \([0-9]*\).*/\1/p' <<<"$stats")
notices=$(wc -l <"$work/out")

printf 'files written        %d in %d folders\n' "$files" "$nfolders"
elapsed=$(( written - start ))
printf 'write time           %s s (%d files/s)\n' "$(seconds $elapsed)" $(( files * 1000 / (elapsed > 0 ? elapsed : 1) ))
printf 'all folders seen     within %s s of the last write (polled, an upper bound)\n' "$(seconds $(( settled - written )))"
printf 'notices received     %d\n' "$notices"
printf 'queue high-water     %s\n' "${highwater:-?}"
printf 'threads at exit      %s\n' "${threads:-?}"
printf 'exit status          %d\n' "$status"

fail=0
[ "$reported" = yes ] || { echo "FAIL: not every folder was reported" >&2; fail=1; }
[ "$status" -eq 0 ] || { echo "FAIL: qortool ended with status $status" >&2; sed -n '1,40p' "$work/err" >&2; fail=1; }
[ -n "$highwater" ] && [ "$highwater" -le "$nfolders" ] || { echo "FAIL: queue grew beyond one notice per folder" >&2; fail=1; }
[ "$threads" = 0 ] || { echo "FAIL: a watcher thread outlived Stop" >&2; fail=1; }
if grep -q 'Sanitizer' "$work/err"; then
  echo "FAIL: sanitizer report" >&2; sed -n '1,40p' "$work/err" >&2; fail=1
fi
[ "$fail" -eq 0 ] && echo "watcher_load: OK"
exit "$fail"
