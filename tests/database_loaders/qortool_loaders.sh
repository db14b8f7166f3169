#!/usr/bin/env bash
# Checks the loaders through `qortool session`: every workspace and solution
# of the corpus of real project files loads with the tree its files describe
# (projects, folders and listed files counted from `print`), a solution
# queues the libraries of QOR_HOME, `libraries` lists them, and `datagram`
# applies a datagram file. The corpus is copied first: a session saves the
# solution's options and cache beside it when it ends.
# usage: qortool_loaders.sh QORTOOL SOURCE_DIR
set -euo pipefail
qortool=$(realpath "$1")
source_dir=$(realpath "$2")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
expect() { [ "$1" = "$2" ] || { diff <(echo "$2") <(echo "$1") >&2; fail "$3"; }; }
export QOR_HOME="$dir/home"
mkdir -p "$QOR_HOME/GlobalLibraries"
# Compiler folders of our choosing, so that no compiler is asked.
export QOR_COMPILER_FOLDER="$dir/vc" QOR_INCLUDE_FOLDERS="$dir/inc"
session() { "$qortool" session - | sed "s|$dir|@|g"; }

# ---- a workspace, its libraries, and the library list ----
mkdir -p "$dir/w/App" "$dir/inc" "$dir/vc/include"
printf 'Project: "App"=.\\App\\App.dsp - Package Owner=<4>\r\n' > "$dir/w/App.dsw"
printf '# Begin Target\r\n# Begin Group "Source Files"\r\n# Begin Source File\r\n\r\nSOURCE=.\\Main.CPP\r\n# Begin Custom Build\r\nSOURCE="$(InputPath)"\r\n# End Custom Build\r\n# End Source File\r\n# End Group\r\n# End Target\r\n' > "$dir/w/App/App.dsp"
printf 'class App {};\n' > "$dir/w/App/main.cpp"
printf 'int crt(void);\n' > "$dir/inc/crt.h"
printf 'int root(void);\n' > "$dir/vc/include/root.h"
printf '<QorLibrary ver="0.1">\n<MasterFolder name="C Runtime">\n<SearchPath path="$VcInclude"><File relativePath="crt.h"/></SearchPath>\n<SearchPath path="$VcRoot\\include"><File relativePath="root.h"/></SearchPath>\n</MasterFolder>\n</QorLibrary>\n' > "$QOR_HOME/GlobalLibraries/CrtLibrary.qorlib"
printf '<QorLibrary ver="1.0"/>\n' > "$QOR_HOME/GlobalLibraries/Broken.qorlib"
# A shipped library beside the program: the programs install it, a session does not.
mkdir -p "$QOR_HOME/libraries"
printf '<QorLibrary ver="0.1"><MasterFolder name="Shipped"/></QorLibrary>\n' > "$QOR_HOME/libraries/Shipped.qorlib"
out=$(cd "$dir/w" && session <<'SCRIPT'
load App.dsw
process
print
libraries
SCRIPT
)
expect "$out" "view	workspace
D	0	10	1App	App	@/w/App/App.dsp
D	1	11	Source Files	Source Files	
F	2	1	1	@/w/App/main.cpp
view	library
D	0	9	1C Runtime	C Runtime	@/home/GlobalLibraries/CrtLibrary.qorlib
F	1	1	1	@/inc/crt.h
F	1	1	1	@/vc/include/root.h
active	-
lib	Broken.qorlib	Broken  (Load Error!)
lib	CrtLibrary.qorlib	C Runtime" "workspace with its libraries"
[ -f "$dir/w/App.qorsln" ] && [ -f "$dir/w/App.qordb" ] || fail "the session saves options and cache"
[ ! -e "$QOR_HOME/GlobalLibraries/Shipped.qorlib" ] || fail "a session installs no library file"

