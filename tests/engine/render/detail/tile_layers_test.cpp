// A tile grid is drawn once into a layer of its own and blitted every frame; any change to
// what the layer shows must draw it again, and a grid that is gone frees its layer.
#include "engine/render/detail/tile_layers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/render/no_frame_buffer.h"
#include "engine/render/render_fixture.h"
#include "support/null_backend.h"

namespace {

using engine::Color;
using engine::Tile;
using engine::Vector2;
using testing_support::Near;

// The two colours differ by about 25 byte steps or more in each channel, well past the 6 that Near
// allows, so one can't pass for the other, nor either for black.
constexpr Color kStone{0.8f, 0.6f, 0.2f}, kMoss{0.1f, 0.7f, 0.3f};

std::shared_ptr<const Tile> MakeTile(Color color) {
    auto tile = std::make_shared<Tile>();
    // Four pixels at four pixels per unit make the sprite one unit wide, and the middle pivot
    // centres it, so it fills a single grid cell.
    tile->sprite =
        engine::Sprite::Create(std::make_shared<engine::Image>(4, 4, color), {}, {0.5f, 0.5f}, 4);
    return tile;
}

class TileLayerPictureTest : public testing_support::RenderTest {
  protected:
    // The grid is a reference, so it has to be bound here in the initializer list. The tiles are
    // declared before it and are built by the time the body places them.
    TileLayerPictureTest() : grid(scene().CreateObject("level").AddComponent<engine::Tilemap>()) {
        renderer().set_lightingEnabled(false);
        // With lighting off and a black background, a sampled pixel is either the plain tile
        // colour or black where no cell is drawn.
        renderer().camera().background = {0, 0, 0, 1};
        // Cells -4 to 3 of row 0 cover world x from -4 to 4 and y from 0 to 1. Cell 0 has its
        // centre at (0.5, 0.5), the point most cases look at.
        for (int x = -4; x < 4; ++x) grid.SetTile(x, 0, stone);
    }
    std::shared_ptr<const Tile> stone = MakeTile(kStone), moss = MakeTile(kMoss);
    engine::Tilemap& grid;
};

// Each case starts from the same row of stone, makes one change and allows a single Render for it
// to show. A layer blitted again without noticing the change would still give the old colour at
// the sampled point.
TEST_F(TileLayerPictureTest, EveryChangeShowsInTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Vector2 at;
        Color expected;
    };
    const Color black{0, 0, 0};
    const std::vector<Case> cases = {
        {"nothing", [] {}, {0.5f, 0.5f}, kStone},
        {"a cell added", [this] { grid.SetTile(6, 3, moss); }, {6.5f, 3.5f}, kMoss},
        {"a cell replaced", [this] { grid.SetTile(0, 0, moss); }, {0.5f, 0.5f}, kMoss},
        {"a cell cleared", [this] { grid.SetTile(0, 0, nullptr); }, {0.5f, 0.5f}, black},
        {"every cell cleared", [this] { grid.ClearAllTiles(); }, {-3.5f, 0.5f}, black},
        {"the grid moved",
         [this] {
             // Cell 0's centre goes from (0.5, 0.5) to (0.5, -4.5). The cells themselves stay as
             // they were, so only the place of the layer is at stake.
             grid.gameObject().transform().set_localPosition({0, -5, 0});
         },
         {0.5f, -4.5f},
         kStone},
        {"the grid's parent moved",
         [this] {
             // The extra Render after SetParent lets the layer settle under its new parent. What
             // follows is then a move of the parent alone, with the grid's own local position
             // untouched: (0.5 + 2, 0.5 + 4) gives (2.5, 4.5).
             auto& parent = scene().CreateObject("parent");
             grid.gameObject().SetParent(&parent);
             Render();
             parent.transform().set_localPosition({2, 4, 0});
         },
         {2.5f, 4.5f},
         kStone},
        {"the grid tinted",
         [this] {
             // The tint multiplies the tile colour by channel: 0.8 * 0.5 = 0.4, while 0.6 and 0.2
             // stay.
             grid.color = {0.5f, 1, 1, 1};
         },
         {0.5f, 0.5f},
         {0.4f, 0.6f, 0.2f}},
        {"its material tinted",
         [this] {
             // Zero green in the material takes the 0.6 out of the stone and leaves red and blue
             // alone.
             grid.material().color = {1, 0, 1, 1};
         },
         {0.5f, 0.5f},
         {0.8f, 0, 0.2f}},
        {"the camera moved",
         [this] {
             // At goes through the renderer's current view, so the same world point is read at
             // another pixel. The stone must have moved on screen along with it.
             renderer().camera().center = {3, 0};
         },
         {0.5f, 0.5f},
         kStone},
        {"the grid hidden", [this] { grid.gameObject().SetActive(false); }, {0.5f, 0.5f}, black},
    };
    for (const Case& c : cases) {
        // This first picture matters: without it there would be no earlier layer for the change to
        // make stale.
        Render();
        c.change();
        Render();
        EXPECT_TRUE(Near(At(c.at), c.expected)) << c.what;
        // The old place is empty after a move.
        if (std::string(c.what) == "the grid moved") {
            EXPECT_TRUE(Near(At({0.5f, 0.5f}), black)) << c.what;
        }
        // Back to the first grid for the next case.
        grid.gameObject().SetActive(true);
        // The parent is taken off before the local position is set, so the zero position is a
        // world position again, whatever detaching did to it.
        grid.gameObject().SetParent(nullptr);
        grid.gameObject().transform().set_localPosition({0, 0, 0});
        grid.color = Color::White();
        grid.material().color = Color::White();
        renderer().camera().center = {0, 0};
        // Clearing comes before refilling because the loop below writes only row 0 from -4 to 3.
        // The moss at (6, 3) would otherwise stay for the later cases.
        grid.ClearAllTiles();
        for (int x = -4; x < 4; ++x) grid.SetTile(x, 0, stone);
    }
}

