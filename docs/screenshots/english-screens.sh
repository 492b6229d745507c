#!/usr/bin/env bash
# Takes the English pictures of docs/screenshots from the real window under Xvfb: the start
# menu, the settings, the opening narration half revealed, the chooser and level 1 with its
# arrival caption and title, each at 1280 x 720, and the settings again at 800 x 450 and at
# 2560 x 1440. Needs: apt-get install -y xvfb xdotool x11-apps imagemagick; a release build
# (./dev build release).
#   docs/screenshots/english-screens.sh [OUT_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$here/docs/screenshots}"
mkdir -p "$out"
game="${GLIMMER:-$here/build/release/glimmer}"
display=":${GLIMMER_XVFB_DISPLAY:-59}"
data="$(mktemp -d)"
Xvfb "$display" -screen 0 2560x1440x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$data"' EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
# The window's own picture, by its id.
shot() { xwd -id "$(xdotool search --sync --pid "$pid" | head -1)" -silent | convert xwd:- "$out/$1"; }
# Runs the window in English at the given size, with the given options, for the given seconds
# before anything else is done; until close.
window() {
    local size="$1" wait="$2"
    shift 2
    "$game" --lang en --window "$size" --data-dir "$data" "$@" >/dev/null 2>&1 &
    pid=$!
    sleep "$wait"
}
close() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.15; done; }

# The start menu of a new game.
window 1280x720 4; shot en-start-menu.png
# The opening narration, a few lines in.
keys Return; sleep 8; shot en-narration.png; close

# The settings, at three sizes.
for size in 1280x720 800x450 2560x1440; do
    window "$size" 4; keys Down Down Return; sleep 1.5
    name=en-settings.png
    [ "$size" = 1280x720 ] || name="en-settings-$size.png"
    shot "$name"; close
done

# Level 122 played through (its kept solution, headless) unlocks the chooser.
"$game" --headless --level 122 --frames 3000 --data-dir "$data" \
    --input-script "$here/tests/levels/solutions/122.txt" >/dev/null 2>&1 || true
window 1280x720 4; keys Down Down Down Down Return; sleep 1.5
keys Right; for _ in $(seq 12); do xdotool key Right; sleep 0.12; done; sleep 1.5
shot en-chooser.png; close

# Level 1 as it begins: its arrival caption settling, its title and hint over the room.
window 1280x720 1.3 --level 1; shot en-level-1.png; close
