// Where the program runs from and where the platform keeps a user's files.
#pragma once

#include <string>

namespace engine {

// The folder of the running executable, with a trailing slash; empty when unknown.
std::string ExecutableDirectory();
// The platform's per-user folder for an application (created when missing), with a trailing
// slash; empty with the reason in error when there is none.
std::string UserDataDirectory(const std::string& organisation, const std::string& application,
                              std::string& error);

}  // namespace engine
