#!/usr/bin/env bash
# Takes the README's picture by hand (not in CI): starts Quillmark under Xvfb with a real
# script, waits for the window, grabs the screen and saves docs/screenshot.png.
#   docs/screenshot.sh [script.con]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QM_BUILD_DIR:-$root/build}
script=${1:-$root/../shared/testdata/con/duke3d-atomic15/GAME.CON}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# The grabber is a few lines of Qt, built on the spot.
g++ -std=c++17 -fPIC "$root/docs/grab-screen.cpp" -o "$work/grab-screen" \
  $(pkg-config --cflags --libs Qt6Gui)

# A private application folder, so that the run neither reads nor changes the build's settings:
# without a settings file the program starts as shipped, from the defaults beside it.
cp "$build/bin/quillmark" "$build/bin/duke3d.qmp" "$build/bin/settings-defaults.cfg" "$work/"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 960x640x24 -nolisten tcp &
sleep 1
export DISPLAY=$display QT_QPA_PLATFORM=xcb
# Without a window manager the window sits at the top left; Qt takes -geometry for its size.
"$work/quillmark" -geometry 960x640+0+0 "$script" &
sleep 4
# Past the licence header to code: find a state the script defines (xdotool, when present).
if command -v xdotool >/dev/null; then
  xdotool mousemove 600 300 click 1
  xdotool key ctrl+f
  sleep 1
  xdotool type --delay 20 "${QM_SCREENSHOT_FIND:-state jibfood}"
  xdotool key Return Escape
  sleep 1
fi
"$work/grab-screen" "$root/docs/screenshot.png"
echo "Saved $root/docs/screenshot.png"
