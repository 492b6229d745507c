// The generated sprites: made the same every time, listed truthfully in the manifest, and
// shaped the way the game draws them (tiles that join, a light that fades to nothing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/assets/sprite_manifest.h"
#include "engine/base/image.h"
#include "engine/platform/image_files.h"
#include "pledge/emotion_kinds.h"
#include "support/file_text.h"
#include "support/run_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::Image;
using engine::SpriteFrame;
using engine::SpriteManifest;
using testing_support::ReadText;
using testing_support::RunProcess;
using testing_support::TempFolder;

// The assets the build wrote beside the binary.
class GeneratedArt : public ::testing::Test {
  protected:
    void SetUp() override {
        assets_ = fs::path(GLIMMER_BINARY).parent_path() / "assets";
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so no test works on a manifest
        // that did not parse.
        ASSERT_TRUE(
            SpriteManifest::Parse(ReadText(assets_ / "sprites" / "manifest.txt"), manifest_, error))
            << error;
    }

    // Loads a sheet on first use and keeps it for the rest of the test. The returned reference
    // stays valid when more sheets are added, because std::map does not move its elements.
    const Image& Sheet(const std::string& file) {
        auto found = sheets_.find(file);
        if (found != sheets_.end()) return found->second;
        Image image;
        std::string error;
        EXPECT_TRUE(engine::LoadPng((assets_ / file).string(), image, error)) << error;
        // A sheet that failed to load is stored as well, so its failure is reported once rather
        // than for every frame on it.
        return sheets_[file] = std::move(image);
    }

    // The frame's own pixels, cut out of its sheet.
    Image Frame(const std::string& name) {
        const SpriteFrame* f = manifest_.FindFrame(name);
        if (!f) {
            // Records the failure without stopping and hands back a one-pixel image, since this
            // function returns a value and cannot use ASSERT. Tests that need a clear stop look
            // the frame up with ASSERT_NE first.
            ADD_FAILURE() << "no frame " << name;
            return Image(1, 1);
        }
        const Image& sheet = Sheet(f->file);
        Image out(f->width, f->height);
        for (int y = 0; y < f->height; ++y) {
            for (int x = 0; x < f->width; ++x) {
                const uint8_t* p = sheet.PixelAt(f->x + x, f->y + y);
                // Four bytes make one pixel: red, green, blue and alpha. The frame's x and y are
                // offsets into the sheet, while the copy starts at 0,0.
                std::copy(p, p + 4, out.PixelAt(x, y));
            }
        }
        return out;
    }

    fs::path assets_;
    SpriteManifest manifest_;
    // Filled by Sheet, keyed by the path below assets_. gtest makes a new fixture for each test,
    // so nothing is carried from one test to the next.
    std::map<std::string, Image> sheets_;
};

// The fourth byte of a pixel: 0 is fully transparent, 255 fully opaque.
int Alpha(const Image& image, int x, int y) {
    return image.PixelAt(x, y)[3];
}

// Runs the tool twice into fresh folders and compares both results with what the build made, so a
// dependence on time, on chance or on the output path would show up as differing bytes.
TEST(ArtTool, SameBytesOnEveryRun) {
    TempFolder first{"glimmer-art"}, second{"glimmer-art"};
    for (const TempFolder* folder : {&first, &second}) {
        auto run = RunProcess(GLIMMER_MAKE_ART, {"--out", folder->path().string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(first.path())) {
        // Paths are kept relative to the first folder, so that the same name can be looked up in
        // the second folder and in the build's assets.
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), first.path()));
    }
    size_t secondCount = 0;
    for (const auto& entry : fs::recursive_directory_iterator(second.path()))
        secondCount += entry.is_regular_file();
    // Without a minimum, a tool that wrote nothing would pass, as the loop below would have no
    // file to compare.
    ASSERT_GE(files.size(), 3u);
    // The loop below walks the first run's files only. Equal counts are what reveal an extra file
    // in the second run.
    EXPECT_EQ(secondCount, files.size());
    fs::path built = fs::path(GLIMMER_BINARY).parent_path() / "assets";
    for (const auto& file : files) {
        std::string bytes = ReadText(first.path() / file);
        // Two empty texts would compare as equal, so emptiness is checked on its own.
        EXPECT_FALSE(bytes.empty()) << file;
        EXPECT_EQ(bytes, ReadText(second.path() / file)) << file << " differs between two runs";
        EXPECT_EQ(bytes, ReadText(built / file)) << file << " differs from the build's copy";
    }
}

