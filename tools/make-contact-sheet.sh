#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws docs/samples.jpg, the README's contact sheet: every sample picture beside its view
# on the sphere, as velunor-render makes it. Needs a release build (tools/setup.sh run or
# test) and ImageMagick (apt-get install imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."

render=build/release/tools/velunor-render
command -v montage >/dev/null || { echo "needs ImageMagick's montage: apt-get install imagemagick" >&2; exit 1; }
[ -x "$render" ] || { echo "needs $render: build first (tools/setup.sh run)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# title and number of each sample, in the order of the program's list
samples=(
    "Adam-Ries-Museum:93" "Azure-Window:75" "Basilius-Kathedrale:65" "Burg Kriebstein:91" "Delphi:72"
    "Dresden-Zwinger:105" "Felsendom:62" "Foto:10" "Haus des Lehrers:100" "Hiroshima-Memorial:70"
    "Kreidefelsen:78" "Meteora:74" "Spaghettimonster:7" "Taj Mahal:37"
)
tiles=()
for sample in "${samples[@]}"; do
    title=${sample%:*} number=${sample##*:}
    "$render" "puz$number" "$work/$number-sphere.png"
    montage "resources/PUZ$number.jpg" "$work/$number-sphere.png" -resize x180 -tile 2x1 -geometry +2+0 \
        -background white "$work/$number-pair.png"
    montage -label "$title" "$work/$number-pair.png" -font DejaVu-Sans -pointsize 14 -geometry +6+6 -background white \
        "$work/$number-tile.png"
    tiles+=("$work/$number-tile.png")
done
montage "${tiles[@]}" -tile 2x -geometry +4+4 -background white -quality 85 docs/samples.jpg
echo "docs/samples.jpg"
