/*
 * Walks the text once, either consuming a tag or decoding one character into the output. Open
 * colours sit on a stack whose top colours each character, with the base colour used when it is
 * empty. The tag reader reports a length only on success, so a rejected tag leaves the position
 * alone and its '<' is decoded as text.
 */
#include "engine/ui/detail/color_markup.h"

#include <optional>

#include "engine/base/utf8.h"

namespace engine::ui {
namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Needs at least two characters; the 6 or 8 digit check in OpeningTag guarantees them.
std::optional<uint8_t> HexByte(std::string_view two) {
    auto hi = HexDigit(two[0]);
    auto lo = HexDigit(two[1]);
    if (!hi || !lo) return std::nullopt;
    return static_cast<uint8_t>(*hi * 16 + *lo);
}

// "<color=#RRGGBB>" or "<color=#RRGGBBAA>" at the start of rest: the colour and the tag length.
std::optional<Rgba8> OpeningTag(std::string_view rest, size_t& length) {
    constexpr std::string_view kOpen = "<color=#";
    if (!rest.starts_with(kOpen)) return std::nullopt;
    size_t close = rest.find('>', kOpen.size());
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view hex = rest.substr(kOpen.size(), close - kOpen.size());
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    Rgba8 color;
    uint8_t* channels[4] = {&color.r, &color.g, &color.b, &color.a};
    // Six digits fill only red, green and blue, leaving alpha at Rgba8's default.
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        auto byte = HexByte(hex.substr(i * 2, 2));
        if (!byte) return std::nullopt;
        *channels[i] = *byte;
    }
    length = close + 1;
    return color;
}

}  // namespace

std::vector<StyledChar> ParseColorMarkup(std::string_view text, Rgba8 base, bool richText) {
    std::vector<StyledChar> out;
    ParseColorMarkup(text, base, richText, out);
    return out;
}

void ParseColorMarkup(std::string_view text, Rgba8 base, bool richText,
                      std::vector<StyledChar>& out) {
    constexpr std::string_view kClose = "</color>";
    out.clear();
    out.reserve(text.size());
    // The open tags' colours, kept between calls like the caller's list.
    static thread_local std::vector<Rgba8> stack;
    // The stack outlives the call, so a tag left unclosed in the previous text would otherwise
    // colour this one.
    stack.clear();
    size_t pos = 0;
    while (pos < text.size()) {
        if (richText && text[pos] == '<') {
            std::string_view rest = text.substr(pos);
            size_t length = 0;
            if (auto color = OpeningTag(rest, length)) {
                // Rounds to nearest: 200 over a base of 200 gives 40127 / 255 = 157. Only the base
                // alpha multiplies in, not an enclosing tag's.
                color->a = static_cast<uint8_t>((color->a * base.a + 127) / 255);
                stack.push_back(*color);
                pos += length;
                continue;
            }
            // With no tag open, a closing tag falls through and is kept as text.
            if (!stack.empty() && rest.starts_with(kClose)) {
                stack.pop_back();
                pos += kClose.size();
                continue;
            }
        }
        char32_t cp = engine::DecodeUtf8(text, pos);
        out.push_back({cp, stack.empty() ? base : stack.back()});
    }
}

}  // namespace engine::ui
