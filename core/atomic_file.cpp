// POSIX file calls: every step checked, the temporary file removed when a step fails.
#include "core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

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

std::string NameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A name clash (another host's writer with the same pid on a shared folder, or a leftover of
// a killed process whose pid came back) only moves on to the next number; this many in a row
// means something else is wrong.
constexpr int kTemporaryAttempts = 64;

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

// Creates a temporary that is this write's alone: exclusively, never through a link, and never
// by removing what is there (another writer's file in the middle of its save).
int CreateTemporary(const std::string& path, std::string& temporary, std::string& error) {
    static std::atomic<unsigned> counter{0};
    const std::string stem = path + "." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        temporary = stem + std::to_string(counter++) + ".tmp";
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    error = Failure("cannot create", temporary, errno);
    return -1;
}

std::string WriteAndSwap(Descriptor& file, const std::string& temporary, const std::string& path,
                         std::span<const std::uint8_t> bytes) {
    if (auto error = WriteAll(file.get(), bytes, temporary); !error.empty()) return error;
    if (::fsync(file.get()) != 0) return Failure("cannot flush", temporary, errno);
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
    std::string temporary, error;
    Descriptor file(CreateTemporary(path, temporary, error));
    if (!file.valid()) return error;
    error = WriteAndSwap(file, temporary, path, bytes);
    if (!error.empty()) ::unlink(temporary.c_str());  // ours alone, so ours to remove
    return error;
}

bool IsTemporaryOf(const std::string& path, const std::string& name) {
    const std::string base = NameOf(path);
    if (name == base + ".tmp") return true;
    std::string_view rest(name);
    if (!rest.starts_with(base + ".") || !rest.ends_with(".tmp")) return false;
    rest.remove_prefix(base.size() + 1);
    rest.remove_suffix(4);
    const auto dot = rest.find('.');
    return dot != std::string_view::npos && AllDigits(rest.substr(0, dot)) &&
           AllDigits(rest.substr(dot + 1));
}

int RemoveLeftoverTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : fs::directory_iterator(FolderOf(path), ec)) {
        const fs::path& found = entry.path();
        if (!IsTemporaryOf(path, found.filename().string())) continue;
        if (fs::is_directory(fs::symlink_status(found, ec))) continue;  // not one of ours
        if (::unlink(found.c_str()) == 0) ++removed;
    }
    return removed;
}

int OpenReadOnly(const char* path) {
    return ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

FileBytes ReadFileBytes(const std::string& path, std::size_t maxSize, OpenForReading open) {
    FileBytes result;
    // Looked at before it is opened: opening a FIFO waits for a writer, and opening a device
    // may do something to it.
    struct stat kind {};
    if (::stat(path.c_str(), &kind) != 0) {
        if (errno == ENOENT) {
            result.status = FileBytes::Status::Missing;
        } else {
            result.error = Failure("cannot inspect", path, errno);
        }
        return result;
    }
    if (!S_ISREG(kind.st_mode)) {
        result.error = path + " is not a regular file";
        return result;
    }
    Descriptor file(open(path.c_str()));
    if (!file.valid()) {
        if (errno == ENOENT) {
            result.status = FileBytes::Status::Missing;
        } else {
            result.error = Failure("cannot open", path, errno);
        }
        return result;
    }
    // Again on what was opened: the name may have been given to something else in between.
    struct stat info {};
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
    for (;;) {
        ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = Failure("cannot read", path, errno);
            return result;
        }
        if (n == 0) break;
        result.bytes.insert(result.bytes.end(), buffer, buffer + n);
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
