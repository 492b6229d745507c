// The one log of the program: information and error lines, to the console or to whoever listens.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

// A line that repeats the line just before it (same level, same text) is held back and counted,
// so a fault met every frame fills no console: the first one goes out at once, and the count
// goes out as "<line> (repeated N times)" before the next different line, on Flush, when the
// sink changes, and at exit while the console is the sink.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Error(std::string_view line);
    // Sends the count of a held-back repeat now, if there is one; the next line goes out
    // whatever it repeats.
    static void Flush();

    // Replaces where lines go (the count held back goes to the sink it was counted for); an
    // empty sink restores the console (info to stdout, errors to stderr). Returns the sink that
    // was in place so a caller can put it back.
    static Sink SetSink(Sink sink);
};

}  // namespace engine