TEST(ArtTool, RefusesBadArgumentsAndMissingFonts) {
    TempFolder out{"glimmer-art"};
    // An ordinary file where a parent folder is wanted makes creating the folder fail, without
    // relying on permissions, which may not stop a privileged user.
    fs::path blocker = out.path() / "a-file";
    std::ofstream(blocker) << "not a folder";
    struct Case {
        const char* why;
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    // Two exit codes are told apart: 2 when the arguments themselves are wrong, 1 when they are
    // well formed but the font cannot be opened or the folder cannot be made.
    const Case cases[] = {
        {"no output folder", {}, 2, "--out DIR is required"},
        {"unknown option",
         {"--out", out.path().string(), "--colour"},
         2,
         "unknown argument '--colour'"},
        {"option without value", {"--out"}, 2, "--out needs a value"},
        {"font that is not there",
         {"--out", out.path().string(), "--font", "/nonexistent/font.ttf"},
         1,
         "cannot open the font"},
        {"output under a file",
         {"--out", (blocker / "assets").string()},
         1,
         "cannot make the folder"},
    };
    for (const Case& c : cases) {
        auto run = RunProcess(GLIMMER_MAKE_ART, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.why << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.why << "\n" << run.output;
    }
    // Two of the cases name this very folder as their output, so the tool has to refuse before it
    // writes a manifest there.
    EXPECT_FALSE(fs::exists(out.path() / "sprites" / "manifest.txt"));
}

TEST_F(GeneratedArt, EveryFrameLiesInsideItsSheetAndShowsSomething) {
    ASSERT_FALSE(manifest_.frames.empty());
    for (const SpriteFrame& f : manifest_.frames) {
        const Image& sheet = Sheet(f.file);
        // Fatal, because cutting a frame out of an empty sheet would read pixels that do not
        // exist.
        ASSERT_FALSE(sheet.empty()) << f.file;
        EXPECT_LE(f.x + f.width, sheet.width) << f.name;
        EXPECT_LE(f.y + f.height, sheet.height) << f.name;
        EXPECT_EQ(f.pixelsPerUnit, 100) << f.name;
        Image frame = Frame(f.name);
        // Counts the pixels more than half opaque. They must exceed a fiftieth of the frame: for
        // 100 by 100 that means more than 200.
        int visible = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) visible += Alpha(frame, x, y) > 128;
        }
        EXPECT_GT(visible, frame.width * frame.height / 50) << f.name << " is nearly empty";
    }
}

TEST_F(GeneratedArt, TheGameFindsEverySpriteItNeedsAtItsSize) {
    struct Need {
        const char* name;
        int width, height;  // 0: any size
    };
    // Width and height are checked separately, so {"pledge.bar", 540, 0} fixes the width and
    // leaves the height open.
    const Need needs[] = {
        {"beloved.idle.0", 100, 100}, {"trap.spikes", 100, 100}, {"trap.glint", 100, 100},
        {"rain.drop", 0, 0},          {"rain.splash", 0, 0},     {"emotion.0", 0, 0},
        {"emotion.1", 0, 0},          {"emotion.2", 0, 0},       {"emotion.3", 0, 0},
        {"pledge.bar", 540, 0},       {"pledge.mask", 100, 0},   {"hurt.mark", 0, 0},
        {"light.falloff", 256, 256},  {"light.memory", 0, 0},    {"icon", 256, 256},
        {"pledge.clock", 120, 120},
    };
    for (const Need& n : needs) {
        const SpriteFrame* f = manifest_.FindFrame(n.name);
        // Has to be fatal, as the size checks below read through the pointer.
        ASSERT_NE(f, nullptr) << n.name;
        if (n.width) {
            EXPECT_EQ(f->width, n.width) << n.name;
        }
        if (n.height) {
            EXPECT_EQ(f->height, n.height) << n.name;
        }
    }
    // The bar and its mask are drawn one over the other: equal heights.
    EXPECT_EQ(manifest_.FindFrame("pledge.bar")->height,
              manifest_.FindFrame("pledge.mask")->height);
    // The desktop icon is installed from this very file.
    Image icon;
    std::string error;
    ASSERT_TRUE(engine::LoadPng((assets_ / "icon" / "glimmer.png").string(), icon, error)) << error;
    EXPECT_EQ(icon.width, 256);
    EXPECT_EQ(icon.height, 256);
}

