// What is read of a PNG file before decoding: the size from its header, refused beyond what
// the game decodes, and a file cut short or damaged anywhere refused as a whole.
#include "engine/base/png_header.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/image_files.h"
#include "support/temp_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A small picture as the game's own encoder writes it.
Bytes SavedPng(const std::string& path) {
    std::string error;
    EXPECT_TRUE(engine::SavePng(path, engine::Image(3, 2, {1, 0.5f, 0, 1}), error)) << error;
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The signature and a header chunk of that size (its checksum left as zeros).
Bytes Header(uint32_t width, uint32_t height) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

class PngHeaderTest : public ::testing::Test {
  protected:
    testing_support::TempFolder temp_{"glimmer-png"};
    const std::string path_ = (temp_.path() / "p.png").string();
    const Bytes saved_ = SavedPng(path_);
};

TEST_F(PngHeaderTest, AWholeFileGivesTheSizeItsHeaderGives) {
    engine::PixelSize head, whole;
    std::string why;
    ASSERT_TRUE(engine::ReadPngSize(saved_, head, why)) << why;
    ASSERT_TRUE(engine::CheckPngFile(saved_, whole, why)) << why;
    EXPECT_EQ(head, (engine::PixelSize{3, 2}));
    EXPECT_EQ(whole, head);
}

TEST_F(PngHeaderTest, TheHeaderMustBeAPngsWithASizeTheGameReads) {
    Bytes notHeader = Header(4, 4);
    notHeader[12] = 'X';
    Bytes longHeader = Header(4, 4);
    longHeader[11] = 14;
    Bytes wrongSignature = Header(4, 4);
    wrongSignature[1] = 'Q';
    Bytes cutInsideTheSize = Header(4, 4);
    cutInsideTheSize.resize(engine::kPngSizeBytes - 1);
    struct Case {
        const char* label;
        Bytes head;
        engine::PixelSize size;  // {0, 0}: refused
        std::string says;
    };
    const std::vector<Case> cases = {
        {"the largest picture", Header(8192, 8192), {8192, 8192}, ""},
        {"a line of pixels", Header(8192, 1), {8192, 1}, ""},
        {"one column too wide", Header(8193, 1), {}, "the picture is 8193 x 1 pixels"},
        {"one row too tall", Header(1, 8193), {}, "at most 8192 x 8192"},
        {"the square that crashed", Header(23200, 23200), {}, "the picture is 23200 x 23200"},
        {"a size past any int", Header(0xFFFFFFFF, 1), {}, "the picture is 4294967295 x 1"},
        {"no width", Header(0, 4), {}, "gives no size"},
        {"no height", Header(4, 0), {}, "gives no size"},
        {"no header chunk", notHeader, {}, "does not start with its header"},
        {"a header of another length", longHeader, {}, "does not start with its header"},
        {"not a PNG", wrongSignature, {}, "not a PNG file"},
        {"nothing", {}, {}, "not a PNG file"},
        {"cut inside the size", cutInsideTheSize, {}, "not a PNG file"},
    };
    for (const Case& c : cases) {
        engine::PixelSize size;
        std::string why;
        EXPECT_EQ(engine::ReadPngSize(c.head, size, why), c.says.empty()) << c.label;
        if (c.says.empty()) {
            EXPECT_EQ(size, c.size) << c.label;
        } else {
            EXPECT_NE(why.find(c.says), std::string::npos) << c.label << ": " << why;
        }
    }
}

// Cut at any length, or any one byte after the signature changed: never taken for whole.
TEST_F(PngHeaderTest, AFileCutOrChangedAnywhereIsRefused) {
    engine::PixelSize size;
    std::string why;
    for (size_t length = 0; length < saved_.size(); ++length) {
        const Bytes cut(saved_.begin(), saved_.begin() + static_cast<long>(length));
        EXPECT_FALSE(engine::CheckPngFile(cut, size, why)) << "cut to " << length;
    }
    for (size_t at = 8; at < saved_.size(); ++at) {
        Bytes changed = saved_;
        changed[at] ^= 0x10;
        EXPECT_FALSE(engine::CheckPngFile(changed, size, why)) << "byte " << at;
    }
    const Bytes cut(saved_.begin(), saved_.end() - 3);
    EXPECT_FALSE(engine::CheckPngFile(cut, size, why));
    EXPECT_EQ(why, "the PNG file is cut short");
}

// A chunk's checksum, a bit at a time, as the format defines it.
uint32_t BitwiseCrc(const uint8_t* bytes, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// Chunks of every length from nothing to a few steps of eight bytes, each checksum over its
// type and data whatever their length: taken whole, and refused with any byte changed.
TEST_F(PngHeaderTest, ChunksOfEveryLengthAreCheckedByTheirChecksums) {
    Bytes file(saved_.begin(), saved_.begin() + 33);  // the signature and the header chunk
    for (uint32_t length = 0; length < 40; ++length) {
        const size_t start = file.size();
        for (int shift = 24; shift >= 0; shift -= 8)
            file.push_back(static_cast<uint8_t>(length >> shift));
        file.insert(file.end(), {'t', 'E', 'X', 't'});
        for (uint32_t i = 0; i < length; ++i) file.push_back(static_cast<uint8_t>(i * 37 + length));
        const uint32_t crc = BitwiseCrc(file.data() + start + 4, 4 + size_t{length});
        for (int shift = 24; shift >= 0; shift -= 8)
            file.push_back(static_cast<uint8_t>(crc >> shift));
    }
    file.insert(file.end(), saved_.begin() + 33, saved_.end());  // the data and the end
    engine::PixelSize size;
    std::string why;
    ASSERT_TRUE(engine::CheckPngFile(file, size, why)) << why;
    EXPECT_EQ(size, (engine::PixelSize{3, 2}));
    for (size_t at = 33; at < file.size(); ++at) {
        Bytes changed = file;
        changed[at] ^= 0x01;
        EXPECT_FALSE(engine::CheckPngFile(changed, size, why)) << "byte " << at;
    }
}

// Only the header chunk and the end: a picture without pixels.
TEST_F(PngHeaderTest, AFileWithoutImageDataIsRefused) {
    // The saved file's chunks: the header (8 + 25 bytes), then data, then the end (12 bytes).
    Bytes bare(saved_.begin(), saved_.begin() + 33);
    bare.insert(bare.end(), saved_.end() - 12, saved_.end());
    engine::PixelSize size;
    std::string why;
    EXPECT_FALSE(engine::CheckPngFile(bare, size, why));
    EXPECT_EQ(why, "the PNG file has no image data");
}

// The decoder is never given a picture too large to hold: the file is refused by its header.
TEST_F(PngHeaderTest, LoadingAPictureTooLargeIsRefusedByItsHeader) {
    Bytes huge = Header(23200, 23200);
    huge.insert(huge.end(), saved_.begin() + 33, saved_.end());
    std::ofstream(path_, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(huge.data()), static_cast<long>(huge.size()));
    engine::Image image;
    std::string error;
    EXPECT_FALSE(engine::LoadPng(path_, image, error));
    EXPECT_NE(error.find(path_ + ": the picture is 23200 x 23200 pixels"), std::string::npos)
        << error;
    EXPECT_TRUE(image.empty());
}

}  // namespace
