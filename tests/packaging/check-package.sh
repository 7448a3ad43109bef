#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it with dpkg on this machine,
# runs the installed programs from their installed paths, validates the desktop entry and
# the metainfo, and removes the package again, checking that no file of it is left. A
# syllogrid package that was installed before is packed up as it is (dpkg-repack) and
# installed again at the end, whatever happens.
# Needs root, dpkg-dev, dpkg-repack, lintian, man-db, desktop-file-utils and appstream; with
# --web the browser build goes in too (needs emscripten).
#
#   tests/packaging/check-package.sh [--web]
set -euo pipefail
cd "$(dirname "$0")/../.."

fail() { echo "check-package: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "needs root, to install the package"

version=$(sed -n 's/^project(Syllogrid VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb="build/package/syllogrid_${version}_$(dpkg --print-architecture).deb"
scripts/package.sh "$@"
[ -f "$deb" ] || fail "no $deb"

# [SECTION] The package as a file
echo "check-package: lintian"
lintian --allow-root --fail-on error --display-level '>=warning' "$deb"
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for path in ./usr/bin/syllogrid ./usr/bin/syllogrid-snap ./usr/share/doc/syllogrid/copyright \
            ./usr/share/man/man1/syllogrid.1.gz ./usr/share/man/man1/syllogrid-snap.1.gz \
            ./usr/share/icons/hicolor/48x48/apps/syllogrid.png \
            ./usr/share/icons/hicolor/128x128/apps/syllogrid.png \
            ./usr/share/icons/hicolor/256x256/apps/syllogrid.png; do
  grep -qx "$path" <<<"$contents" || fail "$path is not in the package"
done
if grep -q '^./usr/share/man/.*[0-9]$' <<<"$contents"; then fail "a manual page is not compressed"; fi
depends=$(dpkg-deb -f "$deb" Depends)
# The window's module, where SDL2 is built in, goes in and SDL2 becomes a dependency; the
# program itself never needs it.
if [ -n "$(find build/package -name syllogrid-window.so -print -quit)" ]; then
  grep -q '^\./usr/lib/.*syllogrid/syllogrid-window\.so$' <<<"$contents" ||
    fail "the window's module is not in the package"
  grep -q libsdl2 <<<"$depends" || fail "the window is in, but SDL2 is not a dependency: $depends"
fi
# The handout prints in DejaVu Sans or not at all: the font comes with the package.
if grep -qx ./usr/bin/syllogrid-handout <<<"$contents"; then
  grep -q 'fonts-dejavu-core' <<<"$depends" ||
    fail "the handout is in, but its font is not a dependency: $depends"
fi
echo "check-package: depends on $depends"

# [SECTION] Installed: from here on the trap removes the package again, whatever happens,
# and installs the syllogrid that was there before.
installed=0
work=$(mktemp -d)
previous=""
previousVersion=""
previousAuto=""
cleanUp() {
  status=$?
  [ "$installed" -eq 0 ] || dpkg --purge syllogrid >/dev/null 2>&1 || true
  if [ -n "$previous" ]; then
    if dpkg -i "$previous" >/dev/null &&
       [ "$(dpkg-query -W -f='${Version}' syllogrid)" = "$previousVersion" ]; then
      [ -z "$previousAuto" ] || apt-mark auto syllogrid >/dev/null
      echo "check-package: the syllogrid $previousVersion installed before is installed again"
    else
      # The folder stays, for the user to install the package from.
      echo "check-package: could not install the syllogrid $previousVersion that was installed" \
        "before; its files, packed up, are in $previous" >&2
      exit 1
    fi
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanUp EXIT

# A syllogrid installed before is packed up from its installed files and removed; any other
# state of it (half installed, or only its configuration left) is left alone.
before=$(dpkg-query -W -f='${db:Status-Abbrev}' syllogrid 2>/dev/null || true)
case "$before" in
  "" | "un"* | "pn"*) ;;
  "ii"*)
    command -v dpkg-repack >/dev/null ||
      fail "syllogrid is installed; dpkg-repack is needed to install it again afterwards"
    previousVersion=$(dpkg-query -W -f='${Version}' syllogrid)
    previousAuto=$(apt-mark showauto syllogrid 2>/dev/null || true)
    mkdir "$work/previous"
    (cd "$work/previous" && dpkg-repack syllogrid >/dev/null)
    previous=$(find "$work/previous" -name 'syllogrid_*.deb' -print -quit)
    [ -n "$previous" ] || fail "dpkg-repack made no package of the installed syllogrid"
    echo "check-package: syllogrid $previousVersion is installed; packed up, and removed for the check"
    dpkg -r syllogrid >/dev/null ;;
  *) fail "syllogrid is in the package state '$before'; the check leaves it alone" ;;
