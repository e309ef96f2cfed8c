#!/usr/bin/env bash
# Draws docs/screenshot.png, the README's picture of the window: the real program on a
# virtual X server, a sample chosen, "Bild projizieren" pressed and a shift applied.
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
