#!/usr/bin/env bash
# Runs every script of panel/ through `qortool panel` from a fresh copy of
# panel/fixture and compares its output with the .expected file beside it;
# in both, "@" stands for the copy's folder (a method's arguments need full
# paths, as an IDE gives them); then checks the exit statuses of a
# script with errors, a failing command and a missing script.
# usage: qortool_panel.sh QORTOOL [SCRIPT...]
# With QOR_UPDATE_EXPECTED=1 the .expected files are written instead.
set -uo pipefail
qortool=$(realpath "$1")
shift
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export QOR_HOME="$dir/home" QOR_REGISTRY_DIR="$dir/registry"
# No compiler is asked: the scripts never depend on the machine's headers.
export QOR_COMPILER_FOLDER= QOR_INCLUDE_FOLDERS=
mkdir -p "$QOR_HOME"
failures=0
scripts=("$@")
[ ${#scripts[@]} -gt 0 ] || scripts=("$here"/panel/*.script)
for script in "${scripts[@]}"; do
    script=$(realpath "$script")
    name=$(basename "$script" .script)
    work="$dir/$name"
    cp -r "$here/panel/fixture" "$work"
    sed "s|@|$work|g" "$script" > "$work.script"
    actual=$(cd "$work" && "$qortool" panel "$work.script" 2>"$dir/stderr" | sed "s|$work|@|g")
    status=$?
    expected="${script%.script}.expected"
    if [ "${QOR_UPDATE_EXPECTED:-}" = 1 ]; then
        printf '%s\n' "$actual" > "$expected"
    elif ! diff -u "$expected" <(printf '%s\n' "$actual") >&2; then
        echo "FAIL: $name" >&2
        failures=$((failures + 1))
    fi
    if [ $status -ne 0 ]; then
        echo "FAIL: $name exited $status" >&2
        cat "$dir/stderr" >&2
        failures=$((failures + 1))
    fi
done

# A script with bad lines runs nothing and names each line.
out=$(printf 'rows\nfocus nowhere\nkey Ctrl+Ctrl\ntoggle x\nfilter \\q\nfrobnicate\n' |
      "$qortool" panel - 2>&1 >/dev/null)
status=$?
expected=$(printf 'error\t%s\t%s\n' \
    2 "'focus' takes name, member, tree or outside" \
    3 "'Ctrl+Ctrl' is not one key" \
    4 "'toggle' needs a row number" \
    5 "bad escape in '\\\\q'" \
    6 "unknown command 'frobnicate'")
if [ $status -ne 2 ] || [ "$out" != "$expected" ]; then
    echo "FAIL: bad script (status $status)" >&2
    diff <(echo "$expected") <(echo "$out") >&2
    failures=$((failures + 1))
fi
# A command that cannot be carried out is reported; the rest runs on.
out=$(printf 'select 99\nstatus\n' | "$qortool" panel - 2>"$dir/stderr")
status=$?
if [ $status -ne 1 ] || [ "$out" != "$(printf 'status\t2\t0\t\t\tname')" ] ||
   [ "$(cat "$dir/stderr")" != "$(printf 'error\t1\tno row 99')" ]; then
    echo "FAIL: failing command (status $status): $out / $(cat "$dir/stderr")" >&2
    failures=$((failures + 1))
fi
# The rendering as PNG.
printf 'shot %s\n' "$dir/panel.png" | "$qortool" panel - >/dev/null
if [ "$(head -c 8 "$dir/panel.png" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
    echo "FAIL: shot wrote no PNG" >&2
    failures=$((failures + 1))
fi
"$qortool" panel "$dir/no-such-script" 2>/dev/null
[ $? -eq 1 ] || { echo "FAIL: a missing script must exit 1" >&2; failures=$((failures + 1)); }

[ $failures -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "panel scripts: all passed"
