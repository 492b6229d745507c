#!/usr/bin/env bash
# The Debian package as a player gets it: unpacked into a temporary folder (dpkg-deb -x), its
# game plays level 1 headless by the kept solution with its own assets, it holds the desktop
# entry, the icon, the metainfo, the manual page and the copyright, and lintian finds no error.
# Usage: tests/package/check_package.sh GLIMMER.deb
set -euo pipefail
deb="${1:?usage: check_package.sh GLIMMER.deb}"
here="$(cd "$(dirname "$0")/../.." && pwd)"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
fail() { echo "package check: $*" >&2; exit 1; }

dpkg-deb -x "$deb" "$root/unpacked"
for f in usr/games/glimmer usr/share/glimmer/assets/Levels/1.txt usr/share/glimmer/assets/narration.txt \
         usr/share/applications/glimmer.desktop usr/share/icons/hicolor/256x256/apps/glimmer.png \
         usr/share/metainfo/glimmer.metainfo.xml usr/share/man/man6/glimmer.6.gz \
         usr/share/doc/glimmer/copyright usr/share/doc/glimmer/changelog.gz; do
    [ -s "$root/unpacked/$f" ] || fail "$f is missing or empty"
done
# Nothing of the build's own folders may leak into the package.
if dpkg-deb -c "$deb" | grep -q -e '/build/' -e '\.a$' -e '/include/'; then
    fail "build files in the package: $(dpkg-deb -c "$deb" | grep -e '/build/' -e '\.a$' -e '/include/' | head -3)"
fi

# The unpacked game, away from the source tree, with no assets folder given: it must find its
# own under share/glimmer, play level 1 to the beloved and log no error.
mkdir -p "$root/data" "$root/elsewhere"
(cd "$root/elsewhere" && SDL_AUDIODRIVER=dummy "$root/unpacked/usr/games/glimmer" --headless \
    --frames 1500 --level 1 --data-dir "$root/data" \
    --input-script "$here/tests/levels/solutions/1.txt" >"$root/out.txt" 2>"$root/err.txt") ||
    fail "the packaged game exited with $? ($(head -3 "$root/err.txt"))"
[ ! -s "$root/err.txt" ] || fail "the packaged game logged errors: $(head -3 "$root/err.txt")"
grep -q "Find you,save you,i promise" "$root/out.txt" || fail "the packaged game never reached her in level 1"
"$root/unpacked/usr/games/glimmer" --version | grep -q "glimmer" || fail "--version says nothing"

lintian --fail-on error --tag-display-limit 0 "$deb" >"$root/lintian.txt" 2>&1 ||
    { cat "$root/lintian.txt" >&2; fail "lintian found errors"; }
grep '^[EW]:' "$root/lintian.txt" || true
echo "package check: $(basename "$deb") plays level 1 from its own folder; lintian finds no error"
