// A second copy of the game started on a data folder that a first copy holds: it is told at
// start, plays from the save as it is, and neither writes nor moves anything in the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "core/folder_lock.h"
#include "core/save_data_codec.h"
#include "support/run_process.h"
#include "support/temp_save_folder.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SecondCopy, IsToldAtStartAndLeavesTheFolderAsItWas) {
    testing_support::TempSaveFolder folder;  // only for a temporary folder
    const std::string save = folder.path() + "/sd.save";
    glimmer::SaveDataPart progress;
    progress.levelIndex = 1;
    progress.version = 1;  // a first copy would upgrade and rewrite it
    const auto bytes = glimmer::EncodeSaveData(progress);
    std::ofstream(save, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    const std::string before = Contents(save);

    glimmer::FolderLock first(folder.path());  // this process stands for the first copy
    ASSERT_EQ(first.state(), glimmer::FolderLock::State::Held);
    auto run = testing_support::RunProcess(
        GLIMMER_BINARY, {"--headless", "--frames", "5", "--data-dir", folder.path()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Glimmer is already running with this save (" + folder.path() +
                              "); this copy plays from it without saving"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(Contents(save), before);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::set<std::string>{"sd.save"});
}

}  // namespace
