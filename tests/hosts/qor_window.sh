#!/usr/bin/env bash
# qor on a real X server (run under xvfb-run): it opens the example, a
# filter typed into it answers (Enter then sends the editor to the first
# row's definition), and the in-panel menu's "E&xit" ends it cleanly, with
# the options saved. A screenshot of the filtered window is kept in
# test-artifacts/ of the build folder.
source "$(dirname "$0")/qor_fixture.sh"
make_program_folder
artifacts=$QOR_BUILD/test-artifacts
mkdir -p "$artifacts"
export QT_QPA_PLATFORM=xcb

cd "$scratch"
"$QOR_BUILD/qor" examples/Shapes.dsw 2> err.txt &
pid=$!
window=$(timeout 30 xdotool search --sync --name '^Qorvane$' | head -1) || fail "no window"
# The workspace is parsed in slices of the event loop; wait for its file.
for _ in $(seq 100); do [ -f examples/Shapes.qorsln ] && break; sleep 0.1; done
sleep 1
xdotool windowfocus --sync "$window"
xdotool type --delay 40 Circle
sleep 1
import -window root "$artifacts/qor-xvfb.png" || fail "no screenshot"
xdotool key Return
for _ in $(seq 100); do [ -f opened ] && break; sleep 0.1; done
[ "$(cat opened)" = "$scratch/examples/shapes.h:17:1" ] || fail "editor was sent to '$(cat opened 2>/dev/null)'"

# QO&R at the panel's top left, then E&xit.
xdotool mousemove --window "$window" 12 10 click 1
sleep 1
xdotool key x
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "E&xit did not end the program"; }
wait "$pid" || fail "exit status $?"
ls "$scratch"/program/Users/*/QorGlobalOptions.cfg > /dev/null || fail "options not saved"

# SIGTERM closes the window as the user would.
"$QOR_BUILD/qor" examples/Shapes.dsw 2>> err.txt &
pid=$!
timeout 30 xdotool search --sync --name '^Qorvane$' > /dev/null || fail "no second window"
rm "$scratch"/program/Users/*/QorGlobalOptions.cfg
kill -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
ls "$scratch"/program/Users/*/QorGlobalOptions.cfg > /dev/null || fail "options not saved on SIGTERM"
echo "qor window: ok (screenshot $artifacts/qor-xvfb.png)"
