// One water body: its strip, the wave's coefficients, the resting shape of its ends, pushes
// by their distance from the ends, and the splashes they play.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "app/scene/data/environment.h"
#include "water_fixture.h"

using glimmer::Water_hor;

namespace {

class WaterHorTest : public testing_support::WaterTest {
  protected:
    // Every point moved by the push, by index.
    static std::map<int, float> Moved(const Water_hor& body) {
        std::map<int, float> moved;
        for (int i = 0; i < body.length; ++i) {
            if (body.HeightAt(i) != 0) moved[i] = body.HeightAt(i);
        }
        return moved;
    }
    // World x of surface point i of a body at the origin.
    static float PointX(const Water_hor& body, float i) {
        return body.leftLimit + (i - 2) * Water_hor::inter;
    }
};

TEST_F(WaterHorTest, AOneCellBodyHasTwentyFivePointsInAStrip) {
    Water_hor& body = MakeBody(-0.5f, 0.5f, 0);
    EXPECT_EQ(body.length, 25);
    const engine::Mesh& mesh = *body.mesh;
    EXPECT_EQ(body.gameObject().GetComponent<engine::MeshFilter>()->mesh.get(), &mesh);
    ASSERT_EQ(mesh.vertices().size(), 50u);
    EXPECT_EQ(mesh.GetTriangles(0).size(), 6u * 24);
    // Side points reach 0.1 beyond each end; the bottom edge lies at -height.
    EXPECT_NEAR(mesh.vertices()[0].x, -0.6f, 1e-6);
    EXPECT_NEAR(mesh.vertices()[48].x, 0.6f, 1e-6);
    EXPECT_FLOAT_EQ(mesh.vertices()[49].y, -body.height);
    EXPECT_FLOAT_EQ(mesh.uv()[2 * 12].x, 12.0f / 25);
    EXPECT_EQ(mesh.colors()[0], body.upColor);
    EXPECT_EQ(mesh.colors()[1], body.downColor);
    const auto& box = *body.gameObject().GetComponent<engine::BoxCollider>();
    EXPECT_FLOAT_EQ(box.size.x, 1.2f);
    EXPECT_FLOAT_EQ(box.size.y, 0.3f);
    EXPECT_EQ(body.gameObject().GetComponent<engine::MeshRenderer>()->sortingOrder, 2);
}

TEST_F(WaterHorTest, TheWaveCoefficientsFollowDampingSpeedAndStep) {
    engine::GameObject& go = scene().Instantiate(BodyTemplate());
    auto& body = *go.GetComponent<Water_hor>();
    body.damping = 1;
    body.spreadSp = 1;
    body.Init(-0.5f, 0.5f, 0, nullptr);
    ASSERT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_NEAR(body.mkx, -0.9802f, 1e-4);
    EXPECT_NEAR(body.mky, 1.6634f, 1e-4);
    EXPECT_NEAR(body.mkz, 0.1584f, 1e-4);
}

TEST_F(WaterHorTest, APushInTheMiddleShapesSevenPointsAndSplashes) {
    auto pool = CountingPool();
    Water_hor& body = MakeBody(-0.5f, 0.5f, 0, pool);
    const float f = -0.04f;
    body.AddForce({0, 5}, f);  // k = 12; pos.y plays no part
    EXPECT_EQ(Moved(body),
              (std::map<int, float>{{9, -f}, {11, 0.5f * f}, {12, f}, {13, 0.5f * f}, {15, -f}}));
    ASSERT_EQ(splashesMade, 1);
    ASSERT_EQ(body.splashesOut(), 1u);
    auto* splash = pool->GetT();  // a second one: the first is out
    EXPECT_EQ(splashesMade, 2);
    pool->EnPool(splash);
}

TEST_F(WaterHorTest, ASplashPlaysAtThePushAndGoesBackAfterASecond) {
    auto pool = CountingPool();
    Water_hor& body = MakeBody(-0.5f, 0.5f, 0, pool, {3, 2, 0});
    body.AddForce({3.1f, 7}, -0.04f);
    ASSERT_EQ(splashesMade, 1);
    StepFrame();
    EXPECT_EQ(body.splashesOut(), 1u);
    engine::ParticleSystem* played = nullptr;
    for (size_t i = 0; i < scene().rootCount(); ++i) {
        if (auto* ps = scene().GetRoot(i).GetComponent<engine::ParticleSystem>()) played = ps;
    }
    ASSERT_NE(played, nullptr);
    EXPECT_TRUE(played->isPlaying());
    EXPECT_NEAR(played->transform().position().x, 3.1f, 1e-6);
    EXPECT_NEAR(played->transform().position().y, 2, 1e-6);  // on the body's rest line
    StepFrames(58);                                          // 59 frames: just under a second
    EXPECT_EQ(body.splashesOut(), 1u);
    StepFrames(2);
    EXPECT_EQ(body.splashesOut(), 0u);
    EXPECT_EQ(pool->GetT(), played);  // back in the pool
    EXPECT_EQ(splashesMade, 1);
}

TEST_F(WaterHorTest, PushesNearTheEndsMoveFewerPointsAndPlayNoSplash) {
    auto pool = CountingPool();
    struct Case {
        float point;  // where the push lands, in points
        std::map<int, float> moved;
    };
    const float f = 0.03f;
    const std::vector<Case> cases = {
        {4, {{3, -0.5f * f}, {4, f}, {5, -0.5f * f}}},
        {20, {{19, -0.5f * f}, {20, f}, {21, -0.5f * f}}},
        {1, {{1, f}}},
        {2, {{2, f}}},
        {22, {{22, f}}},
        {24, {{24, f}}},
        {-1, {}},  // outside the strip
        {25, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        Water_hor& body = MakeBody(-0.5f, 0.5f, 0, pool);
        body.AddForce({PointX(body, c.point), 0}, f);
        EXPECT_EQ(Moved(body), c.moved);
        EXPECT_EQ(body.splashesOut(), 0u);
    }
    EXPECT_EQ(splashesMade, 0);
}

TEST_F(WaterHorTest, APushHalfwayBetweenTwoPointsGoesToTheEvenOne) {
    // Bodies one cell wide at the origin: from the left limit, 8.5 and 9.5 points fall
    // exactly halfway in float arithmetic.
    for (auto [halfway, expected] : std::vector<std::pair<float, int>>{{8.5f, 10}, {9.5f, 12}}) {
        Water_hor& body = MakeBody(-0.5f, 0.5f, 0);
        const float x = PointX(body, halfway + 2);
        ASSERT_EQ((x - body.leftLimit) / Water_hor::inter, halfway);
        body.AddForce({x, 0}, -0.04f);
        EXPECT_FLOAT_EQ(body.HeightAt(expected), -0.04f) << halfway;
    }
}

TEST_F(WaterHorTest, ClosedEndsRestFlatAndOpenEndsLeanDown) {
    Water_hor& closed = MakeBody(-1, 1, 0);
    Water_hor& open = MakeBody(-1, 1, 3);
    Water_hor& leftOpen = MakeBody(-1, 1, 1);
    const float H = open.height;
    // As made, both open ends lean down alike.
    EXPECT_FLOAT_EQ(open.HeightAt(0), -H / 3);
    EXPECT_FLOAT_EQ(open.HeightAt(1), -H / 12);
    StepFrames(300);
    for (float h : Heights(closed)) ASSERT_EQ(h, 0);
    const int L = open.length;
    EXPECT_NEAR(open.HeightAt(L - 1), -H / 3, 1e-6);
    EXPECT_NEAR(open.HeightAt(L - 2), -H / 12, 1e-6);
    EXPECT_NEAR(open.HeightAt(1), -H / 12, 1e-6);
    EXPECT_NEAR(open.HeightAt(0), -5 * H / 24, 1e-6);  // the left's outer point settles lower
    for (int i = 2; i < L - 2; ++i) ASSERT_EQ(open.HeightAt(i), 0) << i;
    EXPECT_NEAR(leftOpen.HeightAt(0), -5 * H / 24, 1e-6);
    EXPECT_EQ(leftOpen.HeightAt(L - 1), 0);
}

TEST_F(WaterHorTest, TheGamesWaterSettlesAfterAHardPush) {
    namespace values = glimmer::scene_data::water;
    engine::GameObject& go = scene().Instantiate(BodyTemplate());
    auto& body = *go.GetComponent<Water_hor>();
    body.spreadSp = values::kSpreadSpeed;
    body.damping = values::kDamping;
    body.height = values::kHeight;
    body.Init(-3, 3, 0, nullptr);
    EXPECT_LE(body.spreadSp * engine::Time::fixedDeltaTime() / Water_hor::inter, 1.0f);
    for (int i = 0; i < 10; ++i) body.AddForce({static_cast<float>(i) * 0.5f - 2.5f, 0}, -0.12f);
    float peak = 0;
    StepFrames(60);
    for (float h : Heights(body)) peak = std::max(peak, std::abs(h));
    EXPECT_GT(peak, 0.001f);  // still moving after a second
    StepFrames(600);
    for (float h : Heights(body)) ASSERT_LT(std::abs(h), 0.01f * peak);
}

}  // namespace

namespace {

TEST_F(WaterHorTest, EachStepIsTheDampedWaveOverTheTwoLastHeights) {
    UseFrameTime(0.02);  // one physics step a frame
    Water_hor& body = MakeBody(-0.5f, 0.5f, 0);
    body.AddForce({PointX(body, 12), 0}, -0.04f);
    body.AddForce({PointX(body, 3), 0}, 0.02f);  // next to the left side point
    std::vector<float> h0 = Heights(body);
    StepFrame();
    std::vector<float> h1 = Heights(body);
    const int last = body.length - 3;
    auto expected = [&](int i, const std::vector<float>& h, const std::vector<float>& p) {
        float sides = (i > 2 ? h[static_cast<size_t>(i - 1)] : 0) +
                      (i < last ? h[static_cast<size_t>(i + 1)] : 0);
        return body.mkx * p[static_cast<size_t>(i)] + body.mky * h[static_cast<size_t>(i)] +
               body.mkz * sides;
    };
    const std::vector<float> zero(h0.size(), 0);
    for (int i = 2; i <= last; ++i) {
        ASSERT_NEAR(h1[static_cast<size_t>(i)], expected(i, h0, zero), 1e-7) << i;
    }
    // Closed side points relax towards the last simulated point beside them.
    EXPECT_NEAR(h1[1], 0.5f * h0[1] + 0.25f * h1[2], 1e-7);
    EXPECT_NEAR(h1[0], 0.5f * h0[0] + 0.125f * h1[2], 1e-7);
    StepFrame();
    std::vector<float> h2 = Heights(body);
    for (int i = 2; i <= last; ++i) {
        ASSERT_NEAR(h2[static_cast<size_t>(i)], expected(i, h1, h0), 1e-7) << i;
    }
}

}  // namespace

namespace {

TEST_F(WaterHorTest, PointsSpanTheBodyAtEveryWidth) {
    struct Case {
        float left, right;
        int length;
    };
    // A cell, a ledge of five, the room's whole floor.
    for (const Case& c : {Case{-0.5f, 0.5f, 25}, Case{-2.5f, 2.5f, 105}, Case{-16, 16, 645}}) {
        SCOPED_TRACE(c.right);
        Water_hor& body = MakeBody(c.left, c.right, 0);
        EXPECT_EQ(body.length, c.length);
        ASSERT_EQ(body.mesh->vertices().size(), static_cast<size_t>(2 * c.length));
        EXPECT_NEAR(body.mesh->vertices()[static_cast<size_t>(2 * c.length - 2)].x,
                    c.right + 2 * Water_hor::inter, 1e-4);
    }
}

TEST_F(WaterHorTest, TheStripIsTwoTrianglesBetweenEachPairOfPoints) {
    Water_hor& body = MakeBody(-0.5f, 0.5f, 0);
    const std::vector<int>& triangles = body.mesh->GetTriangles(0);
    ASSERT_EQ(triangles.size(), 6u * 24);
    // Point i's top is vertex 2i and its foot 2i + 1.
    for (size_t quad : {size_t{0}, size_t{11}, size_t{23}}) {
        const int a = static_cast<int>(2 * quad);
        const std::vector<int> expected = {a, a + 1, a + 2, a + 2, a + 1, a + 3};
        const std::vector<int> seen(triangles.begin() + static_cast<long>(6 * quad),
                                    triangles.begin() + static_cast<long>(6 * quad + 6));
        EXPECT_EQ(seen, expected) << quad;
    }
}

TEST_F(WaterHorTest, OpenSidePointsFollowTheirNeighbourDownTheFall) {
    UseFrameTime(0.02);
    Water_hor& body = MakeBody(-0.5f, 0.5f, 3);
    const float H = body.height;
    const int L = body.length;
    // Different heights on the two points next to each side, so a wrong neighbour shows.
    body.AddForce({PointX(body, 2), 0}, 0.02f);
    body.AddForce({PointX(body, 3), 0}, -0.03f);
    body.AddForce({PointX(body, static_cast<float>(L - 3)), 0}, 0.02f);
    body.AddForce({PointX(body, static_cast<float>(L - 4)), 0}, -0.03f);
    const std::vector<float> h0 = Heights(body);
    StepFrame();
    const std::vector<float> h1 = Heights(body);
    auto at = [](const std::vector<float>& h, int i) { return h[static_cast<size_t>(i)]; };
    EXPECT_NEAR(at(h1, 1), 0.5f * at(h0, 1) + 0.5f * (0.5f * at(h1, 2) - H / 12), 1e-7);
    EXPECT_NEAR(at(h1, 0), 0.5f * at(h1, 1) + 0.5f * (0.25f * at(h1, 2) - H / 3), 1e-7);
    EXPECT_NEAR(at(h1, L - 2), 0.5f * at(h0, L - 2) + 0.5f * (0.5f * at(h1, L - 3) - H / 12), 1e-7);
    EXPECT_NEAR(at(h1, L - 1), 0.5f * at(h0, L - 1) + 0.5f * (0.25f * at(h1, L - 3) - H / 3), 1e-7);
}

TEST_F(WaterHorTest, ClosedRightSidePointsRelaxTowardsTheLastSimulatedPoint) {
    UseFrameTime(0.02);
    Water_hor& body = MakeBody(-0.5f, 0.5f, 0);
    const int L = body.length;
    body.AddForce({PointX(body, static_cast<float>(L - 3)), 0}, 0.02f);
    body.AddForce({PointX(body, static_cast<float>(L - 2)), 0}, -0.01f);
    body.AddForce({PointX(body, static_cast<float>(L - 1)), 0}, 0.03f);
    const std::vector<float> h0 = Heights(body);
    StepFrame();
    const std::vector<float> h1 = Heights(body);
    auto at = [](const std::vector<float>& h, int i) { return h[static_cast<size_t>(i)]; };
    EXPECT_NEAR(at(h1, L - 2), 0.5f * at(h0, L - 2) + 0.25f * at(h1, L - 3), 1e-7);
    EXPECT_NEAR(at(h1, L - 1), 0.5f * at(h0, L - 1) + 0.125f * at(h1, L - 3), 1e-7);
}

TEST_F(WaterHorTest, ABodyAtRestStopsStepsUntilThePushThatWakesIt) {
    UseFrameTime(0.02);
    Water_hor& body = MakeBody(-1, 1, 1);
    EXPECT_FALSE(body.atRest());
    StepFrames(400);
    ASSERT_TRUE(body.atRest());
    const uint64_t version = body.mesh->version();
    const std::vector<float> resting = Heights(body);
    StepFrames(10);
    EXPECT_EQ(body.mesh->version(), version);  // nothing rewritten
    EXPECT_EQ(Heights(body), resting);
    // A push wakes it, and the wave goes on from where it rested.
    body.AddForce({0, 0}, -0.04f);
    EXPECT_FALSE(body.atRest());
    const std::vector<float> pushed = Heights(body);
    StepFrame();
    EXPECT_NE(body.mesh->version(), version);
    const size_t k = 22;  // the push's point, x = 0
    EXPECT_NEAR(
        Heights(body)[k],
        body.mkx * resting[k] + body.mky * pushed[k] + body.mkz * (pushed[k - 1] + pushed[k + 1]),
        2e-4);  // its last step's heights are unseen, within the rest's bound
    EXPECT_FALSE(body.atRest());
    // A moving surface is never taken for one at rest, however small its steps.
    for (int i = 0; i < 60; ++i) {
        StepFrame();
        ASSERT_FALSE(body.atRest()) << i;
    }
}

// The scheme written plainly, one step over a copy of the heights: what the body's own steps
// must give to the last bit.
struct PlainWave {
    std::vector<float> h, p;
    float mkx, mky, mkz, H;
    int lrRadian;

