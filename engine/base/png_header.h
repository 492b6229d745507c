// What a PNG file says of itself before a pixel is decoded: its size, from the header, and
// whether its chunks run whole from the signature to the end chunk.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/base/pixel_size.h"

namespace engine {

// The widest and tallest picture the game decodes. Its sheets and screenshots are far smaller;
// a header asking for more is refused before a decoder sets out to allocate it (a 23200 pixel
// square takes 2 GB as RGBA, more than the decoder's sizes can count).
inline constexpr int kMaxPictureSide = 8192;

// The bytes the size is read from: the signature and the header chunk's length, type and size.
inline constexpr size_t kPngSizeBytes = 24;

// Reads the size from the start of a PNG file (at least kPngSizeBytes of it). False, with why,
// when the bytes are not a PNG header or the size is nothing or more than kMaxPictureSide.
bool ReadPngSize(std::span<const uint8_t> head, PixelSize& size, std::string& why);

// ReadPngSize over a whole file, and each chunk checked: its length inside the file, its
// checksum right, the header chunk first, an image data chunk, and the end chunk reached.
bool CheckPngFile(std::span<const uint8_t> file, PixelSize& size, std::string& why);

}  // namespace engine
