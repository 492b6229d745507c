// A channel as a byte: rounded to the nearest, halves up, clamped, not a number as 0.
#include "engine/base/color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ColorToByte, ClampsAndRoundsTheEdgeCases) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float channel;
        int byte;
    };
    const Case cases[] = {
        {0, 0},          {-0.0f, 0},      {-0.5f, 0},          {-inf, 0},           {nan, 0},
        {1, 255},        {1.5f, 255},     {inf, 255},          {0.5f, 128},         {0.25f, 64},
        {1.5f / 255, 2}, {2.5f / 255, 3}, {254.4f / 255, 254}, {254.6f / 255, 255}, {0.999f, 255},
        {0.0019f, 0},    {0.0021f, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Color::ToByte(c.channel), c.byte) << c.channel;
    }
}

// Every value in 0..1 on a fine grid rounds as the maths library's lround would.
TEST(ColorToByte, RoundsLikeLroundAcrossTheRange) {
    for (int i = 0; i <= 1 << 20; ++i) {
        const float channel = static_cast<float>(i) / (1 << 20);
        const long expected = std::lround(channel * 255.0f);
        ASSERT_EQ(engine::Color::ToByte(channel), expected) << channel;
    }
}

}  // namespace
