#!/usr/bin/env bash
# The commands that write a file (index --cache, cache write, options --save)
# never write over something that is not a regular file nor over a file of
# another kind: a message naming the file and the reason, exit status 1, the
# file untouched. A stale temporary of a killed save goes at the next save.
# usage: writers_refuse.sh QORTOOL
set -euo pipefail
. "$(dirname "$0")/scratch_folder.bash"
cd "$dir"

mkdir src
printf 'class A {};\n' > src/a.h
printf 'int main() { return 0; }\n' > src/main.cpp
mkfifo fifo

# expect_refusal WHAT-IS-REFUSED REASON COMMAND...
expect_refusal() {
  local target=$1 reason=$2
  shift 2
  local status=0
  timeout 60 "$qortool" "$@" >/dev/null 2>err || status=$?
  [ "$status" = 1 ] || fail "$*: status $status"
  grep -qF "$target: $reason" err || fail "$*: message $(cat err)"
}

expect_refusal src/main.cpp "a file that is not a symbol cache file" index --cache src/main.cpp src
expect_refusal fifo "not a regular file" index --cache fifo src
expect_refusal src/main.cpp "a file that is not a symbol cache file" cache write src/main.cpp src/a.h
expect_refusal fifo "not a regular file" cache write fifo src/a.h
[ "$(cat src/main.cpp)" = 'int main() { return 0; }' ] || fail "the source file was changed"
[ -p fifo ] || fail "the FIFO was replaced"

# A killed save's temporary (its process gone) is removed by the next save;
# the cache itself is written and read back.
sh -c 'exit 0' & dead=$!
wait "$dead"
printf 'partial' > "c.qordb.qortmp-$dead-0"
"$qortool" index --cache c.qordb src >/dev/null || fail "index --cache: status $?"
[ ! -e "c.qordb.qortmp-$dead-0" ] || fail "the stale temporary is still there"
"$qortool" cache dump c.qordb | grep -q '^=.*a\.h' || fail "the cache does not list a.h"
"$qortool" index --cache c.qordb src >/dev/null || fail "index over its own cache: status $?"
left=$(ls | grep -c qortmp || true)
[ "$left" = 0 ] || fail "temporaries left: $(ls)"
echo ok
