#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the README's pictures of typed functions with velunor-render: a photo pulled back through
# the Joukowski map z + 1/z on the sphere, the phase portrait with contours of a rational function
# with its pole at infinity turned into view, and four frames of z^2 + t(1 + i) as t goes from
# 0 to 1; and the flow lines of the near-elliptic maps r e^(i pi/3) z, r = 0,9, 0,98 and 0,9999.
# Needs a release build and ImageMagick (montage).
set -euo pipefail
cd "$(dirname "$0")/.."
render=build/release/tools/velunor-render
[ -x "$render" ] || { echo "needs $render: build first (tools/setup.sh run)" >&2; exit 1; }
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
"$render" --function "z + 1/z" --zoom 0.5 --overlay labels puz74 docs/function-pullback.png
"$render" --function "(z^2 − 1)(z − 2 − i)^2 / (z^2 + 2 + 2i)" --mode contours --rotate 140,0,0 --overlay labels \
    puz74 docs/function-phase.png
"$render" --function "z^2 + t(1 + i)" --mode contours --view plane --size 240 --overlay grid --frames 4 \
    puz74 "$frames/t-%d.png"
montage "$frames"/t-1.png "$frames"/t-2.png "$frames"/t-3.png "$frames"/t-4.png -tile 4x1 -geometry +4+4 docs/function-t.png
for r in 0.9 0.98 0.9999; do
    "$render" --map "${r}e^(iπ/3),0,0,1" --overlay flow,fixed,labels --size 320 puz74 "$frames/flow-$r.png"
done
montage "$frames"/flow-0.9.png "$frames"/flow-0.98.png "$frames"/flow-0.9999.png -tile 3x1 -geometry +4+4 \
    docs/flow-near-elliptic.png
echo docs/function-pullback.png docs/function-phase.png docs/function-t.png docs/flow-near-elliptic.png
