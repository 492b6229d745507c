// SaveData: lazy load, upgrade of old records, damaged files kept aside, unreadable ones left
// alone, atomic saves.
#include "core/save_data.h"

#include <filesystem>
#include <optional>
#include <system_error>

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

// Why the file on disk must not be written over in this run; empty while saves may go ahead.
std::string& Refusal() {
    static std::string why;
    return why;
}

OpenForReading& Opener() {
    static OpenForReading open = OpenReadOnly;
    return open;
}

// The first of "<path>.bad", "<path>.bad.1", ... that names nothing yet, so no damaged file
// ever replaces an earlier one.
std::string FreeDamagedName(const std::string& path) {
    std::string name = path + ".bad";
    for (int n = 1;; ++n) {
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(name, ec))) return name;
        name = path + ".bad." + std::to_string(n);
    }
}

// Moves a damaged file aside. When it cannot be moved it stays where it is and saves are
// refused, so it is never written over either.
void KeepDamaged(const std::string& path, const std::string& reason) {
    const std::string bad = FreeDamagedName(path);
    std::error_code ec;
    std::filesystem::rename(path, bad, ec);
    if (ec) {
        Refusal() = path + " is damaged and could not be kept as " + bad;
        engine::Log::Error("save file " + path + " is unreadable (" + reason +
                           ") and cannot be kept as " + bad + " (" + ec.message() +
                           "); playing from the defaults without saving");
        return;
    }
    engine::Log::Error("save file " + path + " is unreadable (" + reason + "); kept as " + bad +
                       ", starting from the defaults");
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
    Record() = SaveDataPart{};
    if (path.empty()) {
        engine::Log::Error(
            "no data folder for the save file; progress is kept only until the game ends");
        return;
    }
    FileBytes file = ReadFileBytes(path, kMaxSaveFileSize, Opener());
    switch (file.status) {
        case FileBytes::Status::Missing:
            break;
        case FileBytes::Status::Failed:
            Refusal() = path + " could not be read at start";
            engine::Log::Error(
                "cannot read the save file " + path + " (" + file.error +
                "); it is left as it is and this run plays from the defaults without saving");
            return;
        case FileBytes::Status::TooBig:
            KeepDamaged(path, file.error);
            break;
        case FileBytes::Status::Read: {
            DecodedSaveData decoded = DecodeSaveData(file.bytes);
            if (!decoded.record) {
                KeepDamaged(path, decoded.error);
                break;
            }
            Record() = *decoded.record;
            if (Record()->version > 1) return;
            Upgrade(*Record());
            break;
        }
    }
    Save();
}

bool SaveData::Save() {
    const SaveDataPart& record = Data();
    const std::string& path = Path();
    if (path.empty()) {
        engine::Log::Error("cannot save the record: there is no data folder");
        return false;
    }
    if (!Refusal().empty()) {
        engine::Log::Error("not saving the record: " + Refusal() + ", so it is kept untouched");
        return false;
    }
    std::string error = WriteFileAtomically(path, EncodeSaveData(record));
    if (!error.empty()) {
        engine::Log::Error("cannot save the record to " + path + ": " + error);
        return false;
    }
    return true;
}

void SaveData::Delete() {
    const std::string& path = Path();
    if (path.empty()) return;
    if (!Refusal().empty()) {
        engine::Log::Error("not deleting the save file: " + Refusal());
        return;
    }
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) engine::Log::Error("cannot delete the save file " + path + ": " + ec.message());
}

void SaveData::ForgetForTesting() {
    Record().reset();
    StoredPath().reset();
    Refusal().clear();
    Opener() = OpenReadOnly;
}

void SaveData::SetOpenerForTesting(OpenForReading open) {
    Opener() = open ? open : OpenReadOnly;
}

}  // namespace glimmer
