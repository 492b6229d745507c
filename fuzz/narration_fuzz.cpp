// Fuzzes the narration reader: any text gives the texts or one fault, never a crash. A fault's
// line is one of the text's, texts hold no blank line at either end nor a line the reader takes
// for a level line or a comment, and the texts written back, with "\r\n" or "\n" ends, read
// back to themselves.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ui/narration.h"

namespace {

using glimmer::NarrationTexts;
using glimmer::UIManager;

// Every line of every text ended by end; a line ending in '\r' always by "\r\n", as it would
// lose that '\r' to a bare '\n'.
std::string WrittenBack(const NarrationTexts& texts, std::string_view end) {
    std::string file;
    const auto line = [&](std::string_view l) {
        file += l;
        file += !l.empty() && l.back() == '\r' ? std::string_view("\r\n") : end;
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        line("== " + std::to_string(UIManager::levelPointers[i]));
        std::string_view text = texts[i];
        for (size_t feed; (feed = text.find('\n')) != std::string_view::npos;) {
            line(text.substr(0, feed));
            text.remove_prefix(feed + 1);
        }
        line(text);
    }
    return file;
}

bool Sound(const NarrationTexts& texts) {
    for (const std::string& text : texts) {
        if (!text.empty() && (text.front() == '\n' || text.back() == '\n')) return false;
        for (size_t start = 0; start <= text.size();) {
            size_t feed = text.find('\n', start);
            std::string_view line = std::string_view(text).substr(start, feed - start);
            if (line.starts_with("==") || line.starts_with("#")) return false;
            if (feed == std::string::npos) break;
            start = feed + 1;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    glimmer::NarrationFault fault;
    const std::optional<NarrationTexts> texts = glimmer::ReadNarration(text, fault);
    if (!texts) {
        size_t lines = 1;
        for (char c : text) lines += c == '\n';
        if (fault.line < 0 || static_cast<size_t>(fault.line) > lines || fault.what.empty())
            std::abort();
        NarrationTexts kept;
        kept[0] = "kept";
        if (glimmer::ParseNarration(text, kept).empty() || kept[0] != "kept") std::abort();
        return 0;
    }
    if (!Sound(*texts)) std::abort();
    for (std::string_view end : {std::string_view("\r\n"), std::string_view("\n")}) {
        NarrationTexts again;
        if (!glimmer::ParseNarration(WrittenBack(*texts, end), again).empty()) std::abort();
        if (again != *texts) std::abort();
    }
    return 0;
}
