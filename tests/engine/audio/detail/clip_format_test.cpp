/*
 * Builds small WAV and Ogg files in memory and checks the channels, rate, frames and length that
 * ReadClipFormat reports, or that it returns nothing for bytes that are no sound. The WAV data
 * comes from WavBytes and is then cut or overwritten in places; the Ogg files are put together
 * from OggPage and VorbisIdentification. The Ogg packets after the header hold filler bytes, so
 * the length has to come from the page headers and not from decoding.
 */
#include "engine/audio/detail/clip_format.h"

#include <gtest/gtest.h>

#include "support/wav_file.h"

namespace {

using engine::ReadClipFormat;
using testing_support::PutLe;
using testing_support::PutTag;
using testing_support::WavBytes;

TEST(ClipFormat, WavLengthFromItsFormatAndData) {
    struct Case {
        std::uint32_t frames;
        int rate;
        int channels;
        double seconds;
    };
    // A frame is one sample for each channel, so 11025 frames at 44100 last 0.25 s in stereo too.
    // No frames at all is a valid clip of length 0, not a refusal.
    for (const Case& c :
         {Case{22050, 22050, 1, 1.0}, Case{11025, 44100, 2, 0.25}, Case{0, 44100, 1, 0.0}}) {
        auto format = ReadClipFormat(WavBytes(c.frames, c.rate, c.channels));
        ASSERT_TRUE(format) << c.frames;
        EXPECT_EQ(format->sampleRate, c.rate);
        EXPECT_EQ(format->channels, c.channels);
        EXPECT_EQ(format->frames, c.frames);
        EXPECT_DOUBLE_EQ(format->length(), c.seconds);
    }
}

TEST(ClipFormat, WavChunksBeforeTheFormatAreSkippedWithTheirPadding) {
    std::vector<std::uint8_t> list;
    PutTag(list, "LIST");
    // The size of 3 leaves out the pad byte, so a reader that moved on by 3 would look for the
    // next tag one byte early and miss the format. With the chunk skipped properly, 4410 frames at
    // 44100 give 0.1 s.
    PutLe(list, 3, 4);  // odd size: one pad byte follows
    list.insert(list.end(), {'a', 'b', 'c', 0});
    auto format = ReadClipFormat(WavBytes(4410, 44100, 1, list));
    ASSERT_TRUE(format);
    EXPECT_DOUBLE_EQ(format->length(), 0.1);
}

TEST(ClipFormat, AWavCutShortCountsWhatItHolds) {
    auto bytes = WavBytes(1000, 1000, 1);
    // The header still announces 2000 bytes; the 1000 that are left make 500 mono frames of two
    // bytes each.
    bytes.resize(bytes.size() - 1000);  // half of the 2000 data bytes gone
    auto format = ReadClipFormat(bytes);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->frames, 500u);
}

TEST(ClipFormat, RefusesWhatIsNoSound) {
    auto noFormat = WavBytes(100);
    noFormat[12] = 'x';  // "fmt " renamed: the data comes without a format
    auto zeroRate = WavBytes(100);
    // Bytes 24 to 27 hold the sample rate. The length is frames divided by the rate, so a rate of
    // 0 has to be refused.
    zeroRate[24] = zeroRate[25] = zeroRate[26] = zeroRate[27] = 0;
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},       {'R', 'I', 'F', 'F'},       std::vector<std::uint8_t>(64, 0), noFormat,
        zeroRate, {'O', 'g', 'g', 'S', 0, 2},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_FALSE(ReadClipFormat(cases[i])) << "case " << i;
}

// One Ogg page holding one packet; the CRC is not checked by the reader.
std::vector<std::uint8_t> OggPage(std::uint64_t granule, const std::vector<std::uint8_t>& packet) {
    std::vector<std::uint8_t> page;
    PutTag(page, "OggS");
    page.push_back(0);
    page.push_back(0);
    // The granule position is a 64-bit little-endian field, written as two 32-bit halves with the
    // low one first.
    PutLe(page, static_cast<std::uint32_t>(granule), 4);
    PutLe(page, static_cast<std::uint32_t>(granule >> 32), 4);
    PutLe(page, 1, 4);  // serial
    PutLe(page, 0, 4);  // sequence
    PutLe(page, 0, 4);  // CRC
    // One segment, then its size in a single byte. In Ogg a size of 255 means that the packet goes
    // on in the next segment, so a packet given to this helper must be shorter than 255 bytes; the
    // longest here has 30.
    page.push_back(1);
    page.push_back(static_cast<std::uint8_t>(packet.size()));
    page.insert(page.end(), packet.begin(), packet.end());
    return page;
}

std::vector<std::uint8_t> VorbisIdentification(int channels, int rate) {
    std::vector<std::uint8_t> packet = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    PutLe(packet, 0, 4);
    packet.push_back(static_cast<std::uint8_t>(channels));
    PutLe(packet, static_cast<std::uint32_t>(rate), 4);
    // The fields so far take 7 + 4 + 1 + 4 = 16 bytes; the rest of the 30-byte header stays zero.
    packet.resize(30, 0);
    return packet;
}

TEST(ClipFormat, OggVorbisLengthFromTheLastFinishedPage) {
    std::vector<std::uint8_t> file = OggPage(0, VorbisIdentification(2, 48000));
    // A granule position with all bits set marks a page on which no packet ends, so the last page
    // gives no time. The length comes from the page before it: 120000 / 48000 = 2.5 s.
    for (auto page : {OggPage(48000, {1, 2, 3}), OggPage(120000, {4, 5}), OggPage(~0ull, {6})}) {
        file.insert(file.end(), page.begin(), page.end());
    }
    auto format = ReadClipFormat(file);
    ASSERT_TRUE(format);
    EXPECT_EQ(format->channels, 2);
    EXPECT_EQ(format->sampleRate, 48000);
    EXPECT_DOUBLE_EQ(format->length(), 2.5);
}

TEST(ClipFormat, OggWithoutAVorbisHeaderIsRefused) {
    std::vector<std::uint8_t> notVorbis = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd'};
    // Padded to the same 30 bytes as a Vorbis header, so the refusal is due to the content and not
    // to the size.
    notVorbis.resize(30, 0);
    EXPECT_FALSE(ReadClipFormat(OggPage(0, notVorbis)));
}

}  // namespace
