#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the README's pictures of drawn curves with velunor-render: the upper half-plane, a disc
# and a grid under the Cayley map (z − i)/(z + i), on the sphere and in the plane after the map;
# and three circles under the rational function (z − 1)/(z² + z + 1), each on its phase portrait
# with its winding number, and their images on the picture.
# Needs a release build and ImageMagick (montage).
set -euo pipefail
cd "$(dirname "$0")/.."
render=build/release/tools/velunor-render
[ -x "$render" ] || { echo "needs $render: build first (tools/setup.sh run)" >&2; exit 1; }
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
cayley=(--map-formula "(z − i)/(z + i)" --overlay labels --curve "halfplane -1 1" --curve "circle 0.4+0.3i 0.25 region"
        --curve "grid -0.8 0.8 -0.9 -0.1 4")
"$render" "${cayley[@]}" --size 400 puz74 "$frames/sphere.png"
"$render" "${cayley[@]}" --size 400 --view plane puz74 "$frames/plane.png"
montage "$frames/sphere.png" "$frames/plane.png" -tile 2x1 -geometry +4+4 -gravity center docs/curves-cayley.png
winding=(--function "(z − 1)/(z^2 + z + 1)" --overlay labels --curve "circle 0 2" --curve "circle 1 0.4"
         --curve "circle -0.5+0.866i 0.3")
"$render" "${winding[@]}" --mode contours --zoom 0.4 --size 400 puz74 "$frames/domain.png"
"$render" "${winding[@]}" --view picture --size 400 puz74 "$frames/values.png"
montage "$frames/domain.png" "$frames/values.png" -tile 2x1 -geometry +4+4 -gravity center docs/curves-winding.png
echo docs/curves-cayley.png docs/curves-winding.png
