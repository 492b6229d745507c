// The reveal effect on a real UI text, stepped frame by frame.
#include "ui/reveal/word_show_effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/loop.h"
#include "engine/ui/ui.h"
#include "support/allocation_counter.h"
#include "support/engine_fixture.h"

namespace {

using glimmer::WordShowEffect;
using Mode = WordShowEffect::WordEffect;

// Puts one text with a WordShowEffect into an empty scene. The engine is shut down in the
// destructor, so it is still running for the whole body of each test.
class WordShowEffectTest : public testing_support::EngineTest {
  protected:
    ~WordShowEffectTest() override { ShutDownEngine(); }

    // Builds Canvas, then Text below it, then the effect on the same object as the text. The mode
    // is stored before any frame runs, so the effect's first frame already finds it. A second call
    // in one test would redirect the text pointer to the new object, so each test calls it once.
    WordShowEffect& Make(Mode mode) {
        engine::GameObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        engine::GameObject& o = scene().CreateObject("Text", &canvas);
        o.AddComponent<engine::ui::RectTransform>().Place({0, 0}, {0, 0}, {1600, 400});
        text = &o.AddComponent<engine::ui::Text>();
        auto& effect = o.AddComponent<WordShowEffect>();
        effect.WordEffectMode = mode;
        return effect;
    }
    // The reveal's state changes once per step: steps are counted by watching it.
    struct Steps {
        int steps = 0;
    };
    // Counts the frames in which the glyph index or the update number changed. The comparison
    // comes before the idle check, so the step that completes the reveal is counted too. Two steps
    // inside one frame would count as one. The maxFrames limit keeps a reveal that never ends from
    // hanging the test.
    Steps StepUntilIdle(WordShowEffect& e, int maxFrames) {
        Steps s;
        for (int i = 0; i < maxFrames; ++i) {
            auto before = std::pair(e.currentWordIndex(), e.updateNum());
            StepFrame();
            if (std::pair(e.currentWordIndex(), e.updateNum()) != before) ++s.steps;
            if (!e.IsRunning()) break;
        }
        return s;
    }
    // An empty mesh gives 0 here and 255 in DrawnAlphaMin, so a check for full opacity needs a
    // vertex count beside it to prove that something was drawn.
    int DrawnAlphaMax() {
        int high = 0;
        for (const auto& v : text->mesh().vertices()) high = std::max<int>(high, v.color.a);
        return high;
    }
    int DrawnAlphaMin() {
        int low = 255;
        for (const auto& v : text->mesh().vertices()) low = std::min<int>(low, v.color.a);
        return low;
    }

