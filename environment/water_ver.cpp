#include "environment/water_ver.h"

#include "core/generic_tools.h"
#include "engine/render/render.h"
#include "environment/water_hor.h"
#include "environment/water_mgr.h"

namespace glimmer {
namespace {

constexpr float kPush = -0.04f;
// The foot lies on a floor line; looked up a hair above it, it is in the landing row even
// when the centre and the height round the foot just below the line.
constexpr float kFootLookupLift = 1e-3f;

}  // namespace

void Water_ver::Init(float height) {
    engine::Vector3 scale = transform().localScale();
    scale.y = height;
    transform().set_localScale(scale);
    const engine::Vector3 at = transform().position();
    fallPos = {at.x, at.y - height / 2, at.z};
    engine::Ref<Water_ver> self(this);
    GenericTools::DelayFun(1, [self] {
        if (self) self->GetLandHorWater();
    });
}

void Water_ver::GetLandHorWater() {
    WaterMgr* manager = WaterMgr::Instance();
    waterhor =
        manager ? manager->GetPosWater(fallPos + engine::Vector3{0, kFootLookupLift, 0}) : nullptr;
}

void Water_ver::Start() {
    if (auto* renderer = gameObject().GetComponent<engine::Renderer>()) {
        renderer->material().SetFloat("_Seed", engine::Random::Range(0.0f, 10000.0f));
        renderer->sortingOrder = sortOrder;
    }
}

void Water_ver::FixedUpdate() {
    if (!waterhor) return;
    if (--count == 0) {
        waterhor->AddForce({fallPos.x, fallPos.y}, kPush);
        count = engine::Random::Range(kFewestStepsBetweenPushes, kMostStepsBetweenPushes + 1);
    }
}

}  // namespace glimmer
