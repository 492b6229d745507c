// The UI's font: found once, opened through the platform at each size that texts ask for, its
// glyphs rasterised into the one glyph atlas the first time they are needed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform/fonts.h"
#include "engine/ui/detail/glyph_atlas.h"
#include "engine/ui/detail/glyph_source.h"

namespace engine::ui {

class FontLibrary final : public GlyphSource {
  public:
    static FontLibrary& Instance();
    ~FontLibrary() override;

    // Chosen by the player or the program's command line; wins over fontconfig's choice.
    void SetOverride(std::string path);
    // Finds and opens the font if not done yet; false with the reason when there is no usable
    // font. A failure is remembered so it is reported once, not at every text.
    bool Load(std::string& error);
    const FontFile& file() const { return file_; }

    bool Metrics(int size, LineMetrics& out) override;
    const GlyphInfo* Glyph(char32_t codepoint, int size) override;
    int atlasWidth() const override { return atlas_.image().width; }
    int atlasHeight() const override { return atlas_.image().height; }
    uint64_t atlasGeneration() const override { return atlas_.sizeGeneration(); }
    const GlyphAtlas& atlas() const { return atlas_; }

  private:
    FontLibrary();
    bool Resolve(std::string& error);
    FontFace* FaceAt(int size);
    GlyphInfo Rasterise(const FontFace& face, char32_t codepoint);

    std::string override_;
    FontFile file_;
    enum class State { NotLoaded, Loaded, Failed } state_ = State::NotLoaded;
    std::string failure_;
    std::map<int, std::unique_ptr<FontFace>> faces_;
    std::unordered_map<uint64_t, GlyphInfo> glyphs_;
    GlyphAtlas atlas_;
};

// Characters that advance the pen but leave no mark: spaces of every width, tabs, and the
// invisible format characters.
bool DrawsNothing(char32_t codepoint);

}  // namespace engine::ui
