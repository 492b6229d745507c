// RandomList: a shuffle bag of 0 .. max - 1; every value comes once before any comes again.
#pragma once

#include <cstdint>
#include <vector>

namespace glimmer {

class RandomList {
  public:
    // A full bag holding 0, 1, ..., max - 1; a negative max is refused.
    explicit RandomList(int32_t max);

    // The next value, drawn with the engine's random generator. The draw that takes the last
    // value of a cycle refills the bag. An empty bag (max 0) throws "swap toolscollection error".
    int32_t GetOne();
    // Makes every value available again, without reordering.
    void Clear();

  private:
    int32_t max_;
    std::vector<int32_t> waitlist_;  // entries [0, cur_) are the values not yet drawn
    int32_t cur_;
};

}  // namespace glimmer
