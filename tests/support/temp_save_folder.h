// A fresh per-user data folder for the life of the object, with the save record forgotten
// before and after, for fixtures that are not save tests themselves.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/save_data.h"
#include "engine/assets/data_directory.h"

namespace testing_support {

class TempSaveFolder {
  public:
    TempSaveFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "glimmer-data-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        engine::DataDirectory::SetOverride(folder_);
        glimmer::SaveData::ForgetForTesting();
    }
    ~TempSaveFolder() {
        glimmer::SaveData::ForgetForTesting();
        engine::DataDirectory::SetOverride({});
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    TempSaveFolder(const TempSaveFolder&) = delete;
    TempSaveFolder& operator=(const TempSaveFolder&) = delete;

    const std::string& path() const { return folder_; }

  private:
    std::string folder_;
};

}  // namespace testing_support
