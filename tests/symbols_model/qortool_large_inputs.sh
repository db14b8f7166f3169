#!/usr/bin/env bash
# Generated hostile inputs through `qortool symbols` and `qortool index`, under
# a memory limit: 30,000 nested C# and C++ bodies (the outer declarations are
# still listed), and classes of 100,000 members in both languages. A crash, a
# run past the limit or a lost outer declaration fails the test.
# usage: qortool_large_inputs.sh QORTOOL SANITIZED
# With SANITIZED=1 the limit is left off: the sanitizers reserve terabytes of
# address space up front.
set -euo pipefail
qortool=$1
sanitized=${2:-0}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

limit_kb=$((512 * 1024))
# Runs qortool with the memory limit; its output goes to $dir/out.
run() {
  local status=0
  ( [ "$sanitized" = 1 ] || ulimit -v $limit_kb; exec "$qortool" "$@" ) > "$dir/out" 2> "$dir/err" ||
    status=$?
  [ "$status" = 0 ] || fail "qortool $* exited $status: $(head -c 300 "$dir/err")"
}
repeat() { local text=$1 count=$2; printf "$text%.0s" $(seq "$count"); }
count_lines() { grep -c "$1" "$dir/out" || true; }

depth=30000
mkdir "$dir/deep"
for kind in class namespace; do
  { echo "namespace Outer { class Before { }"
    repeat "$kind a { " $depth
    repeat "} " $depth
    echo "class After { } }"; } > "$dir/deep/$kind.cs"
  run symbols "$dir/deep/$kind.cs"
  for name in Before After; do
    grep -q "	Outer	$name	" "$dir/out" || fail "deep ${kind}s: $name missing"
  done
done
{ echo "namespace Outer { class Before { };"
  repeat "struct a { " $depth
  repeat "}; " $depth
  echo "class After { }; }"; } > "$dir/deep/struct.h"
run symbols "$dir/deep/struct.h"
grep -q "	Outer	After	" "$dir/out" || fail "deep C++ structs: After missing"
run index "$dir/deep"
grep -qx "files	3" "$dir/out" || fail "index of deep nesting printed: $(cat "$dir/out")"

members=100000
mkdir "$dir/members"
{ echo "struct Big {"; seq -f "  int m%g;" $members; echo "};"; } > "$dir/members/big.h"
{ echo "class Big {"; seq -f "  int m%g;" $members; echo "}"; } > "$dir/members/big.cs"
# Managed C++ accessors each add a property beside the getter.
{ echo "struct Props {"; seq -f "  __property int get_p%g();" $members; echo "};"; } \
  > "$dir/members/props.h"
for file in big.h big.cs; do
  run symbols "$dir/members/$file"
  [ "$(count_lines "	Big	m[0-9]*	int")" = $members ] || fail "$file: not $members members"
done
run symbols "$dir/members/props.h"
[ "$(count_lines "	Props	p[0-9]*	int")" = $members ] || fail "props.h: not $members properties"
run index "$dir/members"
grep -qx "files	3" "$dir/out" || fail "index of large classes printed: $(cat "$dir/out")"
echo ok
