/*
 * Draws small scenes through the UI renderer into outputs in memory and checks pixels, draw calls
 * and cached textures. Several tests draw the same scene a second time through a backend wrapped
 * in NoFrameBuffer, where the renderer's own pixel loops cannot be used, and compare the two
 * pictures. The canvas is 1920 x 1080 units, so the output's size sets the scale by which expected
 * positions are converted to pixels.
 */
#include "engine/ui/ui_renderer.h"

#include <cstdlib>
#include <filesystem>

#include "engine/platform/image_files.h"
#include "engine/render/counting_backend.h"
#include "engine/render/no_frame_buffer.h"
#include "engine/ui/detail/font_library.h"
#include "ui_scene.h"

namespace {

using engine::Color;
using engine::Vector2;
using namespace ui_testing;

class UiRendererTest : public UiDrawTest {};

TEST_F(UiRendererTest, ScreenshotOfChineseLinesWithMarkup) {
    ASSERT_TRUE(OpenOutput(960, 540));
    engine::GameObject& canvas = MakeCanvas(scene());
    auto& title = MakeText(canvas, "微光", {0, 120}, {1920, 200}, 150);
    title.set_alignment(engine::ui::TextAnchor::MiddleCenter);
    title.set_color({1.0f, 0.93f, 0.8f, 1});
    auto& body = MakeText(
        canvas,
        "雨下了一整夜，他又一次醒来。\n"
        "<color=#FFC0CB>\"这一次，我一定找到你。\"</color>\n"
        "墙上的钟：<color=#FFD27F>22：03</color>  大雨 <color=#88CCFF80>（半透明）</color>",
        {160, 420}, {1600, 500}, 64);
    body.set_alignment(engine::ui::TextAnchor::UpperCenter);
    body.set_lineSpacing(1.3f);
    StepFrame();
    engine::Image shot = Draw({0.035f, 0.04f, 0.06f, 1});
    std::string error;
    // The picture is also saved for a person to look at: in the tests' temporary directory, or in
    // the one named by GLIMMER_SCREENSHOT_DIR if that is set.
    std::string path = ::testing::TempDir() + "text-test.png";
    if (const char* dir = std::getenv("GLIMMER_SCREENSHOT_DIR"))
        path = std::string(dir) + "/text-test.png";
    ASSERT_TRUE(engine::SavePng(path, shot, error)) << error;
    // Ink is counted as difference from the background, so this must be the colour that was passed
    // to Draw.
    EXPECT_GT(InkIn(shot, 0, 0, 960, 540, {0.035f, 0.04f, 0.06f, 1}), 1000);
}

TEST_F(UiRendererTest, AChineseLineShowsInkWhereItsGlyphsAreAndNowhereElse) {
    ASSERT_TRUE(OpenOutput(480, 270));  // a quarter of the canvas
    engine::GameObject& canvas = MakeCanvas(scene());
    auto& text = MakeText(canvas, "微光 大雨", {400, 400}, {1200, 200}, 96);
    engine::Image frame = Draw();
    const auto& quads = text.layout().vertices;
    // Four glyphs with four corners each; the space has no quad.
    ASSERT_EQ(quads.size(), 16u);
    for (size_t g = 0; g < quads.size(); g += 4) {
        // Glyph quad in canvas units (the rect's top-left is at 400, 400), then in pixels.
        int x0 = static_cast<int>((400 + quads[g].position.x) / 4);
        // Corners g and g + 2 are opposite ones, top-left and bottom-right. The cast rounds down,
        // so the far edges get one pixel more to take in the last, partly covered one.
        int y0 = static_cast<int>((400 + quads[g].position.y) / 4);
        int x1 = static_cast<int>((400 + quads[g + 2].position.x) / 4) + 1;
        int y1 = static_cast<int>((400 + quads[g + 2].position.y) / 4) + 1;
        int area = (x1 - x0) * (y1 - y0);
        // Strokes fill only part of a glyph's box, so an eighth of its area is enough to show that
        // the glyph was drawn there.
        EXPECT_GT(InkIn(frame, x0, y0, x1, y1), area / 8) << "glyph " << g / 4;
    }
    const int total = InkIn(frame, 0, 0, 480, 270);
    // This is the text's rect in pixels: 400 to 1600 across and 400 to 600 down, divided by 4.
    // Equal counts here and over the whole frame mean there is no ink elsewhere.
    const int inLine = InkIn(frame, 100, 100, 400, 150);
    EXPECT_GT(inLine, 0);
    EXPECT_EQ(total, inLine) << "ink outside the line";
    // The space between the two words stays dark.
    int gapLeft = static_cast<int>((400 + quads[6].position.x) / 4) + 2;
    // Vertex 6 is the bottom-right corner of the second glyph and vertex 8 the top-left corner of
    // the third. The margins of a pixel or two keep the glyphs' soft edges out of the gap.
    int gapRight = static_cast<int>((400 + quads[8].position.x) / 4) - 1;
    // An empty gap would hold no ink whatever was drawn, and the next check would then prove
    // nothing.
    ASSERT_LT(gapLeft, gapRight);
    EXPECT_EQ(InkIn(frame, gapLeft, 100, gapRight, 150), 0);
}

TEST_F(UiRendererTest, MarkupColoursShowInThePixels) {
    ASSERT_TRUE(OpenOutput(480, 270));
    engine::GameObject& canvas = MakeCanvas(scene());
    auto& text = MakeText(canvas, "<color=#FF0000>红红</color><color=#00FF00>绿绿</color>", {0, 0},
                          {1920, 200}, 120);
    engine::Image frame = Draw();
    const auto& quads = text.layout().vertices;
    ASSERT_EQ(quads.size(), 16u);
    // Sums red and green over a glyph's box and names the one that is more than four times the
    // other. The factor lets a little of a neighbour's colour in at the edges. A box with no ink
    // gives '?', since 0 is not greater than 0. The text's rect starts at the canvas's origin, so
    // the corners need no offset before the division by 4.
    auto dominant = [&](size_t glyph) {
        float r = 0, g = 0;
        int x0 = static_cast<int>(quads[glyph * 4].position.x / 4);
        int x1 = static_cast<int>(quads[glyph * 4 + 2].position.x / 4);
        int y0 = static_cast<int>(quads[glyph * 4].position.y / 4);
        int y1 = static_cast<int>(quads[glyph * 4 + 2].position.y / 4);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                r += frame.PixelAt(x, y)[0];
                g += frame.PixelAt(x, y)[1];
            }
        }
        return r > 4 * g ? 'r' : g > 4 * r ? 'g' : '?';
    };
    EXPECT_EQ(dominant(0), 'r');
    EXPECT_EQ(dominant(1), 'r');
    EXPECT_EQ(dominant(2), 'g');
    EXPECT_EQ(dominant(3), 'g');
}

