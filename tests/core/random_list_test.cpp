// The shuffle bag and the bounds-checked swap it rests on.
#include "core/random_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/generic_tools.h"
#include "engine/base/random.h"

namespace glimmer {
namespace {

// The bag is taken by reference, so a second call goes on where the first stopped, even in the
// middle of a cycle.
std::vector<int> Draw(RandomList& bag, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(bag.GetOne());
    return out;
}

// Sorting a copy drops the draw order, which leaves just the question of which values came up.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

const std::vector<int> kAllFour{0, 1, 2, 3};

TEST(RandomListTest, EveryValueOncePerCycleForManySeeds) {
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        engine::Random::Seed(seed);
        RandomList bag(4);
        // The bag refills itself after four draws; three cycles in a row would show a value lost
        // or doubled at the change from one to the next.
        for (int cycle = 0; cycle < 3; ++cycle) {
            EXPECT_EQ(Sorted(Draw(bag, 4)), kAllFour) << "seed " << seed << " cycle " << cycle;
        }
    }
}

TEST(RandomListTest, OrderFollowsTheSeededEngineRandom) {
    // A set keeps equal orders once, so its size is the number of different first cycles.
    std::set<std::vector<int>> firstCycles;
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        engine::Random::Seed(seed);
        RandomList bag(4);
        firstCycles.insert(Draw(bag, 4));
    }
    // 24 orders are possible; fifty seeds must find many of them, not one fixed order.
    EXPECT_GE(firstCycles.size(), 10u);

    engine::Random::Seed(99);
    RandomList a(6);
    // Twelve draws from six values span two cycles, so the refill has to follow the seed as well
    // as the first shuffle. Seeding comes before the bag is made, in case construction draws
    // numbers.
    std::vector<int> once = Draw(a, 12);
    engine::Random::Seed(99);
    RandomList b(6);
    EXPECT_EQ(Draw(b, 12), once);
}

TEST(RandomListTest, ABagOfOneAlwaysGivesZero) {
    RandomList bag(1);
    EXPECT_EQ(Draw(bag, 5), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST(RandomListTest, ClearMidCycleMakesEveryValueAvailableAgain) {
    engine::Random::Seed(3);
    RandomList bag(4);
    // Two values are used up here. Without Clear the next four draws would run over the end of the
    // cycle and could repeat a value.
    Draw(bag, 2);
    bag.Clear();
    EXPECT_EQ(Sorted(Draw(bag, 4)), kAllFour);
    EXPECT_EQ(Sorted(Draw(bag, 4)), kAllFour);
}

TEST(RandomListTest, AnEmptyBagCannotDrawAndANegativeOneCannotBeMade) {
    RandomList empty(0);
    // The second round shows that a failed draw leaves the bag as it was: it throws again with the
    // same text. That text is the one Swap uses, as an empty bag has no valid index to swap. The
    // catch is written out because EXPECT_THROW does not look at the message.
    for (int i = 0; i < 2; ++i) {
        try {
            empty.GetOne();
            ADD_FAILURE() << "an empty bag drew a value";
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), "swap toolscollection error");
        }
    }
    EXPECT_THROW(RandomList(-1), std::invalid_argument);
}

TEST(GenericToolsSwapTest, SwapsInsideTheListAndRefusesOutsideIt) {
    std::vector<int> list{10, 20, 30};
    GenericTools::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{30, 20, 10}));
    // Equal indices are allowed and change nothing.
    GenericTools::Swap(list, 1, 1);
    EXPECT_EQ(list, (std::vector<int>{30, 20, 10}));

    struct Bad {
        int l, r;
    };
    // 3 is the list's size, one past its last index. Each bad value is tried on both sides, so
    // checking one argument is not enough.
    for (Bad bad : {Bad{3, 0}, Bad{0, 3}, Bad{-1, 1}, Bad{1, -1}}) {
        try {
            GenericTools::Swap(list, bad.l, bad.r);
            ADD_FAILURE() << "swapped " << bad.l << ", " << bad.r;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), "swap toolscollection error");
        }
        // Both indices must be checked before an element moves, or a refused swap would leave the
        // list half changed.
        EXPECT_EQ(list, (std::vector<int>{30, 20, 10}));
    }

    int array[2] = {1, 2};
    // Swap takes a built-in array too, not just a vector.
    GenericTools::Swap(array, 0, 1);
    EXPECT_EQ(array[0], 2);
}

}  // namespace
}  // namespace glimmer
