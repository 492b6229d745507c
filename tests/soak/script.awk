# Writes the input script of one soak run: the prologue's events (a kept solution or a whole
# loop script) as they are, then episodes of seeded random play and menu visits until the
# last frame. Coordinates are on a 1280 x 720 screen, y up from the bottom.
#
#   awk -v seed=N -v frames=N -v from=FRAME -f script.awk [PROLOGUE]
#
# The menu's exit button is never touched, and neither the arrows nor Enter nor Space are
# pressed after the prologue, so the focus can never reach the exit and press it: a run lasts
# its frames. Play moves with A and D and jumps with W and J.

function chance(p) { return rand() < p }
function between(lo, hi) { return lo + int(rand() * (hi - lo + 1)) }
function emit(frame, what) { print frame " " what }

# The exit button with a margin round it.
function onExit(x, y) { return x >= 430 && x <= 850 && y >= 85 && y <= 195 }

function tap(x, y) {
    emit(f, "touch down 1 " x " " y)
    f += between(2, 6)
    emit(f, "touch up 1")
    f += between(4, 20)
}

function safeTap(   x, y) {
    do { x = between(10, 1270); y = between(10, 710) } while (onExit(x, y))
    tap(x, y)
}

function drag(   x, y, n, i) {
    do { x = between(10, 1270); y = between(10, 710) } while (onExit(x, y))
    emit(f, "touch down 1 " x " " y)
    n = between(2, 8)
    for (i = 0; i < n; i++) {
        f += between(1, 6)
        do { x2 = x + between(-120, 120); y2 = y + between(-40, 40) } while (onExit(x2, y2) || x2 < 1 || x2 > 1279 || y2 < 1 || y2 > 719)
        emit(f, "touch move 1 " x2 " " y2)
    }
    f += between(1, 6)
    emit(f, "touch up 1")
    f += between(4, 20)
}

function hold(key, lo, hi) {
    emit(f, "key down " key)
    f += between(lo, hi)
    emit(f, "key up " key)
}

# Random play: walking, jumps short and held, lives given up, swipes and holds by touch,
# taps that also turn the narrations' pages, and the pledge filled by holding J.
function play(span,   end, r, k) {
    end = f + span
    while (f < end) {
        r = rand()
        if (r < 0.30) {
            k = chance(0.5) ? "D" : "A"
            emit(f, "key down " k)
            if (chance(0.4)) { f += between(3, 40); hold(chance(0.5) ? "W" : "J", 2, 30) }
            f += between(5, 120)
            emit(f, "key up " k)
        } else if (r < 0.45) {
            hold(chance(0.5) ? "W" : "J", 1, 30)
        } else if (r < 0.55) {
            hold("J", 60, 400)
        } else if (r < 0.60) {
            hold("R", 1, 4)
        } else if (r < 0.75) {
            tap(1100, 500)
        } else if (r < 0.85) {
            emit(f, "touch down 1 " between(100, 500) " " between(300, 600))
            f += between(2, 10)
            emit(f, "touch move 1 " between(100, 620) " " between(300, 600))
            f += between(10, 150)
            emit(f, "touch up 1")
        } else if (r < 0.92) {
            emit(f, "touch down 1 " between(700, 1250) " " between(250, 600))
            f += between(2, 200)
            emit(f, "touch up 1")
        } else {
            f += between(10, 200)
        }
        f += between(1, 30)
    }
}

# Back to the start menu: Escape, or the play screen's menu button.
function toMenu() {
    if (chance(0.5)) hold("Escape", 1, 3); else tap(60, 684)
    f += between(120, 200)
}

function openSettings(   n, i) {
    toMenu()
    tap(640, 224)
    f += between(120, 200)
    n = between(3, 15)
    for (i = 0; i < n; i++) if (chance(0.5)) safeTap(); else drag()
    hold("Escape", 1, 3)
    f += between(120, 200)
    tap(640, 309)
}

function openChooser() {
    toMenu()
    tap(1140, 77)
    f += between(120, 200)
    safeTap()
}

BEGIN {
    srand(seed)
    if (frames == "") frames = 60000
    if (from == "") from = 1
    print "screen 1280 720"
}

# The prologue: its screen line is ours, the rest as it is, and what it leaves held is let go
# before the episodes.
/^[ \t]*screen/ { next }
/^[ \t]*[0-9]/ {
    print
    if ($2 == "key" || $2 == "pad") held[$2 " " $4] = ($3 == "down")
    if ($2 == "touch") held["touch " $4] = ($3 == "down" || $3 == "move")
    next
}

END {
    for (h in held) if (held[h]) {
        split(h, part, " ")
        emit(from - 1, part[1] " up " part[2])
    }
    f = from
    # Every screen once before the warm-up ends: what they cache stays.
    openSettings()
    openChooser()
    while (f < frames - 1500) {
        r = rand()
        if (r < 0.55) play(between(300, 6000))
        else if (r < 0.75) { toMenu(); tap(640, 309); f += between(120, 400) }
        else if (r < 0.90) openSettings()
        else openChooser()
    }
}
