/*
 * Turns a manifest and the PNG sheets it names into named sprites and animation states. Load reads
 * the list, decodes the sheets, cuts the frames out as sprites that share their sheet's image, and
 * builds the animations from those sprites, so the order of its steps matters. Check shares the
 * manifest reading and the frame bounds test with Load, but looks at the sheets' bytes instead of
 * decoding them. Lookups answer from the two maps that a successful Load fills.
 */
#include "engine/render/sprite_library.h"

#include <fstream>
#include <future>
#include <sstream>
#include <vector>

#include "engine/assets/sprite_manifest.h"
#include "engine/base/beside.h"
#include "engine/base/image.h"
#include "engine/base/png_header.h"
#include "engine/platform/image_files.h"

namespace engine {

namespace {

// Every sheet the manifest names, each decoded once, the rest all at the same time after the
// first: decoding is most of the game's start-up, and the sheets need nothing of each other,
// but the first decode sets the image library (and its memory) up, which must happen once on
// one thread. The first failure in the manifest's order is the one told.
bool DecodeSheets(const std::string& assetsDir, const SpriteManifest& manifest,
                  std::map<std::string, std::shared_ptr<Image>>& sheets, std::string& error) {
    // One sheet's decode: the task writes image and error through a reference to this element, so
    // neither may be read before done has been waited for.
    struct Decode {
        std::string file;
        std::shared_ptr<Image> image = std::make_shared<Image>();
        std::string error;
        std::future<bool> done;
    };
    std::vector<Decode> decodes;
    for (const SpriteFrame& f : manifest.frames) {
        // Frames sharing a sheet queue it once: frames on a.png, a.png and b.png make two decodes.
        // The map gets the still empty image now, and the decode fills that same object.
        if (sheets.contains(f.file)) continue;
        Decode& d = decodes.emplace_back(Decode{f.file});
        sheets[f.file] = d.image;
    }
    // Starts only when the list is complete, because each task keeps a reference to its element
    // and a growing vector would move the elements.
    for (size_t i = 0; i < decodes.size(); ++i) {
        Decode& d = decodes[i];
        auto decode = [&d, path = assetsDir + "/" + d.file] {
            return LoadPng(path, *d.image, d.error);
        };
        d.done = std::async(i == 0 ? std::launch::deferred : kBesideTheProgram, decode);
        // A deferred task runs inside wait, on this thread, so the first sheet is finished before
        // the second task is created.
        if (i == 0) d.done.wait();
    }
    bool ok = true;
    for (Decode& d : decodes) {
        // get comes before the test of ok, so every task is waited for even after a failure; they
        // still write into decodes, which dies on return.
        if (!d.done.get() && ok) {
            error = d.error;
            ok = false;
        }
    }
    return ok;
}

// An empty file counts as read and gives empty bytes; false means it could not be opened or the
// stream broke while reading.
bool ReadFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    bytes = std::move(text).str();
    return !in.bad();
}

bool ReadManifest(const std::string& assetsDir, SpriteManifest& manifest, std::string& error) {
    const std::string manifestPath = assetsDir + "/" + SpriteLibrary::kManifestPath;
    std::string text;
    if (!ReadFile(manifestPath, text)) {
        error = "no sprite list at " + manifestPath;
        return false;
    }
    if (!SpriteManifest::Parse(text, manifest, error)) {
        error = manifestPath + ": " + error;
        return false;
    }
    // An empty list would leave every sprite blank and say nothing.
    if (manifest.frames.empty()) {
        error = manifestPath + ": the sprite list names no frame";
        return false;
    }
    return true;
}

std::string OutsideSheet(const SpriteFrame& f) {
    return "frame " + f.name + " lies outside " + f.file;
}

}  // namespace

bool SpriteLibrary::Check(const std::string& assetsDir, SpriteManifest& manifest,
                          std::string& error) {
    if (!ReadManifest(assetsDir, manifest, error)) return false;
    std::map<std::string, PixelSize> sheets;
    for (const SpriteFrame& f : manifest.frames) {
        // first is true only when the file is new to the map; its size is filled in below, and
        // later frames of that sheet go straight to the bounds test.
        auto [sheet, first] = sheets.try_emplace(f.file);
        if (first) {
            const std::string path = assetsDir + "/" + f.file;
            std::string bytes, why;
            if (!ReadFile(path, bytes)) {
                error = "no sprite sheet " + path + " (frame " + f.name + ")";
                return false;
            }
            const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
            if (!CheckPngFile({data, bytes.size()}, sheet->second, why)) {
                error = "the sprite sheet " + path + " cannot be read: " + why;
                return false;
            }
        }
        if (!f.LiesInside(sheet->second.width, sheet->second.height)) {
            error = OutsideSheet(f);
            return false;
        }
    }
    return true;
}

bool SpriteLibrary::Load(const std::string& assetsDir, std::string& error) {
    // Emptied before anything can fail, while the new maps are built in locals and moved in at the
    // end, so no failure leaves a half-filled library. Pointers that Find gave out earlier die
    // here.
    sprites_.clear();
    animations_.clear();
    SpriteManifest manifest;
    if (!ReadManifest(assetsDir, manifest, error)) return false;

    std::map<std::string, std::shared_ptr<Image>> sheets;
    if (!DecodeSheets(assetsDir, manifest, sheets, error)) return false;
    std::map<std::string, Sprite, std::less<>> sprites;
    for (const SpriteFrame& f : manifest.frames) {
        const auto& sheet = sheets.at(f.file);
        if (!f.LiesInside(sheet->width, sheet->height)) {
            error = OutsideSheet(f);
            return false;
        }
        // A frame name listed twice keeps the later frame.
        sprites[f.name] = Sprite::Create(sheet, {f.x, f.y, f.width, f.height}, {f.pivotX, f.pivotY},
                                         f.pixelsPerUnit);
    }
    std::map<std::string, AnimationState, std::less<>> animations;
    for (const SpriteAnimation& a : manifest.animations) {
        AnimationState state{a.name, {}, a.framesPerSecond, a.loop};
        // Copies the sprite, but its texture is a shared pointer, so no pixels are duplicated.
        for (const std::string& frame : a.frames) state.frames.push_back(sprites.at(frame));
        animations[a.name] = std::move(state);
    }
    sprites_ = std::move(sprites);
    animations_ = std::move(animations);
    return true;
}

// The pointer leads into the map and holds until the next Load.
const Sprite* SpriteLibrary::Find(std::string_view frame) const {
    auto it = sprites_.find(frame);
    return it == sprites_.end() ? nullptr : &it->second;
}

// Hands out a copy, which the caller may change; out is left untouched when the name is unknown.
bool SpriteLibrary::Animation(std::string_view name, AnimationState& out) const {
    auto it = animations_.find(name);
    if (it == animations_.end()) return false;
    out = it->second;
    return true;
}

}  // namespace engine
