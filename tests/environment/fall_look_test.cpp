// A waterfall's look: a thin strip clear at its sides, whole at its lip, then streaks with gaps
// that slide down at the fall's speed and fade towards its foot.
#include "environment/fall_look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using glimmer::FallLook;

FallLook TestLook() {
    FallLook look;
    look.width = 0.2f;
    look.rows = 100;
    look.color = {0.5f, 0.7f, 0.9f, 0.5f};
    look.bandSpeed = 2;
    look.bandsPerUnit = 1;
    look.gap = 0.4f;
    look.lipLength = 0.4f;
    look.fadeLength = 3;
    look.footAlpha = 0.3f;
    look.swayAmplitude = 0.01f;
    return look;
}

// The strip placed as a fall from lip down to foot, in world units, as the renderer hands
// its vertices to the material.
std::vector<engine::Vertex> Placed(const FallLook& look, float lip, float foot) {
    auto mesh = glimmer::FallMesh(look);
    std::vector<engine::Vertex> out;
    const auto& positions = mesh->vertices();
    for (size_t i = 0; i < positions.size(); ++i) {
        const float y = (lip + foot) / 2 + positions[i].y * (lip - foot);
        out.push_back({{positions[i].x, y}, mesh->colors()[i], mesh->uv()[i]});
    }
    return out;
}

std::vector<engine::Vertex> Animated(const FallLook& look, float seed, float time) {
    auto vertices = Placed(look, 10, 2);
    glimmer::AnimateFall(look, seed, time, vertices);
    return vertices;
}

// The strip's middle, where it is at full colour before the animation.
bool Middle(const engine::Vertex& v) {
    return v.uv.x > 0.2f && v.uv.x < 0.8f;
}

TEST(FallLook, TheStripIsClearAtItsSidesAndRunsFootToLip) {
    const FallLook look = TestLook();
    auto mesh = glimmer::FallMesh(look);
    ASSERT_EQ(mesh->vertices().size(), static_cast<size_t>(3 * (look.rows + 1)));
    float left = 0, right = 0;
    for (size_t i = 0; i < mesh->vertices().size(); ++i) {
        const engine::Vector3 p = mesh->vertices()[i];
        const engine::Vector2 uv = mesh->uv()[i];
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        EXPECT_NEAR(uv.y, p.y + 0.5f, 1e-6);  // 0 at the foot, 1 at the lip
        const float expected = (uv.x > 0 && uv.x < 1) ? look.color.a : 0;
        EXPECT_FLOAT_EQ(mesh->colors()[i].a, expected) << "vertex " << i;
    }
    EXPECT_FLOAT_EQ(right - left, look.width);
    EXPECT_FLOAT_EQ(mesh->bounds().size().x, look.width);
    EXPECT_FLOAT_EQ(mesh->bounds().size().y, 1);
    // Its triangles cover the strip exactly once, each facing the same way.
    const auto& triangles = mesh->GetTriangles(0);
    ASSERT_EQ(triangles.size(), static_cast<size_t>(look.rows * 2 * 6));
    double area = 0;
    for (size_t t = 0; t < triangles.size(); t += 3) {
        for (size_t k = t; k < t + 3; ++k) {
            ASSERT_GE(triangles[k], 0);
            ASSERT_LT(static_cast<size_t>(triangles[k]), mesh->vertices().size());
        }
        const engine::Vector3 a = mesh->vertices()[triangles[t]];
        const engine::Vector3 b = mesh->vertices()[triangles[t + 1]];
        const engine::Vector3 c = mesh->vertices()[triangles[t + 2]];
        const double signedArea = ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        EXPECT_LT(signedArea, 0) << "triangle " << t / 3;
        area += -signedArea;
    }
    EXPECT_NEAR(area, look.width, 1e-5);
}

