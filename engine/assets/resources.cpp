/*
 * Finds the assets folder and turns resource paths into files beneath it. A load passes from
 * LoadText to LoadBytes to Find, which checks the path, asks Root for the folder and tries the
 * extensions of the kind. The search for the folder runs on first need and its outcome, good or
 * bad, is kept in one process-wide state. SetOverride marks that state stale, so the next request
 * searches again.
 */
#include "engine/assets/resources.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/program.h"
#include "engine/platform/paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// After a search, exactly one of root and problem is non-empty.
struct LocatorState {
    std::string overrideDir;
    std::string root;
    std::string problem;  // why root is empty
    bool located = false;
    // Set once the problem has been logged or handed to a caller, so it is not logged again.
    bool reported = false;
};

LocatorState& State() {
    static LocatorState state;
    return state;
}

// The error_code form turns a failed lookup, such as one without permission, into false instead of
// an exception.
bool IsDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Works on the text alone, without touching the disk. "/usr/bin/../share/game/assets" becomes
// "/usr/share/game/assets"; the length test keeps a lone "/" whole.
std::string Clean(const fs::path& path) {
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

// Clearing located is enough, since Located resets the other fields when it searches again.
void Resources::SetOverride(std::string directory) {
    State().overrideDir = std::move(directory);
    State().located = false;
}

std::string Resources::LocateRoot(const std::string& overrideDir, const std::string& exeDir,
                                  const std::string& programName) {
    // An override that is not a folder gives an empty result rather than falling through to the
    // other places, so a mistyped folder shows up as an error.
    if (!overrideDir.empty()) return IsDirectory(overrideDir) ? Clean(overrideDir) : std::string();
    if (exeDir.empty()) return {};
    if (IsDirectory(fs::path(exeDir) / "assets")) return Clean(fs::path(exeDir) / "assets");
    if (programName.empty()) return {};
    fs::path installed = fs::path(exeDir) / ".." / "share" / programName / "assets";
    return IsDirectory(installed) ? Clean(installed) : std::string();
}

namespace {

LocatorState& Located() {
    LocatorState& state = State();
    if (!state.located) {
        // Set before the outcome is known, so a failed search is not repeated on each request.
        state.located = true;
        state.reported = false;
        const std::string exeDir = ExecutableDirectory();
        state.root = Resources::LocateRoot(state.overrideDir, exeDir, Program::Current().name);
        state.problem.clear();
        if (state.root.empty()) {
            state.problem =
                state.overrideDir.empty()
                    ? "none beside the program (" + exeDir + "assets) nor in its install prefix"
                    : "the assets folder " + state.overrideDir + " does not exist";
        }
    }
    return state;
}

}  // namespace

// The reference is to the shared state, so its text changes when a later override leads to a new
// search.
const std::string& Resources::Root() {
    LocatorState& state = Located();
    if (!state.problem.empty() && !state.reported) {
        state.reported = true;
        Log::Error("no assets folder: " + state.problem);
    }
    return state.root;
}

std::string Resources::RootProblem() {
    LocatorState& state = Located();
    state.reported = true;
    return state.problem;
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    // As end + 1 can equal the size, "map/" gets one more round, whose empty part is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        // A NUL would cut the file name short when it reaches the system, so the file opened would
        // differ from the path checked.
        if (part.find('\\') != std::string_view::npos ||
            part.find('\0') != std::string_view::npos) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

const std::vector<std::string_view>& Resources::Extensions(ResourceKind kind) {
    static const std::vector<std::string_view> text = {".txt"};
    static const std::vector<std::string_view> clip = {".wav", ".ogg"};
    static const std::vector<std::string_view> image = {".png"};
    switch (kind) {
        case ResourceKind::Text:
            return text;
        case ResourceKind::Clip:
            return clip;
        case ResourceKind::Image:
            return image;
    }
    // Reached only by a value outside the enum.
    return text;
}

// A refused path is logged, but a missing file is not; the caller decides whether that matters.
std::optional<std::string> Resources::Find(std::string_view path, ResourceKind kind) {
    if (!IsSafePath(path)) {
        Log::Error("refused resource path '" + std::string(path) + "'");
        return std::nullopt;
    }
    const std::string& root = Root();
    if (root.empty()) return std::nullopt;
    // For the clip "walk", walk.wav is tried before walk.ogg, so the first wins if both exist.
    for (std::string_view extension : Extensions(kind)) {
        std::string file = root + "/" + std::string(path) + std::string(extension);
        if (IsRegularFile(file)) return file;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path,
                                                              ResourceKind kind) {
    std::optional<std::string> file = Find(path, kind);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Error("cannot open " + *file);
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::optional<std::vector<std::uint8_t>> bytes = LoadBytes(path, ResourceKind::Text);
    if (!bytes) return std::nullopt;
    // The bytes are copied as they are, with line ends unchanged.
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
