/*
 * Checks how a sound's rate, channels and length are read from WAV and Ogg Vorbis bytes. WavBytes
 * supplies the WAV input, while OggPage and VorbisIdentification below build the Ogg streams. The
 * tests go from whole buffers, through the head of a WAV taken with its file's size, to files on
 * disk opened by AudioClip. Input that is no sound must give an empty result.
 */
#include "engine/audio/detail/clip_format.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "support/temp_folder.h"
#include "support/wav_file.h"

namespace {

using engine::ReadClipFormat;
using engine::ReadWavHead;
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
    // Length is frames over rate, whatever the channels: 11025 frames at 44100 last 0.25 s in
    // stereo too. A WAV with no frames is still a sound, of length 0.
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
    PutLe(list, 3, 4);  // odd size: one pad byte follows
    // The pad byte is not counted in the chunk's size of 3. A reader that skipped only 3 bytes
    // would look for the next chunk one byte early and miss the format.
    list.insert(list.end(), {'a', 'b', 'c', 0});
    auto format = ReadClipFormat(WavBytes(4410, 44100, 1, list));
    ASSERT_TRUE(format);
    EXPECT_DOUBLE_EQ(format->length(), 0.1);
}

TEST(ClipFormat, AWavCutShortCountsWhatItHolds) {
    auto bytes = WavBytes(1000, 1000, 1);
    bytes.resize(bytes.size() - 1000);  // half of the 2000 data bytes gone
    auto format = ReadClipFormat(bytes);
    ASSERT_TRUE(format);
    // The header still claims 2000 data bytes. At two bytes a frame, the 1000 that are left make
    // 500 frames.
    EXPECT_EQ(format->frames, 500u);
}

TEST(ClipFormat, RefusesWhatIsNoSound) {
    auto noFormat = WavBytes(100);
    // The first chunk starts at byte 12, after "RIFF", the size and "WAVE".
    noFormat[12] = 'x';  // "fmt " renamed: the data comes without a format
    auto zeroRate = WavBytes(100);
    // These four bytes hold the sample rate; with a rate of 0 the length would be a division by
    // zero.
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
    // The low half goes first, so the two writes make one little-endian field of 64 bits.
    PutLe(page, static_cast<std::uint32_t>(granule), 4);
    PutLe(page, static_cast<std::uint32_t>(granule >> 32), 4);
    PutLe(page, 1, 4);  // serial
    PutLe(page, 0, 4);  // sequence
    PutLe(page, 0, 4);  // CRC
    // One segment, whose size is the packet's. This holds only for packets shorter than 255 bytes:
    // in Ogg a segment of 255 means that the packet goes on in the next one.
    page.push_back(1);
    page.push_back(static_cast<std::uint8_t>(packet.size()));
    page.insert(page.end(), packet.begin(), packet.end());
    return page;
}

// The packet's type, its "vorbis" mark, version 0, then channels and rate. The fields after the
// rate stay zero, filling the packet to the 30 bytes this header takes.
std::vector<std::uint8_t> VorbisIdentification(int channels, int rate) {
    std::vector<std::uint8_t> packet = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    PutLe(packet, 0, 4);
    packet.push_back(static_cast<std::uint8_t>(channels));
    PutLe(packet, static_cast<std::uint32_t>(rate), 4);
    packet.resize(30, 0);
    return packet;
}

TEST(ClipFormat, OggVorbisLengthFromTheLastFinishedPage) {
    std::vector<std::uint8_t> file = OggPage(0, VorbisIdentification(2, 48000));
    // A granule position of all ones marks a page on which no packet ends, so it tells no time.
    // The length must come from the page before it: 120000 / 48000 = 2.5 s.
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
    // As long as a real Vorbis header, so it is the contents that get it refused and not the size.
    notVorbis.resize(30, 0);
    EXPECT_FALSE(ReadClipFormat(OggPage(0, notVorbis)));
}

