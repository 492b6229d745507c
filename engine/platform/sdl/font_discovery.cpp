// Finding the Chinese font through fontconfig.
#include <fontconfig/fontconfig.h>

#include "engine/base/program.h"
#include "engine/platform/fonts.h"

namespace engine {
namespace {

// Everyday characters any font that claims Chinese must have; the title among them.
constexpr FcChar32 kProbe[] = {0x5FAE, 0x5149, 0x7684, 0x4E00, 0x6211, 0x4F60};

bool CoversChinese(FcPattern* font) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
    for (FcChar32 c : kProbe) {
        if (!FcCharSetHasChar(charset, c)) return false;
    }
    return true;
}

// Owns one FcConfig for the length of a search. get() is null when loading failed, so it must be
// tested before use; copying is deleted because two owners would destroy the same configuration.
class Config {
  public:
    explicit Config(const std::string& directory) {
        if (directory.empty()) {
            config_ = FcInitLoadConfigAndFonts();
            return;
        }
        // A freshly created configuration knows no fonts and no rules, so adding just this
        // directory keeps the system's fonts out of the answer. If the directory cannot be added,
        // the half-built configuration is destroyed and left null, which get() reports as a
        // failure.
        config_ = FcConfigCreate();
        if (config_ &&
            !FcConfigAppFontAddDir(config_, reinterpret_cast<const FcChar8*>(directory.c_str()))) {
            FcConfigDestroy(config_);
            config_ = nullptr;
        }
    }
    ~Config() {
        if (config_) FcConfigDestroy(config_);
    }
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;
    FcConfig* get() const { return config_; }

  private:
    FcConfig* config_ = nullptr;
};

}  // namespace

bool FindCjkFont(FontFile& out, std::string& error, const std::string& fontDirectory) {
    const std::string where = fontDirectory.empty() ? "on this system" : "in " + fontDirectory;
    std::string advice =
        "; install a Chinese font (for example fonts-wqy-microhei or fonts-noto-cjk)";
    if (const std::string& option = Program::Current().fontOption; !option.empty()) {
        advice += " or name one " + option;
    }
    Config config(fontDirectory);
    if (!config.get()) {
        error = "cannot read the font configuration " + where + advice;
        return false;
    }
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    if (!query) {
        error = "cannot build a font query";
        return false;
    }
    // Substitution comes before sorting: first the configuration's own rules edit the query, then
    // the defaults fill in what is still unset.
    FcConfigSubstitute(config.get(), query, FcMatchPattern);
    FcDefaultSubstitute(query);
    // Fontconfig's order of preference, the first that really holds Chinese: the best match
    // for the query is not always one (a system without language rules answers DejaVu).
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off, so a font is not left out merely because earlier ones already
    // cover its characters.
    FcFontSet* sorted = FcFontSort(config.get(), query, FcFalse, nullptr, &result);
    FcPatternDestroy(query);
    bool found = false;
    for (int i = 0; sorted && i < sorted->nfont && !found; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcChar8* file = nullptr;
        if (!CoversChinese(font) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
            continue;
        }
        // The index picks the face within a collection file; it stays 0 if the pattern names none.
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        // file points into a pattern that sorted keeps alive, so it must be read before the set is
        // destroyed below.
        out.path = reinterpret_cast<const char*>(file);
        out.index = index;
        found = true;
    }
    if (sorted) FcFontSetDestroy(sorted);
    if (!found) error = "no font with Chinese characters found " + where + advice;
    return found;
}

}  // namespace engine
