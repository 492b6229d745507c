// Text form of the sprite list: "frame" and "anim" lines, '#' starts a comment line.
#include "engine/assets/sprite_manifest.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <set>

#include "engine/base/line_reader.h"
#include "engine/base/number_text.h"

namespace engine {
namespace {

// The whole word has to be a number: for an integer, "12px" stops at the "p", short of the word's
// end, and fails, as does a value too large for T.
template <typename T>
bool ReadNumber(std::string_view word, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        return ParseFiniteFloat(word, out);
    } else {
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
        return ec == std::errc() && end == word.data() + word.size();
    }
}

// The writing side of ReadNumber. An int takes at most 11 characters, so the buffer has room to
// spare; had the conversion failed, nothing would be appended.
template <typename T>
void WriteNumber(std::string& out, T value) {
    if constexpr (std::is_floating_point_v<T>) {
        AppendFloat(out, value);
    } else {
        char buffer[32];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, ec == std::errc() ? end : buffer);
    }
}

// A sheet path must stay inside the assets folder: relative, without "..".
bool IsSafeRelativePath(std::string_view path) {
    // Parts are split at '/' alone below, so a backslash is refused outright: where it separates
    // folders it could carry a ".." past that check.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound includes path.size() so that a trailing slash is caught: for "a/" start becomes 2,
    // the size, and the part there is empty. "sprites/hero.png" gives "sprites", then "hero.png",
    // and passes.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part.empty() || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// Fills f from a line already split into words, w[0] being "frame" itself, hence 10 words for 9
// fields. On false, why is set and f may be half filled, so the caller drops it. Whether the
// rectangle fits its sheet is not known here, as that takes the sheet's size; see LiesInside.
bool ParseFrame(const std::vector<std::string_view>& w, SpriteFrame& f, std::string& why) {
    if (w.size() != 10) {
        why = "a frame line has 9 fields after 'frame'";
        return false;
    }
    f.name = w[1];
    f.file = w[2];
    if (!IsSafeRelativePath(f.file)) {
        why = "the file must be a relative path inside the assets folder";
        return false;
    }
    if (!ReadNumber(w[3], f.x) || !ReadNumber(w[4], f.y) || !ReadNumber(w[5], f.width) ||
        !ReadNumber(w[6], f.height) || !ReadNumber(w[7], f.pivotX) || !ReadNumber(w[8], f.pivotY) ||
        !ReadNumber(w[9], f.pixelsPerUnit)) {
        why = "a field is not a number";
        return false;
    }
    if (f.x < 0 || f.y < 0 || f.width <= 0 || f.height <= 0 || f.pixelsPerUnit <= 0) {
        why = "the rectangle and the pixels per unit must be positive";
        return false;
    }
    return true;
}

// The shortest line is five words, such as "anim walk 10 loop walk0". The frame names are only
// collected here; Parse checks them, since it holds the names seen so far.
bool ParseAnimation(const std::vector<std::string_view>& w, SpriteAnimation& a, std::string& why) {
    if (w.size() < 5) {
        why = "an anim line has a name, a rate, loop or once, and at least one frame";
        return false;
    }
    a.name = w[1];
    if (!ReadNumber(w[2], a.framesPerSecond) || a.framesPerSecond <= 0) {
        why = "the frame rate must be a positive number";
        return false;
    }
    if (w[3] != "loop" && w[3] != "once") {
        why = "expected loop or once";
        return false;
    }
    a.loop = w[3] == "loop";
    for (size_t i = 4; i < w.size(); ++i) a.frames.emplace_back(w[i]);
    return true;
}

}  // namespace

// The far edge may touch the sheet's edge: x 96 with width 32 fits a sheet 128 wide, x 97 reaches
// 129 and does not.
bool SpriteFrame::LiesInside(int sheetWidth, int sheetHeight) const {
    const auto within = [](int64_t start, int64_t length, int64_t sheet) {
        return start >= 0 && length > 0 && start + length <= sheet;
    };
    return within(x, width, sheetWidth) && within(y, height, sheetHeight);
}

// A linear search; null when no frame has the name. The pointer is into the frames vector, so
// adding or removing frames can leave it dangling.
const SpriteFrame* SpriteManifest::FindFrame(std::string_view name) const {
    for (const auto& f : frames) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

const SpriteAnimation* SpriteManifest::FindAnimation(std::string_view name) const {
    for (const auto& a : animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

// Frames are written before animations because Parse accepts only frame names it has already read.
// The heading lines start with '#', which Parse skips.
std::string SpriteManifest::ToText() const {
    std::string out =
        "# Sprites, written by the art tool.\n"
        "# frame NAME FILE X Y WIDTH HEIGHT PIVOT_X PIVOT_Y PIXELS_PER_UNIT\n"
        "#   rectangle in pixels from the sheet's top-left; pivot as a fraction from the "
        "bottom-left\n"
        "# anim NAME FRAMES_PER_SECOND loop|once FRAME...\n";
    for (const auto& f : frames) {
        out += "frame " + f.name + " " + f.file;
        // Whole pixels as integers, the pivot and scale as floats: each reads back exactly.
        for (int pixels : {f.x, f.y, f.width, f.height}) {
            out += ' ';
            WriteNumber(out, pixels);
        }
        for (float fraction : {f.pivotX, f.pivotY, f.pixelsPerUnit}) {
            out += ' ';
            WriteNumber(out, fraction);
        }
        out += '\n';
    }
    for (const auto& a : animations) {
        out += "anim " + a.name + " ";
        WriteNumber(out, a.framesPerSecond);
        out += a.loop ? " loop" : " once";
        for (const auto& name : a.frames) out += " " + name;
        out += '\n';
    }
    return out;
}

// An empty why means the line was good: each step below sets it on failure, and an entry is stored
// only while it is still empty.
bool SpriteManifest::Parse(std::string_view text, SpriteManifest& out, std::string& error) {
    SpriteManifest result;
    std::set<std::string, std::less<>> frameNames, animationNames;
    LineReader lines(text);
    for (std::string_view line; lines.Next(line);) {
        auto words = SplitWords(line);
        if (words.empty() || words[0].front() == '#') continue;

        std::string why;
        if (words[0] == "frame") {
            SpriteFrame frame;
            // The name is recorded only once the line has parsed; insert reports false for a name
            // already there, which makes it a duplicate.
            if (ParseFrame(words, frame, why) && !frameNames.insert(frame.name).second) {
                why = "the frame " + frame.name + " is listed twice";
            }
            if (why.empty()) result.frames.push_back(std::move(frame));
        } else if (words[0] == "anim") {
            SpriteAnimation anim;
            if (ParseAnimation(words, anim, why)) {
                if (!animationNames.insert(anim.name).second)
                    why = "the anim " + anim.name + " is listed twice";
                // The check of why inside the loop keeps the first fault found, be it the
                // duplicate name or the first unknown frame.
                for (const auto& name : anim.frames) {
                    if (why.empty() && !frameNames.contains(name))
                        why = "the anim names an unknown frame " + name;
                }
            }
            if (why.empty()) result.animations.push_back(std::move(anim));
        } else {
            why = "unknown entry '" + std::string(words[0]) + "'";
        }
        if (!why.empty()) {
            // The reader counts blank and comment lines too, so the number matches the line in the
            // text.
            error = "sprite manifest line " + std::to_string(lines.number()) + ": " + why;
            return false;
        }
    }
    // Handed over only after the last line passed, so a failed parse leaves the caller's manifest
    // as it was.
    out = std::move(result);
    return true;
}

}  // namespace engine