# ---- a datagram ----
cat > "$dir/d.xml" <<XML
<VsnetDatagram>
   <Project action="add" name="Tool" uniqueKey="$dir/t/Tool.vcproj" projectType="C++">
      <Folder action="add" name="src">
         <File action="add" name="t.cpp" fullPath="$dir/t/src/t.cpp"/>
      </Folder>
   </Project>
</VsnetDatagram>
XML
out=$(session <<SCRIPT
datagram $dir/d.xml
process
print
SCRIPT
)
expect "$out" "view	workspace
D	0	2	1Tool	Tool	@/t/Tool.vcproj
D	1	11	src	src	
F	2	1	0	@/t/src/t.cpp
view	library
active	-" "datagram"
printf 'datagram %s\n' "$dir/none.xml" | "$qortool" session - >/dev/null 2>"$dir/err" && fail "a missing datagram fails"
grep -q "cannot read $dir/none.xml as XML" "$dir/err" || fail "a missing datagram says so"

# ---- every set of the corpus: projects, folders, listed files ----
corpus="$source_dir/tests/data/ide-projects"
[ -d "$corpus" ] || fail "no corpus at $corpus"
cp -r "$corpus" "$dir/corpus"
rm -f "$QOR_HOME"/GlobalLibraries/*
while read -r entry projects folders files; do
    out=$(printf 'load %s\nprocess\nprint\n' "$dir/corpus/$entry" | "$qortool" session -) ||
        fail "$entry: exit status $?"
    got="$(grep -c '^D	0	' <<<"$out" || true) $(grep -c '^D' <<<"$out" || true) $(grep -c '^F' <<<"$out" || true)"
    expect "$got" "$projects $folders $files" "$entry: projects, folders, files"
done <<'SETS'
7zip-vc6/C/Util/7z/7z.dsw 1 3 38
7zip-vc6/CPP/7zip/Bundles/Alone/Alone.dsw 1 29 490
cryptopp-vc6/cryptest.dsw 4 10 383
cryptopp-vs2003-lf/cryptest.sln 4 11 420
cryptopp-vs2005/cryptest.sln 4 12 478
expat-vc6/expat/expat.dsw 7 26 81
expat-vc6/expat/tests/benchmark/benchmark.dsw 2 5 19
flac-vc6/FLAC.dsw 33 107 250
flac-vs2005/FLAC.sln 29 98 250
freetype-vc6/builds/win32/visualc/freetype.dsw 1 3 44
freetype-vs2003-lf/builds/win32/visualc/freetype.sln 1 4 33
freetype-vs2005/builds/win32/visualc/freetype.sln 1 4 40
libpng-vc6/contrib/visupng/VisualPng.dsw 1 4 7
libpng-vc6/projects/visualc6/libpng.dsw 3 7 21
libpng-vs2003/projects/visualc71/libpng.sln 3 11 50
log4net-vs2002-cs/examples/net/1.0/cs-examples.sln 0 0 0
log4net-vs2002-cs/examples/net/1.1/cpp-examples.sln 1 4 4
log4net-vs2002-cs/src/log4net.sln 0 0 0
log4net-vs2005-cs/examples/net/2.0/cs-examples.sln 0 0 0
nunit-vs2002-mixed/src/nunit.sln 1 1 0
nunit-vs2005-cs/src/nunit_VS2005.sln 0 0 0
sdl12-vc5/VisualC/SDL.dsw 2 2 115
sdl12-vc5/VisualC/tests/tests.dsw 12 12 36
sdl12-vs2005/VisualC/SDL.sln 2 2 111
sdl12-vs2005/VisualC/tests/tests.sln 12 12 36
zlib-dotzlib-vs2003/contrib/dotzlib/DotZLib.sln 0 0 0
zlib-vc6/projects/visualc6/zlib.dsw 3 11 34
zlib-vs2002/contrib/vstudio/vc7/zlibvc.sln 5 18 52
zlib-vs2005/contrib/vstudio/vc8/zlibvc.sln 6 22 65
SETS
echo "qortool session loaders: all checks passed"