// Over an output in memory the glyphs are drawn by our own loops: the picture the software
// renderer draws of them, at any scale, in any colour and fade, over a picture between them.
TEST_F(UiRendererTest, GlyphsInMemoryAreTheSoftwareRenderersPicture) {
    // The odd positions and font sizes put glyphs between whole pixels, where a difference in
    // sampling or rounding would show. The faded text overlaps the bar, so it is blended over a
    // picture as well as over the background.
    engine::GameObject& canvas = MakeCanvas(scene());
    auto& line =
        MakeText(canvas, "<color=#FFC0CB>微光</color> 大雨<color=#88CCFF80>（半透明）</color>",
                 {37, 51}, {1800, 300}, 97);
    line.set_color({1.0f, 0.93f, 0.8f, 1});
    MakeElement(canvas, "Bar", {300, 500}, {900, 300})
        .AddComponent<engine::ui::Image>()
        .set_color({0.2f, 0.5f, 0.3f, 1});
    auto& faded = MakeText(canvas, "雨下了一整夜", {211, 533}, {1600, 300}, 131);
    faded.gameObject().AddComponent<engine::ui::FadeGroup>().set_alpha(0.6f);
    const Color background{0.1f, 0.15f, 0.3f, 1};
    // The first size is exactly a quarter of the canvas; the second gives a scale of about 0.52,
    // which is no simple fraction.
    for (engine::PixelSize size : {engine::PixelSize{480, 270}, engine::PixelSize{1000, 563}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        ASSERT_TRUE(OpenOutput(size.width, size.height));
        // Declared before the output that uses it, so that it is destroyed after it.
        testing_support::NoFrameBuffer sdlOnly(backend());
        UiOutput sdl(sdlOnly);
        const engine::Image ours = Draw(background);
        const engine::Image theirs = sdl.Draw(scene(), background);
        // Drawing by our own loops must still be counted as the same calls and triangles, or the
        // counts would depend on the kind of output.
        EXPECT_EQ(output().counted.drawCalls, sdl.counted.drawCalls);
        EXPECT_EQ(output().counted.triangles, sdl.counted.triangles);
        EXPECT_TRUE(NearlyTheSame(ours, theirs));
        // Two blank pictures would also match, so this makes sure that the first line was really
        // drawn.
        EXPECT_GT(InkIn(ours, 0, 0, size.width, size.height / 4, background), 200);
    }
}

// Glyph-atlas geometry our loops must refuse: triangles that reach into the next glyph's
// corners. The backend draws it, the same picture as where the output is not in memory.
class AtlasTriangles : public engine::ui::Graphic {
  public:
    // Asks for the glyph atlas and names no picture, which lets the shape join a run with the text
    // before it.
    engine::ui::UiTexture texture() const override { return {true, nullptr}; }

  protected:
    // Adds two boxes side by side that meet at x = 0, with vertices 0 to 3 for the left and 4 to 7
    // for the right. The texture coordinates run evenly over both: x = -900 gives 0, x = 0 gives
    // 0.5 and x = 900 gives 1. The triangles name vertices by number from 0, so the mesh must be
    // empty on entry.
    void PopulateMesh(engine::ui::MeshBuilder& mesh) override {
        const float boxes[2][4] = {{-900, -500, 0, 500}, {0, -500, 900, 500}};
        for (const auto& b : boxes) {
            const float corners[4][2] = {{b[0], b[1]}, {b[2], b[1]}, {b[2], b[3]}, {b[0], b[3]}};
            for (const auto& c : corners) {
                engine::ui::UIVertex v;
                v.position = {c[0], c[1], 0};
                v.uv0 = {(c[0] + 900) / 1800, (c[1] + 500) / 1000, 0, 0};
                mesh.AddVert(v);
            }
        }
        // Two plain quads would be 0 1 2, 2 3 0, 4 5 6, 6 7 4. Here 0 and 4 are swapped in the
        // first and third triangles, so the counts of vertices and indices are those of two glyphs
        // and only the numbers differ. Vertices 4 and 1 lie on the same point, so the first
        // triangle covers no area, while the third spans both boxes.
        mesh.AddTriangle(4, 1, 2);
        mesh.AddTriangle(2, 3, 0);
        mesh.AddTriangle(0, 5, 6);
        mesh.AddTriangle(6, 7, 4);
    }
};

TEST_F(UiRendererTest, AtlasGeometryThatIsNoRunOfGlyphsGoesToTheBackend) {
    engine::GameObject& canvas = MakeCanvas(scene());
    MakeText(canvas, "微光 大雨", {0, 0}, {1920, 1080}, 96);
    MakeElement(canvas, "Shape", {60, 40}, {1800, 1000}).AddComponent<AtlasTriangles>();
    ASSERT_TRUE(OpenOutput(480, 270));
    testing_support::NoFrameBuffer sdlOnly(backend());
    UiOutput sdl(sdlOnly);
    const engine::Image ours = Draw();
    const engine::Image theirs = sdl.Draw(scene());
    ASSERT_EQ(ours.rgba.size(), theirs.rgba.size());
    // Without this, two empty pictures would pass as equal.
    EXPECT_GT(InkIn(theirs, 0, 0, 480, 270), 100);
    size_t differ = 0;
    // Counts differing bytes, and none is allowed, unlike the comparisons that go through
    // NearlyTheSame: here the same backend should have drawn both pictures.
    for (size_t i = 0; i < ours.rgba.size(); ++i) differ += ours.rgba[i] != theirs.rgba[i];
    // The text shares the shape's run, so the whole run is the backend's both times.
    EXPECT_EQ(differ, 0u);
}

TEST_F(UiRendererTest, RunsOfOneTextureAreOneDrawCall) {
    ASSERT_TRUE(OpenOutput(192, 108));
    engine::CountingBackend& counted = output().counted;
    // Clears the counts first, so that they describe one frame and do not add up over the test.
    auto draw = [&] {
        counted.ResetCounts();
        Draw();
    };
    engine::GameObject& canvas = MakeCanvas(scene());
    MakeText(canvas, "一", {0, 0}, {300, 100});
    MakeText(canvas, "二", {0, 200}, {300, 100});
    MakeText(canvas, "三", {0, 400}, {300, 100});
    draw();
    EXPECT_EQ(counted.drawCalls, 1);
    // Three glyphs of two triangles each, all from the one atlas.
    EXPECT_EQ(counted.triangles, 6);

    // A plain image between texts breaks the run: text, image, text.
    engine::GameObject& bar = MakeElement(canvas, "Bar", {500, 0}, {100, 100});
    bar.AddComponent<engine::ui::Image>();
    MakeText(canvas, "四", {0, 600}, {300, 100});
    draw();
    EXPECT_EQ(counted.drawCalls, 3);
    // Four glyphs make 8 triangles and the bar 2. The first three texts are still one call, the
    // bar is the second and the last text the third.
    EXPECT_EQ(counted.triangles, 10);

    // Hidden and fully faded elements send nothing.
    bar.SetActive(false);
    // With the bar gone, nothing stands between the texts and all four join in one call again.
    draw();
    EXPECT_EQ(counted.drawCalls, 1);
    // A group on the canvas itself reaches every element under it, so no call is left.
    canvas.AddComponent<engine::ui::FadeGroup>().set_alpha(0);
    draw();
    EXPECT_EQ(counted.drawCalls, 0);
}

TEST_F(UiRendererTest, APictureChangedInPlaceShowsItsNewPixelsInTheNextFrame) {
    ASSERT_TRUE(OpenOutput(192, 108));
    auto picture = std::make_shared<engine::Image>(2, 2, engine::Color(1, 0, 0, 1));
    engine::GameObject& canvas = MakeCanvas(scene());
    MakeElement(canvas, "Picture", {0, 0}, {960, 960})
        .AddComponent<engine::ui::Image>()
        .set_sprite({picture});
    engine::Image frame = Draw();
    EXPECT_GT(frame.PixelAt(48, 48)[0], 250);
    EXPECT_EQ(output().textures.size(), 0u) << "our loops draw it from its own pixels";
    // This second output lives through both pictures, so it still holds the texture made from the
    // red pixels when the picture turns green.
    testing_support::NoFrameBuffer sdlOnly(backend());
    UiOutput sdl(sdlOnly);
    EXPECT_GT(sdl.Draw(scene()).PixelAt(48, 48)[0], 250);
    EXPECT_EQ(sdl.textures.size(), 1u) << "the picture's texture is the shared cache's";

    // The image component shares this picture and is not told of the change itself; its sprite,
    // colour and rect stay as they were.
    for (int y = 0; y < picture->height; ++y) {
        for (int x = 0; x < picture->width; ++x) picture->SetPixel(x, y, {0, 1, 0, 1});
    }
    // Called after the last pixel is written, so that whatever was made from the old pixels is
    // made again from the finished ones.
    picture->MarkChanged();
    frame = Draw();
    EXPECT_LT(frame.PixelAt(48, 48)[0], 5);
    EXPECT_GT(frame.PixelAt(48, 48)[1], 250);
    EXPECT_GT(sdl.Draw(scene()).PixelAt(48, 48)[1], 250) << "its texture is uploaded again";
}

TEST_F(UiRendererTest, TheCanvasKeepsItsShapeInAnyViewport) {
    // 4:3 output: the 16:9 canvas fits the width and is centred, 300 pixels high.
    ASSERT_TRUE(OpenOutput(400, 300));
    engine::GameObject& canvas = MakeCanvas(scene());
    MakeElement(canvas, "TopLeft", {0, 0}, {192, 108}).AddComponent<engine::ui::Image>();
    MakeElement(canvas, "BottomRight", {1728, 972}, {192, 108}).AddComponent<engine::ui::Image>();
    engine::Image frame = Draw();
    const int top = (300 - 225) / 2;  // 1080 canvas units at 400 / 1920 a unit
    // The canvas is 225 pixels high and starts at 37.5, which the division rounds down to 37. Rows
    // 0 to 36 must be empty, and so must those from 263 on, as the canvas ends at 262.5. The
    // samples near the edges keep a few pixels away from the half-covered rows.
    EXPECT_EQ(InkIn(frame, 0, 0, 400, top), 0);
    EXPECT_GT(frame.PixelAt(10, top + 10)[0], 200);
    EXPECT_LT(frame.PixelAt(10, top - 3)[0], 50);
    EXPECT_GT(frame.PixelAt(390, top + 215)[0], 200);
    EXPECT_EQ(InkIn(frame, 0, top + 226, 400, 300), 0);
}

TEST_F(UiRendererTest, HigherSortingOrderDrawsOnTopWhateverTheSceneOrder) {
    ASSERT_TRUE(OpenOutput(192, 108));
    engine::GameObject& front = MakeCanvas(scene(), "Front");
    engine::GameObject& back = MakeCanvas(scene(), "Back");
    // Front was made first, so by scene order alone the blue canvas would cover it.
    front.GetComponent<engine::ui::Canvas>()->set_sortingOrder(5);
    auto& red = MakeElement(front, "Red", {0, 0}, {1920, 1080}).AddComponent<engine::ui::Image>();
    red.set_color({1, 0, 0, 1});
    auto& blue = MakeElement(back, "Blue", {0, 0}, {1920, 1080}).AddComponent<engine::ui::Image>();
    blue.set_color({0, 0, 1, 1});
    engine::Image frame = Draw();
    EXPECT_EQ(frame.PixelAt(96, 54)[0], 255);
    EXPECT_EQ(frame.PixelAt(96, 54)[2], 0);
    // Within a canvas, a child draws over its parent.
    auto& child = MakeElement(red.gameObject(), "Child", {0, 0}, {960, 1080})
                      .AddComponent<engine::ui::Image>();
    child.set_color({0, 1, 0, 1});
    frame = Draw();
    // The child covers the left half of its parent, 96 pixels: column 40 shows its green and
    // column 150 the parent's red.
    EXPECT_EQ(frame.PixelAt(40, 54)[1], 255);
    EXPECT_EQ(frame.PixelAt(150, 54)[0], 255);
}

TEST_F(UiRendererTest, AGrownAtlasIsUploadedAgainAndOldTextsFollowIt) {
    ASSERT_TRUE(OpenOutput(480, 270));
    engine::GameObject& canvas = MakeCanvas(scene());
    MakeText(canvas, "微光", {0, 0}, {1920, 200}, 120);
    engine::Image before = Draw();
    // The first text's rect ends at 200 units, row 50, and the crowd starts at 400 units, row 100,
    // so the top 60 rows belong to the first text alone.
    const int inkBefore = InkIn(before, 0, 0, 480, 60);
    const uint64_t generation = engine::ui::FontLibrary::Instance().atlasGeneration();
    ASSERT_GT(inkBefore, 0);
    // Many large new glyphs force the atlas to grow; the first text must look the same.
    std::string many;
    // Writes 150 characters from U+4E00 on as UTF-8. Code points in this range take three bytes,
    // holding 4, 6 and 6 bits: U+4E00 becomes E4 B8 80.
    for (char32_t c = 0x4E00; c < 0x4E00 + 150; ++c) {
        many += static_cast<char>(0xE0 | (c >> 12));
        many += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        many += static_cast<char>(0x80 | (c & 0x3F));
    }
    auto& crowd = MakeText(canvas, many, {0, 400}, {1920, 600}, 100);
    // The crowd is laid out, which puts its glyphs in the atlas, but at alpha 0 it is not drawn.
    crowd.gameObject().AddComponent<engine::ui::FadeGroup>().set_alpha(0);
    engine::Image after = Draw();
    // If the atlas had not grown, the first text would look the same anyway and the comparison
    // below would show nothing.
    EXPECT_GT(engine::ui::FontLibrary::Instance().atlasGeneration(), generation)
        << "the atlas grew";
    EXPECT_EQ(InkIn(after, 0, 0, 480, 60), inkBefore);
    // Equal ink is not enough: a text still using its old places in the atlas could show other
    // glyphs with as much ink, so each pixel is compared.
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 480; ++x)
            ASSERT_EQ(after.GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;
    }
}

}  // namespace