esac
echo "check-package: dpkg -i $deb"
# Some images keep manual pages and documentation out of every package; not this one's.
dpkg -i --path-include='/usr/share/man/man1/syllogrid*' \
        --path-include='/usr/share/doc/syllogrid/*' "$deb" >/dev/null
installed=1
dpkg-query -L syllogrid | sort >"$work/files.txt"

[ "$(command -v syllogrid)" = /usr/bin/syllogrid ] || fail "syllogrid is not /usr/bin/syllogrid"
[ "$(/usr/bin/syllogrid --version)" = "syllogrid $version" ] || fail "syllogrid --version"
[ "$(man -w syllogrid)" = /usr/share/man/man1/syllogrid.1.gz ] || fail "man -w syllogrid"
[ "$(man -w syllogrid-snap)" = /usr/share/man/man1/syllogrid-snap.1.gz ] || fail "man -w syllogrid-snap"
(cd "$work" && /usr/bin/syllogrid-snap --keys AK --png x.png)
[ "$(head -c 8 "$work/x.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "syllogrid-snap --png wrote no PNG"
if grep -q 'syllogrid-window\.so$' <<<"$contents"; then
  # The window opens from the installed module on SDL's invisible driver, and stays open
  # until timeout ends it (124); without its module the program would stop at once with 1.
  status=0
  SDL_VIDEODRIVER=dummy SYLLOGRID_WINDOW_ALLOW_INVISIBLE=1 timeout 2 \
    /usr/bin/syllogrid --display=window </dev/null >"$work/window.log" 2>&1 || status=$?
  [ "$status" -eq 124 ] || fail "the installed window did not start ($status): $(cat "$work/window.log")"
fi
if grep -qx ./usr/bin/syllogrid-handout <<<"$contents"; then
  [ "$(/usr/bin/syllogrid-handout --version)" = "syllogrid-handout $version" ] ||
    fail "syllogrid-handout --version"
  [ "$(man -w syllogrid-handout)" = /usr/share/man/man1/syllogrid-handout.1.gz ] ||
    fail "man -w syllogrid-handout"
fi
desktop-file-validate /usr/share/applications/org.syllogrid.Syllogrid.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.syllogrid.Syllogrid.metainfo.xml
if [ "${1:-}" = --web ]; then
  for file in index.html syllogrid.js syllogrid.wasm syllogrid-why.wasm; do
    [ -s "/usr/share/syllogrid/web/$file" ] || fail "no /usr/share/syllogrid/web/$file"
  done
fi

# [SECTION] Removed: no file of the package is left, nor any folder of its own.
echo "check-package: dpkg -r syllogrid"
dpkg -r syllogrid >/dev/null
installed=0
status=$(dpkg-query -W -f='${db:Status-Abbrev}' syllogrid 2>/dev/null || true)
case "$status" in "" | "un"* | "pn"*) ;; *) fail "after dpkg -r its status is '$status'" ;; esac
left=()
while read -r path; do
  if [ -e "$path" ] && { [ ! -d "$path" ] || [[ "$path" == *syllogrid* ]]; }; then left+=("$path"); fi
done <"$work/files.txt"
[ ${#left[@]} -eq 0 ] || fail "left behind after dpkg -r: ${left[*]}"
echo "check-package: $(wc -l <"$work/files.txt") paths installed and removed"

# [SECTION] The README's quick start, then its install, in that order, on a copy of the
# sources: scripts/run.sh builds all that cmake --install then installs.
echo "check-package: scripts/run.sh, then cmake --install, on a copy of the sources"
mkdir "$work/tree" "$work/prefix"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$work/tree"
else
  tar --exclude='./build*' --exclude=node_modules -cf - . | tar -xf - -C "$work/tree"
fi
(cd "$work/tree" && scripts/run.sh --version >"$work/run.log" 2>&1) ||
  fail "scripts/run.sh --version failed: $(tail -n 20 "$work/run.log")"
cmake --install "$work/tree/build/release" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install after scripts/run.sh failed: $(tail -n 20 "$work/install.log")"
[ "$("$work/prefix/bin/syllogrid" --version)" = "syllogrid $version" ] ||
  fail "the syllogrid installed after scripts/run.sh does not run"
(cd "$work" && "$work/prefix/bin/syllogrid-snap" --keys AK --png installed.png) ||
  fail "the syllogrid-snap installed after scripts/run.sh does not run"
if [ -x "$work/prefix/bin/syllogrid-handout" ]; then
  (cd "$work" && "$work/prefix/bin/syllogrid-handout" review --output installed.pdf) ||
    fail "the syllogrid-handout installed after scripts/run.sh does not run"
fi
echo "check-package: the package passes"
