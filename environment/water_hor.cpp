#include "environment/water_hor.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "engine/loop/loop.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"

namespace glimmer {
namespace {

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
    nextHeights.assign(Index(length), 0);
    heights_.assign(Index(length), 0);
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
}

void Water_hor::ReserveSplashes(size_t most) {
    splashesOut_.reserve(most);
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
    const size_t last = Index(length - 3);  // the last simulated point
    // Every new height from the old ones alone, the side points counting as 0 (their entries
    // are): a loop over three arrays side by side that the compiler can widen.
    const float* h = heights_.data();
    const float* p = preHeights.data();
    float* q = nextHeights.data();
    const float kx = mkx, ky = mky, kz = mkz;
    for (size_t i = 2; i <= last; ++i) q[i] = kx * p[i] + ky * h[i] + kz * (h[i - 1] + h[i + 1]);
    // Some simulated point, or then a side one, is off level or moved: the first one found
    // settles it, and a surface at play has one near its start.
    bool moving = false;
    for (size_t i = 2; i <= last && !moving; ++i) {
        moving = std::fabs(q[i]) >= kAtRest || std::fabs(q[i] - h[i]) >= kAtRest;
    }
    // The heights before become the ones a step earlier, the new ones the heights, and the
    // oldest the scratch for the next step.
    std::swap(preHeights, heights_);
    std::swap(heights_, nextHeights);

    // The new heights go into the vertices and, in place, into the mesh's positions (only the
    // top edge moves); a mesh of another size than the vertices is given them whole.
    std::span<engine::Vector3> drawn = mesh->EditVertices();
    const bool inPlace = drawn.size() == curVertices.size();
    if (inPlace) {
        for (size_t i = 2; i <= last; ++i) drawn[2 * i].y = curVertices[2 * i].y = heights_[i];
    } else {
        for (size_t i = 2; i <= last; ++i) curVertices[2 * i].y = heights_[i];
    }
    auto top = [this](int i) -> float& { return curVertices[Index(2 * i)].y; };
    const int l = static_cast<int>(last);
    const float sides[4] = {top(0), top(1), top(length - 2), top(length - 1)};
    const float H = height;
    if (lrRadian & 1) {
        top(1) = 0.5f * top(1) + 0.5f * (0.5f * top(2) - H / 12);
        top(0) = 0.5f * top(1) + 0.5f * (0.25f * top(2) - H / 3);
    } else {
        top(1) = 0.5f * top(1) + 0.25f * top(2);
        top(0) = 0.5f * top(0) + 0.125f * top(2);
    }
    const int r1 = length - 2;
    const int r0 = length - 1;
    if (lrRadian & 2) {
        top(r1) = 0.5f * top(r1) + 0.5f * (0.5f * top(l) - H / 12);
        top(r0) = 0.5f * top(r0) + 0.5f * (0.25f * top(l) - H / 3);
    } else {
        top(r1) = 0.5f * top(r1) + 0.25f * top(l);
        top(r0) = 0.5f * top(r0) + 0.125f * top(l);
    }
    const float sideMoves[4] = {sides[0] - top(0), sides[1] - top(1), sides[2] - top(r1),
                                sides[3] - top(r0)};
    for (float move : sideMoves) moving = moving | (std::fabs(move) >= kAtRest);
    atRest_ = !moving;
    if (!inPlace) {
        mesh->SetVertices(curVertices);
        return;
    }
    for (int i : {0, 1, r1, r0}) drawn[Index(2 * i)].y = top(i);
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
    float& top = curVertices[Index(2 * x)].y;
    top += f;
    if (x >= 2 && x <= length - 3) heights_[Index(x)] = top;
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
