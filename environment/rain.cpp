#include "environment/rain.h"

#include <cmath>
#include <vector>

#include "core/generic_msg.h"
#include "engine/loop/loop.h"

namespace glimmer {
namespace {

constexpr const char* kSpawnCall = "CreatRainDrop";
constexpr float kClosestCalls = 0.02f;

}  // namespace

void Rain::Awake() {
    GenericMsg<>::AddReceiver(GenericSign::startLevel, MakeHandler(this, &Rain::BeginRain))(
        GenericSign::nextLevel, MakeHandler(this, &Rain::EndRain))(
        GenericSign::backMenu, MakeHandler(this, &Rain::EndRain));
    inter = 1 / creatCountPerSecond;
    if (inter < kClosestCalls) {
        creatCountPerOnce = static_cast<int>(kClosestCalls / inter) + 1;
        inter *= static_cast<float>(creatCountPerOnce);
    }
    rainPool = std::make_unique<RainPool>([this] { return CreatRain(); },
                                          [](RainDrop* rd) { DropEnd(rd); },
                                          [this](RainDrop* rd) { DropOne(rd); }, kPoolSize);
}

void Rain::OnDestroy() {
    GenericMsg<>::DelReceiver(GenericSign::startLevel, MakeHandler(this, &Rain::BeginRain))(
        GenericSign::nextLevel, MakeHandler(this, &Rain::EndRain))(
        GenericSign::backMenu, MakeHandler(this, &Rain::EndRain));
}

void Rain::BeginRain() {
    raining_ = true;
    StartSpawning();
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
        if (drop->gameObject().activeSelf()) rainPool->EnPool(drop);
    }
}

void Rain::CreatRainDrop() {
    for (int i = 0; i < creatCountPerOnce; ++i) rainPool->GetT();
}

RainDrop* Rain::CreatRain() {
    if (!rainDrop) return nullptr;
    engine::GameObject& copy = scene().Instantiate(*rainDrop, &gameObject());
    auto* rd = copy.GetComponent<RainDrop>();
    if (!rd) return nullptr;
    rd->belongPool = rainPool.get();
    rd->CreatInit();
    DropOne(rd);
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
