/*
 * Stores a displacement only when it changes and plays it back through pointer, the count of
 * entries already taken.
 */
#include "hero/path_data.h"

namespace glimmer {

PathData::PathData() {
    // Room for a full path up front: recording never allocates during play.
    speed_add.reserve(kCapacity);
    timestamp.reserve(kCapacity);
    Init();
}

void PathData::Init() {
    // This zero entry gives TryAddSpeed a back() to compare with, so Init must follow every clear.
    speed_add.emplace_back(0.0f, 0.0f);
    timestamp.push_back(-1);
}

void PathData::Clear() {
    speed_add.clear();
    timestamp.clear();
    pointer = 0;
    Init();
}

void PathData::TryAddSpeed(int timer, engine::Vector3 pos) {
    if (static_cast<int>(speed_add.size()) >= kCapacity) return;
    engine::Vector2 d = engine::Vector2(pos.x, pos.y) - speed_add.back();
    if (d.x * d.x + d.y * d.y >= 1e-10f) {
        timestamp.push_back(timer);
        speed_add.emplace_back(pos.x, pos.y);
    }
    // Entry 1023 is followed at once by a closing zero, which fills the path; later calls are
    // ignored.
    if (static_cast<int>(speed_add.size()) >= kCapacity - 1) {
        speed_add.emplace_back(0.0f, 0.0f);
        timestamp.push_back(timer + 2);
    }
}

// With timestamps -1, 0, 5: call 0 returns the initial zero, calls 1 to 4 return entry 1, and call
// 5 takes the last entry, returns zero and makes Finished true.
engine::Vector2 PathData::GetSpeedByTime(int i) {
    int length = static_cast<int>(speed_add.size());
    if (pointer < length) {
        if (timestamp[static_cast<size_t>(pointer)] <= i) ++pointer;
        if (pointer > 0 && pointer < length) return speed_add[static_cast<size_t>(pointer - 1)];
    }
    return {0, 0};
}

}  // namespace glimmer