TEST_F(GeneratedArt, HeroHasDistinctFramesForEachMotion) {
    for (const char* name :
         {"hero.idle", "hero.run", "hero.jump", "hero.fall", "hero.land", "beloved.idle"}) {
        const auto* anim = manifest_.FindAnimation(name);
        ASSERT_NE(anim, nullptr) << name;
        // With fewer than two frames there would be no motion, and the search for repeated frames
        // would pass without comparing anything.
        ASSERT_GE(anim->frames.size(), 2u) << name;
        std::vector<std::vector<uint8_t>> seen;
        for (const auto& frameName : anim->frames) {
            const SpriteFrame* f = manifest_.FindFrame(frameName);
            ASSERT_NE(f, nullptr) << frameName;
            EXPECT_EQ(f->width, 100) << frameName;
            EXPECT_EQ(f->height, 100) << frameName;
            Image frame = Frame(frameName);
            // Compares whole pixel buffers with the earlier frames of the same animation, so one
            // differing byte is enough to count as distinct. The list starts afresh for each
            // animation.
            EXPECT_EQ(std::count(seen.begin(), seen.end(), frame.rgba), 0)
                << frameName << " repeats a frame";
            seen.push_back(frame.rgba);
        }
    }
    // Poses differ between motions, not only within them.
    EXPECT_NE(Frame("hero.run.0").rgba, Frame("hero.idle.0").rgba);
    EXPECT_NE(Frame("hero.jump.0").rgba, Frame("hero.fall.0").rgba);
}

TEST_F(GeneratedArt, FiguresAndParticlesAreNotCutOffAtTheirFrameEdge) {
    for (const SpriteFrame& f : manifest_.frames) {
        // Picks the sprites that stand free within their frame. Others, such as the tiles, are
        // meant to reach the edge and are left out.
        bool figure = f.name.starts_with("hero.") || f.name.starts_with("beloved.") ||
                      f.name.starts_with("emotion.") || f.name.starts_with("rain.") ||
                      f.name == "light.memory" || f.name == "hurt.mark" || f.name == "pledge.bar" ||
                      f.name == "pledge.clock";
        if (!figure) continue;
        Image frame = Frame(f.name);
        // The highest alpha found on any of the four outer lines. Up to 8 of 255 is tolerated,
        // which leaves room for the last trace of a soft glow but not for a cut-off shape.
        int worst = 0;
        for (int x = 0; x < frame.width; ++x) {
            worst = std::max({worst, Alpha(frame, x, 0), Alpha(frame, x, frame.height - 1)});
        }
        for (int y = 0; y < frame.height; ++y) {
            worst = std::max({worst, Alpha(frame, 0, y), Alpha(frame, frame.width - 1, y)});
        }
        EXPECT_LE(worst, 8) << f.name << " touches its frame's edge";
    }
}

// Neighbour bits of tile.N: 1 up, 2 right, 4 down, 8 left.
TEST_F(GeneratedArt, AutotilesCoverEveryNeighbourMaskAtOneTileEach) {
    std::vector<std::vector<uint8_t>> seen;
    // Four neighbour bits give the masks 0 to 15. Mask 10, for example, is 2 + 8: ground to the
    // right and to the left, none above or below.
    for (int mask = 0; mask < 16; ++mask) {
        std::string name = "tile." + std::to_string(mask);
        const SpriteFrame* f = manifest_.FindFrame(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->width, 100) << name;
        EXPECT_EQ(f->height, 100) << name;
        Image tile = Frame(name);
        // All sixteen tiles share one list, so two masks with the same picture are caught wherever
        // they stand in the order.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), tile.rgba), 0)
            << name << " repeats another mask";
        seen.push_back(tile.rgba);
    }
    // Four bits cannot make 16, so a frame of that name would mean the numbering had changed.
    EXPECT_EQ(manifest_.FindFrame("tile.16"), nullptr);
}

