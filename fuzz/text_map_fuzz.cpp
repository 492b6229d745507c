// Fuzzes the text map reader: any text gives placed pieces and refusals, never a crash. Every
// line is either read or refused once, in order, a refusal names the map and its line, and
// every number read is finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "level/text_map.h"

namespace {

bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The line number of "M line N: why", or 0.
int RefusedLine(const std::string& error) {
    const std::string prefix = "M line ";
    if (error.rfind(prefix, 0) != 0) return 0;
    size_t colon = error.find(": ", prefix.size());
    if (colon == std::string::npos || colon == prefix.size() || colon - prefix.size() > 9) return 0;
    int line = 0;
    for (size_t i = prefix.size(); i < colon; ++i) {
        if (error[i] < '0' || error[i] > '9') return 0;
        line = line * 10 + (error[i] - '0');
    }
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    glimmer::TextMap map = glimmer::ParseTextMap(text, "M");

    size_t lineCount = 1;
    for (char c : text) lineCount += c == '\n';
    if (lineCount > 1 && text.back() == '\n') --lineCount;  // a final line feed ends a line
    if (map.lines.size() + map.errors.size() != lineCount) std::abort();

    // Read and refused lines together cover 1..lineCount, each once, each list in order.
    std::string seen(lineCount + 1, '.');
    int last = 0;
    for (const auto& line : map.lines) {
        if (line.number <= last || line.number > static_cast<int>(lineCount)) std::abort();
        if (line.name.find('|') != std::string::npos || line.name.find('\n') != std::string::npos)
            std::abort();
        if (!Finite(line.position) || !Finite(line.rotation) || !Finite(line.scale)) std::abort();
        seen[static_cast<size_t>(line.number)] = 'r';
        last = line.number;
    }
    last = 0;
    for (const auto& error : map.errors) {
        int line = RefusedLine(error);
        if (line <= last || line > static_cast<int>(lineCount)) std::abort();
        if (seen[static_cast<size_t>(line)] != '.') std::abort();
        seen[static_cast<size_t>(line)] = 'e';
        last = line;
    }
    if (!Finite(glimmer::StringToVector3(text))) std::abort();
    return 0;
}
