// On the desktop the program runs its own frames, quits, and writes its files where they stay.
#include "engine/platform/lifecycle.h"

namespace engine {

bool PlatformRunsFrames() {
    return false;
}
void HandOverFrames(std::function<void()>) {}
bool ProgramCanQuit() {
    return true;
}
void KeepUserFiles() {}

}  // namespace engine
