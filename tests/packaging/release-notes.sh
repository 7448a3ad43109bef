#!/usr/bin/env bash
# Checks what the package says of this release: the change log's entry is of VERSION, names
# every program that METAINFO lists, and keeps its lines within 80 columns; the metainfo
# validates (where appstreamcli is installed).
#
#   tests/packaging/release-notes.sh CHANGELOG METAINFO VERSION
set -euo pipefail
changelog=$1
metainfo=$2
version=$3
fail() {
  echo "release-notes: $*" >&2
  exit 1
}

head -1 "$changelog" | grep -q "^syllogrid ($version) " || fail "the change log's entry is not of $version"
programs=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo")
[ -n "$programs" ] || fail "the metainfo names no program"
for program in $programs; do
  grep -qE "(^|[^a-z-])$program([^a-z-]|\$)" "$changelog" || fail "the change log says nothing of $program"
done
if LC_ALL=C.UTF-8 grep -qE '^.{81}' "$changelog"; then fail "a line of the change log is wider than 80 columns"; fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >/dev/null || fail "the metainfo does not validate"
fi
echo "release-notes: the change log and the metainfo are of $version and name $(echo $programs)"
