#!/usr/bin/env bash
# Draws app/velunor.png, the program's icon: the "Foto" sample on the sphere, cut round.
# Needs a release build and ImageMagick (apt-get install imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
render=build/release/tools/velunor-render
[ -x "$render" ] || { echo "needs $render: build first (tools/setup.sh run)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$render" -y -40 puz10 "$work/sphere.png"
convert -size 480x480 xc:none -fill white -draw "circle 240,240 240,1" "$work/mask.png"
convert "$work/sphere.png" "$work/mask.png" -alpha off -compose CopyOpacity -composite -resize 256x256 app/velunor.png
echo "app/velunor.png"