TEST_F(GeneratedArt, TileSidesAreSolidWhereGroundJoinsAndOpenWhereExposed) {
    struct Side {
        const char* name;
        // The bit this side has in a tile's mask. It is set when ground joins there.
        int bit;
        // the outer line of pixels along this side, i from 0 to 99
        int (*x)(int i);
        int (*y)(int i);
    };
    // Row 0 is the top of the image, so "up" walks along y = 0 and "down" along y = 99. The
    // lambdas capture nothing, which lets them convert to plain function pointers.
    const Side sides[] = {
        {"up", 1, [](int i) { return i; }, [](int) { return 0; }},
        {"right", 2, [](int) { return 99; }, [](int i) { return i; }},
        {"down", 4, [](int i) { return i; }, [](int) { return 99; }},
        {"left", 8, [](int) { return 0; }, [](int i) { return i; }},
    };
    for (int mask = 0; mask < 16; ++mask) {
        Image tile = Frame("tile." + std::to_string(mask));
        for (const Side& side : sides) {
            int opaque = 0, sum = 0;
            // The middle of the side: its ends belong to the crossing sides' rounding.
            for (int i = 20; i < 80; ++i) {
                int a = Alpha(tile, side.x(i), side.y(i));
                opaque += a == 255;
                sum += a;
            }
            // The loop samples 60 pixels, 20 to 79. A joined side must be opaque in all of them;
            // an exposed one needs a mean alpha below 64. Mask 5 (1 + 4) is thus solid above and
            // below and open at right and left.
            if (mask & side.bit) {
                EXPECT_EQ(opaque, 60)
                    << "tile." << mask << " has gaps on its joined " << side.name << " side";
            } else {
                EXPECT_LT(sum / 60, 64)
                    << "tile." << mask << " is not open on its exposed " << side.name << " side";
            }
        }
    }
}

// Mean colour difference between two lines of pixels.
double LineDifference(const Image& image, bool columns, int a, int b) {
    double total = 0;
    // With columns set, a and b are x positions and i runs down the height; otherwise they are
    // rows and i runs across the width.
    int n = columns ? image.height : image.width;
    for (int i = 0; i < n; ++i) {
        const uint8_t* p = columns ? image.PixelAt(a, i) : image.PixelAt(i, a);
        const uint8_t* q = columns ? image.PixelAt(b, i) : image.PixelAt(i, b);
        // The bytes are promoted to int before subtracting, so a negative difference survives for
        // abs. Alpha is left out: this measures colour alone.
        for (int c = 0; c < 3; ++c) total += std::abs(p[c] - q[c]);
    }
    // Divided by three channels for each of n pixels, which puts the result on the 0 to 255 scale
    // of a single channel.
    return total / (3.0 * n);
}

TEST_F(GeneratedArt, NeighbouringTilesJoinWithoutASeam) {
    // Across a joined side the last line of one tile meets the first line of the next; that
    // step must look like any step inside a tile.
    struct Join {
        int mask;
        bool columns;  // true: left and right neighbours, false: up and down
    };
    // Each mask has ground on both sides of the direction tested: 10 (2 + 8) and 14 (2 + 4 + 8)
    // left and right, 5 (1 + 4) and 7 (1 + 2 + 4) up and down. A mask open on one of those sides
    // would compare stone with empty space.
    const Join joins[] = {{15, true}, {15, false}, {10, true}, {14, true}, {5, false}, {7, false}};
    for (const Join& j : joins) {
        Image tile = Frame("tile." + std::to_string(j.mask));
        double inside = 0;
        // Averages the 60 steps between neighbouring lines from 20 to 80, as a measure of how much
        // the stone's own texture changes.
        for (int i = 20; i < 80; ++i) inside += LineDifference(tile, j.columns, i, i + 1);
        inside /= 60;
        double seam = LineDifference(tile, j.columns, 99, 0);
        // The limit grows with the texture: an inside step of 4 allows a seam below 12. The added
        // 2 keeps the limit above zero for a very even tile.
        EXPECT_LT(seam, inside * 2.5 + 2)
            << "tile." << j.mask << (j.columns ? " left/right" : " up/down") << " seam " << seam
            << " against " << inside << " inside";
    }
}

// Mean colour difference between a line of one image and a line of another (same size).
double LineDifference(const Image& a, int lineA, const Image& b, int lineB, bool columns) {
    double total = 0;
    int n = columns ? a.height : a.width;
    for (int i = 0; i < n; ++i) {
        const uint8_t* p = columns ? a.PixelAt(lineA, i) : a.PixelAt(i, lineA);
        const uint8_t* q = columns ? b.PixelAt(lineB, i) : b.PixelAt(i, lineB);
        for (int c = 0; c < 3; ++c) total += std::abs(p[c] - q[c]);
    }
    return total / (3.0 * n);
}

