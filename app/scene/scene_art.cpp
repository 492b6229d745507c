/*
 * Loads the sprite sheet and makes the level's tiles from it, with the decoding done either on the
 * spot or ahead of time on another thread. SceneArtPrefetch starts a decode into one shared slot,
 * LoadSceneArt empties that slot or loads by itself, and the prefetch's destructor waits and
 * clears what is left. The slot has no lock, so these three must run on one thread, with one
 * prefetch alive at a time. The lookups at the end turn frames of the sheet into sprites and
 * animator states.
 */
#include "app/scene/scene_art.h"

#include <future>
#include <utility>

#include "app/scene/data/level.h"
#include "core/game_config.h"
#include "engine/assets/assets.h"
#include "engine/base/base.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"

namespace glimmer {
namespace {

// What the decoding thread hands back. The error travels with it, so that the thread that takes
// the sprites does the logging.
struct Decoded {
    engine::SpriteLibrary sprites;
    bool loaded = false;
    std::string error;
};

// The root is the folder the decode was started for, kept to compare when the sprites are taken.
struct Prefetched {
    std::string root;
    std::future<Decoded> decoded;
};

// Made at the first call and kept until the program ends.
Prefetched& Pending() {
    static Prefetched pending;
    return pending;
}

// The prefetched sprites of the folder in use into sprites, if there are any; they are taken
// once either way.
bool TakePrefetched(engine::SpriteLibrary& sprites) {
    Prefetched& pending = Pending();
    if (!pending.decoded.valid()) return false;
    // get() waits for the decode and leaves the future invalid, so a second call stops at the
    // check above. It comes before the folder is compared, so sprites of another folder are used
    // up too.
    Decoded decoded = pending.decoded.get();
    if (pending.root != engine::Resources::Root()) return false;
    // A failed decode still counts as taken: returning false would make LoadSceneArt try the same
    // folder again.
    if (!decoded.loaded) engine::Log::Error(decoded.error);
    sprites = std::move(decoded.sprites);
    return true;
}

// Starts from the plain tiles and replaces what the sheet draws; the rest, such as the markers,
// stays plain. The sprites must be loaded by now.
std::shared_ptr<const LevelTiles> MakeTiles(const SceneArt& art) {
    auto tiles = std::make_shared<LevelTiles>(LevelTiles::Plain());
    for (size_t mask = 0; mask < tiles->ground.size(); ++mask) {
        // Mask 5 takes the frame tile.5 and becomes the tile ground.5. A missing frame gives an
        // empty sprite, not a missing tile.
        tiles->ground[mask] = std::make_shared<engine::Tile>(
            engine::Tile{"ground." + std::to_string(mask),
                         SpriteOf(art, "tile." + std::to_string(mask)), engine::Color::White()});
        // Variants the sheet has: tile.N.1, tile.N.2, ... up to the first missing one.
        for (int v = 1;; ++v) {
            std::string name = "tile." + std::to_string(mask) + "." + std::to_string(v);
            // A gap ends the list: with tile.5.1 and tile.5.3 but no tile.5.2, only the first is
            // used.
            if (!art.sprites.Find(name)) break;
            tiles->groundVariants[mask].push_back(std::make_shared<engine::Tile>(
                engine::Tile{"ground." + std::to_string(mask) + "." + std::to_string(v),
                             SpriteOf(art, name), engine::Color::White()}));
        }
    }
    for (int i = 0;; ++i) {
        const engine::Sprite* far = art.sprites.Find("far." + std::to_string(i));
        if (!far) break;
        engine::Sprite wall = *far;
        // Scales the wall to span the map whatever its size in pixels: 640 pixels over a map 20
        // wide give 32 to the unit. The sprite is a copy, so the sheet's own scale is kept.
        wall.pixelsPerUnit = static_cast<float>(wall.rect.width) / GameConfig::mapWidth;
        tiles->farWalls.push_back(wall);
    }
    tiles->farWallOrder = scene_data::kOrderFarWall;
    tiles->trap = std::make_shared<engine::Tile>(
        engine::Tile{"trap", SpriteOf(art, "trap.spikes"), engine::Color::White()});
    if (art.sprites.Find("trap.glint")) {
        tiles->trapGlint = std::make_shared<engine::Tile>(
            engine::Tile{"trap.glint", SpriteOf(art, "trap.glint"), scene_data::trap::kGlintColor});
        tiles->trapGlintOrder = scene_data::kOrderTrapGlint;
    }
    return tiles;
}

}  // namespace

SceneArt LoadSceneArt() {
    SceneArt art;
    if (!TakePrefetched(art.sprites)) {
        if (std::string error; !art.sprites.Load(engine::Resources::Root(), error)) {
            engine::Log::Error(error);
        }
    }
    // After the sprites, since the tiles copy their frames from them.
    art.tiles = MakeTiles(art);
    return art;
}

// The folder is found here, on the program's thread: finding it first sets the platform's
// memory up, which must not happen while another thread decodes.
SceneArtPrefetch::SceneArtPrefetch() {
    Prefetched& pending = Pending();
    pending.root = engine::Resources::Root();
    // With no folder nothing is started, and LoadSceneArt does its own loading.
    if (pending.root.empty()) return;
    // The thread gets its own copy of the root and never touches the slot.
    pending.decoded = std::async(engine::kBesideTheProgram, [root = pending.root] {
        Decoded decoded;
        decoded.loaded = decoded.sprites.Load(root, decoded.error);
        return decoded;
    });
}

SceneArtPrefetch::~SceneArtPrefetch() {
    Prefetched& pending = Pending();
    // An untaken decode is waited for, so none runs on past the prefetch.
    if (pending.decoded.valid()) pending.decoded.wait();
    pending = {};
}

engine::Sprite SpriteOf(const SceneArt& art, std::string_view frame) {
    const engine::Sprite* sprite = art.sprites.Find(frame);
    return sprite ? *sprite : engine::Sprite{};
}

engine::AnimationState StateOf(const SceneArt& art, std::string_view animation, std::string state) {
    engine::AnimationState out;
    art.sprites.Animation(animation, out);
    // The name is set after Animation has filled the state, so the caller's name is the one that
    // stays.
    out.name = std::move(state);
    return out;
}

engine::PointLight& AddLight(engine::Scene& scene, engine::GameObject& owner, engine::Color color,
                             float intensity, float innerRadius, float outerRadius) {
    engine::GameObject& go = scene.CreateObject("Light", &owner);
    auto& light = go.AddComponent<engine::PointLight>();
    light.color = color;
    light.intensity = intensity;
    light.innerRadius = innerRadius;
    light.outerRadius = outerRadius;
    return light;
}

}  // namespace glimmer
