#!/usr/bin/env bash
# Checks a program's own help: every line of --help, and of the usage hint that bad usage
# prints, fits an 80-column terminal (79 columns, so that no terminal wraps it), -h is --help,
# as the help itself says, and --version answers with the program's name and VERSION.
#
#   tests/packaging/help-fits.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
name=$(basename "$program")
fail() {
  echo "help-fits: $name: $*" >&2
  exit 1
}
export LC_ALL=C.UTF-8

# The lines of TEXT longer than 79 characters, each with its length.
tooWide() {
  while IFS= read -r line; do
    [ ${#line} -le 79 ] || printf '%d: %s\n' ${#line} "$line"
  done <<<"$1"
}

help=$("$program" --help) || fail "--help fails"
[ -n "$help" ] || fail "--help prints nothing"
wide=$(tooWide "$help")
[ -z "$wide" ] || fail "--help is wider than 79 columns:"$'\n'"$wide"
grep -q -- '-h, --help' <<<"$help" || fail "--help does not say that -h is --help"
[ "$("$program" -h)" = "$help" ] || fail "-h does not print what --help prints"

hint=$("$program" --no-such-option 2>&1 >/dev/null)
status=$?
[ $status -eq 2 ] || fail "an unknown option ends with status $status, not 2"
wide=$(tooWide "$hint")
[ -z "$wide" ] || fail "the usage hint is wider than 79 columns:"$'\n'"$wide"

printed=$("$program" --version 2>&1) || fail "--version fails: $printed"
[ "$printed" = "$name $version" ] || fail "--version prints '$printed', not '$name $version'"
echo "help-fits: $name: --help and its usage hint fit 79 columns, and --version answers"