// Counts what is drawn into render targets and which of them are alive.
class TargetRecorder : public testing_support::NullBackend {
  public:
    engine::TextureId CreateRenderTarget(engine::PixelSize, bool) override {
        // Ids count up from 100, so a target is never 0, the value DrawGeometry takes for the
        // output.
        engine::TextureId id = next_++;
        live.insert(id);
        return id;
    }
    // Erasing an id that is not in the set does nothing, so textures that are not render targets
    // may pass through here too.
    void DestroyTexture(engine::TextureId id) override { live.erase(id); }
    void SetRenderTarget(engine::TextureId target) override { target_ = target; }
    void DrawGeometry(engine::TextureId, std::span<const engine::Vertex>, std::span<const int>,
                      engine::BlendMode) override {
        // A draw is credited to whatever SetRenderTarget named last, so the two counters tell
        // drawing a layer from blitting it.
        ++(target_ ? drawsIntoTargets : drawsToOutput);
    }
    std::set<engine::TextureId> live;
    int drawsIntoTargets = 0;
    int drawsToOutput = 0;

  private:
    engine::TextureId target_ = 0;
    engine::TextureId next_ = 100;
};

// This builds on EngineTest rather than RenderTest because the test brings its own backend and
// renderer, and counts calls instead of reading pixels.
class TileLayerCountTest : public testing_support::EngineTest {};

TEST_F(TileLayerCountTest, DrawnOnceBlittedEveryFrameFreedWhenGone) {
    // The backend is declared before the renderer that uses it, so it is destroyed after it.
    TargetRecorder backend;
    engine::WorldRenderer renderer(backend);
    renderer.camera().Frame({32, 18});
    renderer.set_lightingEnabled(false);
    auto& grid = scene().CreateObject("level").AddComponent<engine::Tilemap>();
    auto stone = MakeTile(kStone);
    // The camera frames x from -16 to 16 and y from -9 to 9, so these thirty-two cells fill the
    // bottom row of the view exactly.
    for (int x = -16; x < 16; ++x) grid.SetTile(x, -9, stone);

    renderer.Render(scene());
    EXPECT_EQ(backend.drawsIntoTargets, 1) << "thirty-two cells, one drawing of the layer";
    EXPECT_EQ(backend.drawsToOutput, 1);
    EXPECT_EQ(backend.live.size(), 1u);
    for (int frame = 0; frame < 3; ++frame) renderer.Render(scene());
    EXPECT_EQ(backend.drawsIntoTargets, 1) << "an unchanged grid is not drawn again";
    // One blit from the first Render and three from the loop make four.
    EXPECT_EQ(backend.drawsToOutput, 4) << "but blitted in every frame";

    grid.SetTile(0, 0, stone);
    renderer.Render(scene());
    EXPECT_EQ(backend.drawsIntoTargets, 2);
    EXPECT_EQ(backend.live.size(), 1u) << "a new drawing of the same grid keeps one layer";

    // The set is checked only after a frame step and one more Render, so the layer may be freed in
    // either of them.
    scene().Destroy(grid.gameObject());
    StepFrame();
    renderer.Render(scene());
    EXPECT_TRUE(backend.live.empty()) << "a grid that is gone frees its layer";
}

