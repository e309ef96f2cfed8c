#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws docs/screenshot.png, docs/motions.png, docs/workbench.png, docs/readback.png and
# docs/function-caption.png, the README's pictures of the window: the real program on a virtual X
# server, a sample chosen, "Bild projizieren" pressed and a shift applied, then the motions, the
# workbench and a typed function.
# Needs a release build, Xvfb, xdotool and ImageMagick (apt-get install xvfb xauth xdotool imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
velunor=build/release/app/velunor
[ -x "$velunor" ] || { echo "needs $velunor: build first (tools/setup.sh run)" >&2; exit 1; }

if [ -z "${VELUNOR_SCREENSHOT_DISPLAY:-}" ]; then
    exec env VELUNOR_SCREENSHOT_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

"$velunor" &
program=$!
trap 'kill $program 2>/dev/null || true' EXIT
window=$(xdotool search --sync --name '^Projektion auf eine Riemannsche Kugel$' | head -n 1)
xdotool windowfocus --sync "$window"
sleep 1
# choose "Meteora" with the keyboard, project, then shift right by 60 with the field
xdotool key --window "$window" Home
xdotool type --window "$window" M
xdotool key --window "$window" Tab Tab Return
sleep 0.5
xdotool key --window "$window" Tab ctrl+a
xdotool type --window "$window" 60
sleep 1
import -window "$window" docs/screenshot.png
echo "docs/screenshot.png"

# docs/motions.png: the grid and the labels on, the sphere turned with the keys, the plane after
# the motion on the right, and the probe on a point of the sphere.
xdotool key --window "$window" alt+k alt+b alt+m
xdotool mousemove --window "$window" 288 328 click 1
for key in Left Left Left Left Left Left Up Up Up Up Up Up Up Up; do xdotool key --window "$window" "$key"; done
sleep 1
# (taken before the pane's tooltip comes up, 0.7 s after the mouse stops)
xdotool mousemove --window "$window" 330 260
sleep 0.3
import -window "$window" docs/motions.png
echo "docs/motions.png"

# docs/workbench.png: a typed map, w = (1 + i)z + 0.5, played as its motion, its fixed points
# marked and its flow shown (taken while it flows).
xdotool mousemove --window "$window" 900 300
xdotool key --window "$window" alt+z alt+d
dialog=$(xdotool search --sync --name '^Möbius-Abbildung$' | head -n 1)
xdotool windowfocus --sync "$dialog"
xdotool type "1+i"
xdotool key Tab ctrl+a
xdotool type "0,5"
xdotool key Return
sleep 3.8
xdotool windowfocus --sync "$window"
xdotool key alt+x alt+f
sleep 1.5
import -window "$window" docs/workbench.png
echo "docs/workbench.png"

# docs/readback.png: the function dialog reading back what a student typed, "1/2z" as ½·z. (The
# flow stopped first, which takes its lines off, and the fixed points and the grid taken off.)
xdotool windowfocus --sync "$window"
for key in alt+n alt+x alt+k; do
    xdotool key "$key"
    sleep 0.5
done
xdotool key alt+u
functions=$(xdotool search --sync --name '^Funktion f\(z\)$' | head -n 1)
xdotool windowfocus --sync "$functions"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 30 "z²/2 + 1/2z"
sleep 1
import -window "$functions" docs/readback.png
echo "docs/readback.png"

# docs/function-caption.png: a phase portrait with contours at t = 0,93, named over the sphere; the
# dialog closed.
xdotool key ctrl+a
xdotool type --delay 30 "(4z^2 - 1)/(4z^2 + 1) + t"
xdotool key alt+d Down Down Down alt+p End Left Left Left Left Left Left Left
sleep 1
xdotool key Escape
sleep 1.5
import -window "$window" docs/function-caption.png
echo "docs/function-caption.png"
