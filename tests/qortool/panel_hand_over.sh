#!/usr/bin/env bash
# qortool loads no Qt and hands `panel` over to qortool-panel beside it: the
# panel's output, messages and exit status come through unchanged, and
# without qortool-panel the command fails with a clear message.
# usage: panel_hand_over.sh QORTOOL
set -euo pipefail
. "$(dirname "$0")/scratch_folder.bash"

if ldd "$qortool" | grep -q 'libQt6'; then
  fail "qortool loads Qt: $(ldd "$qortool" | grep libQt6 | head -1)"
fi

out=$(printf 'filter Sha\nstatus\n' | "$qortool" panel -) || fail "panel: status $?"
[ "$out" = "$(printf 'status\t2\t0\tSha\t\tname')" ] || fail "panel printed: $out"

status=0
printf 'no-such-command\n' | "$qortool" panel - > /dev/null 2> "$dir/err" || status=$?
[ "$status" = 2 ] || fail "a bad script: status $status"
grep -q "^error	1	unknown command 'no-such-command'" "$dir/err" || fail "a bad script: $(cat "$dir/err")"

cp "$qortool" "$dir/qortool"
status=0
echo status | "$dir/qortool" panel - > /dev/null 2> "$dir/err" || status=$?
[ "$status" = 1 ] || fail "without qortool-panel: status $status"
grep -qx "qortool: cannot run $dir/qortool-panel: No such file or directory" "$dir/err" ||
  fail "without qortool-panel: $(cat "$dir/err")"