// Over an output in memory the layer is kept as its runs alone: the backend's drawing of it is
// freed once they are made, and every later frame and redrawing still shows the grid.
class TargetsAlive final : public testing_support::PassThroughBackend {
  public:
    using PassThroughBackend::PassThroughBackend;
    // The inner backend hands out the id, which is recorded on the way back. The set shrinks again
    // in DestroyTexture but the count does not, so a target made and freed within one Render still
    // leaves a trace.
    engine::TextureId CreateRenderTarget(engine::PixelSize size, bool smooth) override {
        engine::TextureId id = PassThroughBackend::CreateRenderTarget(size, smooth);
        live.insert(id);
        ++made;
        return id;
    }
    void DestroyTexture(engine::TextureId id) override {
        live.erase(id);
        PassThroughBackend::DestroyTexture(id);
    }
    std::set<engine::TextureId> live;
    int made = 0;
};

// The grid is drawn by a second renderer over the fixture's own backend. The fixture's Render and
// At belong to the first renderer, so the test has its own versions of both below.
TEST_F(TileLayerPictureTest, InMemoryTheLayerKeepsOnlyItsRuns) {
    TargetsAlive counted(backend());
    engine::WorldRenderer inMemory(counted);
    inMemory.camera().Frame(kFramedRoom);
    inMemory.set_lightingEnabled(false);
    inMemory.camera().background = {0, 0, 0, 1};
    // An untextured mesh just before the grid in drawing order: the layer must not be taken
    // for more of its triangles (it would show in the mesh's white vertex colour).
    auto& object = scene().CreateObject("mesh");
    auto mesh = std::make_shared<engine::Mesh>("square");
    // The square spans x -8 to -6 and y -3 to -1, clear of the grid's row, so (-7, -2) can show
    // only the mesh or the background.
    mesh->SetVertices(std::vector<engine::Vector3>{{-8, -3}, {-6, -3}, {-6, -1}, {-8, -1}});
    mesh->SetColors(std::vector<Color>(4, kMoss));
    mesh->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3});
    object.AddComponent<engine::MeshFilter>().mesh = mesh;
    object.AddComponent<engine::MeshRenderer>().sortingOrder = -1;

    engine::Image seen;
    auto render = [&] {
        inMemory.Render(scene());
        // Starting from an empty image keeps a failed read from passing on the previous frame's
        // pixels.
        seen = {};
        EXPECT_TRUE(counted.ReadPixels(seen));
    };
    auto at = [&](Vector2 world) {
        const Vector2 p = inMemory.view().ToPixel(world);
        return seen.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    render();
    EXPECT_EQ(counted.made, 1);
    EXPECT_TRUE(counted.live.empty()) << "the layer's target is freed once its runs are made";
    EXPECT_TRUE(Near(at({0.5f, 0.5f}), kStone));
    EXPECT_TRUE(Near(at({-7, -2}), kMoss));
    render();
    EXPECT_TRUE(Near(at({0.5f, 0.5f}), kStone)) << "laid on again from its runs";
    EXPECT_EQ(counted.made, 1) << "and not drawn again";

    // Cell 2 has its centre at (2.5, 0.5). The stone at cell 0 is looked at again below because
    // the redrawing must bring back the unchanged cells as well.
    grid.SetTile(2, 0, moss);
    render();
    EXPECT_EQ(counted.made, 2) << "a change draws it again into a new target";
    EXPECT_TRUE(counted.live.empty());
    EXPECT_TRUE(Near(at({2.5f, 0.5f}), kMoss));
    EXPECT_TRUE(Near(at({0.5f, 0.5f}), kStone));
}

}  // namespace
