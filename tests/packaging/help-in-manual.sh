#!/usr/bin/env bash
# Checks a program's manual page against the program: every option that --help names has
# an entry of its own in the page, --version prints the program's name and the project's
# version, which the page's title line gives too with its date, groff and man read the page
# without a warning, and every indented line of its examples is a command.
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
options=$(grep -oE -- '(^|[^a-z-])-(h|-[a-z][a-z-]*)' <<<"$help" | sed 's/^[^-]//' | sort -u)
for option in $options; do
  grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$text" ||
    fail "$option is in --help but not in the manual page"
done

grep -q "^\.TH .* \"Syllogrid $version\"" <<<"$text" || fail "the title line is not of version $version"
grep -qE '^\.TH [^ ]+ [0-9]+ "[^"]+"' "$page" || fail "the title line has no date"
printed=$("$program" --version)
[ "$printed" = "$name $version" ] || fail "--version prints '$printed', not '$name $version'"

if command -v groff >/dev/null; then
  warnings=$(groff -ww -z -man "$page" 2>&1)
  [ -z "$warnings" ] || fail "groff warns: $warnings"
fi
if command -v man >/dev/null; then
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns: $warnings"
  shown=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  # The options that --help lists, each at the head of its line, have their entries in the
  # page too: a tag at the left margin of its section, alone or as the first of the names it
  # gives ("-h, --help"). An option only mentioned in another's text has none.
  listed=$(grep -oE -- '^ +(-h, )?--[a-z][a-z-]*' <<<"$help" | sed 's/.* //' | sort -u)
  for option in $listed; do
    grep -qE -- "^ {7}(-[a-z], )?$option([ ,=]|\$)" <<<"$shown" ||
      fail "$option has no entry of its own in the manual page"
  done
  # What the examples indent are the commands, each naming a program; a sentence there sits
  # inside an indented block by mistake.
  examples=$(sed -n '/^EXAMPLES/,/^[A-Z]/{/^ \{8,\}[^ ]/p}' <<<"$shown")
  while IFS= read -r line; do
    [ -z "$line" ] || grep -q 'syllogrid' <<<"$line" || fail "EXAMPLES indents a line that is no command: $line"
  done <<<"$examples"
fi
echo "help-in-manual: $name: --help, --version and the manual page agree"
