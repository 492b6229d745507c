/*
 * Narrows the bar to what the mask covers by swapping the sprite's pixel rectangle. Awake keeps
 * the whole sprite, and Apply starts each cut from that copy, so cuts never add up and the bar can
 * widen again.
 */
#include "pledge/pledge_mask.h"

#include <algorithm>
#include <cmath>

namespace glimmer {

void PledgeMask::Awake() {
    bar = gameObject().GetComponent<engine::SpriteRenderer>();
    if (bar) fullSprite = bar->sprite;
}

void PledgeMask::LateUpdate() {
    Apply();
}

void PledgeMask::Apply() {
    if (!bar || !mask || !fullSprite.valid()) return;
    const engine::SpriteBounds full = fullSprite.bounds();
    const float ppu = fullSprite.pixelsPerUnit;
    // Both are children of the pledge and unturned: compare their local x.
    const float offset = mask->transform().localPosition().x - transform().localPosition().x;
    const float half = maskWidth * mask->transform().localScale().x / 2;
    const float left = std::max(full.min.x, offset - half);
    const float right = std::min(full.max.x, offset + half);

    const int x0 = static_cast<int>(std::lround((left - full.min.x) * ppu));
    const int x1 = static_cast<int>(std::lround((right - full.min.x) * ppu));
    engine::Sprite cut = fullSprite;
    cut.rect.x = fullSprite.rect.x + std::clamp(x0, 0, fullSprite.rect.width);
    // A mask wholly beside the bar puts x1 below x0; the width then becomes 0 and the pivot's
    // division is skipped.
    cut.rect.width = std::max(0, std::min(x1, fullSprite.rect.width) - std::max(x0, 0));
    if (cut.rect.width > 0) {
        // The pivot moves so that each pixel stays where the whole bar had it.
        const float cutLeft = full.min.x + static_cast<float>(cut.rect.x - fullSprite.rect.x) / ppu;
        // With full.min.x -2, ppu 100 and a cut from pixel 150, 200 wide, cutLeft is -0.5 and the
        // pivot 0.25.
        cut.pivot.x = -cutLeft * ppu / static_cast<float>(cut.rect.width);
    }
    bar->sprite = cut;
    if (hitBox) {
        hitBox->size.x = std::max(minHitWidth, static_cast<float>(cut.rect.width) / ppu);
    }
}

}  // namespace glimmer
