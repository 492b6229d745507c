// The level tools as their users run them: what they print and the exit codes they promise.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "devtools/solver/solver_support.h"
#include "engine/input/input_script.h"
#include "level/level_file.h"
#include "support/file_text.h"
#include "support/run_process.h"
#include "support/temp_save_folder.h"

namespace {

using testing_support::ReadText;
using testing_support::RunProcess;

// Ends in a slash, so a file name can be appended directly. These are the levels of the source
// tree, so a change to 1.txt or 4.txt can change what the tests below see.
const std::string kLevels = std::string(GLIMMER_SOURCE_DIR) + "/assets/Levels/";

TEST(LevelSolveToolTest, PrintsAScriptWithItsFiguresAndExitsZero) {
    auto run = RunProcess(GLIMMER_LEVEL_SOLVE, {kLevels + "1.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    engine::InputScript script;
    // ParseInputScript returns its complaint as text, and an empty one means success. The whole
    // output is parsed, so the lines of figures must be ones the script format accepts.
    EXPECT_EQ(engine::ParseInputScript(run.output, script), "") << run.output;
    EXPECT_FALSE(script.entries.empty());
    for (const char* figure :
         {"# steps ", "precise inputs ", "narrowest margin ", "next to traps "})
        EXPECT_NE(run.output.find(figure), std::string::npos) << figure << "\n" << run.output;
}

// A room whose spawn is walled in: no way to the beloved.
std::string WriteSealedRoom(const std::string& folder) {
    // The spawn S stands in row 14, column 1, with a wall on either side of it and three wall
    // cells in the rows above and below. The rest of the room is open, with Y at the far end of
    // the same row.
    const std::string path = folder + "/sealed.txt";
    std::string rows = "title: sealed\n\n";
    for (int r = 0; r < 18; ++r) {
        if (r == 14) {
            rows += "#S#............................Y\n";
        } else {
            // The conditional binds more loosely than || and is evaluated before +=, so one whole
            // row is appended each time.
            rows += r == 13 || r == 15 ? "###.............................\n"
                                       : "................................\n";
        }
    }
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a tool is started on it.
    std::ofstream(path) << rows;
    return path;
}

// A room with her across six spikes: no way, which the reach of a jump proves.
std::string WriteWideGapRoom(const std::string& folder) {
    const std::string path = folder + "/gap.txt";
    std::string rows = "title: gap\n\n";
    for (int r = 0; r < 18; ++r) {
        // The conditions are tried in order: row 14 holds S and Y, row 15 is the floor with spikes
        // in columns 4 to 9, rows 0, 16 and 17 are solid, and rows 1 to 13 are open between the
        // side walls.
        rows += r == 14            ? "#.S..........Y.................#\n"
                : r == 15          ? "####^^^^^^######################\n"
                : r == 0 || r > 15 ? "################################\n"
                                   : "#..............................#\n";
    }
    std::ofstream(path) << rows;
    return path;
}

// A room with a way, but one that turns far back: a small budget does not find it.
std::string WriteLongWayRoom(const std::string& folder) {
    const std::string path = folder + "/long.txt";
    std::ofstream(path) << "title: long\n\n" << testing_support::kLongWayBack;
    return path;
}

TEST(LevelSolveToolTest, TellsNoWayFromNotFoundInWordsAndExitCode) {
    testing_support::TempSaveFolder folder;
    struct Case {
        std::string path;
        int exitCode;
        const char* says;
    };
    // Exit code 1 means the solver is sure that there is no way, and 3 that it gave up when the
    // budget ran out. The first two rooms also differ in the reason printed, so each kind of proof
    // is checked by its own words.
    const Case cases[] = {
        {WriteSealedRoom(folder.path()), 1, "sealed.txt: no way: she is beyond"},
        {WriteWideGapRoom(folder.path()), 1, "gap.txt: no way: no jump or fall"},
        {WriteLongWayRoom(folder.path()), 3, "long.txt: not found within the budget of 20000"},
    };
    for (const Case& c : cases) {
        auto run = RunProcess(GLIMMER_LEVEL_SOLVE, {"--budget", "20000", c.path});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.path << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

// One line per level, in the order given, with the figures of its solution script.
TEST(LevelSolveToolTest, FiguresTabulatesEveryLevelAndExitsOneIfAnyHasNoWay) {
    testing_support::TempSaveFolder folder;
    const std::string sealed = WriteSealedRoom(folder.path());
    // The order 4, sealed, 1 is neither numeric nor alphabetical, so a tool that sorted its rows
    // would fail the position checks below. The two levels with a way do not hide the sealed one:
    // the exit code is still 1.
    auto run = RunProcess(GLIMMER_LEVEL_SOLVE, {"--budget", "20000", "--figures", kLevels + "4.txt",
                                                sealed, kLevels + "1.txt"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string header =
        "level\tsteps\tinput_changes\tprecise_inputs\tnarrowest_margin\tjumps\t"
        "jumps_near_traps\tsearched\n";
    const size_t top = run.output.find(header);
    // The newline in front ties the match to the start of a row, and the position found is that of
    // the newline, not of the name. The fields lambda relies on this.
    const size_t four = run.output.find("\n4.txt\t");
    const size_t none = run.output.find("\nsealed.txt\tno way\n");
    const size_t one = run.output.find("\n1.txt\t");
    // A missing row gives npos, which would make the order checks meaningless and give the lambda
    // a bad start, so the test stops here.
    ASSERT_NE(top, std::string::npos) << run.output;
    ASSERT_NE(four, std::string::npos) << run.output;
    ASSERT_NE(none, std::string::npos) << run.output;
    ASSERT_NE(one, std::string::npos) << run.output;
    EXPECT_LT(top, four);
    EXPECT_LT(four, none);
    EXPECT_LT(none, one);
    // Level 4 is a walk and a jump over the spikes: its figures are those of its script.
    auto fields = [&](size_t at) {
        std::vector<std::string> out;
        // The row starts one past the newline at position at and runs up to the next one. With
        // newlines at 10 and 25, substr(11, 14) takes characters 11 to 24.
        std::string line = run.output.substr(at + 1, run.output.find('\n', at + 1) - at - 1);
        for (size_t from = 0;;) {
            size_t tab = line.find('\t', from);
            // After the last tab, tab is npos and the count is huge, so substr stops at the end of
            // the line. The last field is therefore stored before the loop breaks.
            out.push_back(line.substr(from, tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        return out;
    };
    const auto four_figures = fields(four);
    // One field for each column of the header, counted from 0: steps is 1, jumps is 5 and
    // jumps_near_traps is 6. A new column in the table moves these indexes.
    ASSERT_EQ(four_figures.size(), 8u) << run.output;
    auto script = RunProcess(GLIMMER_LEVEL_SOLVE, {kLevels + "4.txt"});
    // The space after the number keeps a figure such as 12 from matching the start of 120.
    EXPECT_NE(script.output.find("# steps " + four_figures[1] + " "), std::string::npos)
        << script.output;
    EXPECT_NE(script.output.find("jumps " + four_figures[5] + ", next to traps " + four_figures[6]),
              std::string::npos)
        << script.output;
    EXPECT_NE(four_figures[5], "0");
    // The header belongs to --figures alone; a plain run prints a script.
    EXPECT_EQ(script.output.find("level\tsteps"), std::string::npos);

    // A file that cannot be read gives exit code 2 even when another file in the list is a level
    // with a way.
    auto bad = RunProcess(GLIMMER_LEVEL_SOLVE,
                          {"--figures", kLevels + "1.txt", folder.path() + "/missing.txt"});
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    EXPECT_NE(bad.output.find("cannot read"), std::string::npos) << bad.output;

    // A room not found, and none with no way: exit 3.
    auto open = RunProcess(
        GLIMMER_LEVEL_SOLVE,
        {"--budget", "20000", "--figures", kLevels + "1.txt", WriteLongWayRoom(folder.path())});
    EXPECT_EQ(open.exitCode, 3) << open.output;
    EXPECT_NE(open.output.find("\nlong.txt\tnot found\n"), std::string::npos) << open.output;
}

TEST(LevelSolveToolTest, BadArgumentsAndUnreadableFilesExitTwo) {
    testing_support::TempSaveFolder folder;
    const std::string broken = folder.path() + "/broken.txt";
    // One row of four cells, too little for a room. The file can be opened but not parsed, which
    // sets this case apart from the missing file.
    std::ofstream(broken) << "title: short\n\n#..#\n";
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{}, "no level file given"},
        {{"--budget", "many", kLevels + "1.txt"}, "--budget takes a positive number"},
        {{"--max-states", "0", kLevels + "1.txt"}, "--max-states takes a number of states"},
        {{"--frobnicate", kLevels + "1.txt"}, "unknown option --frobnicate"},
        {{kLevels + "1.txt", kLevels + "2.txt"}, "one level file at a time"},
        {{folder.path() + "/missing.txt"}, "cannot read"},
        {{broken}, "broken.txt:"},
    };
    for (const Case& c : cases) {
        auto run = RunProcess(GLIMMER_LEVEL_SOLVE, c.args);
        // Wrong arguments and unreadable files share exit code 2, so only the words tell the cases
        // apart. Codes 1 and 3 stay free for verdicts on a level that was read.
        EXPECT_EQ(run.exitCode, 2) << c.says << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.says << "\n" << run.output;
    }
}

TEST(LevelGenerateToolTest, WritesTheSameRoomForTheSameSeedAndItsSolution) {
    testing_support::TempSaveFolder folder;
    const std::string a = folder.path() + "/a.txt", b = folder.path() + "/b.txt";
    const std::string way = folder.path() + "/way.txt";
    auto first = RunProcess(GLIMMER_LEVEL_GENERATE,
                            {"--difficulty", "2", "--seed", "12", "--solution", way, a});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // The same seed and difficulty without --solution: the texts must still be equal, so asking
    // for the solution may not influence the room.
    auto second = RunProcess(GLIMMER_LEVEL_GENERATE, {"--difficulty", "2", "--seed", "12", b});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(ReadText(a), ReadText(b));
    std::string error;
    EXPECT_TRUE(glimmer::LevelFile::Parse(ReadText(a), "a.txt", error)) << error;
    engine::InputScript script;
    EXPECT_EQ(engine::ParseInputScript(ReadText(way), script), "");
    EXPECT_FALSE(script.entries.empty());

    // Just past the upper end of 1 to 10, and refused with a usage code, not brought into range.
    auto bad = RunProcess(GLIMMER_LEVEL_GENERATE, {"--difficulty", "11", "--seed", "1"});
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    EXPECT_NE(bad.output.find("--difficulty takes 1 to 10"), std::string::npos) << bad.output;
}

TEST(LevelGenerateToolTest, AKindIsPartOfWhatNamesTheRoom) {
    testing_support::TempSaveFolder folder;
    const std::string pits = folder.path() + "/pits.txt", zigzag = folder.path() + "/zigzag.txt";
    auto first = RunProcess(GLIMMER_LEVEL_GENERATE,
                            {"--kind", "pits", "--difficulty", "3", "--seed", "5", pits});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    auto second = RunProcess(GLIMMER_LEVEL_GENERATE, {"--difficulty", "3", "--seed", "5", zigzag});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // The room's file records the command that made it. The kind is part of that line when it was
    // given.
    EXPECT_NE(ReadText(pits).find("made: level_generate --kind pits --difficulty 3 --seed 5\n"),
              std::string::npos)
        << ReadText(pits);
    // With no --kind given, none is recorded: the match needs --difficulty to follow the tool's
    // name directly.
    EXPECT_NE(ReadText(zigzag).find("made: level_generate --difficulty 3 --seed 5\n"),
              std::string::npos)
        << ReadText(zigzag);
    std::string error;
    auto a = glimmer::LevelFile::Parse(ReadText(pits), "pits.txt", error);
    auto b = glimmer::LevelFile::Parse(ReadText(zigzag), "zigzag.txt", error);
    // Both results must be tested before they are dereferenced below.
    ASSERT_TRUE(a && b) << error;
    // Compares the cells, not the texts, which differ already in the line that names the command.
    // Seed and difficulty are equal, so the kind has to account for the difference.
    EXPECT_NE(a->cells, b->cells);

    auto bad = RunProcess(GLIMMER_LEVEL_GENERATE,
                          {"--kind", "spiral", "--difficulty", "3", "--seed", "5"});
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    // The message lists the kinds in a fixed order, so adding or renaming one means changing this
    // text too.
    EXPECT_NE(bad.output.find("--kind takes zigzag, pits, tower, drop, corridors, islands or cave"),
              std::string::npos)
        << bad.output;
}

}  // namespace
