// A fresh data folder per test for the save record, with SaveData forgotten before and after.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "engine/assets/data_directory.h"
#include "support/temp_save_folder.h"

namespace testing_support {

class SaveFolderTest : public ::testing::Test {
  protected:
    const std::string& folder() const { return folder_.path(); }
    std::string savePath() const { return folder_.path() + "/sd.save"; }

    static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<std::uint8_t> ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The file's identity: a save by rename gives the path a new inode.
    static ino_t Inode(const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }

  private:
    TempSaveFolder folder_;
};

}  // namespace testing_support
