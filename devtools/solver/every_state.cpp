/*
 * One growing vector of nodes serves as the queue, the store of states and the tree of parents.
 * Each node is unpacked into a full hero state and stepped through the simulator under the inputs
 * in turn; a result that survives is packed and kept only if its bytes are new. The hash table
 * holds indices into that same vector, so a node has to be appended before the table can look at
 * it. On reaching the goal, the parents are followed back to the first node to rebuild the inputs.
 */
#include "devtools/solver/every_state.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "core/game_config.h"

namespace glimmer::solver {
namespace {

// The order settles which of several equally short ways is returned, since the first to arrive
// wins.
constexpr std::array<StepInput, 6> kInputs{
    {{1, false}, {1, true}, {0, false}, {0, true}, {-1, false}, {-1, true}}};

struct Node {
    ExactState state;
    uint32_t parent;
    uint8_t input;  // into kInputs, the one that led here from parent
};

uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Works on bits, as SameBytes does, so states equal there land on the same slot. A jumpframes of 3
// with js 1 packs to 3 * 256 + 1 = 769.
uint64_t Hash(const ExactState& s) {
    const uint64_t a = uint64_t{std::bit_cast<uint32_t>(s.x)} << 32 | std::bit_cast<uint32_t>(s.y);
    const uint64_t b =
        uint64_t{std::bit_cast<uint32_t>(s.vx)} << 32 | std::bit_cast<uint32_t>(s.vy);
    const uint64_t c = uint64_t{static_cast<uint32_t>(s.jumpframes)} << 8 | s.js;
    return Mix(a ^ Mix(b ^ Mix(c)));
}

// Same bytes, not same value: 0 and -0, or two NaNs, stay apart, which can only keep more.
bool SameBytes(const ExactState& a, const ExactState& b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.vx) == std::bit_cast<uint32_t>(b.vx) &&
           std::bit_cast<uint32_t>(a.vy) == std::bit_cast<uint32_t>(b.vy) &&
           a.jumpframes == b.jumpframes && a.js == b.js;
}

// The states seen, as indices into the node list, in an open-addressed table kept at most
// half full: 4 bytes a slot instead of a node per entry.
class SeenStates {
  public:
    // The slot count must stay a power of two, because Place wraps with a mask.
    explicit SeenStates(const std::vector<Node>& nodes) : nodes_(nodes), slots_(1 << 16, kEmpty) {}

    // Adds the node at index unless its state is there already; true when added.
    bool Add(uint32_t index) {
        // 65536 slots take 32768 states; the next call doubles them first. The free half
        // guarantees that the probing in Place ends.
        if (2 * (count_ + 1) > slots_.size()) Grow();
        if (!Place(slots_, index, true)) return false;
        ++count_;
        return true;
    }

  private:
    static constexpr uint32_t kEmpty = 0xFFFFFFFF;

    // Probes slot by slot from the hash. Grow passes check as false, since entries already in the
    // table are known to differ.
    bool Place(std::vector<uint32_t>& slots, uint32_t index, bool check) const {
        const size_t mask = slots.size() - 1;
        const ExactState& s = nodes_[index].state;
        for (size_t at = Hash(s) & mask;; at = (at + 1) & mask) {
            if (slots[at] == kEmpty) {
                slots[at] = index;
                return true;
            }
            if (check && SameBytes(nodes_[slots[at]].state, s)) return false;
        }
    }

    void Grow() {
        std::vector<uint32_t> bigger(slots_.size() * 2, kEmpty);
        for (uint32_t index : slots_)
            if (index != kEmpty) Place(bigger, index, false);
        slots_.swap(bigger);
    }

    const std::vector<Node>& nodes_;
    std::vector<uint32_t> slots_;
    size_t count_ = 0;
};

}  // namespace

ExactState Exact(const HeroState& s) {
    ExactState e;
    e.x = s.position.x;
    e.y = s.position.y;
    e.vx = s.speed.x;
    e.vy = s.speed.y;
    e.js = static_cast<uint8_t>(s.js);
    e.jumpframes = s.js == Player::JumpState::jumping ? s.jumpframes : 0;
    return e;
}

// Whatever ExactState leaves out is taken from like, here the search's start.
HeroState Expand(const ExactState& e, const HeroState& like) {
    HeroState s = like;
    s.position.x = e.x;
    s.position.y = e.y;
    s.speed.x = e.vx;
    s.speed.y = e.vy;
    s.js = static_cast<Player::JumpState>(e.js);
    s.jumpframes = e.jumpframes;
    return s;
}

bool BelowTheRoom(const HeroState& s) {
    return s.position.y < static_cast<float>(GameConfig::allTilesBound.y) - 1.0f;
}

EveryStateResult SearchEveryState(LevelSim& sim, const HeroState& start, int startStep,
                                  const EveryStateLimits& limits) {
    EveryStateResult result;
    std::vector<Node> nodes;
    SeenStates seen(nodes);
    // The first node is its own parent; the walk back stops at index 0 and never reads its input.
    nodes.push_back({Exact(start), 0, 0});
    seen.Add(0);
    // The node list is the queue: nodes are added in the order they are reached, a layer of
    // one step after another.
    size_t head = 0, layerEnd = 1;
    int depth = startStep;
    while (head < nodes.size()) {
        // If the first node adds four, head 1 meets layerEnd 1: depth rises by one and the new
        // layer ends at 5.
        if (head == layerEnd) {
            ++depth;
            layerEnd = nodes.size();
        }
        // Nodes come in order of depth, so once one is too deep the rest are too.
        if (depth >= limits.maxSteps) {
            result.end = SearchEnd::outOfLength;
            break;
        }
        if (result.searched >= limits.budget) {
            result.end = SearchEnd::outOfBudget;
            break;
        }
        // A copy, because push_back below may move the nodes.
        const HeroState from = Expand(nodes[head].state, start);
        for (size_t i = 0; i < kInputs.size(); ++i) {
            // A fall reads the stick alone: the jump button does nothing until he stands.
            if (kInputs[i].jump && from.js == Player::JumpState::fall) continue;
            HeroState s = from;
            const StepOutcome outcome = sim.Step(s, kInputs[i]);
            ++result.searched;
            if (outcome == StepOutcome::reached) {
                result.end = SearchEnd::found;
                result.inputs.push_back(kInputs[i]);
                for (size_t at = head; at != 0; at = nodes[at].parent)
                    result.inputs.push_back(kInputs[nodes[at].input]);
                std::reverse(result.inputs.begin(), result.inputs.end());
                result.states = static_cast<int64_t>(nodes.size());
                return result;
            }
            // Falling for ever would keep yielding new positions, so the search could not run out
            // of states.
            if (outcome == StepOutcome::died || BelowTheRoom(s)) continue;
            nodes.push_back({Exact(s), static_cast<uint32_t>(head), static_cast<uint8_t>(i)});
            // Add reads the state through its index, hence the append first and the pop when it is
            // a duplicate.
            if (!seen.Add(static_cast<uint32_t>(nodes.size() - 1))) {
                nodes.pop_back();
            } else if (static_cast<int64_t>(nodes.size()) > limits.maxStates) {
                result.end = SearchEnd::outOfMemory;
                result.states = limits.maxStates;
                return result;
            }
        }
        ++head;
    }
    // Breaking out leaves head short of the end, so the reason set there stands.
    if (head == nodes.size()) result.end = SearchEnd::everyStateSearched;
    result.states = static_cast<int64_t>(nodes.size());
    return result;
}

}  // namespace glimmer::solver
