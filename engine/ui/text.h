// A UI text: its content laid out as glyph quads in its rect (colour markup read, whitespace
// and line breaks drawn as nothing), drawn from the shared glyph atlas. Its mesh holds one
// quad per glyph, which reads as the six-vertices-per-glyph stream mesh modifiers rewrite.
#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_settings.h"

namespace engine::ui {

class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    // A different content marks the text for layout; the same one changes nothing.
    void set_text(std::string text);

    int fontSize() const { return settings_.fontSize; }
    void set_fontSize(int size);
    float lineSpacing() const { return settings_.lineSpacing; }
    void set_lineSpacing(float spacing);
    TextAnchor alignment() const { return settings_.alignment; }
    void set_alignment(TextAnchor alignment);
    bool supportRichText() const { return settings_.richText; }
    void set_supportRichText(bool rich);

    // The glyph quads of the current content, four vertices each, laid out if needed.
    const TextLayout& layout();
    bool NeedsRebuild() const override;
    UiTexture texture() const override { return {true, nullptr}; }

  protected:
    void PopulateMesh(MeshBuilder& mesh) override;

  private:
    void ContentChanged();
    bool LayoutStale() const;

    std::string text_;
    TextSettings settings_;
    TextLayout layout_;
    bool layoutDirty_ = true;
};

}  // namespace engine::ui
