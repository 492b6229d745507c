#!/usr/bin/env bash
# Plays the real window under Xvfb with mouse clicks and keys (xdotool): the start menu, the
# keyboard focus, a new game, the opening narration (two clicks), level 1's pledge filled by
# holding Space, level 1 walked to the end, level 2's pledge filled the same way,
# and saves a picture of each moment into the folder given (default: the current one). In
# Chinese unless SPEAK=en is set.
# Needs: apt-get install -y xvfb xdotool x11-apps imagemagick
set -euo pipefail
out="${1:-.}"
here="$(cd "$(dirname "$0")/../.." && pwd)"
game="${GLIMMER:-$here/build/release/glimmer}"
display=":${GLIMMER_XVFB_DISPLAY:-57}"
data="$(mktemp -d)"

Xvfb "$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$game_pid" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$data"' EXIT
sleep 1
DISPLAY="$display" SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 \
    "$game" --lang "${SPEAK:-zh}" --window 1280x720 --data-dir "$data" >"$data/log.txt" 2>&1 &
game_pid=$!
sleep 4
export DISPLAY="$display"
shot() { xwd -root -silent | convert xwd:- "$out/$1"; }

shot xvfb-menu.png
xdotool key Down; sleep 0.5; shot xvfb-focus.png           # the focus shows on the start button
xdotool mousemove 640 410 click 1; sleep 2.5; shot xvfb-narration.png
xdotool mousemove 640 650 click 1; sleep 1; xdotool click 1  # show the rest, then dismiss
sleep 2; shot xvfb-pledge.png
xdotool keydown space; sleep 6; xdotool keyup space         # fill the pledge of level 1
sleep 2; shot xvfb-level-1.png
xdotool keydown Right; sleep 7; xdotool keyup Right; sleep 1.5; shot xvfb-pledge-2.png
xdotool keydown space; sleep 8; xdotool keyup space; sleep 2; shot xvfb-level-2.png
grep -q "Find you,save you,i promise" "$data/log.txt" && echo "xvfb session: level 1 reached her"
