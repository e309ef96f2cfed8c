#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the program's icon at each size a desktop asks for, app/icons/<N>x<N>/velunor.png: the
# "Foto" sample on the sphere, cut round, drawn at twice the size and reduced, so that the small
# ones are smooth. (A picture of a photograph: there is no drawing to scale, so no SVG.)
# Needs a release build and ImageMagick (apt-get install imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
render=build/release/tools/velunor-render
[ -x "$render" ] || { echo "needs $render: build first (tools/setup.sh run)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$render" -y -40 --size 512 puz10 "$work/sphere.png"
convert -size 512x512 xc:none -fill white -draw "circle 256,256 256,1" "$work/mask.png"
convert "$work/sphere.png" "$work/mask.png" -alpha off -compose CopyOpacity -composite "$work/round.png"
for size in 16 32 48 64 128 256; do
    mkdir -p "app/icons/${size}x${size}"
    convert "$work/round.png" -resize "${size}x${size}" "app/icons/${size}x${size}/velunor.png"
    echo "app/icons/${size}x${size}/velunor.png"
done
