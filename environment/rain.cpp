#include "environment/rain.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/loop/loop.h"

namespace glimmer {
namespace {

constexpr const char* kSpawnCall = "CreatRainDrop";
constexpr float kClosestCalls = 0.02f;
// However fast the rain: a bound on the drops made ahead.
constexpr int kMostDropsKept = 4 * Rain::kPoolSize;

}  // namespace

void Rain::Awake() {
    connections_.Listen(signals::startLevel, this, &Rain::BeginRain);
    connections_.Listen(signals::nextLevel, this, &Rain::EndRain);
    connections_.Listen(signals::backMenu, signals::BackMenuStage::leaveLevel, this,
                        &Rain::EndRain);
    SpacingForRate();
    rainPool = std::make_unique<RainPool>([this] { return CreatRain(); },
                                          [](RainDrop* rd) { DropEnd(rd); },
                                          [this](RainDrop* rd) { DropOne(rd); }, kPoolSize);
}

void Rain::SpacingForRate() {
    inter = 1 / creatCountPerSecond;
    creatCountPerOnce = 1;
    if (inter < kClosestCalls) {
        creatCountPerOnce = static_cast<int>(kClosestCalls / inter) + 1;
        inter *= static_cast<float>(creatCountPerOnce);
    }
}

void Rain::SetRate(float perSecond) {
    creatCountPerSecond = perSecond;
    SpacingForRate();
    if (!raining_) return;
    WarmPool();
    StartSpawning();
}

void Rain::BeginRain() {
    raining_ = true;
    WarmPool();
    StartSpawning();
}

int Rain::DropsToKeep() const {
    // A drop's mean time through the room: speeds are even between the two bounds, so the
    // mean of 1 / speed is log(max / min) / (max - min).
    const float lo = std::min(dropSpeedMin, dropSpeedMax),
                hi = std::max(dropSpeedMin, dropSpeedMax);
    float seconds = RainDrop::lifeTime;
    if (lo > 0) {
        const float meanInverse = hi - lo > 1e-3f ? std::log(hi / lo) / (hi - lo) : 1 / lo;
        seconds = std::min(seconds, 2 * height * meanInverse + RainDrop::fadeTime);
    }
    // A tenth over the mean count: what is out at once wanders around it.
    const float drops = std::ceil(creatCountPerSecond * seconds * 1.1f);
    if (!(drops > kPoolSize)) return kPoolSize;  // not a number too
    return drops < kMostDropsKept ? static_cast<int>(drops) : kMostDropsKept;
}

void Rain::WarmPool() {
    if (!std::isfinite(inter) || inter <= 0) return;  // no rain
    const int keep = DropsToKeep();
    spares_.reserve(static_cast<size_t>(std::max(keep - kPoolSize, 0)));
    while (made_ < keep) {
        RainDrop* rd = MakeDrop();
        if (!rd) return;
        if (made_ <= kPoolSize) {
            rainPool->EnPool(rd);
        } else {
            DropEnd(rd);
            spares_.emplace_back(rd);
        }
    }
}

void Rain::OnEnable() {
    if (raining_) StartSpawning();
}

void Rain::StartSpawning() {
    CancelInvoke(kSpawnCall);
    if (!isActiveAndEnabled()) return;                // starts when shown
    if (!std::isfinite(inter) || inter <= 0) return;  // a rate of 0: no rain
    InvokeRepeating(
        kSpawnCall, [this] { CreatRainDrop(); }, 0, inter);
}

void Rain::EndRain() {
    raining_ = false;
    CancelInvoke(kSpawnCall);
    std::vector<RainDrop*> drops;
    gameObject().GetComponentsInChildren(drops);
    for (RainDrop* drop : drops) {
        if (!drop->gameObject().activeSelf()) continue;
        // What a full pool would let go is kept aside for the next rain instead.
        if (rainPool->idleCount() < static_cast<size_t>(rainPool->maxCount())) {
            rainPool->EnPool(drop);
        } else {
            DropEnd(drop);
            spares_.emplace_back(drop);
        }
    }
}

void Rain::CreatRainDrop() {
    for (int i = 0; i < creatCountPerOnce; ++i) rainPool->GetT();
}

RainDrop* Rain::MakeDrop() {
    if (!rainDrop) return nullptr;
    engine::GameObject& copy = scene().Instantiate(*rainDrop, &gameObject());
    auto* rd = copy.GetComponent<RainDrop>();
    if (!rd) return nullptr;
    ++made_;
    rd->belongPool = rainPool.get();
    rd->CreatInit();
    return rd;
}

RainDrop* Rain::CreatRain() {
    RainDrop* rd = nullptr;
    while (!rd && !spares_.empty()) {
        RainDrop* spare = spares_.back().get();
        spares_.pop_back();
        if (spare && !spare->destroyRequested()) rd = spare;
    }
    if (!rd) rd = MakeDrop();
    if (rd) DropOne(rd);
    return rd;
}

void Rain::DropOne(RainDrop* rd) {
    const float speed = engine::Random::Range(dropSpeedMin, dropSpeedMax);
    const float x = engine::Random::Range(-weight, weight);
    rd->Init(speed, {x, height});
}

// A drop back in the pool is hidden, and a fade it was in is over: its end must not bring
// the drop back a second time.
void Rain::DropEnd(RainDrop* rd) {
    rd->StopFade();
    rd->gameObject().SetActive(false);
}

}  // namespace glimmer
