// A sound clip: a packaged sound file found by resource name, with its format and length.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// What a sound file says of itself: its rate, channels and length in frames.
struct ClipFormat {
    int sampleRate = 0;
    int channels = 0;
    std::uint64_t frames = 0;

    double length() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0; }
};

class AudioClip {
  public:
    AudioClip(std::string name, std::string file, ClipFormat format)
        : name_(std::move(name)), file_(std::move(file)), format_(format) {}

    // The clip at a resource path ("walk"), or null when there is none. A file that is there
    // but cannot be read as a sound is logged and also gives null. A clip found is kept while
    // the assets folder stays the same: loading it again gives the same clip, unread.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    static std::shared_ptr<AudioClip> FromFile(std::string name, const std::string& file);

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    const ClipFormat& format() const { return format_; }
    // Seconds.
    double length() const { return format_.length(); }

  private:
    std::string name_;
    std::string file_;
    ClipFormat format_;
};

}  // namespace engine
