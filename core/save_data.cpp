// SaveData: lazy load, upgrade of old records, damaged files kept aside, atomic saves.
#include "core/save_data.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/atomic_file.h"
#include "core/save_data_codec.h"
#include "engine/assets/assets.h"
#include "engine/base/base.h"

namespace glimmer {
namespace {

// Far above any record; a bigger file is damage and is not read into memory.
constexpr std::size_t kMaxSaveFileSize = 1 << 20;

std::optional<SaveDataPart>& Record() {
    static std::optional<SaveDataPart> data;
    return data;
}

std::optional<std::string>& StoredPath() {
    static std::optional<std::string> path;
    return path;
}

void KeepAside(const std::string& path, const std::string& reason) {
    const std::string bad = path + ".bad";
    std::error_code ec;
    std::filesystem::rename(path, bad, ec);
    if (ec) {
        engine::Log::Error("save file " + path + " is unreadable (" + reason + ") and cannot be kept as " +
                           bad + " (" + ec.message() + "); starting from the defaults");
    } else {
        engine::Log::Error("save file " + path + " is unreadable (" + reason + "); kept as " + bad +
                           ", starting from the defaults");
    }
}

void Upgrade(SaveDataPart& record) {
    record.remererLightSize = 1.0f;
    record.remererLightRandColor = false;
    record.version = SaveDataPart::VERSION;
}

}  // namespace

const std::string& SaveData::Path() {
    auto& path = StoredPath();
    if (!path) {
        const std::string folder = engine::DataDirectory::Path();
        path = folder.empty() ? std::string() : folder + "/sd.save";
    }
    return *path;
}

SaveDataPart& SaveData::Data() {
    if (!Record()) Load();
    return *Record();
}

void SaveData::Load() {
    const std::string& path = Path();
    if (path.empty()) {
        engine::Log::Error("no data folder for the save file; progress is kept only until the game ends");
        Record() = SaveDataPart{};
        return;
    }
    FileBytes file = ReadFileBytes(path, kMaxSaveFileSize);
    if (file.status == FileBytes::Status::Read) {
        DecodedSaveData decoded = DecodeSaveData(file.bytes);
        if (decoded.record) {
            Record() = *decoded.record;
            if (Record()->version > 1) return;
            Upgrade(*Record());
            Save();
            return;
        }
        KeepAside(path, decoded.error);
    } else if (file.status == FileBytes::Status::Failed) {
        KeepAside(path, file.error);
    }
    Record() = SaveDataPart{};
    Save();
}

void SaveData::Save() {
    const SaveDataPart& record = Data();
    const std::string& path = Path();
    if (path.empty()) {
        engine::Log::Error("cannot save the record: there is no data folder");
        return;
    }
    std::string error = WriteFileAtomically(path, EncodeSaveData(record));
    if (!error.empty()) engine::Log::Error("cannot save the record to " + path + ": " + error);
}

void SaveData::Delete() {
    const std::string& path = Path();
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) engine::Log::Error("cannot delete the save file " + path + ": " + ec.message());
}

void SaveData::ForgetForTesting() {
    Record().reset();
    StoredPath().reset();
}

}  // namespace glimmer