TEST(FallLook, WholeAtTheLipThenStreaksWithGapsBetweenThem) {
    const FallLook look = TestLook();
    for (float time = 0; time < 1; time += 0.05f) {
        float lipDimmest = 1, lowerDimmest = 1, lowerBrightest = 0;
        for (const engine::Vertex& v : Animated(look, 7, time)) {
            if (!Middle(v)) continue;
            const float fromLip = 10 - v.position.y;
            if (fromLip <= look.lipLength / 2) lipDimmest = std::min(lipDimmest, v.color.a);
            if (fromLip > look.lipLength) {
                lowerDimmest = std::min(lowerDimmest, v.color.a);
                lowerBrightest = std::max(lowerBrightest, v.color.a);
            }
        }
        EXPECT_GT(lipDimmest, 0.5f * look.color.a) << "the lip has a gap at " << time;
        EXPECT_LT(lowerDimmest, 0.01f * look.color.a) << "no gap at " << time;
        EXPECT_GT(lowerBrightest, 0.5f * look.footAlpha * look.color.a) << "no streak at " << time;
    }
}

TEST(FallLook, OneStreakAndOneGapToEachPairAlongTheFall) {
    for (float perUnit : {0.5f, 1.0f, 2.0f}) {
        FallLook look = TestLook();
        look.bandsPerUnit = perUnit;
        look.rows = 400;
        // Down the middle of the fall, below its lip, count where it goes from streak to gap.
        std::vector<float> alphas;
        for (const engine::Vertex& v : Animated(look, 1, 0.3f)) {
            if (Middle(v) && 10 - v.position.y > look.lipLength) alphas.push_back(v.color.a);
        }
        int gaps = 0;
        for (size_t i = 1; i < alphas.size(); ++i) {
            gaps += alphas[i - 1] >= 0.01f * look.color.a && alphas[i] < 0.01f * look.color.a;
        }
        // 7.6 units of fall below the lip.
        EXPECT_NEAR(gaps, 7.6f * perUnit, 1.0f) << perUnit << " pairs a unit";
    }
}

TEST(FallLook, FadesFromItsLipToItsFoot) {
    const FallLook look = TestLook();
    float nearLip = 0, nearFoot = 0;
    for (float time = 0; time < 1; time += 0.05f) {
        for (const engine::Vertex& v : Animated(look, 7, time)) {
            const float fromLip = 10 - v.position.y;
            if (fromLip < 1) nearLip = std::max(nearLip, v.color.a);
            if (fromLip >= look.fadeLength) nearFoot = std::max(nearFoot, v.color.a);
        }
    }
    EXPECT_GT(nearLip, 0.8f * look.color.a);
    EXPECT_LE(nearFoot, look.footAlpha * look.color.a + 1e-6f);
    EXPECT_GT(nearFoot, 0.5f * look.footAlpha * look.color.a) << "the foot vanished";
}

TEST(FallLook, StreaksSlideDownAtTheFallsSpeed) {
    const FallLook look = TestLook();
    // The strip's rows are 0.08 apart; in the time a streak falls that far, each row below the
    // fade shows what the row above it showed.
    const float rowStep = 8.0f / look.rows;
    const float later = rowStep / look.bandSpeed;
    auto before = Animated(look, 3, 0.5f);
    auto after = Animated(look, 3, 0.5f + later);
    int compared = 0;
    const size_t perRow = before.size() / static_cast<size_t>(look.rows + 1);
    for (size_t i = perRow; i < before.size(); ++i) {
        if (10 - before[i].position.y < look.fadeLength + rowStep) continue;
        EXPECT_NEAR(after[i - perRow].color.a, before[i].color.a, 2e-4f) << "vertex " << i;
        ++compared;
    }
    EXPECT_GT(compared, 50);
}

TEST(FallLook, FallsWithOtherSeedsAreOutOfStep) {
    const FallLook look = TestLook();
    auto one = Animated(look, 0, 1);
    auto other = Animated(look, 2.5f, 1);
    float largest = 0;
    for (size_t i = 0; i < one.size(); ++i)
        largest = std::max(largest, std::abs(one[i].color.a - other[i].color.a));
    EXPECT_GT(largest, 0.3f * look.color.a);
}

}  // namespace
