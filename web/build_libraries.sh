#!/usr/bin/env bash
# Builds the C libraries the browser game links (SDL2 and its satellites, FreeType, Clipper)
# with Emscripten from Debian's own source packages, the same versions as the desktop build's
# -dev packages. The sources come through an apt configuration of this script's own, so the
# machine's apt setup is never changed. What is built is cached under
# ${GLIMMER_WEB_CACHE:-~/.cache/glimmer/web}/<key>/prefix, the key naming every version.
# Prints the prefix on its last line.
set -euo pipefail

cache="${GLIMMER_WEB_CACHE:-$HOME/.cache/glimmer/web}"
jobs="${GLIMMER_JOBS:-$(nproc)}"
here="$(cd "$(dirname "$0")" && pwd)"

# Source package, and the installed binary package whose version it must match.
SOURCES=(
    "libsdl2 libsdl2-dev"
    "libsdl2-ttf libsdl2-ttf-dev"
    "libsdl2-image libsdl2-image-dev"
    "libsdl2-mixer libsdl2-mixer-dev"
    "freetype libfreetype-dev"
    "libpolyclipping libpolyclipping-dev"
)

log() { echo "web libraries: $*" >&2; }

installed_version() {
    dpkg-query -W -f='${Version}' "$1" 2>/dev/null || true
}

# The cache key: every source version, the compiler's version, this script and its patch.
key_text() {
    for entry in "${SOURCES[@]}"; do
        read -r src bin <<<"$entry"
        echo "$src=$(installed_version "$bin")"
    done
    emcc --version 2>/dev/null | head -1
    sha256sum "$0" "$here/sdl_fill_loop.patch" | cut -d' ' -f1
}
key="$(key_text | sha256sum | cut -c1-16)"
prefix="$cache/$key/prefix"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work="$cache/$key/work"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"

# A private apt: the machine's own Debian archives as deb-src entries, with lists and
# archives kept in the cache.
apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/sources.list.d"
: >"$apt_dir/sources.list"
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/sources.list"
fi
APT=(apt-get -q
     -o "Dir::Etc::SourceList=$apt_dir/sources.list"
     -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
     -o "Dir::State::Lists=$apt_dir/lists"
     -o "Dir::State::Status=/var/lib/dpkg/status"
     -o "Dir::Cache=$apt_dir"
     -o "Dir::Cache::archives=$apt_dir/archives"
     -o "Debug::NoLocking=1" -o "APT::Sandbox::User=$(id -un)")
if [ ! -f "$apt_dir/updated" ]; then
    log "reading the source indexes"
    "${APT[@]}" update >&2
    touch "$apt_dir/updated"
fi

src_dir() { find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1*" | head -1; }

cd "$work"
for entry in "${SOURCES[@]}"; do
    read -r src bin <<<"$entry"
    version="$(installed_version "$bin")"
    [ -n "$version" ] || { log "$bin is not installed (./dev setup installs it)"; exit 1; }
    log "fetching $src $version"
    "${APT[@]}" source "$src=$version" >&2
done

# SDL fills the frame (its clear) through an unrolled loop entered by a jump, which keeps the
# compiler from storing 16 bytes at a time; the patch gives the page a plain loop.
patch -d "$(src_dir libsdl2-2)" -p1 --quiet <"$here/sdl_fill_loop.patch"

# WebAssembly's 128-bit SIMD, as the game itself is built (cmake/web.cmake).
export CFLAGS="-O2 -msimd128" CXXFLAGS="-O2 -msimd128"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
        -DBUILD_SHARED_LIBS=OFF)

build_cmake() {  # name source-dir [cmake options]
    local name="$1" dir="$2"
    shift 2
    log "building $name"
    emcmake cmake -S "$dir" -B "$work/build-$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 ||
        { tail -30 "$work/$name.log" >&2; exit 1; }
    cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 ||
        { tail -30 "$work/$name.log" >&2; exit 1; }
    cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
        { tail -30 "$work/$name.log" >&2; exit 1; }
}

build_cmake sdl2 "$(src_dir libsdl2-2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
build_cmake freetype "$(src_dir freetype-)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BROTLI=ON
sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
build_cmake sdl2_ttf "$(src_dir libsdl2-ttf-)" "${sdl[@]}" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build_cmake sdl2_image "$(src_dir libsdl2-image-)" "${sdl[@]}" -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build_cmake sdl2_mixer "$(src_dir libsdl2-mixer-)" "${sdl[@]}" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
build_cmake polyclipping "$(src_dir libpolyclipping-)/cpp" -DBUILD_SHARED_LIBS=OFF

touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
