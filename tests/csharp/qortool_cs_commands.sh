#!/usr/bin/env bash
# Checks `qortool cs-errors` and `qortool cs-symbols` from the outside: exact
# error texts in both modes, exit status 0 with and without errors, the
# listing format with its "#\t0\t0" line, and unreadable inputs.
# usage: qortool_cs_commands.sh QORTOOL
set -euo pipefail
qortool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

printf 'using System\nclass A { int x }\n)\n' > "$dir/bad.cs"
printf 'namespace N {\n  class C { }\n}\n' > "$dir/good.cs"

out=$("$qortool" cs-errors "$dir/bad.cs") || fail "cs-errors exit status $?"
expected=$'E2 [1, 13]: Semicolon expected\nE2 [2, 16]: Semicolon expected\nE0 [3, 1]: Illegal token In Compilation Unit'
[ "$out" = "$expected" ] || fail "cs-errors printed: $out"

out=$("$qortool" cs-errors --named "$dir/bad.cs") || fail "cs-errors --named exit status $?"
expected=$'SemicolonExpected(1,13)\nSemicolonExpected(2,16)\nIllegalTokenStreamInCompilationUnit(3,1)'
[ "$out" = "$expected" ] || fail "cs-errors --named printed: $out"

out=$("$qortool" cs-errors "$dir/good.cs") || fail "cs-errors on a clean file: status $?"
[ -z "$out" ] || fail "cs-errors on a clean file printed: $out"

out=$("$qortool" cs-symbols "$dir/good.cs") || fail "cs-symbols exit status $?"
expected=$(printf '=\t%s\n0\t1\t1\t0\t-1\t\tN\n1\t2\t3\t3\t0\tN\tC\tSystem.Object\t\t\n#\t0\t0' "$dir/good.cs")
[ "$out" = "$expected" ] || fail "cs-symbols printed: $out"

status=0
"$qortool" cs-errors "$dir/missing.cs" >/dev/null 2>&1 || status=$?
[ "$status" = 1 ] || fail "cs-errors on a missing file: status $status"
status=0
"$qortool" cs-symbols "$dir" >/dev/null 2>&1 || status=$?
[ "$status" = 1 ] || fail "cs-symbols on a folder: status $status"
status=0
"$qortool" cs-errors >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "cs-errors without a file: status $status"
echo ok
