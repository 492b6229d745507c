// SaveData: lazy load, upgrade of old records, out-of-range values brought back, damaged files
// kept aside, unreadable ones left alone, the data folder locked, atomic saves.
#include "core/save_data.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "core/folder_lock.h"
#include "core/save_data_codec.h"
#include "core/save_data_ranges.h"
#include "engine/assets/assets.h"
#include "engine/base/base.h"

namespace glimmer {
namespace {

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

std::unique_ptr<FolderLock>& Lock() {
    static std::unique_ptr<FolderLock> lock;
    return lock;
}

std::optional<SaveProblem>& FirstProblem() {
    static std::optional<SaveProblem> problem;
    return problem;
}

std::function<void(const SaveProblem&)>& ProblemListener() {
    static std::function<void(const SaveProblem&)> listener;
    return listener;
}

void Report(SaveProblem problem) {
    if (!FirstProblem()) FirstProblem() = problem;
    if (ProblemListener()) ProblemListener()(problem);
}

std::string FolderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

// Takes the data folder for this run (once: a second lock of this process would only find the
// first). Returns false when another copy holds it; then nothing on disk may be changed.
bool TakeFolder(const std::string& path) {
    if (!Lock()) {
        Lock() = std::make_unique<FolderLock>(FolderOf(path));
        const FolderLock& lock = *Lock();
        if (lock.state() == FolderLock::State::Held) {
            if (int removed = RemoveLeftoverTemporaries(path); removed > 0) {
                engine::Log::Info("removed " + std::to_string(removed) +
                                  " temporary save files that stopped runs left beside " + path);
            }
        } else if (lock.state() == FolderLock::State::Failed) {
            engine::Log::Info(lock.error() + "; saving without knowing of other copies");
        }
    }
    if (Lock()->state() != FolderLock::State::InUse) return true;
    Refusal() = "Glimmer is already running with this save (" + FolderOf(path) + ")";
    engine::Log::Error(Refusal() + "; this copy plays from it without saving");
    Report({SaveProblem::Kind::InUse, {}});
    return false;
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
        Report({SaveProblem::Kind::DamagedStuck, {}});
        return;
    }
    engine::Log::Error("save file " + path + " is unreadable (" + reason + "); kept as " + bad +
                       ", starting from the defaults");
    Report({SaveProblem::Kind::Damaged, std::filesystem::path(bad).filename().string()});
}

void Upgrade(SaveDataPart& record) {
    record.remererLightSize = 1.0f;
    record.remererLightRandColor = false;
    record.version = SaveDataPart::VERSION;
}

// A value no control can set would hold the player (a pledge that never fills, a level that
// does not exist): it is brought into range in memory, and reaches the file with the next save.
void BringIntoRange(SaveDataPart& record, const std::string& path) {
    const std::vector<std::string> changed = ClampToRanges(record);
    if (changed.empty()) return;
    std::string line = "save file " + path + " holds values out of range, played as ";
    for (std::size_t i = 0; i < changed.size(); ++i) line += (i ? ", " : "") + changed[i];
    engine::Log::Error(line);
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
        Report({SaveProblem::Kind::NoFolder, {}});
        return;
    }
    const bool alone = TakeFolder(path);
    FileBytes file = ReadFileBytes(path, kMaxSaveFileSize, Opener());
    std::string damage;
    switch (file.status) {
        case FileBytes::Status::Missing:
            break;
        case FileBytes::Status::Failed:
            if (alone) {
                Refusal() = path + " could not be read at start";
                Report({SaveProblem::Kind::Unreadable, {}});
            }
            engine::Log::Error(
                "cannot read the save file " + path + " (" + file.error +
                "); it is left as it is and this run plays from the defaults without saving");
            return;
        case FileBytes::Status::TooBig:
            damage = file.error;
            break;
        case FileBytes::Status::Read: {
            DecodedSaveData decoded = DecodeSaveData(file.bytes);
            if (!decoded.record) {
                damage = decoded.error;
                break;
            }
            Record() = *decoded.record;
            const bool current = Record()->version > 1;
            if (!current) Upgrade(*Record());  // first: it sets members an old record lacks
            BringIntoRange(*Record(), path);
            if (current) return;
            break;
        }
    }
    if (!alone) {
        // The file is the other copy's to keep aside or upgrade.
        if (!damage.empty()) {
            engine::Log::Error("save file " + path + " is unreadable (" + damage +
                               "); left to the copy that holds it, playing from the defaults");
        }
        return;
    }
    if (!damage.empty()) KeepDamaged(path, damage);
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
        Report({SaveProblem::Kind::NotWritten, {}});
        return false;
    }
    // At each save, so a save made just before a page closes is kept.
    engine::DataDirectory::KeepFiles();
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
    engine::DataDirectory::KeepFiles();
}

const std::optional<SaveProblem>& SaveData::Problem() {
    return FirstProblem();
}

void SaveData::SetProblemListener(std::function<void(const SaveProblem&)> listener) {
    ProblemListener() = std::move(listener);
}

void SaveData::ForgetForTesting() {
    Record().reset();
    StoredPath().reset();
    Refusal().clear();
    Opener() = OpenReadOnly;
    Lock().reset();
    FirstProblem().reset();
    ProblemListener() = nullptr;
}

void SaveData::SetOpenerForTesting(OpenForReading open) {
    Opener() = open ? open : OpenReadOnly;
}

}  // namespace glimmer
