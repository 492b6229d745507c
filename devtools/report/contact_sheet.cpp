/*
 * Renders single rooms off screen and pastes finished room pictures into one numbered grid.
 * RenderRoom builds a level in a headless driver, steps it until the hero is idle, then hides the
 * overlays, brightens the ambient light and reads back one frame. LayOutSheet renders no scene: it
 * takes its cell size from the first picture, gets each cell from PlaceOnSheet and draws the
 * number in the strip above. Both rely on the same gap and strip constants, so a change to the
 * spacing must keep the sheet's size and the cell positions in step.
 */
#include "devtools/report/contact_sheet.h"

#include <algorithm>
#include <vector>

#include "app/game_scene.h"
#include "app/game_view.h"
#include "devtools/report/picture.h"
#include "engine/loop/loop.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "hero/player.h"

namespace glimmer::report {
namespace {

constexpr int kGap = 6;          // between pictures and around the sheet
constexpr int kNumberScale = 3;  // the numbers' block size in pixels
// 27 pixels: five blocks of 3 for the number and a gap of 6 above and below it. The five must
// agree with what NumberHeight returns.
constexpr int kStrip = 5 * kNumberScale + 2 * kGap;
constexpr float kNightLift = 2.5f;
const engine::Color kSheet{0.03f, 0.03f, 0.045f, 1};
const engine::Color kNumber{0.85f, 0.88f, 0.95f, 1};

}  // namespace

engine::Image RenderRoom(int level, int width, int height, std::string& error) {
    auto backend = engine::OpenHeadlessBackend({width, height}, error);
    if (!backend) return {};
    engine::HeadlessDriver driver;
    driver.engine().input().SetScreenSize(width, height);
    driver.engine().LoadSceneNow([level](engine::Scene& s) { BuildGameScene(s, {level}); });
    engine::GameObject* hero = driver.scene().FindEvenInactive("Player");
    Player* player = hero ? hero->GetComponent<Player>() : nullptr;
    // Awake, with the rain across the room and the water settled a little.
    driver.StepUntil([&] { return player && player->self_state == Player::PlayerState::idle; },
                     240);
    driver.StepFrames(45);
    // The room alone: the corner buttons and the caption would cover it at this size.
    for (const char* overlay : {"UI", "LevelNotice"}) {
        if (engine::GameObject* go = driver.scene().FindEvenInactive(overlay)) go->SetActive(false);
    }
    // A brighter night than the game's, so a room this small still shows its stone; a dark
    // room's own black night, on the room's copy, under the chapter's lifted one too.
    if (engine::GameObject* root = driver.scene().FindEvenInactive("Level")) {
        if (auto* night = root->GetComponent<engine::AmbientLight>()) {
            // Capped at full brightness: 0.2 becomes 0.5, while 0.5 would be 1.25 and becomes 1.
            auto lift = [](float c) { return std::min(1.0f, c * kNightLift); };
            night->color = {lift(night->color.r), lift(night->color.g), lift(night->color.b), 1};
            std::vector<engine::AmbientLight*> nights;
            root->GetComponentsInChildren(nights);
            // The lifted colour is assigned rather than lifted again, so a light that appears in
            // the list twice or is the root's own is not brightened a second time.
            for (engine::AmbientLight* own : nights) own->color = night->color;
        }
    }
    GameView view(*backend);
    view.Render(driver.scene());
    engine::Image picture;
    if (!backend->ReadPixels(picture)) {
        error = "the frame of level " + std::to_string(level) + " cannot be read back";
        return {};
    }
    return picture;
}

// Fills row by row and returns the picture's corner, below its strip. With 4 columns of 100 by 60
// pictures, i = 5 is column 1 of row 1: x = 6 + 106 = 112, y = 87 + 27 = 114. The columns must not
// be 0.
SheetPlace PlaceOnSheet(int i, int columns, int pictureWidth, int pictureHeight) {
    return {kGap + (i % columns) * (pictureWidth + kGap),
            (i / columns) * (pictureHeight + kStrip) + kStrip};
}

engine::Image LayOutSheet(std::span<const Thumbnail> rooms, int columns) {
    if (rooms.empty() || columns <= 0) return {};
    const int w = rooms.front().picture.width, h = rooms.front().picture.height;
    const int count = static_cast<int>(rooms.size());
    // Rounds up, so 10 rooms in 4 columns take 3 rows. A sheet with fewer rooms than columns is
    // only as wide as its rooms.
    const int rows = (count + columns - 1) / columns;
    const int used = std::min(columns, count);
    engine::Image sheet(kGap + used * (w + kGap), rows * (h + kStrip) + kGap, kSheet);
    for (int i = 0; i < count; ++i) {
        const Thumbnail& room = rooms[static_cast<size_t>(i)];
        const SheetPlace at = PlaceOnSheet(i, columns, w, h);
        const int numberY = at.y - kGap - NumberHeight(kNumberScale);
        DrawNumber(sheet, room.level, at.x, numberY, kNumberScale, kNumber);
        if (room.dark) {
            const int side = NumberHeight(kNumberScale);
            const int x = at.x + NumberWidth(room.level, kNumberScale) + 2 * kNumberScale;
            FillBox(sheet, x, numberY, side, side, kNumber);
            // Filling the inside with the sheet's colour leaves a square outline one block thick.
            FillBox(sheet, x + kNumberScale, numberY + kNumberScale, side - 2 * kNumberScale,
                    side - 2 * kNumberScale, kSheet);
        }
        // The bounds keep a picture of another size inside its cell: a larger one is cropped, a
        // smaller one leaves the sheet's colour showing.
        for (int y = 0; y < std::min(h, room.picture.height); ++y) {
            for (int x = 0; x < std::min(w, room.picture.width); ++x) {
                const uint8_t* from = room.picture.PixelAt(x, y);
                uint8_t* to = sheet.PixelAt(at.x + x, at.y + y);
                std::copy(from, from + 3, to);
                // Alpha is set to opaque, so whatever alpha the rendered frame holds does not
                // reach the sheet.
                to[3] = 255;
            }
        }
    }
    return sheet;
}

}  // namespace glimmer::report
