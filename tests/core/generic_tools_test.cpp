// GenericTools: the cache, the class lookup, coloured logging, bisection, map and transform
// helpers.
#include "core/generic_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/class_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace glimmer {
namespace {

struct Animal {
    virtual ~Animal() = default;
};
struct Bird : Animal {};
struct Fish : Animal {};
struct Sparrow : Bird {};
struct Glowing {};
// Two direct bases, so this class has to be listed as a child of Animal and of Glowing.
struct Firefly : Animal, Glowing {};

}  // namespace
}  // namespace glimmer

// The macro is used outside the glimmer namespace, so the names are written in full; the types in
// the unnamed namespace can still be reached that way within this file. The class comes first,
// then its direct bases.
GLIMMER_REGISTER_CLASS(glimmer::Bird, glimmer::Animal)
GLIMMER_REGISTER_CLASS(glimmer::Fish, glimmer::Animal)
GLIMMER_REGISTER_CLASS(glimmer::Sparrow, glimmer::Bird)
GLIMMER_REGISTER_CLASS(glimmer::Firefly, glimmer::Animal, glimmer::Glowing)
GLIMMER_REGISTER_CLASS(glimmer::Fish, glimmer::Animal)  // a second entry changes nothing

namespace glimmer {
namespace {

using Types = std::vector<std::type_index>;

// The order of type_index values is up to the implementation and says nothing about registration
// order, so both sides of a comparison are sorted. The list is taken by value and the caller's
// stays as it was.
Types SortedTypes(Types t) {
    std::sort(t.begin(), t.end());
    return t;
}

TEST(GenericToolsTest, GetChildClassListsDirectChildrenOnly) {
    // Sparrow is missing because its registered base is Bird, not Animal, and Fish appears once
    // although it was registered twice.
    EXPECT_EQ(SortedTypes(GenericTools::GetChildClass(typeid(Animal))),
              SortedTypes({typeid(Bird), typeid(Fish), typeid(Firefly)}));
    EXPECT_EQ(GenericTools::GetChildClass(typeid(Bird)), Types{typeid(Sparrow)});
    EXPECT_EQ(GenericTools::GetChildClass(typeid(Glowing)), Types{typeid(Firefly)});
    EXPECT_TRUE(GenericTools::GetChildClass(typeid(Sparrow)).empty());
}

TEST(GenericToolsTest, CacheStoresReplacesPopsAndClears) {
    EXPECT_FALSE(GenericTools::GetCache("light").has_value());
    GenericTools::CacheSth("light", 1);
    // The second store changes the type as well as the value. Had the int stayed, any_cast to
    // std::string would throw std::bad_any_cast.
    GenericTools::CacheSth("light", std::string("warm"));
    GenericTools::CacheSth("count", 3);
    EXPECT_EQ(std::any_cast<std::string>(GenericTools::GetCache("light")), "warm");

    // GetCache above left the entry in place, so it can still be popped. PopCache returns it and
    // removes it; popping a missing key gives an empty any and does not throw.
    EXPECT_EQ(std::any_cast<std::string>(GenericTools::PopCache("light")), "warm");
    EXPECT_FALSE(GenericTools::PopCache("light").has_value());
    EXPECT_FALSE(GenericTools::GetCache("light").has_value());

    // The count entry has not been popped, so its absence afterwards is the work of ClearCache.
    GenericTools::ClearCache();
    EXPECT_FALSE(GenericTools::GetCache("count").has_value());
}

TEST(GenericToolsTest, ColorLogWrapsTheTextsInAColourTag) {
    testing_support::LogCapture log;
    GenericTools::ColorLog(engine::Color(1, 0, 0), "a", 1);
    // Channels are scaled to 255, rounded to nearest and written as two upper-case hex digits: 0.5
    // gives 127.5, so 128 or 80, and 0.04 gives 10.2, so 10 or 0A. The texts are joined without
    // separators.
    GenericTools::ColorLog(engine::Color(0.5f, 1, 0.04f), "x=", 2.5, std::string(" y"));
    // With no texts at all the tag is still written, around nothing.
    GenericTools::ColorLog(engine::Color(0, 0, 0));
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"<color=#FF0000>a1</color>",
                                                     "<color=#80FF0A>x=2.5 y</color>",
                                                     "<color=#000000></color>"}));
}

TEST(GenericToolsTest, GreaterOrEqualFindsTheEqualOrTheFirstGreaterEntry) {
    const std::vector<int> odd{1, 3, 5};
    struct Case {
        int item;
        int index;
    };
    // The result is the index of the first entry not less than the item. 4 lies between 3 and 5
    // and gives 2, the index of 5. 9 is above all entries and gives 3, the size of the list, so a
    // caller must check the result before using it as an index.
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{3, 1}, Case{4, 2}, Case{5, 2}, Case{9, 3}}) {
        EXPECT_EQ(GenericTools::GreaterOrEqual(odd, c.item), c.index) << "item " << c.item;
    }
    // In an empty list the size is 0, so here 0 means not found.
    EXPECT_EQ(GenericTools::GreaterOrEqual(std::vector<int>{}, 4), 0);

    const std::vector<float> times{0.f, 0.5f, 1.f, 2.f};
    EXPECT_EQ(GenericTools::GreaterOrEqual(times, 0.75f), 2);
    EXPECT_EQ(GenericTools::GreaterOrEqual(times, 2.f), 3);
}

TEST(GenericToolsTest, ReAddSetsOrAddsTheEntry) {
    std::map<std::string, int> dic{{"a", 1}};
    // A plain map insert would leave the existing value at 1; ReAdd has to overwrite it.
    GenericTools::ReAdd(dic, std::string("a"), 5);
    GenericTools::ReAdd(dic, std::string("b"), 2);
    EXPECT_EQ(dic, (std::map<std::string, int>{{"a", 5}, {"b", 2}}));
}

using GenericToolsTransformTest = testing_support::EngineTest;

TEST_F(GenericToolsTransformTest, TurnBackMirrorsAndScaleToLRDirReadsTheSide) {
    engine::Transform& trs = scene().CreateObject("hero").transform();
    struct Case {
        float scaleX;
        int dir;
    };
    // A zero scale counts as the left side, so the result is -1 or 1 and not 0.
    for (Case c : {Case{-2, -1}, Case{0.5f, 1}, Case{0, -1}}) {
        trs.set_localScale({c.scaleX, 3, 1});
        EXPECT_EQ(GenericTools::ScaleToLRDir(trs), c.dir) << "scale x " << c.scaleX;
    }

    // Three different scales let the checks notice if TurnBack changed y or z, or swapped axes. A
    // second turn restores x.
    trs.set_localScale({2, 3, 4});
    GenericTools::TurnBack(trs);
    EXPECT_EQ(trs.localScale().x, -2);
    EXPECT_EQ(trs.localScale().y, 3);
    EXPECT_EQ(trs.localScale().z, 4);
    EXPECT_EQ(GenericTools::ScaleToLRDir(trs), -1);
    GenericTools::TurnBack(trs);
    EXPECT_EQ(trs.localScale().x, 2);
}

}  // namespace
}  // namespace glimmer
