/*
 * Tests scripted input from its text form to its effect in a running engine. A script is an
 * optional screen size followed by lines that give a frame number and a key, touch or pad event,
 * in frame order. ParseInputScript turns the text into entries and returns the error, if there is
 * one; LoadInputScript reads the text from a file and names that file in its error. PlayScript
 * hands the entries to the engine's input, and a Recorder in the scene notes what reaches the game
 * in each frame.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/loop/headless_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {

using engine::InputEvent;
using engine::InputScript;
using engine::Key;
using engine::TouchPhase;
using engine::Vector2;
using Kind = InputEvent::Kind;

TEST(InputScriptTest, ReadsEventsWithCommentsBlankLinesAndWindowsLineEnds) {
    // Besides what the test name lists, the text has leading blanks, a tab between words, a
    // comment behind an event and a last line without a line end.
    const char* text =
        "# a demo\n"
        "screen 1920 1080\r\n"
        "\n"
        "120 key down Right   # walk\n"
        "  130\ttouch down 1 1500 400\n"
        "131 touch move 1 1500.5 380\n"
        "140 touch up 1\n"
        "140 pad stick 0.5 -1\n"
        "141 pad down A\n"
        "142 touch down 2 10 20\n"
        "143 touch cancel 2";
    InputScript script;
    ASSERT_EQ(engine::ParseInputScript(text, script), "");
    ASSERT_TRUE(script.screen);
    EXPECT_EQ(script.screen->width, 1920);
    EXPECT_EQ(script.screen->height, 1080);
    struct Expected {
        uint64_t frame;
        Kind kind;
    };
    // The eight event lines give nine entries, since a stick line sets two axes and becomes one
    // entry for each, both in frame 140.
    const std::vector<Expected> expected = {
        {120, Kind::KeyDown},       {130, Kind::TouchDown},     {131, Kind::TouchMove},
        {140, Kind::TouchUp},       {140, Kind::PadAxisMotion}, {140, Kind::PadAxisMotion},
        {141, Kind::PadButtonDown}, {142, Kind::TouchDown},     {143, Kind::TouchCancel},
    };
    ASSERT_EQ(script.entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(script.entries[i].frame, expected[i].frame) << i;
        EXPECT_EQ(script.entries[i].event.kind, expected[i].kind) << i;
    }
    EXPECT_EQ(script.entries[0].event.key, Key::Right);
    EXPECT_EQ(script.entries[1].event.position, (Vector2{1500, 400}));
    EXPECT_EQ(script.entries[2].event.position, (Vector2{1500.5f, 380}));
    EXPECT_EQ(script.entries[3].event.position, (Vector2{1500.5f, 380})) << "lifts where it was";
    // One id must give the same pointer from touch-down to lift, or the lift would not find its
    // touch. Another id must give another pointer.
    EXPECT_EQ(script.entries[1].event.pointer, script.entries[3].event.pointer);
    EXPECT_NE(script.entries[1].event.pointer, script.entries[7].event.pointer);
    // Entry 5 is the second half of the stick line and carries its second number.
    EXPECT_EQ(script.entries[5].event.value, -1);
}

TEST(InputScriptTest, AMalformedLineIsRejectedByNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 key down Right\nfoo", "line 2: expected a frame number or 'screen', not 'foo'"},
        {"0 key down Right", "line 1: frames count from 1"},
        {"-3 key down Right", "line 1: expected a frame number"},
        {"10 key down Left\n\n5 key up Left", "line 3: frame 5 comes after frame 10"},
        {"1 jump", "line 1: unknown input 'jump'"},
        {"1", "line 1: expected key, touch or pad"},
        {"1 key down", "line 1: expected 'FRAME key down|up NAME'"},
        {"1 key press Left", "line 1: expected 'FRAME key down|up NAME'"},
        {"1 key down Q", "line 1: unknown key 'Q'"},
        {"1 key down Left extra", "line 1: expected 'FRAME key down|up NAME'"},
        {"1 touch down 1 100", "line 1: expected 'FRAME touch down|move ID X Y'"},
        {"1 touch cancel 1 5 5", "line 1: expected 'FRAME touch down|move ID X Y'"},
        {"1 touch tap 1", "line 1: expected 'FRAME touch down|move ID X Y'"},
        {"1 touch down x 1 1", "line 1: a touch id is a whole number"},
        {"1 touch down -1 1 1", "line 1: a touch id is a whole number"},
        {"1 touch down 1 1 nan", "line 1: a touch position is two numbers"},
        {"1 touch down 1 1e999 1", "line 1: a touch position is two numbers"},
        {"1 touch down 1 5 5\n2 touch down 1 6 6", "line 2: touch 1 is already down"},
        {"1 touch move 4 5 5", "line 1: touch 4 is not down"},
        {"1 touch down 4 5 5\n2 touch up 4\n3 touch up 4", "line 3: touch 4 is not down"},
        {"1 pad stick 2 0", "line 1: the stick takes two numbers from -1 to 1"},
        {"1 pad down Z", "line 1: unknown pad button 'Z'"},
        {"1 pad push A", "line 1: expected 'FRAME pad down|up BUTTON'"},
        {"screen 1920", "line 1: expected 'screen WIDTH HEIGHT'"},
        {"screen 0 1080", "line 1: expected 'screen WIDTH HEIGHT'"},
        {"screen 1920 1080\nscreen 800 600", "line 2: the screen is given twice"},
        {"1 key down Left\nscreen 800 600", "line 2: the screen must come before the first event"},
    };
    for (const Case& c : cases) {
        InputScript script;
        script.entries.push_back({7, InputEvent::OfKey(Kind::KeyDown, Key::J)});
        std::string error = engine::ParseInputScript(c.text, script);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix. The message may go on after the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\ngave: " << error;
        EXPECT_EQ(script.entries.size(), 1u) << "a rejected script leaves the old one";
    }
}

TEST(InputScriptTest, LoadingNamesTheFileAndTheLine) {
    const auto seed = ::testing::UnitTest::GetInstance()->random_seed();
    auto dir =
        std::filesystem::temp_directory_path() / ("glimmer_script_test_" + std::to_string(seed));
    // Does not fail when the directory is left over from an earlier run, and opening the file for
    // writing below empties any old one.
    std::filesystem::create_directories(dir);
    std::string path = (dir / "demo.txt").string();
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before it is loaded.
    std::ofstream(path) << "5 key down Right\n6 key sideways Right\n";
    InputScript script;
    std::string error;
    EXPECT_FALSE(engine::LoadInputScript(path, script, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;

    // A directory is tried as well as a missing file, because some platforms let it be opened and
    // fail only at the first read.
    for (const std::string& unreadable : {(dir / "missing.txt").string(), dir.string()}) {
        error.clear();
        EXPECT_FALSE(engine::LoadInputScript(unreadable, script, error));
        EXPECT_NE(error.find("cannot read the input script '" + unreadable + "'"),
                  std::string::npos)
            << error;
    }
    std::ofstream(path) << "5 key down Right\n";
    EXPECT_TRUE(engine::LoadInputScript(path, script, error)) << error;
    EXPECT_EQ(script.entries.size(), 1u);
    std::filesystem::remove_all(dir);
}

// Writes down, every frame, what the game could see of the input.
class Recorder : public engine::Behaviour {
  public:
    // What one frame showed. The phase and position belong to the first touch in the list and mean
    // nothing while touches is 0.
    struct Seen {
        bool right = false;
        size_t touches = 0;
        TouchPhase phase = TouchPhase::Began;
        Vector2 position;
    };
    std::vector<Seen> frames;

  protected:
    // Adds one record for each frame, so frames[f] belongs to script frame f + 1.
    void Update() override {
        const engine::InputSystem& input = engine::Engine::Current().input();
        Seen seen;
        seen.right = input.KeyHeld(Key::Right);
        seen.touches = input.touches().size();
        if (!input.touches().empty()) {
            seen.phase = input.touches()[0].phase;
            seen.position = input.touches()[0].position;
        }
        frames.push_back(seen);
    }
};

TEST(InputScriptTest, PlaybackDeliversEveryEventInItsFrame) {
    InputScript script;
    ASSERT_EQ(engine::ParseInputScript("screen 800 600\n"
                                       "2 key down Right\n"
                                       "3 touch down 1 100 200\n"
                                       "4 key up Right\n"
                                       "5 touch move 1 150 200\n"
                                       "7 touch up 1\n",
                                       script),
              "");
    engine::HeadlessDriver driver;
    Recorder& recorder = driver.scene().CreateObject("recorder").AddComponent<Recorder>();
    driver.engine().input().PlayScript(script);
    driver.engine().input().SetScreenSize(1280, 720);  // the script's screen stands
    EXPECT_EQ(driver.engine().input().screenWidth(), 800);
    // One frame more than the script uses: the touch lifted in frame 7 is still listed there as
    // ended, and only frame 8 can show it gone.
    driver.StepFrames(8);
    EXPECT_TRUE(driver.engine().input().scriptFinished());

    ASSERT_EQ(recorder.frames.size(), 8u);
    // A change shows in the very frame the script names: the key goes down in frame 2 and is
    // already up in frame 4. The touch is listed from frame 3 to frame 7, lift included.
    const std::vector<bool> right = {false, true, true, false, false, false, false, false};
    const std::vector<size_t> touches = {0, 0, 1, 1, 1, 1, 1, 0};
    for (size_t f = 0; f < 8; ++f) {
        EXPECT_EQ(recorder.frames[f].right, right[f]) << "frame " << f + 1;
        EXPECT_EQ(recorder.frames[f].touches, touches[f]) << "frame " << f + 1;
    }
    EXPECT_EQ(recorder.frames[2].phase, TouchPhase::Began);
    // Script frame 4 has no touch event, so the touch from frame 3 rests; the same holds for frame
    // 6, after the move in frame 5.
    EXPECT_EQ(recorder.frames[3].phase, TouchPhase::Stationary);
    EXPECT_EQ(recorder.frames[4].phase, TouchPhase::Moved);
    EXPECT_EQ(recorder.frames[4].position, (Vector2{150, 200}));
    EXPECT_EQ(recorder.frames[5].phase, TouchPhase::Stationary);
    EXPECT_EQ(recorder.frames[6].phase, TouchPhase::Ended);
}

}  // namespace

// Every key name a script may give, the development keys among them.
TEST(InputScriptTest, EveryKeyNameReadsAsItsKey) {
    // The table is kept by hand, so a name added to the parser is tested only once it is added
    // here as well.
    const std::pair<const char*, Key> names[] = {
        {"Left", Key::Left},     {"Right", Key::Right}, {"Up", Key::Up},
        {"Down", Key::Down},     {"A", Key::A},         {"D", Key::D},
        {"W", Key::W},           {"S", Key::S},         {"J", Key::J},
        {"R", Key::R},           {"Space", Key::Space}, {"Enter", Key::Enter},
        {"Escape", Key::Escape}, {"C", Key::C},         {"F5", Key::F5},
        {"F11", Key::F11},       {"Tab", Key::Tab},
    };
    for (const auto& [name, key] : names) {
        engine::InputScript script;
        // Each name gets a script of its own, so a failure points to one key.
        ASSERT_EQ(engine::ParseInputScript(std::string("5 key down ") + name + "\n", script), "")
            << name;
        ASSERT_EQ(script.entries.size(), 1u) << name;
        EXPECT_EQ(script.entries[0].event.key, key) << name;
    }
}