TEST_F(GeneratedArt, TileVariantsKeepThePlainShapeAndJoinAnyNeighbour) {
    for (int mask = 0; mask < 16; ++mask) {
        std::string plainName = "tile." + std::to_string(mask);
        Image plain = Frame(plainName);
        // Starts with the plain tile, so a variant must differ from it as well as from the other
        // variant.
        std::vector<std::vector<uint8_t>> seen{plain.rgba};
        for (int v = 1; v <= 2; ++v) {
            std::string name = plainName + "." + std::to_string(v);
            ASSERT_NE(manifest_.FindFrame(name), nullptr) << name;
            Image variant = Frame(name);
            // The comparison below uses one index for both buffers, so differing sizes must stop
            // the test first.
            ASSERT_EQ(variant.width, plain.width) << name;
            ASSERT_EQ(variant.height, plain.height) << name;
            int alphaDiffers = 0, colourDiffers = 0;
            for (size_t i = 0; i < plain.rgba.size(); i += 4) {
                alphaDiffers += plain.rgba[i + 3] != variant.rgba[i + 3];
                for (int c = 0; c < 3; ++c) {
                    // Counts channels, not pixels, so one pixel can add up to three. Differences
                    // of 24 or less are ignored as too slight to make a variant look different.
                    colourDiffers += std::abs(plain.rgba[i + c] - variant.rgba[i + c]) > 24;
                }
            }
            // Alpha must match exactly, pixel for pixel, so a variant can stand in for the plain
            // tile without changing the outline of the ground.
            EXPECT_EQ(alphaDiffers, 0) << name << " has another outline than " << plainName;
            EXPECT_GT(colourDiffers, 150) << name << " looks like " << plainName;
            EXPECT_EQ(std::count(seen.begin(), seen.end(), variant.rgba), 0) << name;
            seen.push_back(variant.rgba);
        }
        // Fixes the number of variants at two for every mask; a third would go unchecked by the
        // loop above.
        EXPECT_EQ(manifest_.FindFrame(plainName + ".3"), nullptr);
    }
    // A variant beside a plain tile (either way round) joins as two plain tiles do.
    struct Join {
        int mask;
        bool columns;
    };
    for (const Join& j : {Join{15, true}, Join{15, false}, Join{10, true}, Join{5, false}}) {
        std::string plainName = "tile." + std::to_string(j.mask);
        Image plain = Frame(plainName);
        // The seam between two plain tiles serves as the yardstick. A seam with a variant may be
        // at most slightly rougher, by less than 1.5 on the 0 to 255 scale.
        double plainSeam = LineDifference(plain, 99, plain, 0, j.columns);
        for (int v = 1; v <= 2; ++v) {
            Image variant = Frame(plainName + "." + std::to_string(v));
            // The two seams are variant first and then plain, and the reverse, since the two edges
            // of a variant could differ in how well they fit.
            for (double seam : {LineDifference(variant, 99, plain, 0, j.columns),
                                LineDifference(plain, 99, variant, 0, j.columns)}) {
                EXPECT_LT(seam, plainSeam + 1.5)
                    << plainName << "." << v << (j.columns ? " left/right" : " up/down");
            }
        }
    }
}

// Brightness (the mean of r, g and b) of a frame's opaque pixels: their mean and spread.
struct Brightness {
    // The spread is the standard deviation. Both stay 0 for an image with no opaque pixel.
    double mean = 0, spread = 0;
};

Brightness OpaqueBrightness(const Image& image) {
    double total = 0, squares = 0;
    int count = 0;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        // Pixels less than about half opaque are skipped, as their colour hardly shows and would
        // distort the mean.
        if (image.rgba[i + 3] < 128) continue;
        double v = (image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2]) / 3.0;
        total += v;
        squares += v * v;
        ++count;
    }
    // Returns before the divisions below, which would otherwise divide by zero.
    if (count == 0) return {};
    double mean = total / count;
    // The variance is the mean of the squares less the square of the mean: for 10 and 20 that is
    // 250 - 225 = 25, a spread of 5. Rounding can push an even image slightly below zero, so it is
    // clamped before the root.
    return {mean, std::sqrt(std::max(0.0, squares / count - mean * mean))};
}

