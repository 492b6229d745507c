/*
 * Lays a string out into quads and turns them into the element's mesh. Setters only mark the
 * layout and mesh as out of date; the work is done in layout(), called directly or through
 * PopulateMesh, and its result is reused until the content, rect size, colour or glyph atlas
 * changes.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/detail/font_library.h"
#include "engine/ui/detail/text_layout.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Text::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ContentChanged();
}

void Text::set_fontSize(int size) {
    if (size == settings_.fontSize) return;
    settings_.fontSize = size;
    ContentChanged();
}

void Text::set_lineSpacing(float spacing) {
    // NaN equals nothing, itself included, so once stored it would make every later call look like
    // a change.
    if (spacing == settings_.lineSpacing || std::isnan(spacing)) return;
    settings_.lineSpacing = spacing;
    ContentChanged();
}

void Text::set_alignment(TextAnchor alignment) {
    if (alignment == settings_.alignment) return;
    settings_.alignment = alignment;
    ContentChanged();
}

void Text::set_supportRichText(bool rich) {
    if (rich == settings_.richText) return;
    settings_.richText = rich;
    ContentChanged();
}

void Text::ContentChanged() {
    // A resize marks only the mesh; layout() notices the new size by comparing it with the last
    // one used.
    layoutDirty_ = true;
    SetVerticesDirty();
}

bool Text::LayoutStale() const {
    // A grown atlas moves every texture coordinate handed out before.
    return layoutDirty_ || layout_.atlasGeneration != FontLibrary::Instance().atlasGeneration();
}

bool Text::NeedsRebuild() const {
    // Without the second test, an atlas grown for another text would leave this mesh with outdated
    // texture coordinates.
    return Graphic::NeedsRebuild() || LayoutStale();
}

const TextLayout& Text::layout() {
    // The rect's size and the colour feed the layout as well as the content.
    UiFrame frame = UiFrame::Of(gameObject());
    Vector2 size{frame.rect.width, frame.rect.height};
    if (LayoutStale() || size != settings_.size || color() != settings_.color) {
        settings_.size = size;
        settings_.color = color();
        LayOutText(text_, settings_, FontLibrary::Instance(), layout_);
        layoutDirty_ = false;
    }
    return layout_;
}

void Text::PopulateMesh(MeshBuilder& mesh) {
    const TextLayout& laid = layout();
    // The layout measures from the rect's top-left; the mesh lives around the pivot.
    UiFrame frame = UiFrame::Of(gameObject());
    // With a centred pivot and a width of 200 the rect starts at -100, so a vertex laid out at 0
    // moves there.
    Vector3 shift{frame.rect.x, frame.rect.y, 0};
    // Four vertices make one quad; an incomplete group at the end is skipped.
    for (size_t i = 0; i + 3 < laid.vertices.size(); i += 4) {
        UIVertex quad[4] = {laid.vertices[i], laid.vertices[i + 1], laid.vertices[i + 2],
                            laid.vertices[i + 3]};
        for (UIVertex& v : quad) v.position += shift;
        mesh.AddUIVertexQuad(quad);
    }
}

}  // namespace engine::ui
