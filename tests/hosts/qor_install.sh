#!/usr/bin/env bash
# An installation to a temporary prefix with a read-only program folder: the
# installed qor runs from there (through its link in bin/), its user's
# folders appear in the XDG data folder with the options saved, and nothing
# is written into the installation.
source "$(dirname "$0")/qor_fixture.sh"
prefix=$scratch/prefix
"$CMAKE_COMMAND" --install "$QOR_BUILD" --prefix "$prefix" > install.log || fail "install"
program=$(dirname "$(readlink -f "$prefix/bin/qor")")
for f in qor qortool qortool-panel libQorCtrl.so QorMacrosCPP.h help/index.html help/quick-reference.html \
         libraries/CrtLibrary.qorlib; do
  [ -e "$program/$f" ] || fail "$f not installed"
done
[ -f "$prefix/share/applications/qorvane.desktop" ] || fail "no desktop entry"
[ -f "$prefix/share/icons/hicolor/scalable/apps/qorvane.svg" ] || fail "no icon"
chmod -R a-w "$prefix"
before=$(find "$prefix" | sort | md5sum)

cd "$scratch"
run() {
  "$prefix/bin/qor" examples/Shapes.dsw > out.txt 2> err.txt || fail "installed qor: status $?"
}
(unset DISPLAY WAYLAND_DISPLAY; run)
grep -q $'\tCircle\t' out.txt || fail "installed qor printed no rows"
data=$XDG_DATA_HOME/qorvane
[ -f "$data/QorGlobalOptions.cfg" ] || fail "options not saved in $data"
[ -f "$data/UserMacrosCPP.h" ] || fail "no user macros in $data"
[ -f "$data/GlobalLibraries/CrtLibrary.qorlib" ] || fail "shipped libraries not copied"
[ "$(find "$prefix" | sort | md5sum)" = "$before" ] || fail "the installation was written to"
"$prefix/bin/qortool" paths a/b.cpp | grep -q $'\tb\tcpp$' || fail "installed qortool"
echo status | "$prefix/bin/qortool" panel - | grep -q '^status' || fail "installed qortool panel"

if command -v xvfb-run > /dev/null && command -v xdotool > /dev/null; then
  rm "$data/QorGlobalOptions.cfg"
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$1/bin/qor" examples/Shapes.dsw 2> err-window.txt & pid=$!
    timeout 30 xdotool search --sync --name "^Qorvane$" > /dev/null || exit 3
    kill -TERM $pid; wait $pid' _ "$prefix" || fail "installed qor in a window: status $?"
  [ -f "$data/QorGlobalOptions.cfg" ] || fail "options not saved by the window"
fi
echo "qor install: ok"
