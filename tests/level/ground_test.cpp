// Building levels from text maps: pieces copied from templates by name, placed, recycled and
// reused between loads; the reserved names moving the beloved and the hero; the lines and
// maps that cannot be built.
#include "level/ground.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "support/assets_folder.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

using glimmer::Ground;
using testing::Contains;
using testing::HasSubstr;

namespace {

// A Ground with two templates, plus the two scene objects that the reserved map names move. Pieces
// are checked as children of the Ground object, so the child count tells a reused piece from a new
// copy.
class GroundTest : public testing_support::EngineTest {
  protected:
    GroundTest() {
        ground = &scene().CreateObject("Ground").AddComponent<Ground>();
        ground->templates = {&scene().CreateTemplate("Box"), &scene().CreateTemplate("Spike")};
        // The trailing space belongs to the name; the maps below write it too.
        beloved = &scene().CreateObject("You ");
        hero = &scene().CreateObject("Player");
        StepFrame();  // Start fills the templates
    }

    // Replaces the map's file if there is one. The temporary stream closes at the end of the
    // statement, so the text is on disk before a load reads it.
    void WriteMap(int number, const std::string& text) {
        std::ofstream(assets.File("map/" + std::to_string(number) + ".txt")) << text;
    }
    // Counts pooled pieces as well, since recycling deactivates a piece but leaves it a child of
    // the Ground.
    std::vector<engine::GameObject*> Pieces() {
        std::vector<engine::GameObject*> out;
        for (size_t i = 0; i < ground->gameObject().childCount(); ++i)
            out.push_back(ground->gameObject().GetChild(i));
        return out;
    }
    // The pieces in use, as a set: two loads compare equal when they use the same objects,
    // whichever line each one went to.
    std::set<engine::GameObject*> ActivePieces() {
        std::set<engine::GameObject*> out;
        for (auto* go : Pieces())
            if (go->activeSelf()) out.insert(go);
        return out;
    }

