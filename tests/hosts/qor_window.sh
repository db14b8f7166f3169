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
shot=$artifacts/qor-xvfb.png
import -window "$window" before.png || fail "no screenshot"
xdotool type --delay 40 Circle
# The filter has answered when the tree below the filter boxes shows other
# rows (pixels that differ there; the text typed and the caret lie above it)
# and has settled (two shots in a row show the same tree).
tree='[250x200+0+60]'
changed=0 moving=1
import -window "$window" "$shot" || fail "no screenshot"
for _ in $(seq 100); do
  sleep 0.2
  import -window "$window" next.png || fail "no screenshot"
  changed=$(compare -metric AE "before.png$tree" "next.png$tree" null: 2>&1) || true
  moving=$(compare -metric AE "$shot$tree" "next.png$tree" null: 2>&1) || true
  mv next.png "$shot"
  [ "${changed%%.*}" -ge 1000 ] && [ "${moving%%.*}" = 0 ] && break
done
echo "tree pixels changed: $changed"
[ "${changed%%.*}" -ge 1000 ] || fail "the tree did not answer the filter: $changed pixels changed"
[ "${moving%%.*}" = 0 ] || fail "the tree did not settle"
# The window is drawn at its size, in more than a few colours.
read -r width height colours < <(identify -format '%w %h %k\n' "$shot")
{ [ "$width" -ge 250 ] && [ "$height" -ge 400 ]; } || fail "the screenshot is ${width}x$height"
[ "$colours" -ge 16 ] || fail "the window is blank: $colours colours"
xdotool key Return
for _ in $(seq 300); do [ -f opened ] && break; sleep 0.1; done
[ "$(cat opened 2>/dev/null)" = "$scratch/examples/shapes.h:17:1" ] ||
  { import -window root "$artifacts/qor-xvfb-failed.png"; cat err.txt >&2
    fail "editor was sent to '$(cat opened 2>/dev/null)'"; }

# QO&R at the panel's top left, then E&xit.
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
shown=$(windows)
xdotool mousemove --window "$window" 12 10 click 1
for _ in $(seq 100); do [ "$(windows)" -gt "$shown" ] && break; sleep 0.1; done
[ "$(windows)" -gt "$shown" ] || fail "the QOR menu did not open"
xdotool key x
for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { kill "$pid"; cat err.txt >&2; fail "E&xit did not end the program"; }
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || { cat err.txt >&2; fail "exit status $status"; }
ls "$scratch"/program/Users/*/QorGlobalOptions.cfg > /dev/null || fail "options not saved"

# SIGTERM closes the window as the user would.
"$QOR_BUILD/qor" examples/Shapes.dsw 2>> err.txt &
pid=$!
timeout 30 xdotool search --sync --name '^Qorvane$' > /dev/null || fail "no second window"
rm "$scratch"/program/Users/*/QorGlobalOptions.cfg
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || { cat err.txt >&2; fail "exit status $status after SIGTERM"; }
ls "$scratch"/program/Users/*/QorGlobalOptions.cfg > /dev/null || fail "options not saved on SIGTERM"
echo "qor window: ok (screenshot $artifacts/qor-xvfb.png)"
