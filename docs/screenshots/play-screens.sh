#!/usr/bin/env bash
# Takes the play-screen pictures of docs/screenshots from the real window under Xvfb: a room
# whose hero wakes near the top (the two small buttons in the corner, clear of him), the settings with a
# focused toggle that is off beside one that is on, the chooser walked to level 40 by the
# keyboard, and the pledge's clock filling; then the game in English (en-*.png): the start
# menu, the opening narration half revealed, the settings (also at 800 x 450 and 2560 x 1440),
# the chooser and level 1 as it begins, with its arrival caption and title. Needs: apt-get
# install -y xvfb xdotool x11-apps imagemagick; a release build (./dev build release).
#   docs/screenshots/play-screens.sh [OUT_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$here/docs/screenshots}"
mkdir -p "$out"
game="${GLIMMER:-$here/build/release/glimmer}"
display=":${GLIMMER_XVFB_DISPLAY:-58}"
data="$(mktemp -d)"
Xvfb "$display" -screen 0 2560x1440x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$data"' EXIT
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
# The window's picture, cut from the middle of the screen where it opens (the screen has room
# for the largest); SIZE as for window.
shot() {
    local size="${SIZE:-1280x720}"
    local w="${size%x*}" h="${size#*x}"
    xwd -root -silent |
        convert xwd:- -crop "${size}+$(((2560 - w) / 2))+$(((1440 - h) / 2))" +repage "$out/$1"
}
# Runs the window with the given options until the given steps are done, then closes it;
# SIZE, WAIT (seconds before the steps) and SPEAK (the language, Chinese unless told) may be set
# for one call.
window() {
    "$game" --lang "${SPEAK:-zh}" --window "${SIZE:-1280x720}" --data-dir "$data" "$@" \
        >/dev/null 2>&1 &
    pid=$!
    sleep "${WAIT:-4}"
}
close() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.15; done; }

# Level 115: the hero wakes on a high ledge; the buttons keep to their corner, clear of him.
window --level 115; sleep 1; shot play-top-corner.png; close

# The settings: the arrows walk down the sliders to 返回, then up to 回忆之光随机变色 (off), beside
# 尖刺会伤人 (on).
window; keys Down Down Return; sleep 1.5
keys Down Down Down Down Down Down Down Up Up Up; sleep 0.5; shot settings-focus.png; close

# Level 122 played through (its kept solution, headless) unlocks the chooser; the keyboard then
# walks its row to level 40.
"$game" --headless --level 122 --frames 3000 --data-dir "$data" \
    --input-script "$here/tests/levels/solutions/122.txt" >/dev/null 2>&1 || true
window; keys Down Down Down Down Return; sleep 1.5
keys Right; for _ in $(seq 40); do xdotool key Right; sleep 0.12; done; sleep 1.5
shot chooser-keyboard-40.png; close

# The interlude of level 30, the pledge held: its clock fills.
window --level 30 --interlude; xdotool keydown space; sleep 4; shot interlude-clock.png
xdotool keyup space; close

# In English. A new game's start menu, then its opening narration a few lines in.
rm -rf "$data"/*
SPEAK=en window; shot en-start-menu.png
keys Return; sleep 8; shot en-narration.png; close
# The settings, at three sizes.
for size in 1280x720 800x450 2560x1440; do
    SPEAK=en SIZE=$size window; keys Down Down Return; sleep 1.5
    if [ "$size" = 1280x720 ]; then shot en-settings.png; else SIZE=$size shot "en-settings-$size.png"; fi
    close
done
# The chooser (level 122 played through unlocks it), walked a little way by the keyboard.
"$game" --headless --level 122 --frames 3000 --data-dir "$data" \
    --input-script "$here/tests/levels/solutions/122.txt" >/dev/null 2>&1 || true
SPEAK=en window; keys Down Down Down Down Return; sleep 1.5
keys Right; for _ in $(seq 12); do xdotool key Right; sleep 0.12; done; sleep 1.5
shot en-chooser.png; close
# Level 1 as it begins: its arrival caption settling, its title and hint over the room.
SPEAK=en WAIT=1.3 window --level 1; shot en-level-1.png; close
