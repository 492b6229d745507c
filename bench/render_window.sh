#!/usr/bin/env bash
# The game in a window under Xvfb, software renderer, level 1 at 60 frames a second: the share
# of one core the game's process takes over 30 s after a 5 s warm-up (utime + stime from
# /proc), the frame rate the window driver logs when the run ends (its first frame's load
# included), and the steady rate: the 1,800 frames between a run of 600 and one of 2,400 over
# the time between them. Pinned to one core.
#   bench/render_window.sh WxH [CORE] [RUNS]
# Needs Xvfb and a release build (./dev build release).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
size="${1:-1280x720}"
core="${2:-3}"
runs="${3:-1}"
game="${GLIMMER:-$here/build/release/glimmer}"
display=":${GLIMMER_XVFB_DISPLAY:-73}"
Xvfb "$display" -screen 0 "${size}x24" >/dev/null 2>&1 &
xvfb=$!
data="$(mktemp -d)"
log="$(mktemp)"
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$data" "$log"' EXIT
sleep 1
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
for _ in $(seq "$runs"); do
    DISPLAY="$display" SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
        taskset -c "$core" "$game" --window "$size" --level 1 --frames 2400 \
        --data-dir "$data" >"$log" 2>&1 &
    pid=$!
    sleep 5
    a=$(cpu "$pid")
    sleep 30
    b=$(cpu "$pid")
    wait "$pid" || true
    rate=$(grep -o '[0-9.]* frames per second' "$log" | tail -1 || true)
    long=$(grep -o 'frames in [0-9.]* s' "$log" | tail -1 | awk '{print $3}')
    DISPLAY="$display" SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
        taskset -c "$core" "$game" --window "$size" --level 1 --frames 600 \
        --data-dir "$data" >"$log" 2>&1 || true
    short=$(grep -o 'frames in [0-9.]* s' "$log" | tail -1 | awk '{print $3}')
    awk -v a="$a" -v b="$b" -v t="$ticks" -v s="$size" -v r="$rate" -v l="$long" -v sh="$short" \
        'BEGIN { printf "%s: %.1f%% of a core; %s; steady %.2f frames per second\n",
                 s, (b - a) / t / 30 * 100, r, 1800 / (l - sh) }'
done
