// SaveProblem: what went wrong with the save in this run, as the player is to be told of it.
#pragma once

#include <string>

namespace glimmer {

struct SaveProblem {
    enum class Kind {
        NoFolder,      // there is no data folder: nothing is saved
        InUse,         // another copy of the game holds the data folder: nothing is saved
        Unreadable,    // the file could not be read: it is left alone and nothing is saved
        Damaged,       // the file held no record: kept aside as keptAs, the game starts anew
        DamagedStuck,  // the same, but it could not be kept aside: left alone, nothing is saved
        NotWritten,    // a save failed (a read-only folder, a full disk)
    };
    Kind kind = Kind::NotWritten;
    std::string keptAs;  // for Damaged: the name the file was kept under, without its folder
};

}  // namespace glimmer
