// Whole-file reads and crash-safe whole-file replacement for small files (the save record).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace glimmer {

// Writes bytes to a temporary file of this write's own beside path ("<path>.<pid>.<n>.tmp",
// created exclusively, so two writers never share one or remove each other's), flushes it to
// disk, renames it over path and flushes the folder: after a crash or power cut at any moment
// path holds either the old or the new contents. Returns empty on success, otherwise why it
// failed (path is untouched and the temporary is gone).
std::string WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// Whether name (a file name without its folder) is a temporary that WriteFileAtomically makes
// for path, by this process or any other, or the single "<path>.tmp" of older builds.
bool IsTemporaryOf(const std::string& path, const std::string& name);
// Removes what killed writers left of their temporaries for path. Only for a caller that knows
// no other writer is at work (it holds the folder's lock); returns how many it removed.
int RemoveLeftoverTemporaries(const std::string& path);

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
// Never waits: a FIFO or a device put in the file's place is opened without blocking.
int OpenReadOnly(const char* path);

// Reads the whole file. Anything but a regular file is Failed without being opened, so a
// FIFO, a device or a folder in its place neither hangs the read nor is touched.
FileBytes ReadFileBytes(const std::string& path, std::size_t maxSize,
                        OpenForReading open = OpenReadOnly);

}  // namespace glimmer
