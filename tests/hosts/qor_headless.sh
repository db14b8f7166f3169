#!/usr/bin/env bash
# qor without a display: the rows of the solution view on standard output,
# the note on standard error, exit 0; the options and the workspace's cache
# saved on the way out; the switches.
source "$(dirname "$0")/qor_fixture.sh"
make_program_folder
qor=$QOR_BUILD/qor
unset DISPLAY WAYLAND_DISPLAY

cd "$scratch"
# The README's first command, as it stands there: build/qor on the example.
readme=$(grep -m1 -o 'scripts/build.sh && build/qor [^`]*' "$QOR_SOURCE/README.md") ||
  fail "the README's first command does not run build/qor"
read -ra words <<< "${readme#*build/}"
mkdir data && ln -s ../examples data/examples
status=0
"$QOR_BUILD/${words[0]}" "${words[@]:1}" > out.txt 2> err.txt || status=$?
[ "$status" = 0 ] || { cat err.txt >&2; fail "exit status $status"; }
expect_row out.txt $'0\t+\t90\tgeometry\t'
expect_row out.txt $'0\t+\t79\tgeometry\t' # the namespace, after the reset of opening
expect_row out.txt $'0\t+\t1\tCircle\t  -  geometry'
expect_row out.txt $'0\t+\t9\tMeasured < typename T >\t  -  viewer'
expect_row out.txt $'0\t+\t98\tmain.cpp\t  -  viewer\\\\Source Files'
grep -q "the window needs a display" err.txt || fail "no note about the display"
ls "$scratch"/program/Users/*/QorGlobalOptions.cfg > /dev/null || fail "options not saved"
[ -s examples/Shapes.qordb ] || fail "no cache beside the workspace"
[ -f examples/Shapes.qorsln ] || fail "no solution options beside the workspace"

# Files and folders are added as manually added files; a missing path is
# reported and makes the status 1.
"$qor" examples/canvas.h nowhere.cpp > out2.txt 2> err2.txt && fail "a missing path gave status 0"
grep -q "qor: cannot open nowhere.cpp: No such file or directory" err2.txt || fail "no message"
grep -q $'\tCanvas\t' out2.txt || fail "the manually added file has no rows"

# Registration: the application identifier in the local-machine root.
key='Software\Classes\AppID\{9C2E4B71-3A5D-4E8F-B16C-7D0A2F5E8B34}'
"$qor" /REGSERVER || fail "RegServer"
grep -qF "[$key]" "$QOR_REGISTRY_DIR/local-machine.reg" || fail "no AppID key"
grep -qF "Program=sz:$(readlink -f "$qor")" "$QOR_REGISTRY_DIR/local-machine.reg" ||
  fail "no program path"
"$qor" -unregserver || fail "UnregServer"
grep -qF -e "$key" -e 'AppID\qor' -e 'Program=' "$QOR_REGISTRY_DIR/local-machine.reg" &&
  fail "entries left after UnregServer"
"$qor" -UnregServer || fail "a second UnregServer"

"$qor" --help | grep -q "usage: qor" || fail "no usage"
status=0
"$qor" --bogus 2> err3.txt || status=$?
[ "$status" = 2 ] || fail "unknown option gave $status"
echo "qor headless: ok"
