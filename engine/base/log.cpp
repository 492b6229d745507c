/*
 * Passes lines on to one sink shared by all callers and holds back repeats. Write compares each
 * line with the last one kept: an equal one only raises a counter, a different one first sends
 * that count as a summary. Flush and Replace send the count too, then let the next line through
 * whatever it says. One mutex covers both the state and the sink calls.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

void ConsoleSink(LogLevel level, std::string_view line) {
    std::FILE* out = level == LogLevel::Error ? stderr : stdout;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

class LogState {
  public:
    ~LogState() {
        // Other sinks may hold what no longer lives at exit; the console always does.
        if (sink_.target<void (*)(LogLevel, std::string_view)>()) Flush();
    }

    void Write(LogLevel level, std::string_view line) {
        std::lock_guard lock(mutex_);
        if (held_ && level == lastLevel_ && line == last_) {
            ++repeats_;
            return;
        }
        // Must run before last_ and lastLevel_ change, as the summary is built from them: A, A, A,
        // B goes out as A, "A (repeated 2 times)", B.
        FlushLocked();
        last_.assign(line);
        lastLevel_ = level;
        held_ = true;
        sink_(level, line);
    }

    void Flush() {
        std::lock_guard lock(mutex_);
        FlushLocked();
        held_ = false;
    }

    Log::Sink Replace(Log::Sink sink) {
        std::lock_guard lock(mutex_);
        FlushLocked();
        held_ = false;
        Log::Sink previous = std::move(sink_);
        sink_ = sink ? std::move(sink) : Log::Sink(ConsoleSink);
        return previous;
    }

  private:
    void FlushLocked() {
        if (repeats_ == 0) return;
        const std::string summary = last_ + " (repeated " + std::to_string(repeats_) +
                                    (repeats_ == 1 ? " time)" : " times)");
        // Cleared before the sink runs: a sink that logs comes back here and would otherwise send
        // the same count again.
        repeats_ = 0;
        sink_(lastLevel_, summary);
    }

    // Recursive: a sink may itself log.
    std::recursive_mutex mutex_;
    Log::Sink sink_ = ConsoleSink;
    std::string last_;
    LogLevel lastLevel_ = LogLevel::Info;
    bool held_ = false;
    size_t repeats_ = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view line) {
    State().Write(LogLevel::Info, line);
}
void Log::Error(std::string_view line) {
    State().Write(LogLevel::Error, line);
}
void Log::Flush() {
    State().Flush();
}

Log::Sink Log::SetSink(Sink sink) {
    return State().Replace(std::move(sink));
}

}  // namespace engine
