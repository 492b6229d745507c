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
    // Read: bytes hold the file. TooBig: a regular file longer than maxSize, left unread.
    // Failed: the file could not be read at all (no access, an I/O error, not a plain file).
    enum class Status { Read, Missing, TooBig, Failed };
    Status status = Status::Failed;
    std::vector<std::uint8_t> bytes;
    std::string error;  // for TooBig and Failed
};

// Opens a file for reading the way ::open does: a descriptor, or -1 with errno set. Tests
// pass one that fails, since permission bits do not stop a test run as root.
using OpenForReading = int (*)(const char* path);
int OpenReadOnly(const char* path);

// Reads the whole file.
FileBytes ReadFileBytes(const std::string& path, std::size_t maxSize,
                        OpenForReading open = OpenReadOnly);

}  // namespace glimmer
