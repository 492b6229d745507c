/*
 * Passes log lines to one process-wide sink, the console until SetSink swaps it.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

void ConsoleSink(LogLevel level, std::string_view line) {
    std::FILE* out = level == LogLevel::Error ? stderr : stdout;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    // Flushed line by line, so little is lost if the program dies.
    std::fflush(out);
}

// A local static is built on first use, so static initialisers can log too.
Log::Sink& CurrentSink() {
    static Log::Sink sink = ConsoleSink;
    return sink;
}

}  // namespace

void Log::Info(std::string_view line) {
    CurrentSink()(LogLevel::Info, line);
}
void Log::Error(std::string_view line) {
    CurrentSink()(LogLevel::Error, line);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(ConsoleSink);
    return previous;
}

}  // namespace engine
