// Renderers and lights draw an object at its drawn position (set by step interpolation for
// the frame), not at its real one, and children with it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "render_fixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using testing_support::Near;

constexpr Color kGreen{0, 1, 0}, kAmbient{0.1f, 0.12f, 0.2f, 1};
// The two places are 11 units apart in x, far more than the size of a shape or the reach of the
// light, so a sample at one never catches what is drawn at the other.
constexpr Vector3 kReal{-6, 0, 0}, kDrawn{5, 2, 0};

class DrawnPositionTest : public testing_support::RenderTest {
  protected:
    // The real position has to be set first: setting it drops the drawn position, so the other
    // order would leave the object drawn at kReal.
    GameObject& Moved() {
        GameObject& o = scene().CreateObject("moved");
        o.transform().set_localPosition(kReal);
        o.transform().set_drawnLocalPosition(kDrawn);
        return o;
    }
};

TEST_F(DrawnPositionTest, SpritesMeshesAndTileGridsAreDrawnThere) {
    renderer().set_lightingEnabled(false);
    const Color background = renderer().camera().background;
    auto sprite = [&](GameObject& o) {
        // Four pixels at two per unit make a sprite two units wide, the same -1 to 1 square around
        // the child as the mesh below.
        o.AddComponent<engine::SpriteRenderer>().sprite =
            engine::Sprite::Create(Solid(kGreen), {}, {0.5f, 0.5f}, 2);
    };
    auto mesh = [&](GameObject& o) {
        auto m = std::make_shared<engine::Mesh>("square");
        std::vector<Vector3> corners{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        std::vector<Color> colors(4, kGreen);
        std::vector<int> triangles{0, 1, 2, 0, 2, 3};
        m->SetVertices(corners);
        m->SetColors(colors);
        m->SetTriangles(triangles);
        o.AddComponent<engine::MeshFilter>().mesh = m;
        o.AddComponent<engine::MeshRenderer>();
    };
    auto tiles = [&](GameObject& o) {
        auto tile = std::make_shared<engine::Tile>();
        tile->sprite = engine::Sprite::Create(Solid(kGreen), {}, {0.5f, 0.5f}, 4);
        o.AddComponent<engine::Tilemap>().SetTile(-1, -1, tile);  // cell centre (-0.5, -0.5)
    };
    // The first entry spells out the std::function type so that the list has an element type, to
    // which the two braced lambdas then convert.
    for (const auto& add : {std::function<void(GameObject&)>(sprite), {mesh}, {tiles}}) {
        GameObject& o = Moved();
        GameObject& child = scene().CreateObject("child", &o);
        child.transform().set_localPosition({0, -4, 0});
        add(child);
        Render();
        // The child hangs 4 below its parent, and the sample lies another half unit left and down,
        // where the tile cell has its centre and the two squares also reach. That gives (4.5,
        // -2.5) drawn and (-6.5, -4.5) real.
        Vector2 drawn{kDrawn.x - 0.5f, kDrawn.y - 4.5f}, real{kReal.x - 0.5f, kReal.y - 4.5f};
        EXPECT_TRUE(Near(At(drawn), kGreen));
        EXPECT_TRUE(Near(At(real), background));
        scene().Destroy(o);
        StepFrame();
    }
}

// The light sits on a child with no offset of its own, so it can only reach kDrawn by following
// its parent's drawn position. On a white background, lit ground reads white and ground out of
// reach reads as the ambient colour.
TEST_F(DrawnPositionTest, LightsShineFromThere) {
    renderer().camera().background = Color::White();
    renderer().set_ambient(kAmbient);
    GameObject& o = Moved();
    GameObject& child = scene().CreateObject("light", &o);
    auto& light = child.AddComponent<engine::PointLight>();
    light.innerRadius = 1;
    light.outerRadius = 2;
    Render();
    EXPECT_TRUE(Near(At(kDrawn.xy()), Color::White()));
    EXPECT_TRUE(Near(At(kReal.xy()), kAmbient));
    // A move forgets the drawn position: the light is where the object is.
    o.transform().set_localPosition(kReal);
    // The position just assigned equals the old one, so it is the call itself that ends the drawn
    // position, not a change of value.
    Render();
    EXPECT_TRUE(Near(At(kReal.xy()), Color::White()));
    EXPECT_TRUE(Near(At(kDrawn.xy()), kAmbient));
}

}  // namespace
