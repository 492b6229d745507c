// Backend textures for the images that sprites, materials and UI pictures reference: uploaded
// the first time the backend must draw one, refreshed when an image's version changes,
// dropped when the image is gone. An image that only our own loops draw gets no texture: the
// backend's would be a second copy of its pixels. One cache serves the world and the UI, so an
// image has one texture. Internal to the engine.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/render_backend.h"

namespace engine {

class TextureCache {
  public:
    explicit TextureCache(RenderBackend& backend) : backend_(backend) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Texture {
        TextureId id = 0;
        // Every texel fully opaque: blending it changes nothing, so it may be copied.
        bool opaque = false;
    };
    // Id 0 for no image or an empty one.
    Texture Get(const std::shared_ptr<const Image>& image);
    // Whether every texel is opaque, without making a texture.
    bool Opaque(const std::shared_ptr<const Image>& image);
    // Frees the textures of images nobody holds any more.
    void Sweep();
    size_t size() const { return entries_.size(); }

  private:
    struct Entry;
    // The image's entry, current with its pixels; null for no image or an empty one.
    Entry* Find(const std::shared_ptr<const Image>& image);

    struct Entry {
        std::weak_ptr<const Image> image;
        TextureId id = 0;  // 0 until the backend draws the image
        uint64_t version = 0;
        int width = 0, height = 0;
        bool smooth = true;
        bool opaque = false;
    };
    RenderBackend& backend_;
    // Keyed by address; the weak reference tells a live image from a new one at a freed address.
    std::unordered_map<const Image*, Entry> entries_;
};

}  // namespace engine
