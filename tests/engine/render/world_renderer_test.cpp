// What ends up on top, how the frame is batched, and the overlay drawn last.
#include "engine/render/world_renderer.h"

#include <gtest/gtest.h>

#include "engine/render/no_frame_buffer.h"
#include "engine/render/particle_system.h"
#include "render_fixture.h"

namespace {

using engine::Color;
using testing_support::Near;

class WorldRendererTest : public testing_support::RenderTest {
  protected:
    WorldRendererTest() { renderer().set_lightingEnabled(false); }
};

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

TEST_F(WorldRendererTest, SortingOrderDecidesWhatIsOnTop) {
    struct Case {
        int firstOrder, secondOrder;
        Color onTop;
    };
    // The second sprite is created later; equal orders keep the scene's order.
    const Case cases[] = {{0, 1, kBlue}, {1, 0, kRed}, {5, 5, kBlue}, {-3, -7, kRed}};
    for (const Case& c : cases) {
        auto& first = AddSprite("first", {0, 0}, kRed, 4, c.firstOrder);
        auto& second = AddSprite("second", {1, 0}, kBlue, 4, c.secondOrder);
        Render();
        EXPECT_TRUE(Near(At({0.5f, 0}), c.onTop)) << c.firstOrder << " vs " << c.secondOrder;
        EXPECT_TRUE(Near(At({-1.5f, 0}), kRed)) << "where only the first lies";
        EXPECT_TRUE(Near(At({2.5f, 0}), kBlue)) << "where only the second lies";
        scene().Destroy(first.gameObject());
        scene().Destroy(second.gameObject());
        StepFrame();
    }
}

TEST_F(WorldRendererTest, ChildrenAndInactiveObjects) {
    auto& parent = AddSprite("parent", {-6, 0}, kRed, 2);
    auto& child = scene().CreateObject("child", &parent.gameObject());
    child.transform().set_localPosition({3, 0, 0});
    auto& sprite = child.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = engine::Sprite::Create(Solid(kGreen), {}, {0.5f, 0.5f}, 2);
    Render();
    EXPECT_TRUE(Near(At({-3, 0}), kGreen)) << "a child is drawn where its parent puts it";
    sprite.set_enabled(false);
    Render();
    EXPECT_TRUE(Near(At({-3, 0}), renderer().camera().background)) << "disabled";
    sprite.set_enabled(true);
    parent.gameObject().SetActive(false);
    Render();
    EXPECT_TRUE(Near(At({-3, 0}), renderer().camera().background)) << "inactive parent";
    EXPECT_TRUE(Near(At({-6, 0}), renderer().camera().background));
}

TEST_F(WorldRendererTest, RenderersSharingATextureGoOutInOneCall) {
    auto shared = Solid(kGreen);
    for (int i = 0; i < 30; ++i) {
        auto& object = scene().CreateObject("drop");
        object.transform().set_localPosition({static_cast<float>(i) - 15, 0, 0});
        object.AddComponent<engine::SpriteRenderer>().sprite = engine::Sprite::Create(shared);
    }
    Render();
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer().lastFrameStats().triangles, 60);
    EXPECT_EQ(renderer().lastFrameStats().renderers, 30);

    // Another texture in between in drawing order splits the run, and order is kept.
    AddSprite("between", {0, 0}, kRed, 1, 1);
    for (int i = 0; i < 2; ++i) {
        auto& object = scene().CreateObject("above");
        object.transform().set_localPosition({static_cast<float>(i) * 0.5f, 0, 0});
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = engine::Sprite::Create(shared, {}, {0.5f, 0.5f}, 4);
        sprite.sortingOrder = 2;
    }
    Render();
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 3);
    EXPECT_TRUE(Near(At({0.2f, 0}), kGreen));
}

TEST_F(WorldRendererTest, ImageChangesReachTheScreen) {
    auto& sprite = AddSprite("sign", {0, 0}, kRed, 4);
    Render();
    EXPECT_TRUE(Near(At({0, 0}), kRed));
    engine::Image& image = *sprite.sprite.texture;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) image.SetPixel(x, y, kBlue);
    }
    image.MarkChanged();
    Render();
    EXPECT_TRUE(Near(At({0, 0}), kBlue));
    // A new image in place of the old one.
    sprite.sprite = engine::Sprite::Create(Solid(kGreen), {}, {0.5f, 0.5f}, 1);
    Render();
    EXPECT_TRUE(Near(At({0, 0}), kGreen));
}

