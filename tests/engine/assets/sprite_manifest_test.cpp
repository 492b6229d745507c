// The sprite manifest's text form: what the art tool writes, the game reads back exactly,
// and a damaged or hostile file is refused with the line that is wrong.
#include "engine/assets/sprite_manifest.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::SpriteManifest;

// 0.1f and 0.333333343f have no short exact decimal form, so they come back equal only if ToText
// writes enough digits. The frame hero.run.1 belongs to both animations, which is allowed.
SpriteManifest Sample() {
    SpriteManifest m;
    m.frames.push_back({"hero.run.0", "sprites/hero.png", 2, 2, 100, 100, 0.5f, 0.1f, 100});
    m.frames.push_back(
        {"hero.run.1", "sprites/hero.png", 106, 2, 100, 100, 0.333333343f, 0.5f, 100});
    m.frames.push_back({"rain.drop", "sprites/rain.png", 2, 2, 12, 60, 0.5f, 0.5f, 62.5f});
    m.animations.push_back({"hero.run", 12.5f, true, {"hero.run.0", "hero.run.1"}});
    m.animations.push_back({"hero.land", 8, false, {"hero.run.1"}});
    return m;
}

TEST(SpriteManifest, TextRoundTripsExactly) {
    SpriteManifest written = Sample(), read;
    std::string error;
    ASSERT_TRUE(SpriteManifest::Parse(written.ToText(), read, error)) << error;
    EXPECT_EQ(read.frames, written.frames);
    EXPECT_EQ(read.animations, written.animations);
    // Stops the test on a missing frame, since the next check follows the pointer.
    ASSERT_NE(read.FindFrame("rain.drop"), nullptr);
    EXPECT_EQ(read.FindFrame("rain.drop")->height, 60);
    // "rain" is only the start of "rain.drop": a frame is found by its whole name, not by a
    // prefix.
    EXPECT_EQ(read.FindFrame("rain"), nullptr);
    ASSERT_NE(read.FindAnimation("hero.land"), nullptr);
    EXPECT_FALSE(read.FindAnimation("hero.land")->loop);
}

TEST(SpriteManifest, SkipsCommentsBlankLinesAndCarriageReturns) {
    SpriteManifest m;
    std::string error;
    ASSERT_TRUE(
        SpriteManifest::Parse("# sprites\r\n\r\n  \nframe a s/a.png 0 0 4 4 0.5 0.5 100\r\n"
                              "anim run 10 loop a a\n",
                              m, error))
        << error;
    ASSERT_EQ(m.frames.size(), 1u);
    EXPECT_EQ(m.frames[0].file, "s/a.png");
    ASSERT_EQ(m.animations.size(), 1u);
    // An animation may name the same frame more than once and keeps each mention, so "a a" makes
    // two steps. Only a second frame entry of the same name is refused.
    EXPECT_EQ(m.animations[0].frames.size(), 2u);
}

// Stray carriage returns once ended up inside names; a name ending in one read fine but its
// written form lost it and no longer read back.
TEST(SpriteManifest, CarriageReturnsPartWordsSoWhatIsReadWritesBack) {
    // A '\r' parts words wherever it stands, alone or in a row: after a name, after a path, or at
    // the end of a text with no line feed. In the last text "b\rb\r\r" names the frame b twice,
    // not one frame with a '\r' in its name.
    const std::string cases[] = {
        "frame a\r s/a.png 0 0 4 4 0.5 0.5 100\nanim x 1 loop a\r\r\n",
        "frame a s/a.png\r0 0 4 4 0.5 0.5 100\r\r\nanim x\r1 loop a\r",
        "frame b\r\r s/b.png 0 0 4 4 0.5 0.5 100\r\nanim x 1 once b\rb\r\r",
    };
    for (const std::string& text : cases) {
        SpriteManifest read, again;
        std::string error;
        ASSERT_TRUE(SpriteManifest::Parse(text, read, error)) << error;
        ASSERT_EQ(read.frames.size(), 1u);
        ASSERT_EQ(read.animations.size(), 1u);
        EXPECT_EQ(read.frames[0].name.find('\r'), std::string::npos);
        EXPECT_EQ(read.frames[0].file.find('\r'), std::string::npos);
        // Reading back what was just written is the real check: a '\r' left in a name would be
        // taken for a blank the second time, and the two manifests would differ.
        ASSERT_TRUE(SpriteManifest::Parse(read.ToText(), again, error)) << error;
        EXPECT_EQ(again.frames, read.frames);
        EXPECT_EQ(again.animations, read.animations);
    }
}

