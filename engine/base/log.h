// The one log of the program: information and error lines, to the console or to whoever listens.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Error(std::string_view line);

    // Replaces where lines go; an empty sink restores the console (info to stdout, errors to
    // stderr). Returns the sink that was in place so a caller can put it back.
    static Sink SetSink(Sink sink);
};

}  // namespace engine
