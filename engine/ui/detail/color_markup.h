// Turns a UI text's content into the characters to lay out, each with its colour: UTF-8 is
// decoded and the colour markup <color=#RRGGBB> / <color=#RRGGBBAA> ... </color> is read and
// dropped. Anything that is not well-formed markup stays as literal text.
#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/ui_vertex.h"

namespace engine::ui {

struct StyledChar {
    char32_t codepoint = 0;
    Rgba8 color;
};

// Invalid UTF-8 reads as U+FFFD. The base colour applies outside markup; a markup colour
// takes its own red, green and blue and multiplies its alpha with the base alpha, so fading
// a text fades its coloured words too. Tags nest; an unclosed tag lasts to the end.
std::vector<StyledChar> ParseColorMarkup(std::string_view text, Rgba8 base, bool richText = true);
// The same into a list the caller keeps: once it has grown, parsing allocates nothing.
void ParseColorMarkup(std::string_view text, Rgba8 base, bool richText,
                      std::vector<StyledChar>& out);

}  // namespace engine::ui