TEST_F(GeneratedArt, FarWallsAreWholeOpaqueRoomsFarDimmerAndFlatterThanTheStone) {
    // The tile with ground on all four sides has no exposed face, which makes it the reference for
    // bare stone.
    const Brightness stone = OpaqueBrightness(Frame("tile.15"));
    std::vector<std::vector<uint8_t>> seen;
    for (int i = 0; i < 4; ++i) {
        std::string name = "far." + std::to_string(i);
        const SpriteFrame* f = manifest_.FindFrame(name);
        ASSERT_NE(f, nullptr) << name;
        // Multiplying crosswise tests the ratio 32 to 18 in whole numbers, with no rounding: 320
        // by 180 gives 5760 on both sides.
        EXPECT_EQ(f->width * 18, f->height * 32) << name << " is not the room's shape";
        Image far = Frame(name);
        int seeThrough = 0;
        // Starts at the first alpha byte and steps a pixel at a time, counting every pixel that is
        // not fully opaque.
        for (size_t p = 3; p < far.rgba.size(); p += 4) seeThrough += far.rgba[p] != 255;
        EXPECT_EQ(seeThrough, 0) << name;
        // Under the night's light alone the room's stone must stand clear of the wall.
        const Brightness wall = OpaqueBrightness(far);
        // Together with the next check this sets a band: if the stone's mean were 100, the wall's
        // would have to lie between 15 and 45.
        EXPECT_LT(wall.mean, stone.mean * 0.45) << name << " is nearly as bright as the stone";
        EXPECT_GT(wall.mean, stone.mean * 0.15) << name << " cannot be seen at all";
        EXPECT_LT(wall.spread, stone.spread * 0.3) << name << " has the stone's contrast";
        EXPECT_EQ(std::count(seen.begin(), seen.end(), far.rgba), 0) << name;
        seen.push_back(far.rgba);
    }
    EXPECT_EQ(manifest_.FindFrame("far.4"), nullptr);
}

// The mean brightness of a tile's opaque pixels on rows 30 to 70 (clear of the corners) whose
// distance in from the left outline lies in [from, to).
double LeftBandBrightness(const Image& tile, int from, int to) {
    double total = 0;
    int count = 0;
    for (int y = 30; y < 70; ++y) {
        // Ends up as the first column that is at least half opaque. In a wholly transparent row it
        // reaches the tile's width, and the row then adds nothing.
        int edge = 0;
        while (edge < tile.width && Alpha(tile, edge, y) < 128) ++edge;
        // The band is measured from the outline, so an uneven edge does not blur it. With the edge
        // at column 3, a band of 2 to 4 reads columns 5 and 6.
        for (int x = edge + from; x < std::min(tile.width, edge + to); ++x) {
            const uint8_t* p = tile.PixelAt(x, y);
            total += (p[0] + p[1] + p[2]) / 3.0;
            ++count;
        }
    }
    return count ? total / count : 0;
}

TEST_F(GeneratedArt, ExposedStoneFacesCarryALitRimAndJoinedSidesNone) {
    // tile.10 has ground left and right, tile.0 none: only tile.0's left side is a face.
    for (const char* name : {"tile.0", "tile.0.1", "tile.0.2", "tile.5"}) {
        Image tile = Frame(name);
        // The two columns just behind the outline must be over a fifth brighter than the stone 10
        // to 29 pixels in. tile.5 belongs here because 5 is 1 + 4, which leaves its left side
        // open.
        EXPECT_GT(LeftBandBrightness(tile, 2, 4), LeftBandBrightness(tile, 10, 30) * 1.2)
            << name << " has no rim on its exposed side";
    }
    Image joined = Frame("tile.10");
    // The same factor with the opposite sense, so the one threshold separates tiles with a rim
    // from tiles without.
    EXPECT_LT(LeftBandBrightness(joined, 2, 4), LeftBandBrightness(joined, 10, 30) * 1.2)
        << "a joined side shows a rim";
}

