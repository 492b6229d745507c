#!/usr/bin/env bash
# The real window under Xvfb, driven by mouse clicks and keys (xdotool), checked by what it
# shows and what it saves: the start menu, the keyboard focus on the start button, a new game
# (level 1 saved), the opening narration, level 1's pledge filled by holding Space and the hero
# lit at his start, level 1 walked to her (her line in the log, level 2 saved), level 2's
# pledge filled the same way and the hero lit at its start, then back to the menu and out by
# its exit button (exit code 0, no error line). Each step waits for what it should lead to,
# with generous limits, so a slow machine is only slower.
#
#   xvfb_session.sh GAME SAVE_SHOW [OUT_DIR]
#
# With OUT_DIR a picture of each moment is kept there (xvfb-*.xwd). Exits 77 (skipped) when
# Xvfb, xdotool or xwd is not installed (apt-get install -y xvfb xdotool x11-apps). In
# Chinese unless SPEAK=en is set.
set -euo pipefail
game="$1"
save_show="$2"
out="${3:-}"
for tool in Xvfb xdotool xwd; do
    command -v "$tool" >/dev/null || { echo "xvfb session: skipped, $tool is not installed"; exit 77; }
done
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
data="$work/data"
mkdir -p "$data"
game_pid="" xvfb_pid=""
finish() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "xvfb session: FAIL: $*" >&2
    echo "--- the game's log:" >&2
    tail -40 "$work/log.txt" >&2 || true
    [ -z "$out" ] || shot "$out/xvfb-failed.xwd"
    exit 1
}

# Xvfb picks a free display and writes its number once it takes connections.
Xvfb -displayfd 1 -screen 0 1280x720x24 -nolisten tcp >"$work/display.txt" 2>"$work/xvfb.txt" &
xvfb_pid=$!
for ((tries = 0; ; tries++)); do
    display=$(head -1 "$work/display.txt")
    [ -z "$display" ] || break
    if [ "$tries" -ge 600 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "xvfb session: Xvfb did not start" >&2
        cat "$work/xvfb.txt" >&2
        exit 1
    fi
    sleep 0.1
done
export DISPLAY=":$display"

# A sanitizer build reports what libdbus and Mesa's software GL driver keep when SDL closes
# the window; not ours. They are loaded first so that they are still there, and named, when
# the leaks are reported at the end (SDL unloads them), and only they are let off.
export LSAN_OPTIONS="suppressions=$here/window_leaks.supp:${LSAN_OPTIONS:-}"
export ASAN_OPTIONS="verify_asan_link_order=0:${ASAN_OPTIONS:-}"
preload=()
for lib in /usr/lib/*/libdbus-1.so.3 /usr/lib/*/dri/swrast_dri.so; do
    [ -e "$lib" ] && preload+=("$lib")
done
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 LD_PRELOAD="${preload[*]}" \
    "$game" --lang "${SPEAK:-zh}" --window 1280x720 --data-dir "$data" >"$work/log.txt" 2>&1 &
game_pid=$!

shot() { xwd -root -silent >"$1"; }

# The mean red, green and blue (0..255) of the box X Y W H of a picture of the screen.
mean_rgb() {
    local file=$1 x=$2 y=$3 w=$4 h=$5
    local header size ncolors bpl order bpp offset row
    mapfile -t header < <(od -An -v -tu4 --endian=big -N100 "$file" | tr -s ' ' '\n' | grep .)
    size=${header[0]} order=${header[7]} bpp=${header[11]} bpl=${header[12]} ncolors=${header[19]}
    [ "$bpp" -eq 32 ] || fail "the screen has $bpp bits a pixel, not 32"
    offset=$((size + ncolors * 12))
    for ((row = y; row < y + h; row++)); do
        dd if="$file" iflag=skip_bytes,count_bytes skip=$((offset + row * bpl + x * 4)) \
            count=$((w * 4)) bs=64K status=none
    done | od -An -v -tu1 | awk -v order="$order" '
        { for (i = 1; i <= NF; i++) byte[n++] = $i }
        END {
            for (i = 0; i < n; i += 4) {
                if (order == 0) { r += byte[i + 2]; g += byte[i + 1]; b += byte[i] }
                else { r += byte[i + 1]; g += byte[i + 2]; b += byte[i + 3] }
            }
            p = n / 4
            printf "%d %d %d\n", r / p, g / p, b / p
        }'
}

# Waits, up to LIMIT seconds, until the command succeeds; fails with WHAT otherwise.
wait_for() {
    local limit=$1 what=$2
    shift 2
    local end=$(($(date +%s) + limit))
    until "$@"; do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for $what"
        [ "$(date +%s)" -lt "$end" ] || fail "no $what after ${limit}s"
        sleep 0.3
    done
}

saved_level() { "$save_show" "$data/sd.save" 2>/dev/null | awk '$1 == "levelIndex" { print $2 }'; }
level_saved_is() { [ "$(saved_level)" = "$1" ]; }

# The hero is lit when the column he wakes in (and jumps in) is bright, and far more so than
# the middle of the room, which is dark once the pledge is over.
hero_lit() {
    local r g b fr fg fb
    shot "$work/now.xwd"
    read -r r g b < <(mean_rgb "$work/now.xwd" "$@")
    read -r fr fg fb < <(mean_rgb "$work/now.xwd" "${far[@]}")
    [ $((r + g + b)) -gt 30 ] && [ $((2 * (r + g + b))) -gt $((5 * (fr + fg + fb))) ]
}

# A box is lit when it is bright; warm when its red stands above its blue.
box_is() {
    local kind=$1 x=$2 y=$3 w=$4 h=$5 r g b
    shot "$work/now.xwd"
    read -r r g b < <(mean_rgb "$work/now.xwd" "$x" "$y" "$w" "$h")
    case "$kind" in
        dark) [ $((r + g + b)) -lt 150 ] ;;
        warm) [ "$r" -gt 120 ] && [ "$r" -gt $((b + 60)) ] ;;
        lit) [ $((r + g + b)) -gt 150 ] ;;
        faint) [ $((r + g + b)) -lt 40 ] ;;
    esac
}