    void Step() {
        const int L = static_cast<int>(h.size());
        const int last = L - 3;
        std::vector<float> q(h.size(), 0);
        for (int i = 2; i <= last; ++i) {
            const float left = i > 2 ? h[i - 1] : 0.0f;
            const float right = i < last ? h[i + 1] : 0.0f;
            q[i] = mkx * p[i] + mky * h[i] + mkz * (left + right);
        }
        for (int i = 2; i <= last; ++i) {
            p[i] = h[i];
            h[i] = q[i];
        }
        if (lrRadian & 1) {
            h[1] = 0.5f * h[1] + 0.5f * (0.5f * h[2] - H / 12);
            h[0] = 0.5f * h[1] + 0.5f * (0.25f * h[2] - H / 3);
        } else {
            h[1] = 0.5f * h[1] + 0.25f * h[2];
            h[0] = 0.5f * h[0] + 0.125f * h[2];
        }
        if (lrRadian & 2) {
            h[L - 2] = 0.5f * h[L - 2] + 0.5f * (0.5f * h[last] - H / 12);
            h[L - 1] = 0.5f * h[L - 1] + 0.5f * (0.25f * h[last] - H / 3);
        } else {
            h[L - 2] = 0.5f * h[L - 2] + 0.25f * h[last];
            h[L - 1] = 0.5f * h[L - 1] + 0.125f * h[last];
        }
    }

