#!/usr/bin/env bash
# Draws the program's icon from the main screen's three circles, as the snapshot tool shows
# them, into packaging/icons: PNGs at 48, 128 and 256 pixels and an SVG of the same circles.
# The icons are kept in the repository, so that a build needs neither this script nor
# ImageMagick; run it again after a change to the circles.
#
#   scripts/make-icons.sh [SNAPSHOT-TOOL]    (default: build/release/src/frontends/headless/syllogrid-snap)
set -euo pipefail
cd "$(dirname "$0")/.."

snap=${1:-build/release/src/frontends/headless/syllogrid-snap}
command -v convert >/dev/null || { echo "make-icons.sh: needs ImageMagick (apt-get install imagemagick)" >&2; exit 1; }
[ -x "$snap" ] || { echo "make-icons.sh: no snapshot tool at $snap (scripts/run.sh --version builds it)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$snap" --png "$work/screen.png"

# The circles span x 150 to 310 and y 9 to 71 of the 640x200 screen, whose pixels are 2.4
# times as tall as wide: a 180x75 box around them shows as a square. The labels S and P
# beside the circles are painted over with the background first.
background='rgb(170,170,170)'
ink='rgb(0,0,170)'
convert "$work/screen.png" -fill "$background" \
  -draw 'rectangle 128,16 143,23' -draw 'rectangle 311,16 327,23' \
  -crop 180x75+140+3 +repage "$work/circles.png"

for size in 48 128 256; do
  # Each screen pixel becomes a 12x29 block (2160x2175 for the box, about 4:3), the lines
  # are thickened to about 3.5 pixels at 256 and at least 1.5 at the smallest size, and the
  # whole is scaled down by averaging, which smooths the steps.
  radius=$(( size >= 110 ? 15 : 2160 * 3 / (4 * size) ))
  corner=$(( size / 8 ))
  convert "$work/circles.png" -filter point -resize '2160x2175!' \
    -morphology Erode "Disk:$radius" -filter box -resize "${size}x${size}!" \
    \( -size "${size}x${size}" xc:none -fill white \
       -draw "roundrectangle 0,0 $((size - 1)),$((size - 1)) $corner,$corner" \) \
    -compose DstIn -composite -strip -define png:exclude-chunks=date,time \
    "packaging/icons/syllogrid-$size.png"
done

# The same three circles as vectors, in the screen's proportions at 4:3: centres (200, 30),
# (260, 30) and (230, 50), each 101 pixels wide and 43 high, in a box from (140, 3).
cat >packaging/icons/syllogrid.svg <<SVG
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="140 7.2 180 180">
  <rect x="140" y="7.2" width="180" height="180" rx="22.5" fill="$background"/>
  <g fill="none" stroke="$ink" stroke-width="2.5">
    <ellipse cx="200" cy="72" rx="50.5" ry="51.6"/>
    <ellipse cx="260" cy="72" rx="50.5" ry="51.6"/>
    <ellipse cx="230" cy="120" rx="50.5" ry="51.6"/>
  </g>
</svg>
SVG
echo "Icons in packaging/icons: $(cd packaging/icons && echo *)"
