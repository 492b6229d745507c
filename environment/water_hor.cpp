#include "environment/water_hor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/loop/loop.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"

namespace glimmer {
namespace {

constexpr size_t kSplashesReserved = 128;
// A surface whose every point is this close to level and moved less than this in a step is at
// rest: far below a pixel, so it can stop stepping until the next push.
constexpr float kAtRest = 1e-4f;

size_t Index(int i) {
    return static_cast<size_t>(i);
}

}  // namespace

void Water_hor::Init(float left, float right, int radian, std::shared_ptr<SplashPool> pool) {
    leftLimit = left;
    rightLimit = right;
    lrRadian = radian;
    CreatMesh();
    if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) {
        box->size = {right - left + 0.2f, 0.3f};
    }
    particlePool = std::move(pool);
}

void Water_hor::CreatMesh() {
    mesh = std::make_shared<engine::Mesh>("water");
    atRest_ = false;
    if (auto* filter = gameObject().GetComponent<engine::MeshFilter>()) filter->mesh = mesh;
    leftLimit = std::floor(leftLimit * 100) / 100;
    rightLimit = std::floor(rightLimit * 100) / 100;
    const int n = static_cast<int>(std::floor((rightLimit - leftLimit) / inter)) + 1;
    if (n < 1) return;
    length = n + 4;
    const size_t vertexCount = Index(2 * length);
    curVertices.assign(vertexCount, {});
    std::vector<engine::Color> colors(vertexCount);
    std::vector<engine::Vector2> uv(vertexCount);
    for (int i = 0; i < length; ++i) {
        const float x = static_cast<float>(i - 2) * inter + leftLimit;
        const float u = static_cast<float>(i) / static_cast<float>(length);
        curVertices[Index(2 * i)] = {x, 0, 0};
        curVertices[Index(2 * i + 1)] = {x, -height, 0};
        colors[Index(2 * i)] = upColor;
        colors[Index(2 * i + 1)] = downColor;
        uv[Index(2 * i)] = {u, 1};
        uv[Index(2 * i + 1)] = {u, 0};
    }
    std::vector<int> triangles;
    triangles.reserve(Index(6 * (length - 1)));
    for (int i = 0; i + 1 < length; ++i) {
        const int a = 2 * i;
        for (int k : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) triangles.push_back(k);
    }
    preHeights.assign(Index(length), 0);
    // Open ends lean down towards the fall that pours from them.
    auto& h = curVertices;
    if (lrRadian & 1) {
        h[0].y = -height / 3;
        h[2].y = -height / 12;
    }
    if (lrRadian & 2) {
        h[Index(2 * (length - 1))].y = -height / 3;
        h[Index(2 * (length - 2))].y = -height / 12;
    }
    mesh->SetVertices(curVertices);
    mesh->SetColors(colors);
    mesh->SetUVs(uv);
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    InitMk();
    if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>()) {
        renderer->sortingOrder = 2;
    }
    splashesOut_.reserve(kSplashesReserved);
}

void Water_hor::InitMk() {
    const float dt = engine::Time::fixedDeltaTime();
    const float d = damping * dt + 2;
    const float s = spreadSp * dt / inter;
    mkx = (damping * dt - 2) / d;
    mky = (4 - 4 * s * s) / d;
    mkz = 2 * s * s / d;
}

void Water_hor::FixedUpdate() {
    if (!atRest_) UpdateHeight();
}

