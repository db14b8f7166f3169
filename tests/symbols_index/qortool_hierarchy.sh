#!/usr/bin/env bash
# `qortool hierarchy` on inheritance cycles and a class with two bases: every
# class is listed, a cycle under the root through its first class in name
# order, and no class's subclasses twice.
# usage: qortool_hierarchy.sh QORTOOL
set -euo pipefail
qortool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat > "$dir/cycles.h" <<'CODE'
class B : public A {};
class A : public B {};
class C : public A {};
class Y : public Z {};
class Z : public X {};
class X : public Y {};
class W : public W {};
struct Left {};
struct Right {};
struct Both : Left, Right {};
struct Below : Both {};
CODE
out=$("$qortool" hierarchy "$dir") || fail "exit status $?"
expected=$(printf '%s\n' \
  'A		1' '  B		1' '  C		1' \
  'Left		1' '  Both		1' '    Below		1' \
  'Right		1' '  Both		1' \
  'W		1' \
  'X		1' '  Z		1' '    Y		1')
[ "$out" = "$expected" ] || fail "hierarchy printed:
$out"
echo ok
