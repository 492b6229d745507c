// Shared by the solver's tests: the game's step schedule, measured once per process on the
// build's assets, and rooms written as text.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "devtools/solver/step_schedule.h"
#include "engine/assets/resources.h"
#include "level/level_file.h"
#include "support/log_capture.h"
#include "support/temp_save_folder.h"

namespace testing_support {

inline const glimmer::solver::StepSchedule& GameSchedule() {
    static const glimmer::solver::StepSchedule schedule = [] {
        TempSaveFolder save;
        LogCapture log;
        engine::Resources::SetOverride(std::string(GLIMMER_BUILD_DIR) + "/assets");
        std::string error;
        auto s = glimmer::solver::MeasureStepSchedule(3000, error);
        engine::Resources::SetOverride({});
        return s;
    }();
    return schedule;
}

// A room from its 18 rows, top row first.
inline glimmer::LevelFile Room(const std::string& rows) {
    std::string error;
    std::optional<glimmer::LevelFile> level =
        glimmer::LevelFile::Parse("title: test\n\n" + rows, "room", error);
    if (!level) throw std::runtime_error(error);
    return *level;
}

// Open air inside the walls over the given bottom rows.
inline glimmer::LevelFile OpenRoom(const std::string& bottom) {
    std::string rows = "################################\n";
    const int given = static_cast<int>(std::count(bottom.begin(), bottom.end(), '\n'));
    for (int r = 1; r < glimmer::LevelFile::kHeight - given; ++r)
        rows += "#..............................#\n";
    return Room(rows + bottom);
}

// Her cell is near and a guide points over the spikes, but the way turns back up the left
// wall and comes round over the shelves: found only by a search that may spend millions of
// steps.
inline const char* const kLongWayBack =
    "################################\n"
    "#..............................#\n"
    "#..............................#\n"
    "#..............................#\n"
    "#.....................#######..#\n"
    "#.....................#.....#..#\n"
    "#...####..........#####.....#..#\n"
    "#.........................#....#\n"
    "#..........####...........#....#\n"
    "#.##...........................#\n"
    "#..........................#####\n"
    "#......##......................#\n"
    "#..............................#\n"
    "#.##...........................#\n"
    "#.S.........................Y..#\n"
    "####^^^^^^^^^^^^^^^^^^^^^^^#####\n"
    "################################\n"
    "################################\n";

}  // namespace testing_support
