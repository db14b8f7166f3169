#!/usr/bin/env bash
# Paths typed on the command line are taken relative to the working folder:
# every command that takes paths gives the same output for a path written
# absolute, relative, and through "..", and prints clean absolute paths (no
# ".", ".." or backslash).
# usage: relative_paths.sh QORTOOL
set -euo pipefail
. "$(dirname "$0")/scratch_folder.bash"

mkdir -p "$dir/t/sub" "$dir/t/cyc" "$dir/elsewhere"
printf 'class Move { void go(); };\n' > "$dir/t/a.h"
printf '#include "a.h"\nvoid Move::go() {}\n' > "$dir/t/a.cpp"
printf 'struct Moved : Move {};\n' > "$dir/t/sub/b.cpp"
printf 'class C {};\n' > "$dir/t/cyc/a.h"
printf 'class D : C {};\n' > "$dir/t/cyc/a.cpp"
printf 'namespace N { class E { } }\n' > "$dir/t/e.cs"
printf '<root><a x="1"/></root>\n' > "$dir/t/x.xml"
printf '#define EXPORT\n' > "$dir/t/m.h"

# same_output DESCRIPTION ARGS... with @ standing for the tree: runs the
# command with the tree written absolute, relative to it and to its parent,
# and through "..", and checks that all four print the same.
same_output() {
  local what=$1
  shift
  local forms=("$dir/t:/" ".:$dir/t" "t:$dir" "../t:$dir/elsewhere")
  local first="" out form root cwd
  for form in "${forms[@]}"; do
    root=${form%%:*}
    cwd=${form#*:}
    local args=()
    for a in "$@"; do args+=("${a//@/$root}"); done
    out=$(cd "$cwd" && "$qortool" "${args[@]}" 2>&1) || fail "$what ($root): status $?: $out"
    if [ -z "$first" ]; then
      first=$out
    elif [ "$out" != "$first" ]; then
      fail "$what: '$root' printed
$out
where '$dir/t' printed
$first"
    fi
  done
  case "$first" in
    *'/./'* | *'/../'* | *'\\'*) fail "$what printed a path that is not clean: $first" ;;
  esac
  printf '%s\n' "$first"
}

out=$(same_output index index @)
[ "$(printf '%s' "$out" | head -1)" = $'files\t7' ] || fail "index found: $out"
out=$(same_output find find -f Move @)
printf '%s\n' "$out" | grep -qF "$dir/t/a.h" || fail "find printed: $out"
out=$(same_output associated associated @/cyc/a.h @/cyc)
[ "$out" = "$dir/t/cyc/a.cpp" ] || fail "associated printed: $out"
same_output hierarchy hierarchy @ >/dev/null
same_output report report @ >/dev/null
same_output "index --macros" index --macros @/m.h @ >/dev/null
out=$(same_output symbols symbols @/a.h @/e.cs)
printf '%s\n' "$out" | grep -qxF "=	$dir/t/a.h" || fail "symbols printed: $out"
same_output lex lex --macros @/m.h @/a.h >/dev/null
same_output cs-errors cs-errors @/e.cs >/dev/null
same_output xml xml @/x.xml >/dev/null

# Written files: the cache lands where the relative path says.
(cd "$dir/elsewhere" && "$qortool" index --cache ../c.qordb ../t >/dev/null) || fail "index --cache"
[ -f "$dir/c.qordb" ] || fail "the cache was not written to $dir/c.qordb"
out=$(same_output "cache dump" cache dump @/../c.qordb)
printf '%s\n' "$out" | grep -q "^=	$dir/t/a.h	" || fail "cache dump printed: $out"
(cd "$dir/t" && "$qortool" cache write ../w.qordb a.h sub/../a.cpp) || fail "cache write"
out=$("$qortool" cache dump "$dir/w.qordb" | grep '^=' | cut -f2)
[ "$out" = "$dir/t/a.h
$dir/t/a.cpp" ] || fail "cache write recorded: $out"
echo ok
