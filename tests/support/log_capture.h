// Captures log lines for the life of the object, so a test can read what the game logged.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace testing_support {

class LogCapture {
  public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture() {
        // The sink keeps a pointer to this object, which is why copying is deleted.
        previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            lines_.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { engine::Log::SetSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    std::vector<std::string> Texts(engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& l : lines_) {
            if (l.level == level) out.push_back(l.text);
        }
        return out;
    }
    std::vector<std::string> Errors() const { return Texts(engine::LogLevel::Error); }
    std::vector<std::string> Infos() const { return Texts(engine::LogLevel::Info); }
    bool Contains(const std::string& text) const {
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const Line& l) { return l.text == text; });
    }
    // Forgets what was logged so far, a repeat's count too: the next line is seen afresh.
    void Clear() {
        engine::Log::Flush();
        lines_.clear();
    }

  private:
    std::vector<Line> lines_;
    engine::Log::Sink previous_;
};

}  // namespace testing_support
