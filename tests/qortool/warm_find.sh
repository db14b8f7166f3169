#!/usr/bin/env bash
# `find --cache` on a warm cache gives what a cold find gives, also when a
# block of the index snapshot or a table of the cache is damaged (the file
# times kept, so that both still look current): the damage is met while
# searching, the search falls back, and the snapshot is written sound again.
# usage: warm_find.sh QORTOOL
set -euo pipefail
. "$(dirname "$0")/scratch_folder.bash"
cd "$dir"

mkdir src
for i in $(seq 1 120); do
  {
    echo "namespace lib$((i % 7)) {"
    for j in $(seq 1 25); do echo "class Widget${i}_$j { void paint$j(); int size_$j; };"; done
    echo "}"
  } > "src/file$i.h"
done
finds=(-f Widget1_ -f '*size' -f 'widget paint' -f '*')
"$qortool" find "${finds[@]}" src > cold
[ "$(head -1 cold | cut -f3)" -gt 0 ] || fail "nothing found"
"$qortool" index --cache c.qordb src > /dev/null
"$qortool" find --cache c.qordb "${finds[@]}" src > warm
cmp -s cold warm || fail "warm find differs from a cold one"

# flip FILE OFFSET: changes one byte, keeping the file's time.
flip() {
  python3 - "$1" "$2" <<'PY'
import os, sys
path, at = sys.argv[1], int(sys.argv[2])
st = os.stat(path)
with open(path, "r+b") as f:
    f.seek(at)
    b = f.read(1)
    f.seek(at)
    f.write(bytes([b[0] ^ 0x20]))
os.utime(path, ns=(st.st_atime_ns, st.st_mtime_ns))
PY
}

# A damaged byte in the middle of the largest index array of the snapshot,
# in a block that holds nothing else: the first search meets it.
middle=$(python3 - c.qordb.index <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
at = 8 + 16 + 1
files, = struct.unpack_from("<I", data, at)
at += 4
for _ in range(files):
    at += 8 + 4 + 4 + 4 + 8 + 1 + 4 * 5
    length, = struct.unpack_from("<H", data, at)
    at += 2 + length
arrays, = struct.unpack_from("<I", data, at)
at += 4
largest = (0, 0)
for _ in range(arrays):
    at += (8 - at % 8) % 8
    words, count = struct.unpack_from("<BI", data, at)
    at += 5
    at += (8 - at % 8) % 8
    size = count * (9 if words else 8)
    largest = max(largest, (size, at))
    at += size
size, start = largest
assert size > 3 * 4096, "the arrays are too small to damage one block alone"
print((start + size // 2) // 4096 * 4096 + 100)
PY
)
flip c.qordb.index "$middle"
cp c.qordb.index damaged.index
"$qortool" find --cache c.qordb "${finds[@]}" src > warm
cmp -s cold warm || fail "a damaged snapshot changed the results"
cmp -s damaged.index c.qordb.index && fail "the damaged snapshot was not written anew"
"$qortool" find --cache c.qordb "${finds[@]}" src > warm
cmp -s cold warm || fail "the snapshot written anew changed the results"

# A damaged name in a table of the cache.
at=$(grep -boa 'Widget7_3' c.qordb | head -1 | cut -d: -f1)
flip c.qordb $((at + 2))
"$qortool" find --cache c.qordb "${finds[@]}" src > warm
# The file parsed again takes its place among symbols of equal name, scope
# and kind after the others (their order is not defined).
cmp -s <(sort cold) <(sort warm) || fail "a damaged cache table changed the results"
grep -q 'WiDget7_3' warm && fail "a damaged name was shown"
echo ok
