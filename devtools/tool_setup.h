// What every level tool needs before it runs the game headless: the build's assets (or the
// folder given), a throwaway save folder so nobody's progress moves, and a log that keeps
// standard output for the tool's own answer (errors go to standard error).
#pragma once

#include <string>

#include "engine/base/base.h"

namespace glimmer::devtools {

class ToolSetup {
  public:
    // assets empty: the build's assets folder, one up from the tool's own folder.
    explicit ToolSetup(const std::string& assets);
    ~ToolSetup();
    ToolSetup(const ToolSetup&) = delete;
    ToolSetup& operator=(const ToolSetup&) = delete;

    const std::string& assets() const { return assets_; }

  private:
    std::string assets_;
    std::string saveFolder_;
    engine::Log::Sink previousSink_;
};

}  // namespace glimmer::devtools
