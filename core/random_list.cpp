// The shuffle bag's draws.
#include "core/random_list.h"

#include <numeric>
#include <stdexcept>

#include "core/generic_tools.h"
#include "engine/base/base.h"

namespace glimmer {

RandomList::RandomList(int32_t max) : max_(max), cur_(max) {
    if (max < 0) throw std::invalid_argument("a shuffle bag cannot hold a negative count");
    waitlist_.resize(static_cast<size_t>(max));
    std::iota(waitlist_.begin(), waitlist_.end(), 0);
}

int32_t RandomList::GetOne() {
    int32_t a = engine::Random::Range(0, cur_);
    int32_t last = cur_ - 1;
    // Swap before lowering cur_, so a failed draw leaves the bag as it was.
    GenericTools::Swap(waitlist_, last, a);
    cur_ = last;
    int32_t value = waitlist_[static_cast<size_t>(cur_)];
    if (cur_ == 0) cur_ = max_;
    return value;
}

void RandomList::Clear() {
    cur_ = max_;
}

}  // namespace glimmer
