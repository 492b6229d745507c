// The platform as the program sees it: windows (drawing, events and the clock) and headless
// renderers, the sound device, image files, fonts, folders and the preferred locales, and how
// the program lives in a page. (The entry point has a header of its own.)
#pragma once

#include "engine/platform/audio_device.h"
#include "engine/platform/events.h"
#include "engine/platform/fonts.h"
#include "engine/platform/image_files.h"
#include "engine/platform/lifecycle.h"
#include "engine/platform/locale.h"
#include "engine/platform/paths.h"
#include "engine/platform/video.h"