TEST_F(WorldRendererTest, OverlayIsDrawnLastUnlitAndCounted) {
    renderer().set_lightingEnabled(true);
    renderer().set_ambient({0.1f, 0.1f, 0.1f, 1});
    engine::PixelRect seen;
    renderer().SetOverlay([&](engine::RenderBackend& backend, const engine::PixelRect& vp) {
        seen = vp;
        const Color white = Color::White();
        engine::Vertex quad[4] = {{{vp.x, vp.y}, white, {}},
                                  {{vp.x + 20, vp.y}, white, {}},
                                  {{vp.x + 20, vp.y + 20}, white, {}},
                                  {{vp.x, vp.y + 20}, white, {}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        backend.DrawGeometry(0, quad, indices, engine::BlendMode::Blend);
    });
    Render();
    EXPECT_FLOAT_EQ(seen.width, 320);
    EXPECT_FLOAT_EQ(seen.height, 180);
    EXPECT_TRUE(Near(PixelAt(5, 5), Color::White())) << "the overlay is not darkened";
    EXPECT_TRUE(Near(PixelAt(100, 100), renderer().camera().background * renderer().ambient()));
    // No world and no light: the overlay's quad alone, since the headless output is in memory
    // and the light map is multiplied over it without a draw call.
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 1);
}

TEST_F(WorldRendererTest, AnActiveAmbientLightInTheSceneSetsTheNight) {
    renderer().set_lightingEnabled(true);
    const Color rendererNight{0.1f, 0.1f, 0.1f, 1}, white = Color::White();
    renderer().set_ambient(rendererNight);
    AddSprite("wall", {0, 0}, white, 40, -1);
    auto& holder = scene().CreateObject("Room");
    auto& child = scene().CreateObject("Night", &holder);
    auto& ambient = child.AddComponent<engine::AmbientLight>();
    ambient.color = {0.5f, 0.25f, 0.75f, 1};
    Render();
    EXPECT_TRUE(Near(At({0, 0}), ambient.color)) << "the scene's night darkens the world";
    EXPECT_TRUE(Near(renderer().ambient(), rendererNight)) << "the renderer keeps its own";

    // Another active one later in the scene wins; switched off, it gives way again.
    auto& later = scene().CreateObject("Later").AddComponent<engine::AmbientLight>();
    later.color = {0.2f, 0.6f, 0.4f, 1};
    Render();
    EXPECT_TRUE(Near(At({0, 0}), later.color));
    later.gameObject().SetActive(false);
    Render();
    EXPECT_TRUE(Near(At({0, 0}), ambient.color));
    // With none active (a parent switched off counts), the renderer's ambient is back.
    holder.SetActive(false);
    Render();
    EXPECT_TRUE(Near(At({0, 0}), rendererNight));
}

// Counts the textured geometry handed to the real output, so a test can tell what the renderer
// drew by its own loops over the output's memory.
class TexturedCalls : public testing_support::PassThroughBackend {
  public:
    using PassThroughBackend::PassThroughBackend;
    int calls = 0;
    int textures = 0;
    engine::TextureId CreateTexture(const engine::Image& image, bool smooth) override {
        ++textures;
        return PassThroughBackend::CreateTexture(image, smooth);
    }
    void DrawGeometry(engine::TextureId texture, std::span<const engine::Vertex> vertices,
                      std::span<const int> indices, engine::BlendMode blend) override {
        if (texture != 0) ++calls;
        PassThroughBackend::DrawGeometry(texture, vertices, indices, blend);
    }
};

// A mirrored sprite and a particle system's many quads are upright rectangles too: over an
// output in memory they are drawn by our own loops, with the picture mirrored as asked.
TEST_F(WorldRendererTest, MirroredSpritesAndParticleQuadsAreDrawnInMemory) {
    auto halves = std::make_shared<engine::Image>(8, 4, kRed);
    for (int y = 0; y < 4; ++y) {
        for (int x = 4; x < 8; ++x) halves->SetPixel(x, y, kBlue);
    }
    auto& mirrored = scene().CreateObject("mirrored").AddComponent<engine::SpriteRenderer>();
    mirrored.sprite = engine::Sprite::Create(halves, {}, {0.5f, 0.5f}, 1);  // 8 x 4 units
    mirrored.flipX = true;
    auto& object = scene().CreateObject("splash");
    object.transform().set_localPosition({10, 5, 0});
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.sprite = engine::Sprite::Create(Solid(kGreen));
    particles.burstCount = 5;
    particles.lifetimeMin = particles.lifetimeMax = 1;
    particles.speedMin = particles.speedMax = 0;
    particles.sizeMin = particles.sizeMax = 1;
    particles.Play();

    TexturedCalls counted(backend());
    engine::WorldRenderer inMemory(counted);
    const int own = counted.textures;  // the renderer's own, made with it
    inMemory.camera().Frame(kFramedRoom);
    inMemory.set_lightingEnabled(false);
    inMemory.Render(scene());
    EXPECT_EQ(counted.calls, 0) << "nothing textured went to the backend";
    EXPECT_EQ(counted.textures, own) << "so no image was copied into a texture of its own";
    Render();  // the fixture's renderer: the same frame
    EXPECT_TRUE(Near(At({-2, 0}), kBlue)) << "mirrored: the blue half on the left";
    EXPECT_TRUE(Near(At({2, 0}), kRed));
    EXPECT_TRUE(Near(At({10, 5}), kGreen));
}

// Where the backend draws the sprites (no output in memory), each image is uploaded the first
// time it is drawn; an image our loops draw is not.
TEST_F(WorldRendererTest, ImagesAreUploadedOnlyWhereTheBackendDrawsThem) {
    AddSprite("a", {-4, 0}, kRed, 2);
    AddSprite("b", {4, 0}, kBlue, 2);
    struct Gpu final : TexturedCalls {
        using TexturedCalls::TexturedCalls;
        bool MapFrameBuffer(engine::FrameBuffer&) override { return false; }
    };
    Gpu gpu(backend());
    engine::WorldRenderer onGpu(gpu);
    const int own = gpu.textures;  // the renderer's own, made with it
    onGpu.camera().Frame(kFramedRoom);
    onGpu.set_lightingEnabled(false);
    onGpu.Render(scene());
    onGpu.Render(scene());
    EXPECT_EQ(gpu.textures, own + 2) << "one texture per image, made once";
    EXPECT_EQ(gpu.calls, 4);

    TexturedCalls counted(backend());
    engine::WorldRenderer inMemory(counted);
    const int ownInMemory = counted.textures;
    inMemory.camera().Frame(kFramedRoom);
    inMemory.set_lightingEnabled(false);
    inMemory.Render(scene());
    EXPECT_EQ(counted.textures, ownInMemory);
    Render();
    EXPECT_TRUE(Near(At({-4, 0}), kRed));
    EXPECT_TRUE(Near(At({4, 0}), kBlue));
}

// A backdrop filling the view is kept once sampled; a level built again shows it with the
// new level's mirroring from its first frame on, though the picture is the same image.
class BackdropTest : public testing_support::RenderTest {
  protected:
    // Large enough a view for a backdrop over it to be kept.
    BackdropTest() : RenderTest({640, 360}) {}
};

TEST_F(BackdropTest, AKeptBackdropFollowsTheLevelsMirroring) {
    renderer().set_lightingEnabled(false);
    auto halves = std::make_shared<engine::Image>(16, 9, kRed);
    for (int y = 0; y < 9; ++y) {
        for (int x = 8; x < 16; ++x) halves->SetPixel(x, y, kBlue);
    }
    // Half a unit a texel: the 32 x 18 room, stretched over the whole view.
    const engine::Sprite wall = engine::Sprite::Create(halves, {}, {0.5f, 0.5f}, 0.5f);
    engine::GameObject* built = nullptr;
    for (bool mirrored : {true, false, true}) {
        if (built) {
            scene().Destroy(*built);
            StepFrame();
        }
        auto& level = scene().CreateObject("level");
        auto& far = scene().CreateObject("far", &level).AddComponent<engine::SpriteRenderer>();
        far.sprite = wall;
        far.flipX = mirrored;
        built = &level;
        for (int frame = 0; frame < 2; ++frame) {
            Render();
            SCOPED_TRACE(testing::Message() << "mirrored " << mirrored << ", frame " << frame);
            EXPECT_TRUE(Near(At({-8, 0}), mirrored ? kBlue : kRed));
            EXPECT_TRUE(Near(At({8, 0}), mirrored ? kRed : kBlue));
        }
    }
}

}  // namespace