TEST_F(GeneratedArt, SpikesOutshineTheStoneAndTheirGlintLiesOnTheirPoints) {
    Image spikes = Frame("trap.spikes");
    Image glint = Frame("trap.glint");
    // Both pictures are read at the same coordinates below, so unequal sizes must end the test.
    ASSERT_EQ(spikes.width, glint.width);
    ASSERT_EQ(spikes.height, glint.height);
    EXPECT_GT(OpaqueBrightness(spikes).mean, OpaqueBrightness(Frame("tile.15")).mean * 1.3);
    // Laid on the same cell, the glint shows only on a spike or in the faint halo of a point,
    // never away from them.
    auto nearSpike = [&](int x, int y) {
        // Searches a 7 by 7 square around the pixel for any trace of a spike. Clamping repeats the
        // border pixels rather than reading outside the image.
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                int sx = std::clamp(x + dx, 0, spikes.width - 1);
                int sy = std::clamp(y + dy, 0, spikes.height - 1);
                if (Alpha(spikes, sx, sy) > 0) return true;
            }
        }
        return false;
    };
    int stray = 0;
    for (int y = 0; y < glint.height; ++y) {
        for (int x = 0; x < glint.width; ++x) {
            // Glint with an alpha of 24 or less passes as faint halo and is not counted as stray.
            if (Alpha(glint, x, y) > 24 && !nearSpike(x, y)) ++stray;
        }
    }
    EXPECT_EQ(stray, 0);
    // It gathers towards the points: the upper half of the spikes (rows from the top) holds
    // more of it than the lower half.
    auto glintIn = [&](int rowFrom, int rowTo) {
        // Sums alpha over the rows from rowFrom up to but not including rowTo, so adjoining ranges
        // share no row.
        long sum = 0;
        for (int y = rowFrom; y < rowTo; ++y) {
            for (int x = 0; x < glint.width; ++x) sum += Alpha(glint, x, y);
        }
        return sum;
    };
    // These two close in from the top and the bottom on the first rows with a clearly visible
    // spike pixel, which leaves out empty margins.
    int top = 0, bottom = spikes.height - 1;
    auto rowHasSpike = [&](int y) {
        for (int x = 0; x < spikes.width; ++x) {
            if (Alpha(spikes, x, y) > 128) return true;
        }
        return false;
    };
    while (top < bottom && !rowHasSpike(top)) ++top;
    while (bottom > top && !rowHasSpike(bottom)) --bottom;
    const int middle = (top + bottom) / 2;
    // The middle row belongs to the lower half, and bottom + 1 takes in the last spike row. The
    // upper half must hold more than twice as much glint, not merely more.
    EXPECT_GT(glintIn(top, middle), 2 * glintIn(middle, bottom + 1));
    // The points themselves are the palest part of the iron: the faces (not the dark outline)
    // on rows near the points against rows just above the plate.
    auto ironIn = [&](int rowFrom, int rowTo) {
        double total = 0;
        int count = 0;
        for (int y = rowFrom; y < rowTo; ++y) {
            for (int x = 0; x < spikes.width; ++x) {
                const uint8_t* p = spikes.PixelAt(x, y);
                const double v = (p[0] + p[1] + p[2]) / 3.0;
                // Leaves out see-through pixels and those darker than 40, the outline. Thin points
                // have much outline for their area, which would pull their mean down.
                if (p[3] < 128 || v < 40) continue;
                total += v;
                ++count;
            }
        }
        return count ? total / count : 0;
    };
    // Compares ten rows starting just below the top with sixteen rows that stop short of the
    // bottom. Both are measured from the rows found above, not from the frame's edges.
    EXPECT_GT(ironIn(top + 2, top + 12), ironIn(bottom - 30, bottom - 14) * 1.1);
    // Four spikes side by side, each lit from the left: the glint agrees, more on each left
    // face than on its right.
    for (int spike = 0; spike < 4; ++spike) {
        long left = 0, right = 0;
        for (int y = 0; y < glint.height; ++y) {
            // Each spike takes 25 columns: 12 on the left, one skipped in the middle, 12 on the
            // right. Spike 1 compares columns 25 to 36 with 38 to 49.
            for (int x = 25 * spike; x < 25 * spike + 12; ++x) left += Alpha(glint, x, y);
            for (int x = 25 * spike + 13; x < 25 * spike + 25; ++x) right += Alpha(glint, x, y);
        }
        EXPECT_GT(left, right * 3 / 2) << "spike " << spike;
    }
}

