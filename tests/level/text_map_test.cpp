// Reading text maps: vectors with and without brackets, numbers that cannot be read, and the
// lines that cannot be built, each named with its map and line.
#include "level/text_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/log_capture.h"

using glimmer::ParseTextMap;
using glimmer::StringToVector3;
using testing::ElementsAre;

namespace {

struct VectorCase {
    const char* text;
    engine::Vector3 expected;
    bool logsFailure;
};

class StringToVector3Test : public testing::TestWithParam<VectorCase> {};

TEST_P(StringToVector3Test, ReadsEachPartOrZeroWithOneLogLine) {
    const VectorCase& c = GetParam();
    testing_support::LogCapture log;
    EXPECT_EQ(StringToVector3(c.text), c.expected);
    if (c.logsFailure) {
        EXPECT_THAT(log.Errors(), ElementsAre(std::string("float parse fail ") + c.text));
    } else {
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, StringToVector3Test,
    testing::Values(VectorCase{"(1,2,0)", {1, 2, 0}, false}, VectorCase{"1,2,0", {1, 2, 0}, false},
                    VectorCase{"(-1.5,2e1,+0.25)", {-1.5f, 20, 0.25f}, false},
                    VectorCase{"( 1, 2 , 3 )", {1, 2, 3}, false},
                    VectorCase{"(1,2,3,4)", {1, 2, 3}, false},  // parts after the third
                    VectorCase{"(1,2)", {1, 2, 0}, false},      // a missing part is 0
                    VectorCase{"(5)", {5, 0, 0}, false},
                    VectorCase{"(+12,0,0)", {12, 0, 0}, false},  // one leading + goes
                    VectorCase{"(1,2x,0)", {1, 0, 0}, true}, VectorCase{"(a,b,c)", {0, 0, 0}, true},
                    VectorCase{"(1,,3)", {1, 0, 3}, true},
                    // Numbers that would put a piece nowhere count as unreadable.
                    VectorCase{"(nan,1,inf)", {0, 1, 0}, true},
                    VectorCase{"(1e99,1,1)", {0, 1, 1}, true},
                    // The last character goes whatever it is, as the format says.
                    VectorCase{"(1,2,34", {1, 2, 3}, false}));

TEST(TextMapTest, ReadsEveryFieldOfALine) {
    glimmer::TextMap map =
        ParseTextMap("Box|(1,2,0)|(0,0,90)|(1,1,1)|extra\nPlay|3,4,0|0,0,0|2,1,1", "map/1");
    ASSERT_EQ(map.lines.size(), 2u);
    EXPECT_TRUE(map.errors.empty());
    EXPECT_EQ(map.lines[0].number, 1);
    EXPECT_EQ(map.lines[0].name, "Box");
    EXPECT_EQ(map.lines[0].position, engine::Vector3(1, 2, 0));
    EXPECT_EQ(map.lines[0].rotation, engine::Vector3(0, 0, 90));
    EXPECT_EQ(map.lines[0].scale, engine::Vector3(1, 1, 1));
    EXPECT_EQ(map.lines[1].number, 2);
    EXPECT_EQ(map.lines[1].name, "Play");
    EXPECT_EQ(map.lines[1].position, engine::Vector3(3, 4, 0));
    EXPECT_EQ(map.lines[1].scale, engine::Vector3(2, 1, 1));
}

TEST(TextMapTest, SkipsLinesThatCannotBeBuiltAndNamesEach) {
    const char* text =
        "Box|(0,0,0)|(0,0,0)|(1,1,1)\n"     // 1: fine
        "\n"                                // 2: empty
        "Box|(0,0,0)|(0,0,0)\n"             // 3: three fields
        "Box|(0,0)|(0,0,0)|(1,1,1)\n"       // 4: short position
        "Box|(0,0,0)|()|(1,1,1)\n"          // 5: empty rotation
        "Box|(0,0,0)|(0,0,0)|1\n"           // 6: short scale
        "You |(5,6,0)|(0,0,0)|(1,1,1)\r\n"  // 7: fine, CRLF
        "\n";                               // 8: empty (the final line feed ends line 8)
    glimmer::TextMap map = ParseTextMap(text, "map/4");
    ASSERT_EQ(map.lines.size(), 2u);
    EXPECT_EQ(map.lines[0].number, 1);
    EXPECT_EQ(map.lines[1].number, 7);
    EXPECT_EQ(map.lines[1].name, "You ");
    EXPECT_EQ(map.lines[1].scale, engine::Vector3(1, 1, 1));
    ASSERT_EQ(map.errors.size(), 6u);
    const int badLines[] = {2, 3, 4, 5, 6, 8};
    for (size_t i = 0; i < map.errors.size(); ++i) {
        EXPECT_TRUE(map.errors[i].starts_with("map/4 line " + std::to_string(badLines[i]) + ": "))
            << map.errors[i];
    }
}

TEST(TextMapTest, AFinalLineFeedAddsNoLine) {
    EXPECT_TRUE(ParseTextMap("Box|0,0,0|0,0,0|1,1,1\n", "m").errors.empty());
    EXPECT_TRUE(ParseTextMap("", "m").lines.empty());
    EXPECT_EQ(ParseTextMap("", "m").errors.size(), 1u);  // an empty map is one empty line
}

}  // namespace
