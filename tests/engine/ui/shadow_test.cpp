#include "engine/ui/shadow.h"

#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "support/engine_fixture.h"
#include "ui_scene.h"

namespace {

class ShadowTest : public testing_support::EngineTest {
  protected:
    ~ShadowTest() override { ShutDownEngine(); }
};

// The copies lie under the element, each in the shadow's colour with the vertex's own alpha.
TEST_F(ShadowTest, CopiesTheMeshUnderItselfKeepingEachVertexsAlpha) {
    engine::GameObject& canvas = ui_testing::MakeCanvas(scene());
    engine::GameObject& o = ui_testing::MakeElement(canvas, "box", {100, 100}, {50, 20});
    auto& image = o.AddComponent<engine::ui::Image>();
    image.set_color({1, 1, 1, 200 / 255.0f});
    auto& shadow = o.AddComponent<engine::ui::Shadow>();
    shadow.effectColor = {0, 0, 0, 0.5f};
    shadow.outline = 2;
    shadow.shadowOffset = {3, 4};
    const auto& mesh = image.mesh();
    ASSERT_EQ(mesh.currentVertCount(), 4 * 6);  // four ring copies, the shadow, the element
    ASSERT_EQ(mesh.currentIndexCount(), 6 * 6);
    const auto& v = mesh.vertices();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(v[static_cast<size_t>(i)].color.a, 128 * 200 / 255) << i;
        EXPECT_EQ(v[static_cast<size_t>(i)].color.r, 0) << i;
    }
    EXPECT_FLOAT_EQ(v[16].position.x - v[20].position.x, 3);  // the drop shadow
    EXPECT_FLOAT_EQ(v[16].position.y - v[20].position.y, 4);
    EXPECT_EQ(v[20].color.a, 200);  // the element itself, drawn last, as it was
    EXPECT_EQ(v[20].color.r, 255);
    // Each copy lies at its offset from the element, and its triangles are the element's
    // quad (q0 q1 q2, q2 q3 q0), naming that copy's vertices: the ring left, right, up and
    // down, the drop shadow, then the element itself.
    const engine::Vector2 offsets[6] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}, {3, 4}, {0, 0}};
    const int quad[6] = {0, 1, 2, 2, 3, 0};
    for (int copy = 0; copy < 6; ++copy) {
        for (int k = 0; k < 4; ++k) {
            const auto& at = v[static_cast<size_t>(4 * copy + k)].position;
            const auto& own = v[static_cast<size_t>(20 + k)].position;
            EXPECT_FLOAT_EQ(at.x - own.x, offsets[copy].x) << copy;
            EXPECT_FLOAT_EQ(at.y - own.y, offsets[copy].y) << copy;
        }
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(mesh.indices()[static_cast<size_t>(6 * copy + k)], 4 * copy + quad[k])
                << copy;
        }
    }

    shadow.outline = 0;
    image.SetVerticesDirty();
    EXPECT_EQ(image.mesh().currentVertCount(), 8);
}

}  // namespace
