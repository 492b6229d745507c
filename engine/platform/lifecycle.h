// What changes when the program runs inside a browser page: the page calls the frames, the
// player closes the page instead of quitting, and the user's folder lives in the browser's
// storage, which must be told when its files change.
#pragma once

#include <functional>

namespace engine {

// True where the platform calls the frames itself (a page, on each display refresh): the
// program hands its frame over with HandOverFrames and returns from main.
bool PlatformRunsFrames();
// Calls frame on each display refresh until the page closes. Only where PlatformRunsFrames();
// what the frame uses must outlive main.
void HandOverFrames(std::function<void()> frame);
// Whether the program offers to quit (a page is closed, not quit).
bool ProgramCanQuit();
// Writes the per-user folder's files through to lasting storage where the platform keeps them
// apart from the files the program wrote (a page's IndexedDB); elsewhere they are there already.
void KeepUserFiles();

}  // namespace engine