TEST_F(GeneratedArt, LightFalloffIsOneAtTheCentreNothingAtTheRimAndNeverRises) {
    Image light = Frame("light.falloff");
    ASSERT_EQ(light.width, 256);
    ASSERT_EQ(light.height, 256);
    // With 256 pixels numbered from 0, the centre falls between 127 and 128, at 127.5. This is
    // also why two pixels, one on either side of it, are tested for full light.
    const float c = 127.5f, radius = 128;
    EXPECT_GE(Alpha(light, 127, 127), 254);
    EXPECT_GE(Alpha(light, 128, 128), 254);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const uint8_t* p = light.PixelAt(x, y);
            float r = std::hypot(x - c, y - c) / radius;
            // In the corner 0,0 the distance is about 180 / 128 = 1.41, so it must be dark.
            // Halfway along an edge it is just under 1, and this check does not apply.
            if (r >= 1) {
                EXPECT_EQ(p[3], 0) << x << "," << y << " lies beyond the rim";
            }
            // The colour of a fully transparent pixel does not matter, so it is not checked.
            if (p[3] > 0) {
                EXPECT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255)
                    << "white: the colour comes from the light";
            }
        }
    }
    // Outward along eight directions the light only falls, and passes through the middle values.
    for (int d = 0; d < 8; ++d) {
        float angle = d * 3.14159265f / 4;
        // Higher than any alpha, so the first sample passes the comparison whatever its value.
        int previous = 256;
        bool sawMiddle = false;
        for (float r = 0; r < radius; r += 1) {
            // Adding 0.5 before the cut to int rounds to the nearest pixel, as the coordinates are
            // positive here. At radius 127 to the right x is 255, still inside the image.
            int x = static_cast<int>(c + std::cos(angle) * r + 0.5f),
                y = static_cast<int>(c + std::sin(angle) * r + 0.5f);
            int a = Alpha(light, x, y);
            EXPECT_LE(a, previous) << "rises at " << x << "," << y;
            previous = a;
            // At least one sample must fall strictly between 96 and 160, which a disc with a hard
            // edge would fail.
            sawMiddle |= a > 96 && a < 160;
        }
        EXPECT_TRUE(sawMiddle) << "direction " << d << " jumps from light to dark";
        // After the loop this is the sample at radius 127, one step inside the rim, where almost
        // nothing may be left.
        EXPECT_LE(previous, 1);
    }
}

// One frame per row of the table of kinds, in its order: each a glyph of its own, glowing at
// its edge in its row's colour.
TEST_F(GeneratedArt, EveryEmotionKindIsADifferentGlyphGlowingInItsColour) {
    std::vector<std::vector<uint8_t>> seen;
    for (size_t kind = 0; kind < glimmer::kEmotionKinds.size(); ++kind) {
        const std::string name = glimmer::EmotionSpriteName(kind);
        Image e = Frame(name);
        int core = 0, glow = 0;
        // The faintest glow lies where only the widest blur reaches: the colour unmixed.
        int faintest = 256, faintX = 0, faintY = 0;
        for (int y = 0; y < e.height; ++y) {
            for (int x = 0; x < e.width; ++x) {
                int a = Alpha(e, x, y);
                core += a == 255;
                glow += a > 10 && a < 200;
                // The strict comparison keeps the first of several equally faint pixels in reading
                // order. Fully transparent pixels are passed over, as they show no colour.
                if (a > 0 && a < faintest) faintest = a, faintX = x, faintY = y;
            }
        }
        // Fully opaque pixels must fill more than a thirtieth of the frame: at 120 by 120 that is
        // more than 480.
        EXPECT_GT(core, e.width * e.height / 30) << name << " shows no solid strokes";
        // Partly transparent pixels, with alpha from 11 to 199, must outnumber the solid ones; a
        // glyph with merely smoothed edges would have far fewer.
        EXPECT_GT(glow, core) << name << " has no glow around its strokes";
        EXPECT_EQ(std::count(seen.begin(), seen.end(), e.rgba), 0) << name;
        seen.push_back(e.rgba);
        // A value still at 256 means no visible pixel was found, and the position 0,0 would then
        // be no glow at all.
        ASSERT_LT(faintest, 256) << name;
        const engine::Color want = glimmer::kEmotionKinds[kind].color;
        const uint8_t* got = e.PixelAt(faintX, faintY);
        // The table holds colour channels that are converted to bytes for this comparison. A
        // difference of up to 2 is allowed for rounding.
        EXPECT_NEAR(got[0], engine::Color::ToByte(want.r), 2) << name;
        EXPECT_NEAR(got[1], engine::Color::ToByte(want.g), 2) << name;
        EXPECT_NEAR(got[2], engine::Color::ToByte(want.b), 2) << name;
    }
}

}  // namespace
