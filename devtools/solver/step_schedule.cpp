/*
 * Works out which frame's input each of the hero's physics steps reads, and turns a list of inputs
 * per step into key events on those frames. Measuring runs twice: first the game scene, with a
 * probe noting the hero's steps and when he is idle, then an empty loop that supplies the step
 * frames for the full length. The two are compared over the steps seen in both before the schedule
 * is built. The script writer then depends on that schedule having an entry for each input.
 */
#include "devtools/solver/step_schedule.h"

#include <map>

#include "app/game_scene.h"
#include "engine/input/input.h"
#include "engine/loop/loop.h"
#include "engine/scene/scene.h"
#include "hero/player.h"

namespace glimmer::solver {
namespace {

// Added after the scene is built, so it runs after the hero in every hook.
class ScheduleProbe : public engine::Behaviour {
  public:
    Player* hero = nullptr;
    std::vector<uint64_t> heroStepFrames;
    std::vector<uint64_t> stepFrames;
    std::map<uint64_t, bool> idleAtUpdate;

  protected:
    void FixedUpdate() override {
        uint64_t frame = engine::Time::frameCount();
        stepFrames.push_back(frame);
        // A changed fixedTime is the sign that the hero stepped; running after him lets the probe
        // see it in the same hook. A frame with two such steps is listed twice.
        if (hero && hero->fixedTime != lastFixedTime_) heroStepFrames.push_back(frame);
        if (hero) lastFixedTime_ = hero->fixedTime;
    }
    void Update() override {
        if (hero)
            idleAtUpdate[engine::Time::frameCount()] =
                hero->self_state == Player::PlayerState::idle;
    }

  private:
    int lastFixedTime_ = 0;
};

}  // namespace

StepSchedule MeasureStepSchedule(int steps, std::string& error) {
    constexpr size_t kWatched = 12;  // hero steps seen in the game, to line the loops up
    StepSchedule schedule;
    std::vector<uint64_t> heroFrames;
    std::map<uint64_t, bool> idleAtUpdate;
    {
        // The block ends this driver before the bare one is created, so the probe's records are
        // copied out first.
        engine::HeadlessDriver driver;
        driver.engine().input().SetScreenSize(1280, 720);
        driver.engine().LoadSceneNow([](engine::Scene& s) { BuildGameScene(s, {1}); });
        engine::GameObject* go = driver.scene().FindEvenInactive("Player");
        auto& probe = driver.scene().CreateObject("ScheduleProbe").AddComponent<ScheduleProbe>();
        probe.hero = go ? go->GetComponent<Player>() : nullptr;
        if (!probe.hero) {
            error = "the game scene has no hero";
            return {};
        }
        // The hero must make twelve steps within 600 frames, or measuring stops with an error.
        if (!driver.StepUntil([&] { return probe.heroStepFrames.size() >= kWatched; }, 600)) {
            error = "the hero of level 1 never became playable";
            return {};
        }
        heroFrames = probe.heroStepFrames;
        idleAtUpdate = probe.idleAtUpdate;
    }
    // The loop's steps by frame depend on the clock alone: the bare loop goes on from there.
    engine::HeadlessDriver bare;
    auto& probe = bare.scene().CreateObject("ScheduleProbe").AddComponent<ScheduleProbe>();
    const uint64_t firstHeroFrame = heroFrames.front();
    while (true) {
        bare.StepFrame();
        size_t seen = 0;
        // Only steps from the hero's first frame on count. For 100 steps the loop runs until 112
        // are seen, so there is something to compare even when few are asked for.
        for (uint64_t f : probe.stepFrames) seen += f >= firstHeroFrame ? 1 : 0;
        if (seen >= static_cast<size_t>(steps) + kWatched) break;
    }
    std::vector<uint64_t> frames;
    for (uint64_t f : probe.stepFrames)
        if (f >= firstHeroFrame) frames.push_back(f);
    for (size_t k = 0; k < heroFrames.size(); ++k) {
        // A single differing frame means the bare loop cannot stand in for the game, so no
        // schedule is returned.
        if (frames[k] != heroFrames[k]) {
            error = "the game's steps do not follow its clock";
            return {};
        }
    }
    for (int k = 0; k < steps; ++k) {
        // A step reads what the last frame update with the hero playable read.
        uint64_t f = frames[static_cast<size_t>(k)];
        uint64_t reads = 0;
        // Walks back from the frame before the step to the nearest one where the hero was idle at
        // Update. A step in frame 50 reads 49, or 48 if he was not idle at 49. Frames after the
        // last one watched count as idle; an earlier frame with no record ends the walk and leaves
        // 0.
        for (uint64_t g = f - 1; g >= 1; --g) {
            auto it = idleAtUpdate.find(g);
            bool idle = it == idleAtUpdate.end() ? g > idleAtUpdate.rbegin()->first : it->second;
            if (idle) {
                reads = g;
                break;
            }
            if (it == idleAtUpdate.end()) break;
        }
        if (reads == 0) ++schedule.forcedIdleSteps;
        schedule.inputFrames.push_back(reads);
    }
    return schedule;
}

std::string ToInputScript(const std::vector<StepInput>& inputs, const StepSchedule& schedule,
                          const std::vector<std::string>& header, std::string& error) {
    if (inputs.size() > schedule.inputFrames.size()) {
        error = "the schedule is shorter than the solution";
        return {};
    }
    std::string out;
    for (const std::string& line : header) out += "# " + line + "\n";
    // Tracks which keys are down, so lines are written only when something changes.
    StepInput held;
    uint64_t lastFrame = 0;
    StepInput lastInput;
    for (size_t k = 0; k < inputs.size(); ++k) {
        const StepInput in = inputs[k];
        const uint64_t frame = schedule.inputFrames[k];
        // Frame 0 marks a forced step: no key can reach it, so only an empty input fits.
        if (frame == 0) {
            if (in != StepInput{}) {
                error = "step " + std::to_string(k) + " runs before the hero reads input";
                return {};
            }
            continue;
        }
        // One frame delivers one input, so steps that share it must agree.
        if (frame == lastFrame && in != lastInput) {
            error = "steps sharing frame " + std::to_string(frame) + " need different inputs";
            return {};
        }
        lastFrame = frame;
        lastInput = in;
        const std::string at = std::to_string(frame);
        // The old direction is released before the new one is pressed: going from 1 to -1 at frame
        // 40 writes "40 key up Right", then "40 key down Left".
        if (in.lr != held.lr) {
            if (held.lr == 1) out += at + " key up Right\n";
            if (held.lr == -1) out += at + " key up Left\n";
            if (in.lr == 1) out += at + " key down Right\n";
            if (in.lr == -1) out += at + " key down Left\n";
        }
        if (in.jump != held.jump) out += at + (in.jump ? " key down Space\n" : " key up Space\n");
        held = in;
    }
    return out;
}

}  // namespace glimmer::solver
