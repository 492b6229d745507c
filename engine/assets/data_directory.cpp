/*
 * Picks the per-user folder afresh on each request, an override before the platform's own, and
 * creates it if needed before handing out its path.
 */
#include "engine/assets/data_directory.h"

#include <filesystem>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/program.h"
#include "engine/platform/lifecycle.h"
#include "engine/platform/paths.h"

namespace engine {
namespace {

// Built on first use, so a call during another file's static initialisation still finds it ready.
std::string& Override() {
    static std::string directory;
    return directory;
}

std::string PlatformDirectory(std::string& error) {
    const Program& program = Program::Current();
    if (program.name.empty()) {
        error = "the program has not said its name";
        return {};
    }
    return UserDataDirectory(program.organisation, program.name, error);
}

}  // namespace

// An empty string brings the platform's folder back into use.
void DataDirectory::SetOverride(std::string directory) {
    Override() = std::move(directory);
}

std::string DataDirectory::Path() {
    std::string path = Override();
    if (path.empty()) {
        std::string error;
        path = PlatformDirectory(error);
        if (path.empty()) {
            Log::Error("no per-user data folder: " + error);
            return {};
        }
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // With an error_code, failure is reported here rather than thrown; a folder already there is
    // no error.
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        Log::Error("cannot create the data folder " + path + ": " + ec.message());
        return {};
    }
    return path;
}

void DataDirectory::KeepFiles() {
    KeepUserFiles();
}

}  // namespace engine
