// The options of the development tools and text maps: --map, --dev and --bake-mesh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// The tests pass string literals, so the views stay valid for as long as the result is read.
glimmer::ParsedCommandLine Parse(std::vector<std::string_view> args) {
    return glimmer::ParseCommandLine(args);
}

TEST(CommandLineToolsTest, AcceptsTheMapTheDevKeysAndTheBaker) {
    auto p = Parse({"--map", "2", "--dev"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.map, 2);
    EXPECT_TRUE(p.options.dev);
    EXPECT_EQ(Parse({"--map=7"}).options.map, 7);
    EXPECT_FALSE(Parse({}).options.dev);

    // The option takes the two arguments after it as file names, and normal parsing resumes at
    // --data-dir. Checking dataDir shows that the baker swallows no third argument.
    auto bake = Parse({"--bake-mesh", "a.png", "b.png", "--data-dir", "/tmp/d"});
    ASSERT_EQ(bake.error, "");
    EXPECT_EQ(bake.options.bakeMesh, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(bake.options.dataDir, "/tmp/d");
    // The baker runs headless by itself: it needs no --frames.
    EXPECT_EQ(Parse({"--headless", "--bake-mesh", "a.png", "b.png"}).error, "");
}

TEST(CommandLineToolsTest, MistakesGetAClearMessage) {
    struct Case {
        std::vector<std::string_view> args;
        std::string error;
    };
    // A number below 1 and a word share one message, which quotes the value given. For the baker,
    // an empty name still counts as a value: "" with b.png passes the count of two and fails on
    // the names. The = form is refused for its count even when a second name follows.
    const std::vector<Case> cases = {
        {{"--map", "0"}, "--map takes a map number of 1 or more, not '0'"},
        {{"--map", "one"}, "--map takes a map number of 1 or more, not 'one'"},
        {{"--map", "1", "--level", "3"}, "--map and --level cannot be used together"},
        {{"--dev=1"}, "--dev takes no value"},
        {{"--bake-mesh"}, "--bake-mesh needs 2 values: --bake-mesh TEX1 TEX2"},
        {{"--bake-mesh", "a.png"}, "--bake-mesh needs 2 values: --bake-mesh TEX1 TEX2"},
        {{"--bake-mesh=a.png", "b.png"}, "--bake-mesh needs 2 values: --bake-mesh TEX1 TEX2"},
        {{"--bake-mesh", "", "b.png"}, "--bake-mesh needs two texture file names"},
        {{"--bake-mesh", "a", "b", "--bake-mesh", "c", "d"},
         "--bake-mesh is given once, with two textures"},
    };
    for (const Case& c : cases) {
        // Each row needs at least one argument because args[0] is read here. The size tells the
        // --bake-mesh rows apart, which otherwise print the same name.
        EXPECT_EQ(Parse(c.args).error, c.error) << c.args[0] << " " << c.args.size();
    }
}

TEST(CommandLineToolsTest, TheUsageNamesTheNewOptions) {
    const std::string usage = glimmer::UsageText();
    // The placeholders are part of the text searched for, so an option listed without its values
    // fails too.
    for (const char* option : {"--map N", "--dev", "--bake-mesh TEX1 TEX2"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
