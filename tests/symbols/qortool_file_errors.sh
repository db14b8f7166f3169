#!/usr/bin/env bash
# What qortool says about files it cannot use: the system's reason after
# "cannot read X", the line and column of an XML error, a refusal (exit 1) for
# a file that is not a symbol cache, no wait on a FIFO or device, and a folder
# walk that skips special files and goes on past an unreadable one.
# usage: qortool_file_errors.sh QORTOOL
set -euo pipefail
qortool=$(realpath "$1")
dir=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs qortool (at most 20 seconds: a FIFO must not stall it); expects exit
# status $1 and stderr $2 exactly. Leaves stdout in $dir/out.
expect() {
  local status=$1 message=$2 got=0
  shift 2
  timeout 20 "$qortool" "$@" > "$dir/out" 2> "$dir/err" || got=$?
  [ "$got" = "$status" ] || fail "qortool $*: exit $got, not $status ($(cat "$dir/err"))"
  [ "$(cat "$dir/err")" = "$message" ] || fail "qortool $*: said '$(cat "$dir/err")', not '$message'"
}

cd "$dir"
mkdir folder
mkfifo fifo.h
printf 'class A { };\n' > a.h
"$qortool" cache write good.qordb a.h

# Not a cache: an executable, an empty file, a device, a FIFO; a cache of
# another version.
cp "$qortool" program
: > empty.qordb
expect 1 "qortool: $dir/program is not a symbol cache file" cache dump program
expect 1 "qortool: $dir/empty.qordb is not a symbol cache file" cache dump empty.qordb
expect 1 "qortool: /dev/null is not a symbol cache file" cache dump /dev/null
expect 1 "qortool: $dir/fifo.h is not a symbol cache file" cache dump fifo.h
{ head -c 14 good.qordb; printf '\004'; tail -c +16 good.qordb; } > old.qordb
expect 1 "qortool: $dir/old.qordb is a symbol cache file of another version" cache dump old.qordb
expect 0 "" cache dump good.qordb
grep -q "	A	" out || fail "cache dump of a good cache lists no A"

# The system's reason.
expect 1 "qortool: cannot read $dir/missing.qordb: No such file or directory" cache dump missing.qordb
expect 1 "qortool: cannot read $dir/folder: Is a directory" cache dump folder
expect 1 "qortool: cannot read $dir/missing.h: No such file or directory" symbols missing.h
expect 1 "qortool: cannot read $dir/folder: Is a directory" lex folder
expect 1 "qortool: cannot read $dir/missing.cs: No such file or directory" cs-errors missing.cs
expect 1 "qortool: cannot read $dir/fifo.h: not a regular file" symbols fifo.h
expect 1 "qortool: cannot read /dev/zero: not a regular file" symbols /dev/zero
expect 1 "qortool: cannot read macro file $dir/missing.h: No such file or directory" \
  symbols --macros missing.h a.h
expect 1 "qortool: cannot read $dir/missing: No such file or directory" index missing
expect 1 "qortool: cannot read $dir/fifo.h: not a regular file" cache write out.qordb a.h fifo.h
expect 1 "qortool: cannot read $dir/missing.xml: No such file or directory" xml missing.xml

# A reason that depends on permissions: as root, run as nobody.
printf 'class B { };\n' > locked.h
chmod 000 locked.h
as_user=()
if [ "$(id -u)" = 0 ]; then
  chmod 755 "$dir"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
status=0
"${as_user[@]}" "$qortool" symbols locked.h a.h > out 2> err || status=$?
[ "$status" = 1 ] || fail "symbols of an unreadable file: exit $status"
[ "$(cat err)" = "qortool: cannot read $dir/locked.h: Permission denied" ] ||
  fail "symbols of an unreadable file said: $(cat err)"
grep -q "	A	" out || fail "the readable file after the unreadable one is not listed"

# A folder walk passes over FIFOs and devices, reports an unreadable file
# once and goes on (a relative path walked like an absolute one).
mkdir -p tree/sub
cp a.h tree/a.h
cp locked.h tree/sub/locked.h
chmod 000 tree/sub/locked.h
mkfifo tree/pipe.h
ln -s /dev/zero tree/zero.h
status=0
timeout 20 "${as_user[@]}" "$qortool" index tree > out 2> err || status=$?
[ "$status" = 0 ] || fail "index of a tree with an unreadable file: exit $status"
[ "$(cat err)" = "qortool: cannot read $dir/tree/sub/locked.h: Permission denied" ] ||
  fail "index of a tree with an unreadable file said: $(cat err)"
[ "$(head -2 out)" = "$(printf 'files\t2\nsymbols\t1')" ] ||
  fail "index of a tree with special files: $(cat out)"

# A walk holds one source open at a time and closes what it opens: 200 files
# index, with a cache written and then read, under 8 descriptors.
mkdir many
for d in $(seq 20); do
  mkdir many/d$d
  for f in $(seq 10); do printf 'class C%s_%s { };\n' $d $f > many/d$d/f$f.h; done
done
for run in write read; do
  status=0
  ( ulimit -n 8; exec "$qortool" index --cache many.qordb many ) > out 2> err || status=$?
  [ "$status" = 0 ] || fail "index ($run) under 8 descriptors: exit $status ($(cat err))"
  [ "$(sed -n 3p out)" = "$(printf 'types\t200')" ] ||
    fail "index ($run) under 8 descriptors printed: $(cat out) $(cat err)"
done

# XML errors name the line and column.
printf '<Root>\n  <Browser memberSortMode="Alpha">\n</Root>\n' > broken.xml
expect 1 "qortool: $dir/broken.xml: line 3, column 3: </Browser> expected" xml broken.xml
expect 1 "qortool: '$dir/broken.xml' is not a usable global options file: line 3, column 3: </Browser> expected" \
  options broken.xml
expect 1 "qortool: '$dir/missing.xml' is not a usable global options file: cannot read it: No such file or directory" \
  options missing.xml
echo ok
