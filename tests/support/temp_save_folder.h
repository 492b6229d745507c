// A fresh per-user data folder for the life of the object, with the save record forgotten
// before and after, for fixtures that are not save tests themselves.
#pragma once

#include <filesystem>
#include <string>

#include "core/save_data.h"
#include "engine/assets/data_directory.h"
#include "support/temp_folder.h"

namespace testing_support {

class TempSaveFolder {
  public:
    TempSaveFolder() {
        engine::DataDirectory::SetOverride(path_);
        glimmer::SaveData::ForgetForTesting();
    }
    ~TempSaveFolder() {
        glimmer::SaveData::ForgetForTesting();
        engine::DataDirectory::SetOverride({});
    }
    TempSaveFolder(const TempSaveFolder&) = delete;
    TempSaveFolder& operator=(const TempSaveFolder&) = delete;

    const std::string& path() const { return path_; }

  private:
    TempFolder folder_{"glimmer-data"};
    const std::string path_ = folder_.path().string();
};

}  // namespace testing_support
