#!/usr/bin/env bash
# Checks a program's manual page against the program: every option that --help names is
# in the page, --version prints the program's name and the project's version, which the
# page's title line gives too, and man reads the page without a warning.
#
#   tests/packaging/help-in-manual.sh PROGRAM PAGE VERSION
set -euo pipefail
program=$1
page=$2
version=$3
fail() { echo "help-in-manual: $(basename "$page"): $*" >&2; exit 1; }

# The page's text with roff's escaped hyphens as plain ones.
text=$(sed 's/\\-/-/g' "$page")
name=$(basename "$page" .1)

help=$("$program" --help)
for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
  grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$text" ||
    fail "$option is in --help but not in the manual page"
done

grep -q "^\.TH .* \"Syllogrid $version\"" <<<"$text" || fail "the title line is not of version $version"
printed=$("$program" --version)
[ "$printed" = "$name $version" ] || fail "--version prints '$printed', not '$name $version'"

if command -v man >/dev/null; then
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns: $warnings"
fi
echo "help-in-manual: $name: --help, --version and the manual page agree"