// The clear is left out only under an opaque picture copied over every pixel: a backdrop a
// pixel short, seen through or with a clear texel leaves the background showing where the
// last frame drew something else.
TEST_F(BackdropTest, TheClearIsLeftOutOnlyUnderAnOpaqueBackdropOverTheWholeView) {
    renderer().set_lightingEnabled(false);
    renderer().camera().background = engine::Color::Black();
    struct Case {
        const char* name;
        float widthInUnits;  // the view is 32 units wide
        float alpha;
        bool clearTexel;  // the texel at the top-left corner
        bool covers;
    };
    const Case cases[] = {
        {"opaque over the view", 32, 1, false, true},
        {"half a unit short", 31.5f, 1, false, false},
        {"seen through", 32, 0.5f, false, false},
        {"a clear texel", 32, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Where the backdrop leaves the view to show through: the top-left corner, or the
        // right edge of one too narrow.
        const engine::Vector2 at =
            c.widthInUnits < 32 ? engine::Vector2{15.8f, 0} : engine::Vector2{-15.9f, 8.9f};
        // A frame with a white mark there.
        auto& mark = AddSprite("mark", at, engine::Color::White(), 1);
        Render();
        ASSERT_TRUE(Near(At(at), engine::Color::White()));
        scene().Destroy(mark.gameObject());
        auto green = Solid(kGreen, 16, 9);
        if (c.clearTexel) green->SetPixel(0, 0, engine::Color::Clear());
        auto& object = scene().CreateObject("far");
        object.transform().set_localPosition({(c.widthInUnits - 32) / 2, 0});
        auto& far = object.AddComponent<engine::SpriteRenderer>();
        far.sprite = engine::Sprite::Create(green, {}, {0.5f, 0.5f}, 16 / c.widthInUnits);
        far.color = {1, 1, 1, c.alpha};
        StepFrame();
        Render();
        if (c.covers) {
            EXPECT_TRUE(Near(At(at), kGreen));
        } else {
            // The background shows there, not the mark.
            const engine::Color behind =
                c.alpha < 1 ? engine::Color{0, 0.5f, 0, 1} : engine::Color::Black();
            EXPECT_TRUE(Near(At(at), behind));
        }
        scene().Destroy(object);
        StepFrame();
    }
}
