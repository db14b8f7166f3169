#!/usr/bin/env bash
# Checks `qortool session` from the outside: observer and log lines, the
# print format, the associated-file cycle, editor and manually added files
# coming and going, change reports, relative paths, standard input, and a
# script with errors, which runs nothing.
# usage: qortool_session.sh QORTOOL
set -euo pipefail
qortool=$(realpath "$1")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The program folder of the session: a fresh one, with the program's macros.
export QOR_HOME="$dir/home"
mkdir -p "$QOR_HOME"
printf '#define GEO_API\n' > "$QOR_HOME/QorMacrosCPP.h"
# Runs a session script given on stdin from folder $1; the output with the
# temporary folder written as "@".
session() { (cd "$1" && "$qortool" session -) | sed "s|$dir|@|g"; }
expect() { [ "$1" = "$2" ] || { diff <(echo "$2") <(echo "$1") >&2; fail "$3"; }; }

mkdir -p "$dir/geo" "$dir/app"
printf 'class GEO_API Shape { void Move(int dx); };\n' > "$dir/geo/shape.h"
printf '#include "shape.h"\nvoid Shape::Move(int dx) {}\n' > "$dir/geo/shape.cpp"
printf 'void Shape::Draw() {}\n' > "$dir/app/draw.cpp"

out=$(session "$dir/app" <<'SCRIPT'
# Files dropped on the panel and a document opened in the editor.
observer on
add ../geo/shape.h
add ../geo/./shape.cpp
open draw.cpp
tick 99
tick 1
active ../geo/shape.h
tick 100
observer off
print
next ../geo/shape.h
next ../geo/shape.cpp
next draw.cpp
next draw.cpp
next nothing.h
SCRIPT
)
expect "$out" "before
status	0	0
after	1
before
status	0	0
local	@/geo/shape.h
after	1
view	workspace
D	0	15	4Editor Files	Editor Files	
F	1	1	1	@/app/draw.cpp
D	0	14	4Manually Added Files	Manually Added Files	
F	1	1	2	@/geo/shape.cpp
F	1	1	2	@/geo/shape.h
view	library
active	@/geo/shape.h
next	@/geo/shape.cpp
next	@/app/draw.cpp
next	@/geo/shape.h
next	@/geo/shape.cpp
next	-" "files, print and cycle"

out=$(session "$dir" <<'SCRIPT'
add geo/shape.h
open geo/shape.h
open app/draw.cpp
process
observer on
# The editor closes both documents; shape.h stays a manually added file.
close geo/shape.h
close app/draw.cpp
print
remove-manual
remove-manual
print
SCRIPT
)
expect "$out" "before
after	1
before
after	1
view	workspace
D	0	14	4Manually Added Files	Manually Added Files	
F	1	1	2	@/geo/shape.h
view	library
active	-
before
after	1
view	workspace
view	library
active	-" "editor and manually added files"

# A change report for a folder whose files did not change: they are checked
# after three seconds and nothing is parsed.
out=$(session "$dir" <<'SCRIPT'
add geo/shape.h
process
tick 100
observer on
log on
changed geo
tick 1000
changed geo/
changed elsewhere
tick 1999
print
tick 1
tick 100
SCRIPT
)
expect "$out" "view	workspace
D	0	14	4Manually Added Files	Manually Added Files	
F	1	1	2	@/geo/shape.h
view	library
active	-
before
status	0	0
after	0" "change report of an unchanged folder"

# Suspend and resume, reset, and a full reparse.
out=$(session "$dir" <<'SCRIPT'
observer on
suspend
suspend
add geo/shape.h
tick 500
resume
tick 500
resume
tick 100
log on
reparse-all
tick 100
reset
save
SCRIPT
)
expect "$out" "before
status	0	0
after	1
before
log	Debug	Parsing: shape.h
log	Debug	Removing all qordb-cached files
status	0	0
after	1
before
status	0	0
after	1" "suspend, resume, reparse, reset"

# The whole script is checked before anything runs.
printf 'print\nbogus x\ntick soon\n\n  # fine\nobserver maybe\nprint now\nadd\n' > "$dir/bad.txt"
set +e
"$qortool" session "$dir/bad.txt" > "$dir/out" 2> "$dir/err"
status=$?
set -e
[ "$status" = 2 ] || fail "bad script: status $status"
[ ! -s "$dir/out" ] || fail "bad script ran: $(cat "$dir/out")"
expect "$(cat "$dir/err")" "error	2	unknown command 'bogus'
error	3	'soon' is not a number of milliseconds (0 to 86400000)
error	6	'observer' takes on or off
error	7	'print' takes no argument
error	8	'add' needs a path" "errors of a bad script"

"$qortool" session "$dir/missing.txt" 2> /dev/null && fail "missing script accepted"
"$qortool" session "$dir" 2> /dev/null && fail "a folder read as a script"
echo "qortool session: all checks passed"
