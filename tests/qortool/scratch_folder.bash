# Sourced by the test scripts of this folder: the program under test (the
# script's first argument), a scratch folder by its physical path, removed
# when the script ends, and `fail`.
qortool=$1
dir=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
