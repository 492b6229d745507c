// Fuzzes what is read of a PNG file before decoding it: any bytes give a size or a reason,
// never a crash or a read past the end. A size given is within what the game decodes, and a
// file taken whole gives the size its header alone gives.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/base/png_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    engine::PixelSize head, whole;
    std::string why;
    const bool headRead = engine::ReadPngSize(bytes, head, why);
    if (!headRead && why.empty()) std::abort();
    if (headRead && (head.width < 1 || head.height < 1 || head.width > engine::kMaxPictureSide ||
                     head.height > engine::kMaxPictureSide))
        std::abort();
    why.clear();
    if (!engine::CheckPngFile(bytes, whole, why)) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (!headRead || whole != head) std::abort();
    return 0;
}