void Water_hor::UpdateHeight() {
    if (length == 0) return;
    const int last = length - 3;  // the last simulated point
    auto h = [this](int i) -> float& { return curVertices[Index(2 * i)].y; };
    // One pass: each point's new height needs its left neighbour's old one, kept aside.
    float motion = 0;   // the largest height or move of a simulated point, then of a side one
    float leftOld = 0;  // the first simulated point has no neighbour on its left
    for (int i = 2; i <= last; ++i) {
        const float now = h(i);
        const float right = i < last ? h(i + 1) : 0;
        const float next = mkx * preHeights[Index(i)] + mky * now + mkz * (leftOld + right);
        motion = std::max(motion, std::max(std::fabs(next), std::fabs(next - now)));
        preHeights[Index(i)] = now;
        h(i) = next;
        leftOld = now;
    }
    const float sides[4] = {h(0), h(1), h(length - 2), h(length - 1)};
    const float H = height;
    if (lrRadian & 1) {
        h(1) = 0.5f * h(1) + 0.5f * (0.5f * h(2) - H / 12);
        h(0) = 0.5f * h(1) + 0.5f * (0.25f * h(2) - H / 3);
    } else {
        h(1) = 0.5f * h(1) + 0.25f * h(2);
        h(0) = 0.5f * h(0) + 0.125f * h(2);
    }
    const int r1 = length - 2;
    const int r0 = length - 1;
    if (lrRadian & 2) {
        h(r1) = 0.5f * h(r1) + 0.5f * (0.5f * h(last) - H / 12);
        h(r0) = 0.5f * h(r0) + 0.5f * (0.25f * h(last) - H / 3);
    } else {
        h(r1) = 0.5f * h(r1) + 0.25f * h(last);
        h(r0) = 0.5f * h(r0) + 0.125f * h(last);
    }
    motion = std::max({motion, std::fabs(sides[0] - h(0)), std::fabs(sides[1] - h(1)),
                       std::fabs(sides[2] - h(r1)), std::fabs(sides[3] - h(r0))});
    atRest_ = motion < kAtRest;
    mesh->SetVertices(curVertices);
}

void Water_hor::AddForce(engine::Vector2 pos, float f) {
    if (curVertices.empty()) return;
    const float along = (pos.x - transform().position().x - leftLimit) / inter;
    // nearbyint rounds halfway to the even neighbour.
    const int k = static_cast<int>(std::nearbyint(along)) + 2;
    if (k < 0 || k >= length) return;
    if (k < sidePoint || k >= length - sidePoint) {
        AddForce(k, f);
        return;
    }
    AddForce(k, f);
    if (k < 5 || k > length - 6) {
        AddForce(k + 1, -0.5f * f);
        AddForce(k - 1, -0.5f * f);
        return;
    }
    AddForce(k - 1, 0.5f * f);
    AddForce(k + 1, 0.5f * f);
    AddForce(k + 3, -f);
    AddForce(k - 3, -f);
    PlaySplash(pos.x);
}

void Water_hor::AddForce(int x, float f) {
    curVertices[Index(2 * x)].y += f;
    atRest_ = false;
}

void Water_hor::PlaySplash(float x) {
    if (!particlePool) return;
    engine::ParticleSystem* splash = particlePool->GetT();
    if (!splash) return;
    splash->transform().set_position({x, transform().position().y, 0});
    splash->Play();
    splashesOut_.push_back({splash, engine::Time::timeAsDouble()});
}

void Water_hor::Update() {
    size_t back = 0;
    while (back < splashesOut_.size() &&
           engine::Time::HasPassed(splashesOut_[back].since, wait1sce)) {
        ++back;
    }
    if (back == 0) return;
    for (size_t i = 0; i < back; ++i) ReturnSplash(splashesOut_[i].particles.get());
    splashesOut_.erase(splashesOut_.begin(), splashesOut_.begin() + static_cast<long>(back));
}

void Water_hor::OnDestroy() {
    // A rebuild destroys the body: its splashes still out go back rather than being lost.
    for (const Splash& out : splashesOut_) ReturnSplash(out.particles.get());
    splashesOut_.clear();
}

// A splash the full pool cannot keep is destroyed: left hidden in the scene, every rebuild
// after a busy room would add a hundred for good.
void Water_hor::ReturnSplash(engine::ParticleSystem* splash) {
    if (!splash || !particlePool) return;
    if (particlePool->idleCount() < static_cast<size_t>(particlePool->maxCount())) {
        particlePool->EnPool(splash);
    } else {
        scene().Destroy(splash->gameObject());
    }
}

}  // namespace glimmer
