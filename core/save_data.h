// SaveData: the static holder of the save record. Loads "sd.save" from the per-user data
// folder on first access, writes the whole record back on every Save.
#pragma once

#include <string>

#include "core/save_data_part.h"

namespace glimmer {

class SaveData {
public:
    // The record; the first access loads it. Change a field, then call Save() at once.
    static SaveDataPart& Data();
    // Reads the file, or creates it with the defaults. An unreadable file is kept aside as
    // "sd.save.bad" and the defaults take its place; a record of version 1 or less is
    // upgraded and saved.
    static void Load();
    // Writes the record (loading it first if nothing was loaded) atomically; a failure is
    // logged and the record in memory stays as it is.
    static void Save();
    // Removes the file; the record in memory is kept.
    static void Delete();
    // The save file's full path, fixed on first use; empty when there is no data folder.
    static const std::string& Path();

    // Forgets the record and the path, so a test can start another scenario in one process.
    static void ForgetForTesting();
};

}  // namespace glimmer
