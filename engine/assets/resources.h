// Packaged resources by path ("walk", "Levels/7", "map/3"), read from the game's assets folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a resource is decides which file extensions its path may take.
enum class ResourceKind { Text, Clip, Image };

class Resources {
  public:
    // Chosen by the program's command line; when set it is the only folder searched.
    static void SetOverride(std::string directory);
    // The assets folder in use, without a trailing slash; empty (logged once) when none exists.
    static const std::string& Root();
    // Why there is no assets folder; empty when there is one. Whoever asks reports it, so
    // Root() logs nothing more.
    static std::string RootProblem();

    // The file of a resource, trying the extensions of its kind in order; empty when the
    // resource is missing or its path is refused.
    static std::optional<std::string> Find(std::string_view path, ResourceKind kind);
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path,
                                                              ResourceKind kind);

    // Resource paths come from game data: only relative paths of plain names may pass, so a
    // path never leads out of the assets folder.
    static bool IsSafePath(std::string_view path);
    static const std::vector<std::string_view>& Extensions(ResourceKind kind);
    // The assets folder for an executable in exeDir: the override alone when given, else
    // <exeDir>/assets, else <exeDir>/../share/<programName>/assets; empty when none is a folder.
    static std::string LocateRoot(const std::string& overrideDir, const std::string& exeDir,
                                  const std::string& programName);
};

}  // namespace engine
