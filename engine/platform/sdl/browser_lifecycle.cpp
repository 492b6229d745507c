// In a page: the browser calls the frames, and the user's folder is an IndexedDB mounted by the
// page's script (web/storage.js), copied there after each change.
#include <emscripten.h>

#include <memory>

#include "engine/platform/lifecycle.h"

namespace engine {
namespace {

void CallFrame(void* frame) {
    (*static_cast<std::function<void()>*>(frame))();
}

}  // namespace

bool PlatformRunsFrames() {
    return true;
}

void HandOverFrames(std::function<void()> frame) {
    // Kept for the page's life: the browser calls it until the tab closes.
    auto* kept = new std::function<void()>(std::move(frame));
    // 0 frames per second: on the display's refresh; false: main returns at once.
    emscripten_set_main_loop_arg(&CallFrame, kept, 0, false);
}

bool ProgramCanQuit() {
    return false;
}

void KeepUserFiles() {
    // The page's script writes the folder out, one copy at a time, the last change last.
    EM_ASM({
        if (Module.glimmerKeepFiles) Module.glimmerKeepFiles();
    });
}

}  // namespace engine
