/*
 * Points the engine's process-wide settings at values fit for a tool, for as long as one ToolSetup
 * lives. The constructor settles the assets folder, makes a fresh save folder and swaps the log
 * sink. The destructor hands the old sink back and clears both folder overrides to empty, so an
 * override set earlier does not return.
 */
#include "devtools/tool_setup.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <utility>

#include "core/save_data.h"
#include "engine/assets/assets.h"
#include "engine/base/base.h"

namespace glimmer::devtools {

ToolSetup::ToolSetup(const std::string& assets) : assets_(assets) {
    if (assets_.empty()) {
        // A tool at /b/tools/level goes up twice to /b, giving /b/assets.
        assets_ =
            (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "assets")
                .string();
    }
    engine::Resources::SetOverride(assets_);
    std::string pattern = (std::filesystem::temp_directory_path() / "glimmer-tool-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so pattern then holds the real folder name.
    if (::mkdtemp(pattern.data())) saveFolder_ = pattern;
    engine::DataDirectory::SetOverride(saveFolder_);
    previousSink_ = engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
}

ToolSetup::~ToolSetup() {
    engine::Log::SetSink(std::move(previousSink_));
    engine::DataDirectory::SetOverride({});
    engine::Resources::SetOverride({});
    if (!saveFolder_.empty()) {
        std::error_code ec;
        // The error_code form keeps a failed delete from throwing out of the destructor.
        std::filesystem::remove_all(saveFolder_, ec);
    }
}

}  // namespace glimmer::devtools
