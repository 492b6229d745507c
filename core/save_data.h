// SaveData: the static holder of the save record. Loads "sd.save" from the per-user data
// folder on first access, writes the whole record back on every Save.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/atomic_file.h"
#include "core/save_data_part.h"
#include "core/save_problem.h"

namespace glimmer {

class SaveData {
  public:
    // The record; the first access loads it. Change a field, then call Save() at once.
    static SaveDataPart& Data();
    // Reads the file, or creates it with the defaults. A file that was read and is no record
    // is damage: it is kept aside under the first free name of "sd.save.bad", "sd.save.bad.1",
    // ... and the defaults take its place. A file that cannot be read (no access, an I/O
    // error, too many open files) may still hold good progress: it is left as it is, the game
    // plays from the defaults and every save is refused until the next start. A record of
    // version 1 or less is upgraded and saved. Values out of their range (save_data_ranges.h)
    // are brought into it and logged. The data folder is locked for the rest of the run: while
    // another copy holds it, the file is only read and every save is refused.
    static void Load();
    // Writes the record (loading it first if nothing was loaded) atomically. Returns whether
    // it was written; a failure or a refusal is logged and the record in memory stays.
    static bool Save();
    // Removes the file (refused like a save while the file could not be read); the record in
    // memory is kept.
    static void Delete();
    // The save file's full path, fixed on first use; empty when there is no data folder.
    static const std::string& Path();
    // The first problem met in this run (the load's, or a failed save's), if any.
    static const std::optional<SaveProblem>& Problem();
    // Told of every problem as it is met, to tell the player.
    static void SetProblemListener(std::function<void(const SaveProblem&)> listener);

    // Forgets the record, the path, a refusal to save, the problem and its listener, and lets
    // go of the folder's lock, so a test can start another scenario in one process; the real
    // file opener comes back too.
    static void ForgetForTesting();
    // The opener the next Load reads the file with.
    static void SetOpenerForTesting(OpenForReading open);
};

}  // namespace glimmer
