// Whole-file reads and crash-safe whole-file replacement for small files (the save record).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace glimmer {

// Writes bytes to path + ".tmp" in the same folder, flushes it to disk, renames it over path
// and flushes the folder: after a crash or power cut at any moment path holds either the old
// or the new contents. Returns empty on success, otherwise why it failed (path is untouched).
std::string WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

struct FileBytes {
    enum class Status { Read, Missing, Failed };
    Status status = Status::Failed;
    std::vector<std::uint8_t> bytes;
    std::string error;  // for Failed
};

// Reads the whole file; a file longer than maxSize is Failed, not read.
FileBytes ReadFileBytes(const std::string& path, std::size_t maxSize);

}  // namespace glimmer
