/*
 * Keeps one entry per image and brings it up to date on lookup. Get and Opaque both go through
 * Find, which refreshes, replaces or adds the entry; only Get creates a missing texture, so asking
 * about opacity uploads nothing new. Sweep and the destructor give textures back to the backend,
 * which must therefore outlive the cache.
 */
#include "engine/render/texture_cache.h"

namespace engine {
namespace {

bool AllOpaque(const Image& image) {
    // Alpha is the fourth byte of each texel: indices 3, 7, 11 and so on.
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) return false;
    }
    return true;
}

// Compares ownership, not addresses, so it works even once the weak reference has expired.
bool SameOwner(const std::weak_ptr<const Image>& a, const std::shared_ptr<const Image>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.id) backend_.DestroyTexture(entry.id);
    }
}

TextureCache::Entry* TextureCache::Find(const std::shared_ptr<const Image>& image) {
    if (!image || image->empty()) return nullptr;
    auto it = entries_.find(image.get());
    if (it != entries_.end()) {
        Entry& e = it->second;
        bool same = !e.image.expired() && SameOwner(e.image, image);
        if (same && e.version == image->version && e.smooth == image->smooth) return &e;
        // New pixels in the same size and smoothing go into the existing texture, so its id stays
        // valid.
        if (same && e.width == image->width && e.height == image->height &&
            e.smooth == image->smooth) {
            if (e.id) backend_.UpdateTexture(e.id, *image);
            e.version = image->version;
            e.opaque = AllOpaque(*image);
            return &e;
        }
        if (e.id) backend_.DestroyTexture(e.id);
        // A changed size or smoothing, or another image at this address, starts over with id 0.
        entries_.erase(it);
    }
    Entry e{
        image, 0, image->version, image->width, image->height, image->smooth, AllOpaque(*image)};
    return &entries_.emplace(image.get(), e).first->second;
}

TextureCache::Texture TextureCache::Get(const std::shared_ptr<const Image>& image) {
    Entry* e = Find(image);
    if (!e) return {};
    if (!e->id) e->id = backend_.CreateTexture(*image, image->smooth);
    return {e->id, e->opaque};
}

bool TextureCache::Opaque(const std::shared_ptr<const Image>& image) {
    Entry* e = Find(image);
    return e && e->opaque;
}

void TextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired()) {
            if (it->second.id) backend_.DestroyTexture(it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
