#!/usr/bin/env bash
# The soak: the game plays the whole loop again and again on one data folder, each run a kept
# solution or a whole-loop script followed by seeded random play and menu visits (see
# script.awk), until the minutes are up. It fails on an exit code other than 0, any line on
# standard error (error lines, sanitizer reports), a save the next run does not read back
# cleanly, a damaged save kept aside or a temporary left behind, or resident memory that grows
# after a run's warm-up.
#
#   soak.sh [--minutes M] [--game PATH] [--save-show PATH] [--seed N] [--run-frames N]
#           [--keep DIR]
#
# The game and save_show are the release build's unless told.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
minutes=1
game="$root/build/release/glimmer"
save_show=""
seed=1
run_frames=2000000
keep=""
while [ $# -gt 0 ]; do
    case "$1" in
        --minutes) minutes="$2"; shift 2 ;;
        --game) game="$2"; shift 2 ;;
        --save-show) save_show="$2"; shift 2 ;;
        --seed) seed="$2"; shift 2 ;;
        --run-frames) run_frames="$2"; shift 2 ;;
        --keep) keep="$2"; shift 2 ;;
        *) echo "soak: unknown argument $1" >&2; exit 2 ;;
    esac
done
save_show="${save_show:-$(dirname "$game")/devtools/save_show}"
[ -x "$game" ] || { echo "soak: no game at $game" >&2; exit 2; }
[ -x "$save_show" ] || { echo "soak: no save_show at $save_show" >&2; exit 2; }
# A sanitizer build's quarantine would pass for growth; keep it small. Leaks are still found,
# by LeakSanitizer at each run's end.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=8}"
sanitized=0
if grep -q __asan_init "$game"; then sanitized=1; fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

work="${keep:-$(mktemp -d)}"
mkdir -p "$work/data"
data="$work/data"
failed=0
[ -n "$keep" ] || trap '[ "$failed" = 1 ] || rm -rf "$work"' EXIT

fail() {
    failed=1
    echo "soak: FAIL run $run: $*" >&2
    echo "soak: the run's script, output and save are in $work" >&2
    exit 1
}

# Memory growth allowed after the warm-up: the glyph atlas doubles when characters first drawn
# fill it (8 MB at its step from 1024 x 2048 to 2048 x 2048), so one such step, or a tenth of
# the warm figure when that is more. Sixteen bytes lost a frame over a run's second half of a
# million frames are more than that.
# Under AddressSanitizer what a step frees waits in the quarantine, so a step costs twice.
allowed_growth_kb() {
    local warm=$1 allowed
    allowed=$((warm / 10 > 16384 ? warm / 10 : 16384))
    [ "$sanitized" = 0 ] || allowed=$((allowed * 2))
    echo "$allowed"
}

loops=(keys touch pad)
deadline=$(( $(date +%s) + minutes * 60 ))
run=0 frames_total=0 quits=0 worst_growth=0
first_start="" first_warm="" last_end=""
while [ "$(date +%s)" -lt "$deadline" ]; do
    run=$((run + 1))
    run_seed=$(( seed * 100000 + run ))
    level_args=()
    # Every fourth run is a whole loop from the start menu; the others start at a level played
    # by its kept solution, the last level early so that the chooser opens.
    if [ $((run % 4)) -eq 1 ]; then
        prologue="$root/tests/app/loop/${loops[$(( (run / 4) % 3 ))]}.txt"
        from=1500
    else
        if [ "$run" -eq 2 ]; then level=122; else level=$(( (run_seed * 7919) % 122 + 1 )); fi
        prologue="$root/tests/levels/solutions/$level.txt"
        level_args=(--level "$level")
        from=$(( $(awk '/^[ \t]*[0-9]/ { last = $1 } END { print last + 0 }' "$prologue") + 600 ))
    fi
    awk -v seed="$run_seed" -v frames="$run_frames" -v from="$from" -f "$here/script.awk" \
        "$prologue" >"$work/script.txt"

    "$game" --headless --frames "$run_frames" --seed "$run_seed" --data-dir "$data" \
        "${level_args[@]}" --input-script "$work/script.txt" \
        --window 320x180 --screenshot "$work/last.png" >"$work/out.txt" 2>"$work/err.txt" &
    pid=$!
    samples=()
    while kill -0 "$pid" 2>/dev/null; do
        rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
        [ -n "$rss" ] && samples+=("$rss")
        sleep 0.2
    done
    rc=0
    wait "$pid" || rc=$?

    # The last frame's picture is asked for only to learn how far a run went: a run that
    # reached the menu's exit says at which frame it ended.
    ran=$run_frames
    if [ "$rc" -eq 1 ] && [ "$(wc -l <"$work/err.txt")" -eq 1 ] &&
        grep -q "^glimmer: the game ended at frame [0-9]*, before frame" "$work/err.txt"; then
        ran=$(sed 's/.*ended at frame \([0-9]*\),.*/\1/' "$work/err.txt")
        quits=$((quits + 1))
        rc=0
        : >"$work/err.txt"
    fi
    [ "$rc" -eq 0 ] || fail "exit code $rc"
    [ ! -s "$work/err.txt" ] || fail "error output: $(head -5 "$work/err.txt")"
    "$save_show" "$data/sd.save" >"$work/save.txt" 2>"$work/save-errors.txt" ||
        fail "the save is not taken back as it is: $(head -3 "$work/save-errors.txt")"
    leftover=$(find "$data" -name 'sd.save?*' | head -3)
    [ -z "$leftover" ] || fail "left in the data folder: $leftover"
    frames_total=$((frames_total + ran))

    printf "%s\n" "${samples[@]}" >"$work/memory.txt"
    n=${#samples[@]}
    if [ "$n" -ge 8 ]; then
        warm=${samples[$((n / 2))]}
        peak=$warm
        for s in "${samples[@]:$((n / 2))}"; do [ "$s" -gt "$peak" ] && peak=$s; done
        growth=$((peak - warm))
        [ "$growth" -gt "$worst_growth" ] && worst_growth=$growth
        [ "$growth" -le "$(allowed_growth_kb "$warm")" ] ||
            fail "resident memory grew from ${warm} kB after the warm-up to ${peak} kB"
        if [ -z "$first_start" ]; then first_start=${samples[0]}; first_warm=$warm; fi
        last_end=${samples[$((n - 1))]}
    fi
done

# The game's own reader takes the last save back without a word.
run=$((run + 1))
"$game" --headless --frames 2 --data-dir "$data" >"$work/out.txt" 2>"$work/err.txt" ||
    fail "the save could not be read back"
[ ! -s "$work/err.txt" ] || fail "reading the save back: $(head -5 "$work/err.txt")"

echo "soak: $((run - 1)) runs, $frames_total frames, $quits ended at the menu's exit"
echo "soak: resident memory ${first_start:-?} kB at the start, ${first_warm:-?} kB after the warm-up," \
    "${last_end:-?} kB at the end; the most a run grew after its warm-up: $worst_growth kB"
