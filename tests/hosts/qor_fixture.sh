# Shared by the qor scripts: a scratch folder with a copy of the example
# workspace, a registry store, XDG folders and an editor that writes what it
# was asked to open; the check helpers. Needs QOR_BUILD and QOR_SOURCE.
set -euo pipefail
scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT
cp -r "$QOR_SOURCE/data/examples" "$scratch/examples"
rm -f "$scratch"/examples/*.qordb "$scratch"/examples/*.qorsln
export QOR_REGISTRY_DIR="$scratch/registry"
export XDG_DATA_HOME="$scratch/xdg-data" XDG_STATE_HOME="$scratch/xdg-state"
export XDG_CONFIG_HOME="$scratch/xdg-config" HOME="$scratch/home"
mkdir -p "$HOME"
cat > "$scratch/editor.sh" <<EDITOR
#!/bin/sh
printf '%s:%s:%s\n' "\$1" "\$2" "\$3" > "$scratch/opened.tmp" && mv "$scratch/opened.tmp" "$scratch/opened"
EDITOR
chmod +x "$scratch/editor.sh"
export QOR_EDITOR="$scratch/editor.sh %f %l %c"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
expect_line() { # FILE TEXT: the file has a line that is exactly TEXT
  grep -qxF -- "$2" "$1" || { cat "$1" >&2; fail "no line '$2' in $1"; }
}
expect_row() { # FILE FIELDS: a row, at any index, whose fields after the index are FIELDS
  cut -f1,3- "$1" | grep -qxF -- "row	$2" || { cat "$1" >&2; fail "no row '$2' in $1"; }
}
# A program folder of our own, as the build lays it out, so that the user's
# folders of a run land in the scratch folder.
make_program_folder() {
  mkdir -p "$scratch/program"
  cp -r "$QOR_BUILD/QorMacrosCPP.h" "$QOR_BUILD/libraries" "$QOR_BUILD/help" "$scratch/program/"
  export QOR_HOME="$scratch/program"
}
