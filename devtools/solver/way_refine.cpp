#include "devtools/solver/way_refine.h"

#include <algorithm>

#include "devtools/solver/every_state.h"

namespace glimmer::solver {
namespace {

constexpr int kGrace = 30;

// The way with the change at step k moved by shift steps (earlier when negative), within the
// steps between its neighbours.
std::vector<StepInput> Moved(const std::vector<StepInput>& inputs, int k, int shift) {
    std::vector<StepInput> moved = inputs;
    const StepInput before = k > 0 ? inputs[static_cast<size_t>(k) - 1] : StepInput{};
    if (shift < 0) {
        for (int i = k + shift; i < k; ++i)
            moved[static_cast<size_t>(i)] = inputs[static_cast<size_t>(k)];
    } else {
        for (int i = k; i < k + shift; ++i) moved[static_cast<size_t>(i)] = before;
    }
    return moved;
}

// Folds runs into the run before or after them, shortest first, while the way still works.
std::vector<StepInput> Fold(LevelSim& sim, std::vector<StepInput> way, int forcedIdleSteps) {
    for (bool folded = true; folded;) {
        folded = false;
        std::vector<int> changes = Changes(way);
        // Runs as [start, end): each change starts one; the first playable step is a floor.
        std::vector<std::pair<int, int>> runs;
        for (size_t c = 0; c < changes.size(); ++c) {
            const int end = c + 1 < changes.size() ? changes[c + 1] : static_cast<int>(way.size());
            if (changes[c] >= forcedIdleSteps) runs.push_back({changes[c], end});
        }
        std::stable_sort(runs.begin(), runs.end(),
                         [](auto a, auto b) { return a.second - a.first < b.second - b.first; });
        for (auto [start, end] : runs) {
            for (int side : {-1, 1}) {
                const int from = side < 0 ? start - 1 : end;
                if (from < forcedIdleSteps && side < 0) continue;
                if (from >= static_cast<int>(way.size())) continue;
                std::vector<StepInput> trial = way;
                std::fill(trial.begin() + start, trial.begin() + end,
                          way[static_cast<size_t>(from)]);
                if (auto settled = Settle(sim, trial, kGrace)) {
                    way = std::move(*settled);
                    folded = true;
                    break;
                }
            }
            if (folded) break;
        }
    }
    return way;
}

// The narrowest window of a way, and the change that has it.
std::pair<int, size_t> Narrowest(LevelSim& sim, const std::vector<StepInput>& way,
                                 int forcedIdleSteps, int probe) {
    std::pair<int, size_t> out{2 * probe + 2, 0};
    const size_t changes = Changes(way).size();
    for (size_t c = 0; c < changes; ++c)
        out = std::min(out, {WindowOf(sim, way, c, forcedIdleSteps, probe).Width(), c});
    return out;
}

// Widens the narrowest window while it is under wanted: the changes just before the tightest
// one set up what it meets, so each is tried a few steps either way; a move is kept when it
// widens the tightest window and leaves none of the way's windows as narrow as it was.
std::vector<StepInput> Loosen(LevelSim& sim, std::vector<StepInput> way, int forcedIdleSteps,
                              int wanted, int probe) {
    constexpr int kRounds = 4, kReach = 3, kShift = 6;
    for (int round = 0; round < kRounds; ++round) {
        const auto [narrowest, tightest] = Narrowest(sim, way, forcedIdleSteps, probe);
        if (narrowest >= wanted) break;
        const std::vector<int> changes = Changes(way);
        std::optional<std::vector<StepInput>> better;
        for (int distance = 1; distance <= kShift && !better; ++distance) {
            for (size_t j = tightest >= kReach ? tightest - kReach : 0; j < tightest && !better;
                 ++j) {
                for (int shift : {-distance, distance}) {
                    const int k = changes[j];
                    const int lowest = std::max(forcedIdleSteps, j > 0 ? changes[j - 1] + 1 : 0);
                    if (k + shift < lowest || k + shift >= changes[j + 1]) continue;
                    auto trial = Settle(sim, Moved(way, k, shift), kGrace);
                    if (!trial || Changes(*trial).size() != changes.size()) continue;
                    if (WindowOf(sim, *trial, tightest, forcedIdleSteps, probe).Width() <=
                        narrowest)
                        continue;
                    if (Narrowest(sim, *trial, forcedIdleSteps, probe).first <= narrowest) continue;
                    better = std::move(trial);
                    break;
                }
            }
        }
        if (!better) break;
        way = std::move(*better);
    }
    return way;
}

}  // namespace

std::vector<int> Changes(const std::vector<StepInput>& inputs) {
    std::vector<int> out;
    for (size_t k = 0; k < inputs.size(); ++k) {
        const StepInput before = k > 0 ? inputs[k - 1] : StepInput{};
        if (inputs[k] != before) out.push_back(static_cast<int>(k));
    }
    return out;
}

ChangeWindow WindowOf(LevelSim& sim, const std::vector<StepInput>& way, size_t c,
                      int forcedIdleSteps, int probe) {
    const std::vector<int> changes = Changes(way);
    const int k = changes[c];
    const int lowest = std::max(forcedIdleSteps, c > 0 ? changes[c - 1] + 1 : 0);
    const int highest =
        c + 1 < changes.size() ? changes[c + 1] - 1 : static_cast<int>(way.size()) - 1;
    ChangeWindow w;
    while (w.early < probe && k - w.early - 1 >= lowest &&
           Settle(sim, Moved(way, k, -(w.early + 1)), kGrace))
        ++w.early;
    while (w.late < probe && k + w.late + 1 <= highest &&
           Settle(sim, Moved(way, k, w.late + 1), kGrace))
        ++w.late;
    w.fromTheStart = c == 0 && k - w.early == lowest && lowest == forcedIdleSteps;
    return w;
}

std::optional<std::vector<StepInput>> Settle(LevelSim& sim, const std::vector<StepInput>& inputs,
                                             int grace) {
    if (inputs.empty()) return std::nullopt;
    HeroState s = sim.Spawn();
    std::vector<StepInput> out;
    for (size_t i = 0; i < inputs.size() + static_cast<size_t>(grace); ++i) {
        const StepInput in = i < inputs.size() ? inputs[i] : inputs.back();
        out.push_back(in);
        const StepOutcome o = sim.Step(s, in);
        if (o == StepOutcome::reached) return out;
        if (o == StepOutcome::died || BelowTheRoom(s)) return std::nullopt;
    }
    return std::nullopt;
}

std::vector<StepInput> Refine(LevelSim& sim, const std::vector<StepInput>& way, int forcedIdleSteps,
                              int wantedWindow, int probe) {
    std::vector<StepInput> out = Fold(sim, way, forcedIdleSteps);
    // Each change to the middle of its window, one after another: moving one changes what
    // the later ones meet, so theirs are measured afresh.
    for (size_t c = 0;; ++c) {
        const std::vector<int> changes = Changes(out);
        if (c >= changes.size()) break;
        const ChangeWindow w = WindowOf(sim, out, c, forcedIdleSteps, probe);
        // The first change may sit against the first playable step, where a press reads the
        // same however early; it is centred all the same, which moves the whole way later.
        const int shift = (w.late - w.early) / 2;
        if (shift == 0) continue;
        if (auto settled = Settle(sim, Moved(out, changes[c], shift), kGrace))
            out = std::move(*settled);
    }
    out = Loosen(sim, std::move(out), forcedIdleSteps, wantedWindow, std::min(probe, 8));
    return out;
}

}  // namespace glimmer::solver
