/*
 * Turns a character and a size into a cached glyph: its metrics and its place in the atlas. A
 * cache miss in Glyph goes to FaceAt for the face of that size, which has Load choose the font on
 * first use, and then to Rasterise, which crops the image and packs it. The choice of font is held
 * in state_ and file_, and every size shares it. Once it is Loaded it stays fixed, since the
 * cached faces and glyphs all come from it.
 */
#include "engine/ui/detail/font_library.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/program.h"

namespace engine::ui {
namespace {

constexpr int kProbeSize = 32;
constexpr int kLargestSize = 512;
// Everyday characters any font that claims Chinese must have.
constexpr char32_t kChineseProbe[] = {0x7684, 0x4E00, 0x6211, 0x4F60};  // 的一我你

// The size fills the upper 32 bits and the character the lower, so no two pairs collide: 'A' at
// size 24 is 0x1800000041.
uint64_t Key(char32_t codepoint, int size) {
    return (static_cast<uint64_t>(size) << 32) | codepoint;
}

// The ink of a rendered glyph: its bounding box of non-transparent pixels.
struct InkBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left || bottom < top; }
};

InkBox FindInk(const Image& rgba) {
    // Starts inside out, so an image without a visible pixel leaves right at -1 and the box reads
    // as empty.
    InkBox box{rgba.width, rgba.height, -1, -1};
    for (int y = 0; y < rgba.height; ++y) {
        for (int x = 0; x < rgba.width; ++x) {
            if (rgba.PixelAt(x, y)[3] == 0) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

}  // namespace

bool DrawsNothing(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' ||
           c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200F) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x2060 || c == 0x3000 || c == 0xFEFF ||
           c < 0x20;
}

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() = default;

void FontLibrary::SetOverride(std::string path) {
    if (state_ == State::Loaded) {
        // Laid-out texts and the atlas belong to the font in use.
        if (path != override_)
            Log::Error("the UI font is already in use; " + path + " applies from the next start");
        return;
    }
    override_ = std::move(path);
    // Glyph caches nothing while there is no face, so no earlier miss stands in the way of the new
    // font.
    if (state_ == State::Failed) state_ = State::NotLoaded;  // a new choice deserves a new try
}

bool FontLibrary::Load(std::string& error) {
    if (state_ == State::NotLoaded) {
        // Resolve writes its reason straight into failure_, which later calls hand out without
        // searching or logging again.
        state_ = Resolve(failure_) ? State::Loaded : State::Failed;
        if (state_ == State::Failed) Log::Error(failure_);
    }
    if (state_ == State::Failed) error = failure_;
    return state_ == State::Loaded;
}

bool FontLibrary::Resolve(std::string& error) {
    FontFile chosen;
    if (!override_.empty()) {
        chosen.path = override_;
    } else if (!FindCjkFont(chosen, error)) {
        return false;
    }
    // Opened only to check for the Chinese characters, then dropped; FaceAt opens the faces that
    // draw. An override goes through the same check as a font that was found.
    std::unique_ptr<FontFace> probe = FontFace::Open(chosen, kProbeSize, error);
    if (!probe) return false;
    bool chinese = std::all_of(std::begin(kChineseProbe), std::end(kChineseProbe),
                               [&](char32_t c) { return probe->Provides(c); });
    if (!chinese) {
        error = "the font " + chosen.path + " has no Chinese characters; name a Chinese font";
        if (const std::string& option = Program::Current().fontOption; !option.empty()) {
            error += " " + option;
        }
        return false;
    }
    // Set only after every check has passed, so a failed try leaves file_ as it was.
    file_ = chosen;
    return true;
}

FontFace* FontLibrary::FaceAt(int size) {
    // Sizes outside 1 to 512 are turned away before the font is even looked for.
    if (size <= 0 || size > kLargestSize) return nullptr;
    if (auto it = faces_.find(size); it != faces_.end()) return it->second.get();
    std::string error;
    if (!Load(error)) return nullptr;
    std::unique_ptr<FontFace> face = FontFace::Open(file_, size, error, true);
    if (!face) {
        Log::Error(error + " (at size " + std::to_string(size) + ")");
        return nullptr;
    }
    // The map owns the face through a pointer, so the address returned stays good as more sizes
    // are added.
    return faces_.emplace(size, std::move(face)).first->second.get();
}

bool FontLibrary::Metrics(int size, LineMetrics& out) {
    FontFace* face = FaceAt(size);
    if (!face) return false;
    out.ascent = static_cast<float>(face->ascent());
    out.height = static_cast<float>(face->height());
    out.lineSkip = static_cast<float>(face->lineSkip());
    return true;
}

const GlyphInfo* FontLibrary::Glyph(char32_t codepoint, int size) {
    uint64_t key = Key(codepoint, size);
    // Entries of an unordered_map keep their address when it grows, so callers may hold on to the
    // pointer while other glyphs are added.
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    FontFace* face = FaceAt(size);
    if (!face) return nullptr;
    GlyphInfo info;
    if (codepoint == '\t') {
        // A tab is four spaces wide: a space that advances 6 gives 24. The nested call caches the
        // space as well.
        const GlyphInfo* space = Glyph(' ', size);
        info.advance = space ? space->advance * 4 : 0;
    } else {
        info = Rasterise(*face, codepoint);
    }
    return &glyphs_.emplace(key, info).first->second;
}

GlyphInfo FontLibrary::Rasterise(const FontFace& face, char32_t codepoint) {
    GlyphInfo info;
    int advance = 0, inkLeft = 0;
    // Measured before the early returns below, so that a space or a glyph without an image still
    // moves the pen.
    if (face.Measure(codepoint, advance, inkLeft)) info.advance = static_cast<float>(advance);
    if (DrawsNothing(codepoint)) return info;
    Image rendered = face.RenderGlyph(codepoint);
    if (rendered.empty()) return info;
    InkBox ink = FindInk(rendered);
    info.hasInk = true;
    if (ink.empty()) {
        info.region = atlas_.blank();
        return info;
    }
    // The box includes both its edges, hence the + 1: ink from column 3 to column 10 is 8 pixels
    // wide.
    Image glyph(ink.right - ink.left + 1, ink.bottom - ink.top + 1);
    for (int y = 0; y < glyph.height; ++y) {
        const uint8_t* row = rendered.PixelAt(ink.left, ink.top + y);
        std::copy(row, row + glyph.width * 4, glyph.PixelAt(0, y));
    }
    // The rasteriser puts the image's left edge at the pen, or at the ink when it starts left
    // of it.
    info.left = static_cast<float>(std::min(0, inkLeft) + ink.left);
    info.top = static_cast<float>(ink.top);
    info.width = static_cast<float>(glyph.width);
    info.height = static_cast<float>(glyph.height);
    if (auto region = atlas_.Add(glyph)) {
        info.region = *region;
    } else {
        // Size and advance are kept, so the layout does not shift. Glyph caches the result, so the
        // error is logged once for each character and size.
        info.region = atlas_.blank();
        Log::Error("the glyph atlas is full; a character is left blank");
    }
    return info;
}

}  // namespace engine::ui
