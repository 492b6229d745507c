// POSIX file calls: every step checked, the temporary file removed when a step fails.
#include "core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace glimmer {
namespace {

std::string Failure(const std::string& step, const std::string& path, int error) {
    return step + " " + path + ": " + std::strerror(error);
}

// "a/b" gives "a", a bare "b" gives "." and "/b" gives "/"; without the case for slash 0 the last
// would come out empty, which cannot be opened as a folder.
std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Owns one descriptor and closes it on every way out of a function. Copying is deleted because two
// owners would close the same number twice.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Close reports the last write errors on some file systems, so it is checked.
    int Close() {
        if (fd_ < 0) return 0;
        int result = ::close(fd_);
        // Forgetting the number makes the destructor do nothing after an explicit Close; a second
        // close could hit another file that has since been given the same number.
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

std::string WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than it was offered, so each turn continues at done: if the
        // first call takes 4096 of 10000, the next offers the remaining 5904. An empty span skips
        // the loop and leaves an empty file.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal came before anything was written, so done still holds and the same call is
            // repeated.
            if (errno == EINTR) continue;
            return Failure("cannot write", path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
    return {};
}

std::string WriteAndSwap(const std::string& temporary, const std::string& path,
                         std::span<const std::uint8_t> bytes) {
    // A stale temporary from a crash (or anything else by that name) goes first, so the
    // exclusive create never writes through a leftover link.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        return Failure("cannot remove the old", temporary, errno);
    }
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file.valid()) return Failure("cannot create", temporary, errno);
    if (auto error = WriteAll(file.get(), bytes, temporary); !error.empty()) return error;
    // The contents must reach the disk before the rename; otherwise a power cut could leave path
    // naming a file whose data was never stored.
    if (::fsync(file.get()) != 0) return Failure("cannot flush", temporary, errno);
    // Closed by hand rather than by the destructor, so that a late write error still stops the
    // swap while path holds the old contents.
    if (file.Close() != 0) return Failure("cannot close", temporary, errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return Failure("cannot rename " + temporary + " over", path, errno);
    }
    // The rename itself lives in the folder; without this a power cut may undo it.
    const std::string folder = FolderOf(path);
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());  // the new file is in place either way
    return {};
}

}  // namespace

std::string WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temporary = path + ".tmp";
    std::string error = WriteAndSwap(temporary, path, bytes);
    // Cleans up after a failure at any step. After success the rename has already taken the
    // temporary name away.
    if (!error.empty()) ::unlink(temporary.c_str());
    return error;
}

int OpenReadOnly(const char* path) {
    return ::open(path, O_RDONLY | O_CLOEXEC);
}

// The status starts as Failed, so the plain error exits only fill in the text; Missing, TooBig and
// Read are set where they are found.
FileBytes ReadFileBytes(const std::string& path, std::size_t maxSize, OpenForReading open) {
    FileBytes result;
    Descriptor file(open(path.c_str()));
    if (!file.valid()) {
        if (errno == ENOENT) {
            result.status = FileBytes::Status::Missing;
        } else {
            result.error = Failure("cannot open", path, errno);
        }
        return result;
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the checks and the reading concern the same
    // file even if path is replaced meanwhile.
    if (::fstat(file.get(), &info) != 0) {
        result.error = Failure("cannot inspect", path, errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = path + " is not a regular file";
        return result;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxSize) {
        result.status = FileBytes::Status::TooBig;
        result.error =
            path + " is " + std::to_string(info.st_size) + " bytes, more than a save can be";
        return result;
    }
    std::uint8_t buffer[4096];
    // Reads until end of file instead of trusting st_size, since the file can change length after
    // the check.
    for (;;) {
        ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = Failure("cannot read", path, errno);
            return result;
        }
        if (n == 0) break;
        result.bytes.insert(result.bytes.end(), buffer, buffer + n);
        // Checked after each block, so at most one buffer beyond the limit is ever held: with
        // maxSize 10000 the sizes go 4096, 8192, 12288 and the third stops it. A file of exactly
        // maxSize passes.
        if (result.bytes.size() > maxSize) {
            result.status = FileBytes::Status::TooBig;
            result.error =
                path + " grew past " + std::to_string(maxSize) + " bytes while being read";
            result.bytes.clear();
            return result;
        }
    }
    result.status = FileBytes::Status::Read;
    return result;
}

}  // namespace glimmer
