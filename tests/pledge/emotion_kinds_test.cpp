// The table of emotion kinds: rows the art and the interlude can both rely on, and no row for
// a kind past it.
#include "pledge/emotion_kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/base/utf8.h"

namespace {

using glimmer::EmotionKindAt;
using glimmer::kEmotionKinds;

TEST(EmotionKinds, EachRowIsOneGlyphOfItsOwnAndKindsPastTheTableHaveNone) {
    std::set<std::string> glyphs;
    for (const auto& kind : kEmotionKinds) {
        const std::string glyph = kind.glyph;
        size_t pos = 0;
        engine::DecodeUtf8(glyph, pos);
        EXPECT_EQ(pos, glyph.size()) << kind.name << ": one character";
        EXPECT_TRUE(glyphs.insert(glyph).second) << kind.name << ": a glyph of its own";
    }
    const int count = static_cast<int>(kEmotionKinds.size());
    for (int kind : {0, count - 1}) EXPECT_EQ(EmotionKindAt(kind), &kEmotionKinds[kind]) << kind;
    for (int kind : {-1, count, count + 7}) EXPECT_EQ(EmotionKindAt(kind), nullptr) << kind;
}

}  // namespace
