#!/usr/bin/env bash
# The browser build's WebAssembly (under node) against the desktop build, both on one core:
# 1. The busy frame: bench/frame_timer.cpp, render_bench's busy frame drawn frame after frame
#    (build/bench/bench/frame_timer against build/web/frame_timer_node.js, the same art and
#    font), each run giving medians over FRAMES frames: the copy of one frame buffer (the
#    baseline), the steady frame, the same without the light map (world), and the first two
#    frames (textures uploaded, tile layer drawn, UI composed, buffers sized) after the
#    renderer is opened (open: the backend, the art, the font and the scene).
# 2. Headless runs of level 1 (its water, falls and the rain at 100 drops a second, the hero
#    standing in it) by the programs themselves, with the same assets folder and font:
#   step:  (time of a run of LONG frames - time of a run of SHORT) / (LONG - SHORT); the
#          program's start and the level's load are in both and drop out.
#   frame: time of a run of SHORT frames with a screenshot of its last one into a missing
#          folder - the same run without: the headless renderer opened, its one frame drawn
#          and read back; the file cannot be opened, so no PNG is encoded.
#   png:   the same with the screenshot written - the run that could not write it.
# Wall time of each process, medians of RUNS runs, the runs of both builds interleaved.
#   bench/web_vs_native.sh [CORE] [RUNS] [FRAMES]
# Needs ./dev web, the release build (cmake --build --preset release --target glimmer) and
# the bench build's frame_timer (cmake --build --preset bench --target frame_timer).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
core="${1:-5}"
runs="${2:-5}"
frames="${3:-300}"
native="${GLIMMER:-$here/build/release/glimmer}"
wasm="${GLIMMER_NODE_JS:-$here/build/web/glimmer_node.js}"
assets="${GLIMMER_ASSETS:-$here/build/release/assets}"
font="${GLIMMER_FONT:-$here/build/web/stage/fonts/glimmer.ttf}"
native_timer="${FRAME_TIMER:-$here/build/bench/bench/frame_timer}"
wasm_timer="${FRAME_TIMER_NODE_JS:-$here/build/web/frame_timer_node.js}"
# The cut font lacks some of the busy scene's characters.
timer_font="${FRAME_TIMER_FONT:-/usr/share/fonts/truetype/wqy/wqy-microhei.ttc}"
short=600
long=30600
for f in "$native" "$wasm" "$font" "$native_timer" "$wasm_timer" "$timer_font"; do
    [ -f "$f" ] || { echo "web_vs_native: $f is missing" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One timed run in milliseconds: BUILD FRAMES EXIT [--screenshot FILE]. A run that ends with
# another code stops all.
timed() {
    local build="$1" frames="$2" expected="$3"
    shift 3
    local cmd=("$native")
    # Node 20's own fetch would take the wasm file for a web address.
    [ "$build" = web ] && cmd=(node --no-experimental-fetch "$wasm")
    rm -rf "$work/data" && mkdir "$work/data"
    local begin end
    begin=$(date +%s%N)
    local code=0
    taskset -c "$core" "${cmd[@]}" --headless --level 1 --frames "$frames" --assets "$assets" \
        --font "$font" --data-dir "$work/data" --lang zh "$@" >"$work/log" 2>&1 || code=$?
    end=$(date +%s%N)
    if [ "$code" != "$expected" ]; then
        echo "web_vs_native: $build run ended with $code, not $expected:" >&2
        cat "$work/log" >&2
        exit 1
    fi
    echo $(((end - begin) / 1000000))
}

# One run of the frame timer: BUILD RUN; its figures, one "name value" a line, into
# BUILD.timer.RUN. "ahead" is the browser build with all of its code compiled by V8's
# optimising compiler before main, rather than first by its baseline compiler as each function
# is first called and then again once it runs hot, as node and Chrome do by default.
timer_run() {
    local cmd=("$native_timer")
    [ "$1" = web ] && cmd=(node --no-experimental-fetch "$wasm_timer")
    [ "$1" = ahead ] && cmd=(node --no-experimental-fetch --no-liftoff --no-wasm-lazy-compilation
                             "$wasm_timer")
    taskset -c "$core" "${cmd[@]}" --font "$timer_font" --frames "$frames" >"$work/$1.timer.$2" ||
        { echo "web_vs_native: the $1 frame timer failed" >&2; exit 1; }
}
# The median over the runs of one of the timer's figures: BUILD NAME.
timer_figure() { cat "$work/$1".timer.* | awk -v n="$2" '$1 == n {print $2}' | median; }

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

for run in $(seq "$runs"); do
    for build in native web ahead; do
        timer_run "$build" "$run"
    done
done
printf '%-7s %8s %8s %7s %8s %8s %8s %8s\n' build "copy ms" "frame ms" "/ copy" "world ms" \
    "1st ms" "2nd ms" "open ms"
echo "(frame timer: medians of $runs runs of medians of $frames frames; core $core)"
for build in native web ahead; do
    c=$(timer_figure "$build" copy_ms)
    f=$(timer_figure "$build" frame_ms)
    printf '%-7s %8s %8s %7.1f %8s %8s %8s %8s\n' "$build" "$c" "$f" \
        "$(awk -v f="$f" -v c="$c" 'BEGIN {print f / c}')" "$(timer_figure "$build" world_frame_ms)" \
        "$(timer_figure "$build" first_frame_ms)" "$(timer_figure "$build" second_frame_ms)" \
        "$(timer_figure "$build" open_ms)"
done
ratio() { awk -v a="$(timer_figure "$1" "$3")" -v b="$(timer_figure "$2" "$3")" 'BEGIN {printf "%.2f", a / b}'; }
echo "web / native: steady frame $(ratio web native frame_ms), world $(ratio web native world_frame_ms)," \
    "first frame $(ratio web native first_frame_ms) (compiled ahead $(ratio ahead native first_frame_ms))"
echo

for _ in $(seq "$runs"); do
    for build in native web; do
        timed "$build" "$short" 0 >>"$work/$build.short"
        timed "$build" "$long" 0 >>"$work/$build.long"
        timed "$build" "$short" 1 --screenshot "$work/missing/shot.png" >>"$work/$build.drawn"
        timed "$build" "$short" 0 --screenshot "$work/shot.png" >>"$work/$build.shot"
    done
done

printf '%-7s %9s %9s %9s %9s %9s %9s %9s\n' build "$short fr" "$long fr" "+frame" "+png" \
    "step us" "frame ms" "png ms"
echo "(medians of $runs runs in ms; core $core)"
for build in native web; do
    s=$(median <"$work/$build.short")
    l=$(median <"$work/$build.long")
    d=$(median <"$work/$build.drawn")
    p=$(median <"$work/$build.shot")
    step=$(awk -v s="$s" -v l="$l" -v n=$((long - short)) 'BEGIN {printf "%.1f", (l - s) * 1000 / n}')
    printf '%-7s %9s %9s %9s %9s %9s %9s %9s\n' "$build" "$s" "$l" "$d" "$p" "$step" \
        "$((d - s))" "$((p - d))"
    echo "$step $((d - s)) $((p - d))" >"$work/$build.figures"
done
read -r ns nf np <"$work/native.figures"
read -r ws wf wp <"$work/web.figures"
awk -v ns="$ns" -v nf="$nf" -v np="$np" -v ws="$ws" -v wf="$wf" -v wp="$wp" \
    'BEGIN {printf "web / native: step %.2f, frame %.2f, png %.2f\n", ws / ns, wf / nf, wp / np}'
