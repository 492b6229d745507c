/*
 * Checks the font option twice over: the parser is called directly for what it stores and refuses,
 * then the built program is run through a shell to see it reject a font at start.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"

namespace {

glimmer::ParsedCommandLine Parse(std::vector<std::string_view> args) {
    return glimmer::ParseCommandLine(args);
}

TEST(CommandLineFont, NamesTheUiFont) {
    EXPECT_EQ(Parse({"--font", "/fonts/a.ttf"}).options.fontFile, "/fonts/a.ttf");
    EXPECT_EQ(Parse({"--font=/fonts/b.otf"}).options.fontFile, "/fonts/b.otf");
    EXPECT_TRUE(Parse({}).options.fontFile.empty());
    EXPECT_EQ(Parse({"--font"}).error, "--font needs a value: --font FILE");
    EXPECT_NE(glimmer::UsageText().find("--font FILE"), std::string::npos);
}

TEST(CommandLineFont, AFontWithoutChineseStopsTheGameWithAClearError) {
    // The test relies on this font being installed at this path.
    const char* latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // popen reads only standard output, so 2>&1 brings the error text into the same pipe.
    std::string command =
        std::string(GLIMMER_BINARY) + " --headless --frames 1 --font " + latin + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    int status = pclose(pipe);
    // This is a raw wait status, so death by a signal would also count as non-zero.
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("has no Chinese characters"), std::string::npos) << output;
}

}  // namespace