keep() { [ -z "$out" ] || cp "$work/now.xwd" "$out/$1"; }

# The menu's buttons on this 1280 x 720 screen: a column, the start button first.
start_face=(462 380 30 60)   # the start button's left end, beside its label
settings_face=(462 508 30 60)
# Each room is 32 x 18 cells of 40 pixels; the hero wakes at cell (3, 15) in level 1 and (3, 16)
# in level 2: the column above that cell, to the floor; the middle of both rooms is empty.
hero_1=(100 440 80 190)
hero_2=(100 480 80 195)
far=(560 280 160 120)
title=(540 140 200 100)  # the two characters of the name

wait_for 120 "saved record" test -s "$data/sd.save"
level_saved_is 0 || fail "a fresh folder saved level $(saved_level), not 0"
wait_for 120 "start menu" box_is lit "${title[@]}"   # the title
box_is dark "${start_face[@]}" || fail "the start button shows a focus before any key"
keep xvfb-menu.xwd

xdotool key Down
wait_for 60 "focus on the start button" box_is warm "${start_face[@]}"
keep xvfb-focus.xwd
box_is dark "${settings_face[@]}" || fail "the settings button is lit with the start button's focus"

xdotool mousemove 640 410 click 1
wait_for 60 "level 1 saved by the new game" level_saved_is 1
wait_for 60 "the menu gone for the opening narration" box_is faint "${start_face[@]}"
keep xvfb-narration.xwd

# The narration: one tap shows the rest, another goes on; then Space held fills the pledge.
# Repeated until the level shows the hero lit, whatever the machine's pace.
fill_pledge() {
    xdotool mousemove 640 650 click 1
    sleep 0.5
    xdotool mousemove 640 650 click 1
    xdotool keydown space
    sleep 3
    xdotool keyup space
    hero_lit "$@"
}
wait_for 240 "hero lit at the start of level 1" fill_pledge "${hero_1[@]}"
keep xvfb-level-1.xwd
level_saved_is 1 || fail "level 1 in play saved level $(saved_level)"

arrived() { grep -q "Find you,save you,i promise" "$work/log.txt"; }
xdotool keydown Right
wait_for 300 "arrival line" arrived
xdotool keyup Right
wait_for 60 "level 2 saved on reaching her" level_saved_is 2

wait_for 240 "hero lit at the start of level 2" fill_pledge "${hero_2[@]}"
keep xvfb-level-2.xwd
level_saved_is 2 || fail "level 2 in play saved level $(saved_level)"

# Back to the menu and out by its exit button (the third in the column).
xdotool key Escape
wait_for 60 "start menu again" box_is lit "${title[@]}"
xdotool mousemove 640 580 click 1
end=$(($(date +%s) + 60))
while kill -0 "$game_pid" 2>/dev/null; do
    [ "$(date +%s)" -lt "$end" ] || fail "the game did not end by the menu's exit"
    sleep 0.3
done
rc=0
wait "$game_pid" || rc=$?
game_pid=""
[ "$rc" -eq 0 ] || fail "the game exited with $rc"
if grep -qiE "error|sanitizer|runtime error" "$work/log.txt"; then fail "error lines in the log"; fi
level_saved_is 2 || fail "the menu's exit left level $(saved_level) saved"
echo "xvfb session: passed (level 1 reached her, level 2 saved and begun)"