    engine::ui::Text* text = nullptr;
};

// Three glyphs at five updates each make 15 steps, and one more completes the reveal, hence 16.
// The lower bound of 1.6 seconds allows each step no less than a tenth of a second.
TEST_F(WordShowEffectTest, AThreeGlyphTextCompletesAtTheSixteenthStepAfterOneAndAHalfSeconds) {
    auto& effect = Make(Mode::WHOLE_WORD);
    StepFrame();
    int completions = 0;
    double completedAt = -1;
    effect.AddOnceCompleteListener([&] {
        ++completions;
        completedAt = engine::Time::timeAsDouble();
    });
    text->set_text("一二三");
    const double setAt = engine::Time::timeAsDouble();
    // Read before any frame has run: the hiding has to be in force as soon as the text is set, not
    // from the next step on.
    EXPECT_EQ(DrawnAlphaMax(), 0);  // never drawn unhidden
    EXPECT_TRUE(effect.IsRunning());
    EXPECT_EQ(effect.allWordIndex(), 3);
    EXPECT_EQ(effect.wordUpdateTimes(), 5);
    EXPECT_FLOAT_EQ(effect.alphaOffset(), 0.2f);
    Steps s = StepUntilIdle(effect, 400);
    EXPECT_EQ(s.steps, 16);
    EXPECT_EQ(completions, 1);
    EXPECT_GE(completedAt - setAt, 1.6);
    // One past wordUpdateTimes, the value that marks a completed reveal.
    EXPECT_EQ(effect.updateNum(), 6);
    EXPECT_EQ(text->mesh().currentVertCount(), 12);
    EXPECT_EQ(DrawnAlphaMin(), 255);
    StepFrames(60);
    EXPECT_EQ(completions, 1);  // once per registration
}

// Sixty frames at seven a step give eight steps. Five of them belong to the first glyph, so the
// reveal is on its second when the same text is set again. The later check uses "at least" because
// a step may fall in the frame between.
TEST_F(WordShowEffectTest, TheSameContentKeepsTheRevealAndANewOneRestartsIt) {
    auto& effect = Make(Mode::WHOLE_WORD);
    text->set_text("一二三四");
    StepFrames(60);  // a step every seven frames: past the first glyph
    ASSERT_GT(effect.currentWordIndex(), 1);
    const int reached = effect.currentWordIndex();
    text->set_text("一二三四");
    StepFrame();
    EXPECT_GE(effect.currentWordIndex(), reached);
    text->set_text("五六");
    StepFrame();
    EXPECT_EQ(effect.currentWordIndex(), 1);
    EXPECT_EQ(effect.allWordIndex(), 2);
}

// Ten frames hold a single step, so nearly all of the text is still hidden when Stop is called.
// The 30 frames that follow leave room for several steps, which makes the count of exactly one
// meaningful.
TEST_F(WordShowEffectTest, StopCompletesAtTheNextStepOnceWithEveryGlyphShown) {
    auto& effect = Make(Mode::WHOLE_WORD);
    text->set_text("一二三四五");
    StepFrames(10);
    int first = 0, second = 0;
    effect.AddOnceCompleteListener([&] { ++first; });
    effect.AddOnceCompleteListener([&] { ++second; });  // replaces the first
    effect.Stop();
    Steps s = StepUntilIdle(effect, 30);
    EXPECT_EQ(s.steps, 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(text->mesh().currentVertCount(), 20);
    EXPECT_EQ(DrawnAlphaMin(), 255);
    // Idle: Stop fires nothing and changes nothing drawn.
    effect.AddOnceCompleteListener([&] { ++first; });
    effect.Stop();
    StepFrames(30);
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(effect.IsRunning());
}

// With no glyphs the reveal still runs through the five updates and the completing step. The
// listener is registered while the one-glyph text is being revealed, so it must survive the
// restart that the empty text causes.
TEST_F(WordShowEffectTest, AnEmptyTextDrawsNothingAndCompletesAfterSixSteps) {
    auto& effect = Make(Mode::WHOLE_WORD);
    text->set_text("一");
    StepFrame();
    int completions = 0;
    effect.AddOnceCompleteListener([&] { ++completions; });
    text->set_text("");
    StepFrame();
    EXPECT_EQ(effect.allWordIndex(), 0);
    Steps s = StepUntilIdle(effect, 200);
    EXPECT_EQ(s.steps, 6);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(text->mesh().currentVertCount(), 0);
}

// The second request comes half a second after the first and has to replace it. The 120 frames
// watched reach past both deadlines, so a surviving first request would show up in the list of
// texts seen. The tolerance is one and a half frames.
TEST_F(WordShowEffectTest, ChangeContentTwiceSetsOnlyTheSecondOneSecondAfterIt) {
    auto& effect = Make(Mode::WHOLE_WORD);
    text->set_text("旧");
    StepFrame();
    effect.ChangeContent("第一", 1.0f);
    StepFrames(30);
    effect.ChangeContent("第二", 1.0f);
    const double secondAt = engine::Time::timeAsDouble();
    std::vector<std::string> seen;
    double changedAt = -1;
    for (int i = 0; i < 120; ++i) {
        StepFrame();
        if (seen.empty() || seen.back() != text->text()) {
            seen.push_back(text->text());
            if (text->text() != "旧") changedAt = engine::Time::timeAsDouble();
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"旧", "第二"}));
    EXPECT_NEAR(changedAt - secondAt, 1.0, 1.5 / 60);
}

// While the new words wait, the old ones stand whole and their reveal is over: what was
// waiting for it is told at once, not after the new text.
TEST_F(WordShowEffectTest, ChangeContentShowsTheOldTextWholeAndEndsItsRevealWhileTheNewWaits) {
    auto& effect = Make(Mode::WHOLE_WORD);
    text->set_text("一二三四五");
    StepFrames(10);
    ASSERT_LT(DrawnAlphaMin(), 255);
    int completions = 0;
    effect.AddOnceCompleteListener([&] { ++completions; });
    effect.ChangeContent("六", 1.0f);
    StepFrames(12);
    EXPECT_EQ(text->text(), "一二三四五");
    EXPECT_EQ(DrawnAlphaMin(), 255);
    EXPECT_FALSE(effect.IsRunning());
    EXPECT_EQ(completions, 1);
}

TEST_F(WordShowEffectTest, ModesAndTheirFailures) {
    auto& effect = Make(Mode::NULL_);
    text->set_text("一二");
    StepFrame();
    EXPECT_FALSE(effect.IsRunning());  // the whole text at once, and never a completion
    EXPECT_EQ(text->mesh().currentVertCount(), 8);
    effect.ChangeEffectMode(Mode::LEFT_TO_RIGHT);
    EXPECT_FALSE(effect.IsRunning());  // not until a new content or Run
    EXPECT_NE(dynamic_cast<const glimmer::LeftToRightAlpha*>(effect.style()), nullptr);
    effect.Run();
    EXPECT_TRUE(effect.IsRunning());
    const auto* before = effect.style();
    // 3 is not one of the modes. The style pointer is compared afterwards because a refused mode
    // must leave the current style in place.
    EXPECT_THROW(effect.ChangeEffectMode(static_cast<Mode>(3)), std::out_of_range);
    EXPECT_EQ(effect.style(), before);
}

// The narration's steps allocate nothing once a line as long has been shown whole: its mesh,
// its layout and its shadow keep their room. In every style, under the shadow the narration
// has.
TEST_F(WordShowEffectTest, ALineShownAfterALongerOneAllocatesNothing) {
    for (Mode mode : {Mode::NULL_, Mode::WHOLE_WORD, Mode::LEFT_TO_RIGHT}) {
        SCOPED_TRACE(static_cast<int>(mode));
        auto& effect = Make(mode);
        text->gameObject().AddComponent<engine::ui::Shadow>();
        std::string first = "那一夜的雨，下得太大了。", second = "我明明抓住了你的手，";
        // Each line's glyphs are rasterised once, the first time they are laid out.
        text->set_text(second);
        StepFrames(2);
        text->set_text(first);
        StepFrame();
        StepUntilIdle(effect, 1000);
        testing_support::AllocationCounter counter;
        if (!counter.counting()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
        text->set_text(std::move(second));
        StepFrame();
        const Steps steps = StepUntilIdle(effect, 1000);
        EXPECT_EQ(counter.allocations(), 0);
        EXPECT_FALSE(effect.IsRunning());
        if (mode != Mode::NULL_) {
            EXPECT_GT(steps.steps, 40) << "a step for each fifth of a glyph";
        }
        EXPECT_EQ(text->layout().glyphCount(), 10);
        EXPECT_EQ(effect.allWordIndex(), 10);
    }
}

// A change of style mid-reveal starts the reveal over from the first glyph in the new style.
TEST_F(WordShowEffectTest, AChangeOfStyleStartsOverFromTheFirstGlyph) {
    auto& effect = Make(Mode::WHOLE_WORD);
    text->set_text("一二三四五");
    StepFrames(60);  // a step every seven frames: past the first glyph
    ASSERT_TRUE(effect.IsRunning());
    ASSERT_GT(effect.currentWordIndex(), 1);
    effect.ChangeEffectMode(Mode::LEFT_TO_RIGHT);
    EXPECT_EQ(effect.currentWordIndex(), 1);
    EXPECT_EQ(effect.updateNum(), 0);
    EXPECT_NE(dynamic_cast<const glimmer::LeftToRightAlpha*>(effect.style()), nullptr);
}

// A completion action may give the next one: it is taken out before it runs, so the one it
// gives stays for the next completion.
TEST_F(WordShowEffectTest, ACompletionMayRegisterTheNextOne) {
    auto& effect = Make(Mode::WHOLE_WORD);
    text->set_text("一二");
    StepFrame();
    int first = 0, second = 0;
    effect.AddOnceCompleteListener([&] {
        ++first;
        effect.AddOnceCompleteListener([&] { ++second; });
        effect.Run();
    });
    // The first reveal ends, and runs again from its action.
    driver().StepUntil([&] { return first == 1; }, 200);
    ASSERT_TRUE(effect.IsRunning());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    StepUntilIdle(effect, 200);
    EXPECT_FALSE(effect.IsRunning());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace

// Latin letters are glyphs like characters: the reveal counts each one (spaces and markup
// count nothing) and goes over them in reading order, across the lines a long text breaks
// into.
TEST_F(WordShowEffectTest, EnglishIsRevealedLetterByLetterInReadingOrder) {
    struct Case {
        const char* text;
        int glyphs;
    };
    const Case cases[] = {
        {"No! The rain", 10},
        {"<color=#FFC0CB>\"Go.\"</color>", 5},
        {"雨夜，他", 4},
        {"按 A 键", 3},
    };
    auto& effect = Make(Mode::LEFT_TO_RIGHT);
    for (const Case& c : cases) {
        text->set_text(c.text);
        StepFrame();
        EXPECT_EQ(effect.allWordIndex(), c.glyphs) << c.text;
    }
    // Narrow enough for the words to take several lines.
    text->gameObject().GetComponent<engine::ui::RectTransform>()->Place({0, 0}, {0, 0}, {300, 400});
    text->set_fontSize(40);
    // One quad a glyph, each whole as it comes; at the narration's pace, a glyph every 11.25
    // frames.
    effect.ChangeEffectMode(Mode::WHOLE_WORD);
    effect.EachEffectTime = 0.1875f;
    effect.UpdateMeshTime = 0.0625f;
    text->set_text("I had your hand in mine, I know I did, and still you slipped away");
    StepFrames(200);
    ASSERT_TRUE(effect.IsRunning());
    ASSERT_GT(text->layout().lineCount, 2);
    // The mesh holds the glyphs shown so far: the first ones of the layout, in its order, a
    // line's last letters before the next line's first.
    const auto& laid = text->layout().vertices;
    const auto& shown = text->mesh().vertices();
    ASSERT_EQ(laid.size(), 51u * 4);  // the letters and the two commas
    const size_t glyphs = shown.size() / 4;
    EXPECT_GT(glyphs, 8u);
    EXPECT_LT(glyphs, 51u);
    // Each glyph by its ink's top-left corner, which the reveal does not move.
    auto corner = [](const std::vector<engine::ui::UIVertex>& quads, size_t glyph) {
        engine::Vector2 c{1e9f, 1e9f};
        for (size_t k = glyph * 4; k < glyph * 4 + 4; ++k) {
            c = {std::min(c.x, quads[k].position.x), std::min(c.y, quads[k].position.y)};
        }
        return c;
    };
    const engine::Vector2 shift = corner(shown, 0) - corner(laid, 0);
    bool crossedALine = false;
    for (size_t g = 0; g < glyphs; ++g) {
        const engine::Vector2 at = corner(shown, g) - shift;
        EXPECT_FLOAT_EQ(at.x, corner(laid, g).x) << "glyph " << g;
        EXPECT_FLOAT_EQ(at.y, corner(laid, g).y) << "glyph " << g;
        crossedALine = crossedALine || corner(laid, g).y > corner(laid, 0).y + 20;
    }
    EXPECT_TRUE(crossedALine);
}