// The first bytes of a long WAV tell its length from the file's size, as the whole file
// does; a head that stops before the data chunk begins, or claims more than the file, tells
// nothing (the caller reads on).
TEST(ClipFormat, AWavsHeadTellsItsLengthFromTheFilesSize) {
    std::vector<std::uint8_t> list;
    PutTag(list, "LIST");
    PutLe(list, 100, 4);
    list.resize(list.size() + 100, 'x');
    const std::vector<std::uint8_t> file = WavBytes(22050, 22050, 2, list);  // 88,200 data bytes
    // 12 bytes of RIFF header, 108 of list and 24 of format put "data" at byte 144. The list
    // covers bytes 12 to 119, so a head of 40 ends inside it.
    const size_t dataHeader = 12 + list.size() + 24;                         // where "data" is
    const struct {
        const char* what;
        size_t head;
        std::uint64_t fileSize;
        // No value means that the head must give no format. In the cut file, 4000 bytes fewer at 4
        // bytes a frame are 1000 frames fewer, hence 21050.
        std::optional<std::uint64_t> frames;
    } cases[] = {
        {"the whole file", file.size(), file.size(), 22050},
        {"through the data chunk's size", dataHeader + 8, file.size(), 22050},
        {"a few samples into the data", dataHeader + 64, file.size(), 22050},
        {"a file cut short", dataHeader + 8, file.size() - 4000, 21050},
        {"ending inside the data chunk's header", dataHeader + 7, file.size(), std::nullopt},
        {"ending inside the list", 40, file.size(), std::nullopt},
        {"ending inside the format", dataHeader - 4, file.size(), std::nullopt},
        {"more head than file", dataHeader + 8, dataHeader, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto format = ReadWavHead(std::span(file).first(c.head), c.fileSize);
        ASSERT_EQ(format.has_value(), c.frames.has_value());
        // Both sides are known to agree here, so past this line the expected frames are set.
        if (!format) continue;
        EXPECT_EQ(format->frames, *c.frames);
        EXPECT_EQ(format->channels, 2);
        EXPECT_EQ(format->sampleRate, 22050);
    }
}

// Clips read from their files: a long WAV, one whose leading chunks run past the first few
// kilobytes, a short one, and an Ogg stream (its length is at its end) all give their
// lengths; a file that is no sound gives none.
TEST(ClipFormat, ClipsReadFromFilesOfEveryShapeKnowTheirLengths) {
    testing_support::TempFolder folder("glimmer-clip");
    std::vector<std::uint8_t> bigList;
    PutTag(bigList, "LIST");
    PutLe(bigList, 9000, 4);
    bigList.resize(bigList.size() + 9000, 'x');
    std::vector<std::uint8_t> ogg = OggPage(0, VorbisIdentification(1, 8000));
    // The last page stands at 600 * 40 = 24000, which is 3 s at 8000 a second. Each page takes 28
    // + 20 bytes, so that one lies more than 28,000 bytes into the file, and the start alone
    // cannot give the length.
    for (int i = 1; i <= 600; ++i) {
        auto page = OggPage(static_cast<std::uint64_t>(i) * 40, std::vector<std::uint8_t>(20, 7));
        ogg.insert(ogg.end(), page.begin(), page.end());
    }
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::optional<double> seconds;
    } cases[] = {
        {"long.wav", WavBytes(44100, 22050), 2.0},
        {"listed.wav", WavBytes(2205, 22050, 1, bigList), 0.1},
        {"short.wav", WavBytes(441, 44100), 0.01},
        {"stream.ogg", ogg, 3.0},
        {"noise.wav", std::vector<std::uint8_t>(6000, 'n'), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = (folder.path() / c.name).string();
        testing_support::WriteFile(file, c.bytes);
        auto clip = engine::AudioClip::FromFile(c.name, file);
        ASSERT_EQ(clip != nullptr, c.seconds.has_value());
        if (clip) {
            EXPECT_DOUBLE_EQ(clip->length(), *c.seconds);
        }
    }
}

}  // namespace
