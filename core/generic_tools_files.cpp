// GenericTools' text file helpers: whole-file UTF-8 reads and writes, listing by pattern,
// moving and deleting. Failures of the file system throw; nothing is reported as done that
// was not done.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "core/generic_tools.h"

namespace glimmer {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// '*' matches any run of characters, '?' any one; everything else matches itself.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    size_t n = 0, p = 0;
    size_t starAt = std::string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        // The wildcard first: a '*' in the name is a character like any other.
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// A file in the sense of these helpers: anything there but a directory.
bool IsFile(const fs::path& path) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

}  // namespace

void GenericTools::SaveFile(const std::string& path, const std::string& file) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot open for writing: " + path);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
        out.close();
        if (!out) throw std::runtime_error("write failed: " + path);
    }
    engine::Log::Info("write success " + path);
}

std::optional<std::string> GenericTools::ReadFile(const std::string& path) {
    if (!IsFile(path)) {
        engine::Log::Error("read file no path:" + path);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open for reading: " + path);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("read failed: " + path);
    if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    engine::Log::Info("read success " + path);
    return text;
}

std::vector<std::string> GenericTools::GetFilesName(const std::string& path,
                                                    const std::string& filetype) {
    const std::string pattern = "*." + filetype;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
        std::string name = entry.path().filename().string();
        if (!entry.is_directory() && MatchesPattern(name, pattern)) names.push_back(name);
    }
    // The file system's order differs between machines; sorted, a run repeats.
    std::sort(names.begin(), names.end());
    return names;
}

void GenericTools::TraverseTxtFiles(const std::string& path,
                                    const std::function<std::string(const std::string&)>& deal) {
    if (!deal) return;
    for (const std::string& name : GetFilesName(path, "txt")) {
        const std::string file = (fs::path(path) / name).string();
        std::optional<std::string> text = ReadFile(file);
        if (text) SaveFile(file, deal(*text));
    }
}

void GenericTools::RenameFile(const std::string& oldpath, const std::string& newpath) {
    if (!IsFile(oldpath)) return;
    // Never overwrite: a move onto an existing file would silently lose that file.
    if (fs::exists(fs::symlink_status(newpath))) {
        throw fs::filesystem_error("rename target exists", oldpath, newpath,
                                   std::make_error_code(std::errc::file_exists));
    }
    std::error_code ec;
    fs::rename(oldpath, newpath, ec);
    if (ec == std::errc::cross_device_link) {
        fs::copy_file(oldpath, newpath, fs::copy_options::none);
        fs::remove(oldpath);
    } else if (ec) {
        throw fs::filesystem_error("rename failed", oldpath, newpath, ec);
    }
}

void GenericTools::DeleteFile(const std::string& path) {
    fs::file_status status = fs::symlink_status(path);
    if (fs::is_directory(status)) {
        throw fs::filesystem_error("not a file", path,
                                   std::make_error_code(std::errc::is_a_directory));
    }
    // A missing file is nothing to delete and nothing to report.
    if (fs::remove(path)) engine::Log::Info("delete " + path);
}

}  // namespace glimmer
