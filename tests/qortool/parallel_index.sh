#!/usr/bin/env bash
# Parsing on several threads changes nothing a user sees: on a real tree (the
# project's own sources and tests, with some C# beside them) `index`, `find`,
# `report` and the cache file are byte for byte the same for every job count,
# cold and with a cache where some files changed; and so are the messages and
# results for files that are garbage, cannot be read, or are 50 MB long.
# usage: parallel_index.sh QORTOOL
set -euo pipefail
tree=$(cd "$(dirname "$0")/../.." && pwd -P)
. "$(dirname "$0")/scratch_folder.bash"

# A copy, so that the warm run can change files.
cp -r "$tree/src" "$tree/tests" "$dir/"
for n in 1 2 3 4 5; do
  printf 'namespace Shop.N%s {\n  public class Order%s : IComparable {\n    public int Id { get; set; }\n    public void Ship(string to, int count = %s) { }\n    event EventHandler Done;\n  }\n}\n' \
    "$n" "$n" "$n" > "$dir/tests/Order$n.cs"
done

for jobs in 1 2 3 7; do
  out=$dir/j$jobs
  mkdir "$out"
  "$qortool" index -j "$jobs" --cache "$out/cache" "$dir/src" "$dir/tests" > "$out/index" \
    || fail "index -j $jobs: status $?"
  "$qortool" find -j"$jobs" -f '*' -f Parse "$dir/src" "$dir/tests" > "$out/find" \
    || fail "find -j$jobs: status $?"
  "$qortool" report -j "$jobs" "$dir/src" "$dir/tests" > "$out/report" \
    || fail "report -j $jobs: status $?"
done
grep -q '^files	[1-9]' "$dir/j1/index" || fail "nothing indexed: $(cat "$dir/j1/index")"
[ "$(wc -l < "$dir/j1/find")" -gt 1000 ] || fail "find listed too little"
for jobs in 2 3 7; do
  for what in index find report cache; do
    cmp -s "$dir/j1/$what" "$dir/j$jobs/$what" || fail "$what differs between -j 1 and -j $jobs"
  done
done

# With the cache and its index snapshot (copied with their times, so that
# they still match): a few files changed (one edited right after the index,
# possibly within the second its time was taken in, one only given another
# time), the rest come from the cache, read as they are first used while
# the changed ones are parsed.
printf 'class AddedLater { int x; };\n' >> "$dir/src/core/StringX.h"
touch -d '2001-01-01' "$dir/src/symbols/ProjectFile.h"
for jobs in 1 4; do
  cp -p "$dir/j1/cache" "$dir/warm$jobs"
  cp -p "$dir/j1/cache.index" "$dir/warm$jobs.index"
  "$qortool" find -j "$jobs" --cache "$dir/warm$jobs" -f '*' "$dir/src" "$dir/tests" \
    > "$dir/warm$jobs.find" || fail "warm find -j $jobs: status $?"
done
cmp -s "$dir/warm1.find" "$dir/warm4.find" || fail "warm find differs between -j 1 and -j 4"
cmp -s "$dir/warm1" "$dir/warm4" || fail "rewritten cache differs between -j 1 and -j 4"
grep -q 'AddedLater' "$dir/warm4.find" || fail "the changed file was not parsed again"

# Job counts that make no sense are usage errors.
for bad in 0 -1 x 2x 100000 ""; do
  status=0
  "$qortool" index -j "$bad" "$dir/src" > /dev/null 2> "$dir/err" || status=$?
  [ "$status" = 2 ] || fail "-j '$bad': status $status"
  grep -q 'number of jobs' "$dir/err" || fail "-j '$bad': $(cat "$dir/err")"
done
status=0
"$qortool" index "$dir/src" -j > /dev/null 2> "$dir/err" || status=$?
[ "$status" = 2 ] && grep -q 'number of jobs' "$dir/err" || fail "-j without a count: $(cat "$dir/err")"

# Files no front end makes sense of, one that cannot be read and a 50 MB
# generated header: the same output, messages and cache for -j 1 and -j 3.
bad=$dir/bad
mkdir -p "$bad/tree/sub" "$bad/out"
chmod 777 "$bad/out"
head -c 3000000 "$qortool" > "$bad/tree/binary.h"
printf 'class BeforeComment { int x; };\n/* never closed\nclass Hidden {};\n' > "$bad/tree/comment.h"
{ printf 'struct Deep '; for _ in $(seq 20000); do printf '{ '; done; printf '\n'; } > "$bad/tree/deep.h"
printf 'class Open { void f() { if (x) { while (\n' > "$bad/tree/sub/open.cpp"
printf 'class WithNul { int a; };\0\0\0class AfterNul { };\n' > "$bad/tree/sub/nul.h"
printf 'namespace N { class C { void f( { int x = ; } public int P { get; \n' > "$bad/tree/sub/broken.cs"
printf 'class Locked { int x; };\n' > "$bad/tree/sub/locked.h"
awk 'BEGIN {
  print "#pragma once"
  print "static const unsigned char generatedBlob[] = {"
  for (i = 0; i < 1750000; i++)
    printf "  0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x,\n", i % 256, (i * 7) % 256, (i * 13) % 256, (i * 17) % 256, (i * 29) % 256
  print "};"
  print "class AfterBlob { int size() const; };"
}' > "$bad/tree/generated.h"
[ "$(stat -c %s "$bad/tree/generated.h")" -gt 50000000 ] || fail "the generated header is too small"
mkfifo "$bad/tree/pipe.h"
as_user=()
chmod 000 "$bad/tree/sub/locked.h"
if [ "$(id -u)" = 0 ]; then
  # Root reads every file: run as nobody, who may enter the folders.
  chmod 755 "$dir" "$bad" "$bad/tree" "$bad/tree/sub"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
for jobs in 1 3; do
  status=0
  timeout 60 "${as_user[@]}" "$qortool" index -j $jobs --cache "$bad/out/c$jobs" "$bad/tree" \
    > "$bad/out/index$jobs" 2> "$bad/out/err$jobs" || status=$?
  echo "status $status" >> "$bad/out/index$jobs"
  timeout 60 "${as_user[@]}" "$qortool" find -j $jobs -f '*' "$bad/tree" \
    > "$bad/out/find$jobs" 2>> "$bad/out/err$jobs" || status=$?
  echo "status $status" >> "$bad/out/find$jobs"
done
grep -q '^status 0$' "$bad/out/index1" || fail "index of the bad tree: $(cat "$bad/out/index1" "$bad/out/err1")"
grep -q "cannot read $bad/tree/sub/locked.h: Permission denied" "$bad/out/err1" ||
  fail "the unreadable file was not reported: $(cat "$bad/out/err1")"
for name in BeforeComment AfterBlob WithNul Open; do
  grep -q "	$name	" "$bad/out/find1" || fail "$name missing from the bad tree's symbols"
done
for what in index find err c; do
  cmp -s "$bad/out/${what}1" "$bad/out/${what}3" || fail "bad tree: $what differs between -j 1 and -j 3"
done
echo ok
