// Image files: PNG in and out, read as RGBA rows from the top.
#pragma once

#include <string>

#include "engine/base/image.h"

namespace engine {

// False with the reason in error on failure.
bool LoadPng(const std::string& path, Image& out, std::string& error);
bool SavePng(const std::string& path, const Image& image, std::string& error);

}  // namespace engine