TEST(SpriteManifest, RefusesBadLinesNamingTheLine) {
    const std::string good = "frame a s/a.png 0 0 4 4 0.5 0.5 100\n";
    struct Case {
        const char* why;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"too few fields", "frame a s/a.png 0 0 4 4 0.5 0.5\n", "line 1"},
        {"not a number", "frame a s/a.png 0 0 four 4 0.5 0.5 100\n", "not a number"},
        {"trailing junk in a number", "frame a s/a.png 0 0 4x 4 0.5 0.5 100\n", "not a number"},
        {"not finite", "frame a s/a.png 0 0 4 4 nan 0.5 100\n", "not a number"},
        {"empty rectangle", "frame a s/a.png 0 0 0 4 0.5 0.5 100\n", "positive"},
        {"negative corner", "frame a s/a.png -1 0 4 4 0.5 0.5 100\n", "positive"},
        {"zero pixels per unit", "frame a s/a.png 0 0 4 4 0.5 0.5 0\n", "positive"},
        {"absolute path", "frame a /etc/passwd 0 0 4 4 0.5 0.5 100\n", "relative path"},
        {"climbs out", "frame a ../../secret.png 0 0 4 4 0.5 0.5 100\n", "relative path"},
        {"climbs out midway", "frame a s/../../x.png 0 0 4 4 0.5 0.5 100\n", "relative path"},
        {"duplicate frame", good + good, "line 2: the frame a is listed twice"},
        {"unknown entry", good + "sprite a\n", "line 2: unknown entry"},
        {"anim without frames", good + "anim run 10 loop\n", "line 2"},
        {"anim with bad rate", good + "anim run 0 loop a\n", "positive number"},
        {"anim with bad mode", good + "anim run 10 forever a\n", "loop or once"},
        {"anim naming a missing frame", good + "anim run 10 loop a b\n", "unknown frame b"},
        {"anim listed twice", good + "anim run 10 loop a\nanim run 10 loop a\n", "line 3"},
    };
    for (const Case& c : cases) {
        SpriteManifest m;
        // The output begins with one frame of its own. A parser that emptied it on failure would
        // leave 0 frames, and one that added the good first line of "duplicate frame" before
        // refusing the second would leave 2.
        m.frames.push_back({"kept", "x.png", 0, 0, 1, 1, 0.5f, 0.5f, 100});
        std::string error;
        EXPECT_FALSE(SpriteManifest::Parse(c.text, m, error)) << c.why;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.why << ": " << error;
        EXPECT_EQ(m.frames.size(), 1u)
            << c.why << ": a refused manifest must leave the output alone";
    }
}

// Every edge of the sheet, and corners so far out that a plain int sum would wrap round.
TEST(SpriteManifest, AFrameLiesInsideItsSheetOnlyWhenEveryEdgeDoes) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* why;
        int x, y, width, height;
        int sheetWidth, sheetHeight;
        bool inside;
    };
    // A frame fits when its corner is not negative, its size is positive and corner plus size does
    // not pass the sheet: 5 + 4 = 9 is past a width of 8, while 7 + 1 = 8 just fits. With x at 1
    // and a width of kMax the sum is beyond an int; wrapped round it would be negative and seem to
    // fit. The largest sheet filled whole must still pass, so large sizes cannot simply be
    // refused.
    const Case cases[] = {
        {"the whole sheet", 0, 0, 8, 4, 8, 4, true},
        {"the far corner pixel", 7, 3, 1, 1, 8, 4, true},
        {"one column too wide", 5, 0, 4, 4, 8, 4, false},
        {"one row too tall", 0, 1, 8, 4, 8, 4, false},
        {"starts past the right edge", 8, 0, 1, 1, 8, 4, false},
        {"left of the sheet", -1, 0, 2, 2, 8, 4, false},
        {"above the sheet", 0, -1, 2, 2, 8, 4, false},
        {"no width", 0, 0, 0, 2, 8, 4, false},
        {"no height", 0, 0, 2, 0, 8, 4, false},
        {"negative width", 4, 0, -2, 2, 8, 4, false},
        {"corner at the largest int", kMax, 0, 1, 1, kMax, 4, false},
        {"width that wraps", 1, 0, kMax, 1, 8, 4, false},
        {"height that wraps", 0, kMax, 1, kMax, 8, kMax, false},
        {"the largest sheet, whole", 0, 0, kMax, kMax, kMax, kMax, true},
        {"an empty sheet", 0, 0, 1, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        engine::SpriteFrame f{"f", "s/a.png", c.x, c.y, c.width, c.height, 0.5f, 0.5f, 100};
        EXPECT_EQ(f.LiesInside(c.sheetWidth, c.sheetHeight), c.inside) << c.why;
    }
}

}  // namespace
