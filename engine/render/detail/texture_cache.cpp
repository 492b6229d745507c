/*
 * Gives each image a backend texture that is kept between calls and returned along with whether
 * the image is fully opaque. Get uploads at first sight and again when the image's version
 * changes. Entries hold their image weakly, so the cache keeps none alive; Sweep frees the
 * textures of images that are gone, the destructor the rest.
 */
#include "engine/render/detail/texture_cache.h"

namespace engine {
namespace {

bool AllOpaque(const Image& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) return false;
    }
    return true;
}

bool SameOwner(const std::weak_ptr<const Image>& a, const std::shared_ptr<const Image>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) backend_.DestroyTexture(entry.id);
}

TextureCache::Texture TextureCache::Get(const std::shared_ptr<const Image>& image) {
    if (!image || image->empty()) return {};
    auto it = entries_.find(image.get());
    if (it != entries_.end()) {
        Entry& e = it->second;
        // The map is keyed by address, and a new image may sit where a freed one was; comparing
        // owners tells them apart.
        bool same = !e.image.expired() && SameOwner(e.image, image);
        if (same && e.version == image->version && e.smooth == image->smooth) {
            return {e.id, e.opaque};
        }
        // With size and filter unchanged the pixels are replaced and the id stays; an id of 0 goes
        // on to be created anew.
        if (same && e.width == image->width && e.height == image->height &&
            e.smooth == image->smooth && e.id != 0) {
            backend_.UpdateTexture(e.id, *image);
            e.version = image->version;
            e.opaque = AllOpaque(*image);
            return {e.id, e.opaque};
        }
        backend_.DestroyTexture(e.id);
        entries_.erase(it);
    }
    Entry e{image,
            backend_.CreateTexture(*image, image->smooth),
            image->version,
            image->width,
            image->height,
            image->smooth,
            AllOpaque(*image)};
    entries_.emplace(image.get(), e);
    return {e.id, e.opaque};
}

void TextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired()) {
            backend_.DestroyTexture(it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
