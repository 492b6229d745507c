// A fresh assets folder per test, put in place of the game's with the --assets override.
#pragma once

#include <filesystem>
#include <string>

#include "engine/assets/resources.h"
#include "support/temp_folder.h"
#include "support/wav_file.h"

namespace testing_support {

class AssetsFolder {
  public:
    AssetsFolder() {
        std::filesystem::create_directories(root_);
        engine::Resources::SetOverride(root_);
    }
    ~AssetsFolder() { engine::Resources::SetOverride({}); }
    AssetsFolder(const AssetsFolder&) = delete;
    AssetsFolder& operator=(const AssetsFolder&) = delete;

    // The folder that holds the assets folder, for files that must stay out of reach.
    const std::string& base() const { return base_; }
    const std::string& root() const { return root_; }
    // Path of a file inside the assets folder ("Levels/7.txt"), its folders made.
    std::string File(const std::string& relative) const {
        std::filesystem::path path = std::filesystem::path(root_) / relative;
        std::filesystem::create_directories(path.parent_path());
        return path.string();
    }
    void AddClip(const std::string& name, double seconds) const {
        WriteWav(File(name + ".wav"), seconds);
    }

  private:
    TempFolder folder_{"glimmer-assets"};
    const std::string base_ = folder_.path().string();
    const std::string root_ = base_ + "/assets";
};

}  // namespace testing_support