    // A push at point k: the point itself, and, inside the sides, its neighbours lifted (near
    // an end) or the wider ripple pattern.
    void Push(int k, float f) {
        const int L = static_cast<int>(h.size());
        if (k < 0 || k >= L) return;
        auto add = [&](int i, float by) { h[static_cast<size_t>(i)] += by; };
        add(k, f);
        if (k < Water_hor::sidePoint || k >= L - Water_hor::sidePoint) return;
        if (k < 5 || k > L - 6) {
            add(k + 1, -0.5f * f);
            add(k - 1, -0.5f * f);
            return;
        }
        add(k - 1, 0.5f * f);
        add(k + 1, 0.5f * f);
        add(k + 3, -f);
        add(k - 3, -f);
    }
};

TEST_F(WaterHorTest, LongPlayUnderRandomPushesMatchesThePlainSchemeAndItsMesh) {
    UseFrameTime(0.02);
    std::mt19937 random(7);
    struct Case {
        float left, right;
        int lrRadian;
    };
    // One cell (the smallest with a splash), a wide body, and the narrowest there is (a single
    // simulated point between side points).
    for (const Case k : {Case{-0.5f, 0.5f, 0}, Case{-3, 3, 1}, Case{-1, 1, 2}, Case{-2, 2, 3},
                         Case{0, 0.01f, 3}}) {
        Water_hor& body = MakeBody(k.left, k.right, k.lrRadian);
        const int L = body.length;
        PlainWave plain{Heights(body), std::vector<float>(static_cast<size_t>(L), 0),
                        body.mkx,      body.mky,
                        body.mkz,      body.height,
                        k.lrRadian};
        const std::vector<engine::Vector3> start(body.mesh->vertices());
        std::uniform_int_distribution<int> point(-1, L);
        std::uniform_real_distribution<float> force(-0.05f, 0.05f);
        // Until the surface first rests it follows the plain scheme exactly; from then on the
        // scheme keeps stepping where the body stands still, and the two may part by what the
        // rest allows (far below a pixel), never more.
        bool rested = false;
        for (int step = 0; step < 600; ++step) {
            // Pushes between steps (none in the second half, so the surface comes to rest):
            // seen in the heights at once, drawn from the next step.
            const std::vector<engine::Vector3> drawnBefore(body.mesh->vertices());
            for (int n = step < 300 ? step % 3 : 0; n > 0; --n) {
                const int at = point(random);
                const float f = force(random);
                body.AddForce({PointX(body, static_cast<float>(at)), 0}, f);
                plain.Push(at, f);
            }
            ASSERT_EQ(body.mesh->vertices(), drawnBefore) << "step " << step;
            const uint64_t version = body.mesh->version();
            const bool resting = body.atRest();
            rested = rested || resting;
            StepFrame();
            plain.Step();
            const std::vector<float> heights = Heights(body);
            if (!rested) {
                ASSERT_EQ(heights, plain.h) << "lrRadian " << k.lrRadian << ", step " << step;
            } else {
                for (int i = 0; i < L; ++i) {
                    ASSERT_NEAR(heights[static_cast<size_t>(i)], plain.h[static_cast<size_t>(i)],
                                1e-3f)
                        << "lrRadian " << k.lrRadian << ", step " << step << ", point " << i;
                }
            }
            if (resting) continue;
            ASSERT_GT(body.mesh->version(), version);
            const std::vector<engine::Vector3>& drawn = body.mesh->vertices();
            ASSERT_EQ(drawn.size(), start.size());
            for (size_t v = 0; v < drawn.size(); ++v) {
                const float y = v % 2 == 0 ? body.HeightAt(static_cast<int>(v / 2)) : start[v].y;
                ASSERT_EQ(drawn[v], engine::Vector3(start[v].x, y, 0)) << v << ", step " << step;
            }
        }
        scene().Destroy(body.gameObject());
    }
}

}  // namespace