    testing_support::AssetsFolder assets;
    Ground* ground = nullptr;
    engine::GameObject* beloved = nullptr;
    engine::GameObject* hero = nullptr;
};

TEST_F(GroundTest, PlacesATurnedBoxFromItsLine) {
    testing_support::LogCapture log;
    // The fields are name, position, Euler angles in degrees and scale. This overload takes the
    // map text itself, so no file is needed.
    ground->LoadLevel(std::string_view("Box|(1,2,0)|(0,0,90)|(1,1,1)"));
    ASSERT_EQ(Pieces().size(), 1u);
    engine::GameObject& box = *Pieces()[0];
    EXPECT_EQ(box.name(), "Box(Clone)");
    EXPECT_TRUE(box.activeSelf());
    EXPECT_EQ(box.transform().position(), engine::Vector3(1, 2, 0));
    EXPECT_EQ(box.transform().eulerAngles(), engine::Vector3(0, 0, 90));
    EXPECT_EQ(box.transform().localScale(), engine::Vector3(1, 1, 1));
    // Turned about z: its local x axis now points up.
    engine::Vector3 tip = box.transform().TransformPoint({1, 0, 0});
    // A quarter turn takes (1,0,0) to (0,1,0); adding the position (1,2,0) gives (1,3,0).
    EXPECT_NEAR(tip.x, 1, 1e-5f);
    EXPECT_NEAR(tip.y, 3, 1e-5f);
    ASSERT_EQ(ground->hadCreat.size(), 1u);
    EXPECT_EQ(ground->hadCreat[0].get(), &box);
    EXPECT_THAT(log.Infos(), Contains("Box"));  // each piece asked for is logged by name
}

TEST_F(GroundTest, AnUnreadableNumberPlacesAtZeroAndIsLogged) {
    testing_support::LogCapture log;
    ground->LoadLevel(std::string_view("Box|(1,2x,0)|(0,0,0)|(1,1,1)"));
    ASSERT_EQ(Pieces().size(), 1u);
    // Only the unreadable component becomes zero: x keeps its 1, while 2x gives 0. The error
    // quotes the whole group.
    EXPECT_EQ(Pieces()[0]->transform().position(), engine::Vector3(1, 0, 0));
    EXPECT_THAT(log.Errors(), testing::ElementsAre("float parse fail (1,2x,0)"));
}

TEST_F(GroundTest, ASecondLoadOfTheSameMapReusesThePieces) {
    WriteMap(1,
             "Box|(0,0,0)|(0,0,0)|(1,1,1)\nBox|(1,0,0)|(0,0,0)|(1,1,1)\n"
             "Spike|(2,0,0)|(0,0,0)|(1,0.5,1)\n");
    ASSERT_TRUE(ground->LoadLevel(1));
    std::set<engine::GameObject*> first = ActivePieces();
    ASSERT_EQ(first.size(), 3u);
    // The three pieces must go back to the pool before the lines are placed, or this load would
    // have to copy new ones.
    ASSERT_TRUE(ground->LoadLevel(1));
    EXPECT_EQ(Pieces().size(), 3u);  // no new copies
    EXPECT_EQ(ActivePieces(), first);
    EXPECT_EQ(ground->hadCreat.size(), 3u);
    for (const auto& [name, pool] : ground->mapPool) EXPECT_TRUE(pool.empty()) << name;
}

TEST_F(GroundTest, AnotherMapTakesPiecesByNameAndPoolsTheRest) {
    WriteMap(1, "Box|(0,0,0)|(0,0,0)|(1,1,1)\nBox|(1,0,0)|(0,0,0)|(1,1,1)\n");
    WriteMap(2, "Spike|(5,5,0)|(0,0,0)|(1,1,1)\nBox|(7,1,0)|(0,0,0)|(3,1,1)\n");
    ground->LoadLevel(1);
    std::set<engine::GameObject*> boxes = ActivePieces();
    ground->LoadLevel(2);
    // Map 2 takes one of the two pooled boxes and has to copy a spike, so there are 2 + 1 = 3
    // children, with one box left inactive.
    ASSERT_EQ(Pieces().size(), 3u);  // two boxes, one new spike
    std::set<engine::GameObject*> active = ActivePieces();
    ASSERT_EQ(active.size(), 2u);
    engine::GameObject* box = nullptr;
    for (auto* go : active) {
        if (go->name() == "Box(Clone)") box = go;
    }
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(boxes.contains(box));
    EXPECT_EQ(box->transform().position(), engine::Vector3(7, 1, 0));
    // The box was last placed with scale (1,1,1), so a reused piece must take its scale as well as
    // its position from the new line.
    EXPECT_EQ(box->transform().localScale(), engine::Vector3(3, 1, 1));
    // The pool is keyed by the template's name, not by the copy's name with its (Clone) suffix.
    ASSERT_EQ(ground->mapPool["Box"].size(), 1u);
    EXPECT_FALSE(ground->mapPool["Box"][0]->activeSelf());
}

TEST_F(GroundTest, ReservedNamesMoveTheBelovedAndTheHeroWithoutCopies) {
    // The name in the map for the hero is Play, though the object it moves is called Player.
    WriteMap(3, "You |(4,-7.5,0)|(0,0,0)|(1,1,1)\nPlay|(-12.5,-7.5,0)|(0,0,0)|(1,1,1)\n");
    ASSERT_TRUE(ground->LoadLevel(3));
    EXPECT_EQ(beloved->transform().position(), engine::Vector3(4, -7.5f, 0));
    EXPECT_EQ(hero->transform().position(), engine::Vector3(-12.5f, -7.5f, 0));
    EXPECT_TRUE(Pieces().empty());
    EXPECT_TRUE(ground->hadCreat.empty());
    ground->LoadLevel(3);  // never recycled: they stay where they are, active
    EXPECT_TRUE(beloved->activeSelf());
    EXPECT_TRUE(hero->activeSelf());
}

TEST_F(GroundTest, TheSceneDataObjectsWinOverTheNames) {
    engine::GameObject& other = scene().CreateObject("Beloved");
    // With this set, the lookup by name is not used, and the object called 'You ' stays at the
    // origin.
    ground->you = &other;
    ground->LoadLevel(std::string_view("You |(2,2,0)|(0,0,0)|(1,1,1)"));
    EXPECT_EQ(other.transform().position(), engine::Vector3(2, 2, 0));
    EXPECT_EQ(beloved->transform().position(), engine::Vector3(0, 0, 0));
}

TEST_F(GroundTest, LinesThatCannotBeBuiltAreNamedAndTheRestIsBuilt) {
    testing_support::LogCapture log;
    WriteMap(5,
             "Box|(0,0,0)|(0,0,0)|(1,1,1)\nTree|(1,0,0)|(0,0,0)|(1,1,1)\nBox|(1,2)|0,0,0|1,1,1\n"
             "Box|(3,0,0)|(0,0,0)|(1,1,1)\n");
    ASSERT_TRUE(ground->LoadLevel(5));
    EXPECT_EQ(ActivePieces().size(), 2u);
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_THAT(log.Errors(), Contains(HasSubstr("map/5 line 2: no map piece is named 'Tree'")));
    EXPECT_THAT(log.Errors(), Contains(HasSubstr("map/5 line 3: ")));
}

TEST_F(GroundTest, NoObjectForAReservedNameIsAnErrorNotACrash) {
    scene().Destroy(*beloved);
    StepFrame();
    testing_support::LogCapture log;
    // The second argument is the label that errors put before the line number, which counts from
    // 1.
    ground->LoadLevel(std::string_view("You |(2,2,0)|(0,0,0)|(1,1,1)"), "map/6");
    EXPECT_THAT(log.Errors(), Contains("map/6 line 1: there is no object for 'You ' to move"));
}

TEST_F(GroundTest, AMissingMapIsLoggedAndLeavesTheLevelEmpty) {
    WriteMap(1, "Box|(0,0,0)|(0,0,0)|(1,1,1)\n");
    ground->LoadLevel(1);
    testing_support::LogCapture log;
    // The old pieces are recycled even though no new map is found, so a failed load does not keep
    // the previous level.
    EXPECT_FALSE(ground->LoadLevel(9));
    EXPECT_THAT(log.Errors(), Contains("map/9: there is no such map"));
    EXPECT_TRUE(ActivePieces().empty());  // the last map's pieces went back to the pool
    EXPECT_TRUE(ground->hadCreat.empty());
    // A failed read leaves no entry under its number.
    EXPECT_FALSE(ground->dic_is.contains(9));
}

TEST_F(GroundTest, AMapTextIsReadOnceAndKept) {
    WriteMap(1, "Box|(0,0,0)|(0,0,0)|(1,1,1)\n");
    ground->LoadLevel(1);
    // The file now holds two boxes; a single active piece after the next load shows that the kept
    // text was used.
    WriteMap(1, "Box|(0,0,0)|(0,0,0)|(1,1,1)\nBox|(1,0,0)|(0,0,0)|(1,1,1)\n");
    ground->LoadLevel(1);
    EXPECT_EQ(ActivePieces().size(), 1u);
}

TEST_F(GroundTest, APieceDestroyedInThePoolIsNotHandedOut) {
    WriteMap(1, "Box|(0,0,0)|(0,0,0)|(1,1,1)\n");
    ground->LoadLevel(1);
    engine::GameObject* first = Pieces()[0];
    // Map 9 has no file, so this load only empties the level into the pool.
    ground->LoadLevel(9);  // recycles it
    scene().Destroy(*first);
    StepFrame();
    ground->LoadLevel(1);  // a fresh copy, since the pooled one is gone
    // One child means the destroyed box is gone and exactly one copy replaced it.
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_TRUE(Pieces()[0]->activeSelf());
    // The dead entry must leave the pool too, not merely be passed over.
    EXPECT_TRUE(ground->mapPool["Box"].empty());
}

}  // namespace
