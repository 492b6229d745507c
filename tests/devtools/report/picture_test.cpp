// The report's drawing: numbers that read back digit by digit, lines that reach their ends,
// boxes clipped to the picture.
#include "devtools/report/picture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using engine::Color;
using engine::Image;
using glimmer::report::DrawLine;
using glimmer::report::DrawNumber;
using glimmer::report::FillBox;
using glimmer::report::NumberWidth;

const Color kInk{1, 1, 1, 1};

bool Inked(const Image& image, int x, int y) {
    return image.PixelAt(x, y)[0] == 255;
}

// The 3 x 5 pattern of one digit drawn at scale 1, as a number.
int Pattern(int digit) {
    Image image(3, 5, Color::Black());
    DrawNumber(image, digit, 0, 0, 1, kInk);
    int bits = 0;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 3; ++x) bits = bits * 2 + Inked(image, x, y);
    }
    return bits;
}

TEST(ReportPicture, EveryDigitHasItsOwnShapeAndNumbersTakeTheirWidth) {
    std::set<int> shapes;
    for (int d = 0; d <= 9; ++d) shapes.insert(Pattern(d));
    EXPECT_EQ(shapes.size(), 10u);
    EXPECT_EQ(Pattern(1), 0b010'110'010'010'111);
    EXPECT_EQ(Pattern(7), 0b111'001'001'001'001);

    struct Case {
        int value, scale, width;
    };
    for (const Case& c : {Case{8, 1, 3}, Case{88, 1, 7}, Case{122, 2, 22}, Case{-5, 3, 21}}) {
        EXPECT_EQ(NumberWidth(c.value, c.scale), c.width) << c.value;
        Image image(40, 20, Color::Black());
        DrawNumber(image, c.value, 2, 1, c.scale, kInk);
        int right = -1;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (Inked(image, x, y)) right = std::max(right, x);
            }
        }
        EXPECT_EQ(right, 2 + c.width - 1) << c.value << " does not end where its width says";
    }
    // Digits in order: 12 is a one then a two.
    Image twelve(7, 5, Color::Black());
    DrawNumber(twelve, 12, 0, 0, 1, kInk);
    EXPECT_TRUE(Inked(twelve, 1, 0) && !Inked(twelve, 0, 0)) << "the one comes first";
    EXPECT_TRUE(Inked(twelve, 4, 0) && Inked(twelve, 4, 4));
}

TEST(ReportPicture, BoxesAreClippedAndLinesReachBothEnds) {
    Image image(10, 10, Color::Black());
    FillBox(image, -5, 8, 100, 100, kInk);  // only rows 8 and 9 are inside
    int inked = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) inked += Inked(image, x, y);
    }
    EXPECT_EQ(inked, 20);

    Image line(20, 20, Color::Black());
    DrawLine(line, 1, 2, 17, 15, kInk);
    EXPECT_TRUE(Inked(line, 1, 2));
    EXPECT_TRUE(Inked(line, 17, 15));
    EXPECT_TRUE(Inked(line, 9, 8) || Inked(line, 9, 9)) << "the middle is drawn";
    EXPECT_FALSE(Inked(line, 17, 2));
    DrawLine(line, -30, -30, 50, 50, kInk, 3);  // far outside at both ends: no harm
    EXPECT_TRUE(Inked(line, 10, 10));
}

}  // namespace
