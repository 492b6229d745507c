// A line logged again and again goes out once at once, then once more with its count.
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.h"

namespace {

using engine::Log;
using engine::LogLevel;

// The text is tested before the level, so the level of a "FLUSH" step has no effect.
struct Step {
    LogLevel level;
    std::string text;  // "FLUSH" asks for the count instead of logging
};

// The name becomes part of the gtest name, so it must be unique in the suite and hold only
// letters, digits and underscores.
struct RepeatCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::pair<LogLevel, std::string>> out;
};

constexpr LogLevel I = LogLevel::Info;
constexpr LogLevel E = LogLevel::Error;

class LogRepeats : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(LogRepeats, ReachTheSinkOnceWithTheirCount) {
    const RepeatCase& c = GetParam();
    // Declared outside the block because the captured lines are copied here before the capture
    // ends.
    std::vector<std::pair<LogLevel, std::string>> got;
    {
        testing_support::LogCapture capture;
        for (const Step& step : c.steps) {
            if (step.text == "FLUSH") {
                Log::Flush();
            } else if (step.level == E) {
                Log::Error(step.text);
            } else {
                Log::Info(step.text);
            }
            // The first of a run is out before the next line is logged.
            if (step.text != "FLUSH") {
                // Stops the test here on an empty capture, since back() on an empty vector is
                // undefined.
                ASSERT_FALSE(capture.lines().empty()) << step.text;
                // A substring is enough: while a repeat is held back, the last line out is still
                // the first of its run.
                EXPECT_NE(capture.lines().back().text.find(step.text), std::string::npos);
            }
        }
        // Closes a run still open after the last step: "aRunAtTheEnd" gets its "x (repeated 1
        // time)" only from this call.
        Log::Flush();
        for (const auto& line : capture.lines()) got.emplace_back(line.level, line.text);
    }
    EXPECT_EQ(got, c.out);
}

// In "aRunOfOneLine" the first "broken" goes out at once and the next two are only counted. "next"
// ends the run, so "broken (repeated 2 times)" comes out before it, at the run's own level.
INSTANTIATE_TEST_SUITE_P(
    Runs, LogRepeats,
    ::testing::Values(
        RepeatCase{
            "differentLines", {{I, "a"}, {I, "b"}, {E, "a"}}, {{I, "a"}, {I, "b"}, {E, "a"}}},
        RepeatCase{"aRunOfOneLine",
                   {{E, "broken"}, {E, "broken"}, {E, "broken"}, {I, "next"}},
                   {{E, "broken"}, {E, "broken (repeated 2 times)"}, {I, "next"}}},
        RepeatCase{"aRunAtTheEnd", {{E, "x"}, {E, "x"}}, {{E, "x"}, {E, "x (repeated 1 time)"}}},
        RepeatCase{
            "sameTextOtherLevel", {{I, "x"}, {E, "x"}, {I, "x"}}, {{I, "x"}, {E, "x"}, {I, "x"}}},
        RepeatCase{"aRunCutByAFlush",
                   {{E, "x"}, {E, "x"}, {I, "FLUSH"}, {E, "x"}, {E, "x"}},
                   {{E, "x"}, {E, "x (repeated 1 time)"}, {E, "x"}, {E, "x (repeated 1 time)"}}},
        RepeatCase{"twoRuns",
                   {{E, "a"}, {E, "a"}, {E, "b"}, {E, "b"}, {E, "b"}, {E, "a"}},
                   {{E, "a"},
                    {E, "a (repeated 1 time)"},
                    {E, "b"},
                    {E, "b (repeated 2 times)"},
                    {E, "a"}}},
        RepeatCase{"aFlushWithNothingHeld", {{I, "a"}, {I, "FLUSH"}, {I, "FLUSH"}}, {{I, "a"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A count belongs to the sink that saw the line; the next sink sees the line anew.
TEST(LogTest, ANewSinkTakesTheCountOfTheOldOneAndSeesTheLineAgain) {
    std::vector<std::string> first, second;
    // The sink handed back is kept so that it can be restored below.
    Log::Sink previous = Log::SetSink([&](LogLevel, std::string_view t) { first.emplace_back(t); });
    Log::Error("x");
    Log::Error("x");
    // The swap itself makes the old sink receive its count; no flush is called.
    Log::SetSink([&](LogLevel, std::string_view t) { second.emplace_back(t); });
    Log::Error("x");
    // Must happen before the test returns: the lambdas hold references to the local vectors.
    Log::SetSink(previous);
    EXPECT_EQ(first, (std::vector<std::string>{"x", "x (repeated 1 time)"}));
    EXPECT_EQ(second, (std::vector<std::string>{"x"}));
}

}  // namespace
