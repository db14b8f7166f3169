#!/usr/bin/env bash
# `qortool bodies` on a real header and its source file from the JUCE sources
# (package juce-modules-source-data): with every definition in place nothing
# is printed; with one definition taken out, exactly its body is.
# usage: qortool_bodies_juce.sh QORTOOL; exit status 77 (skipped) without JUCE.
set -euo pipefail
qortool=$(realpath "$1")
juce=/usr/share/juce/modules/juce_core/containers
if [ ! -f "$juce/juce_PropertySet.h" ] || [ ! -f "$juce/juce_PropertySet.cpp" ]; then
    echo "SKIPPED: the JUCE sources are not installed (package juce-modules-source-data)"
    exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cp "$juce/juce_PropertySet.h" "$juce/juce_PropertySet.cpp" "$dir/"

out=$("$qortool" bodies "$dir/juce_PropertySet.h" "$dir") || fail "exit status $?"
[ -z "$out" ] || fail "bodies printed for a header whose functions are all defined: $out"

# Take out the definition of containsKey, up to its closing brace (the JUCE
# sources end their lines with CR LF).
cr=$'\r'
head="^bool PropertySet::containsKey (StringRef keyName) const noexcept$cr*\$"
grep -q "$head" "$dir/juce_PropertySet.cpp" || fail "the JUCE source no longer defines containsKey"
sed -i "/$head/,/^}$cr*\$/d" "$dir/juce_PropertySet.cpp"
grep -q containsKey "$dir/juce_PropertySet.cpp" && fail "containsKey is still defined"

"$qortool" bodies "$dir/juce_PropertySet.h" "$dir" > "$dir/out" || fail "exit status $?"
expected=$'bool juce::PropertySet::containsKey( StringRef keyName ) const\n{\n\t// TODO\n}\n\r'
[ "$(cat "$dir/out")" = "$expected" ] || fail "printed: $(cat -A "$dir/out")"
[ "$(grep -c '^{$' "$dir/out")" = 1 ] || fail "more than one body: $(cat "$dir/out")"
echo ok
