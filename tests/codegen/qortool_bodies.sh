#!/usr/bin/env bash
# Checks `qortool bodies` from the outside: the raw bytes of the bodies, the
# options file, --stub on a class and on a function, relative paths and a
# file named twice, and the exit statuses.
# usage: qortool_bodies.sh QORTOOL
set -euo pipefail
qortool=$(realpath "$1")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Runs qortool, keeping every byte of its output (a trailing CR LF included).
bodies() { "$qortool" bodies "$@" > "$dir/out" && echo "$(cat -A "$dir/out")"; }

mkdir "$dir/geo"
cat > "$dir/geo/shapes.h" <<'SRC'
namespace Geo {
class Shape {
public:
    Shape();
    virtual ~Shape();
    virtual double Area() const = 0;
    void Move(int dx, int dy = 0);
    void Move(double dx, double dy);
};
}
SRC
cat > "$dir/geo/shapes.cpp" <<'SRC'
#include "shapes.h"
namespace Geo {
Shape::Shape() {}
Shape::~Shape() {}
void Shape::Move(int x, int y) {}
}
SRC
move=$'void Geo::Shape::Move( double dx, double dy )$\n{$\n^I// TODO$\n}$\n^M$'

# Only the overload without a definition; the pure function is left out.
out=$(bodies "$dir/geo/shapes.h" "$dir/geo") || fail "bodies exit status $?"
[ "$out" = "$move" ] || fail "bodies printed: $out"

# Relative paths, "..", the file named again and inside a folder named: one body.
out=$(cd "$dir/geo" && bodies ../geo/./shapes.h shapes.h shapes.cpp .) || fail "relative: status $?"
[ "$out" = "$move" ] || fail "bodies with relative paths printed: $out"

# The code-generation settings of an options file.
cat > "$dir/options.cfg" <<'XML'
<QorGlobalOptions ver="1.01">
   <Application/>
   <Browser memberSortMode="Alpha" showClassesInFolders="true" methodDisplayStyle="Parameter Types &amp; Identifiers" autoHideQor="false"/>
   <SourceCPP><ExtensionsImp><Extension name="cpp"/></ExtensionsImp><ExtensionsHeader><Extension name="h"/></ExtensionsHeader></SourceCPP>
   <SourceCS><Extensions><Extension name="cs"/></Extensions></SourceCS>
   <AssociatedFiles/>
   <DefaultWorkspace><Libs/></DefaultWorkspace>
   <CodeGen>
      <FuncBodies>
         <Separators preSeparatorString="//----<p>" postSeparatorString="<p><p>"/>
         <Params style="ColWrap" leadingSpace="false" wrapColumnNumber="20"/>
         <Code generateToDo="false"/>
      </FuncBodies>
   </CodeGen>
</QorGlobalOptions>
XML
out=$(bodies --options "$dir/options.cfg" "$dir/geo/shapes.h" "$dir/geo/shapes.cpp") ||
    fail "bodies --options exit status $?"
expected=$'//----^M$\nvoid Geo::Shape::Move(double dx,$\n                      double dy)$\n{$\n}$\n^M$\n^M$'
[ "$out" = "$expected" ] || fail "bodies --options printed: $out"

# A class: its member declarations without definition, the pure one too, in one piece.
out=$(bodies --stub Geo::Shape "$dir/geo/shapes.h" "$dir/geo") || fail "--stub class: status $?"
expected=$'double Geo::Shape::Area() const$\n{$\n^I// TODO$\n}$\n^M$\n'"$move"
[ "$out" = "$expected" ] || fail "bodies --stub Geo::Shape printed: $out"

# A function: the first of that name in index order (the definition sorts first).
out=$(bodies --stub Geo::Shape::Move "$dir/geo/shapes.h" "$dir/geo") || fail "--stub: status $?"
expected=$'void Geo::Shape::Move( int x, int y )$\n{$\n^I// TODO$\n}$\n^M$'
[ "$out" = "$expected" ] || fail "bodies --stub Geo::Shape::Move printed: $out"

# Nothing to insert is no error, and prints nothing.
out=$(bodies "$dir/geo/shapes.cpp") || fail "bodies on a source: status $?"
[ -z "$out" ] || fail "bodies on a source printed: $out"
out=$(bodies --stub Geo::Nothing "$dir/geo/shapes.h" 2>/dev/null) || fail "unknown stub: status $?"
[ -z "$out" ] || fail "bodies --stub of an unknown name printed: $out"

expect_status() {
    local want=$1
    shift
    local status=0
    "$qortool" bodies "$@" >/dev/null 2>&1 || status=$?
    [ "$status" = "$want" ] || fail "bodies $*: status $status, expected $want"
}
expect_status 2
expect_status 2 --stub
expect_status 2 --unknown "$dir/geo/shapes.h"
expect_status 1 "$dir/geo/missing.h"
expect_status 1 "$dir/geo"
expect_status 1 --options "$dir/missing.cfg" "$dir/geo/shapes.h"
echo ok
