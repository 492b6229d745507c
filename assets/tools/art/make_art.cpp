// make_art: draws every sprite of the game from code and writes the sheets, the icon and the
// sprite manifest into an assets folder; optionally the contact sheets for looking at them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "art_book.h"
#include "contact_sheet.h"
#include "engine/platform/image_files.h"
#include "engine/render/sprite_library.h"
#include "glyph_source.h"
#include "pieces.h"
#include "pledge/emotion_kinds.h"

namespace {

// An empty string means the option was not given: a missing out is an error, a missing sheet or
// litSheet skips that picture, and a missing font leaves the choice to fontconfig.
struct Options {
    std::string out, sheet, litSheet, font;
};

const char* kUsage =
    "usage: make_art --out DIR [--sheet FILE.png] [--lit-sheet FILE.png] [--font FILE]\n"
    "  --out DIR        assets folder to write sprites/ and icon/ into\n"
    "  --sheet FILE     also write a contact sheet of every sprite on a dark background\n"
    "  --lit-sheet FILE also write the contact sheet lit by warm point lights\n"
    "  --font FILE      CJK font for the emotion glyphs (default: fontconfig's match)\n";

// Success is read from error being empty, so the caller must pass it in empty. A repeated option
// keeps its last value.
bool ParseArguments(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string* target = arg == "--out"         ? &o.out
                              : arg == "--sheet"     ? &o.sheet
                              : arg == "--lit-sheet" ? &o.litSheet
                              : arg == "--font"      ? &o.font
                                                     : nullptr;
        if (!target) {
            error = "unknown argument '" + std::string(arg) + "'";
            return false;
        }
        // An empty value is refused because empty already stands for "not given". Any other next
        // argument is taken as the value, even one that starts with dashes.
        if (i + 1 >= argc || argv[i + 1][0] == '\0') {
            error = std::string(arg) + " needs a value";
            return false;
        }
        *target = argv[++i];
    }
    if (o.out.empty()) error = "--out DIR is required";
    return error.empty();
}

// The stream is checked only after close, so one test covers a failed open, a failed write and a
// failed final flush.
bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) error = "cannot write " + path.string();
    return static_cast<bool>(file);
}

bool WritePng(const std::filesystem::path& path, const engine::Image& image, std::string& error) {
    std::error_code ec;
    // A bare file name such as "sheet.png" has no parent path; it skips this step and is written
    // to the current folder.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot make the folder " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    return engine::SavePng(path.string(), image, error);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    // Help is recognised only as the sole argument; beside others it reaches ParseArguments and is
    // reported as unknown.
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!ParseArguments(argc, argv, options, error)) {
        std::fprintf(stderr, "make_art: %s\n%s", error.c_str(), kUsage);
        // Exit code 2 marks a bad command line; failures in the work itself return 1.
        return 2;
    }
    std::filesystem::path out = options.out;
    std::error_code ec;
    // Make the folders before drawing, so that a bad place fails at once.
    for (const char* sub : {"sprites", "icon"}) std::filesystem::create_directories(out / sub, ec);
    if (ec) {
        std::fprintf(stderr, "make_art: cannot make the folder %s: %s\n", (out / "sprites").c_str(),
                     ec.message().c_str());
        return 1;
    }
    // The emotions' glyphs and the contact sheet's title.
    auto glyphs = art::GlyphSource::Open(options.font, glimmer::EmotionGlyphs() + "微光", error);
    if (!glyphs) {
        std::fprintf(stderr, "make_art: %s\n", error.c_str());
        return 1;
    }

    // Pack and DrawContactSheet take the book as const, so the same drawn frames serve both the
    // packed sheets and the contact sheets below.
    art::ArtBook book;
    art::AddHero(book);
    art::AddBeloved(book);
    art::AddTiles(book);
    art::AddFarWall(book);
    art::AddTrap(book);
    art::AddWeather(book);
    art::AddEmotions(book, *glyphs);
    art::AddPledge(book);
    art::AddLights(book);
    art::AddIcon(book);

    // Pack runs once, before the first pass of the loop, and fills this as it places the frames,
    // so it must outlive the loop to be written afterwards.
    engine::SpriteManifest manifest;
    for (const auto& sheet : art::Pack(book, manifest)) {
        if (!WritePng(out / sheet.file, sheet.image, error)) {
            std::fprintf(stderr, "make_art: %s\n", error.c_str());
            return 1;
        }
    }
    // The manifest goes last: the build takes it as the sign that the sprites are complete.
    if (!WriteFile(out / engine::SpriteLibrary::kManifestPath, manifest.ToText(), error)) {
        std::fprintf(stderr, "make_art: %s\n", error.c_str());
        return 1;
    }
    // These come after the manifest, so a failure here returns 1 although the assets are already
    // written.
    for (auto [file, lit] : {std::pair{options.sheet, false}, std::pair{options.litSheet, true}}) {
        if (file.empty()) continue;
        // The path is used as given, relative to the current folder and not to the assets folder.
        if (!WritePng(file, art::DrawContactSheet(book, *glyphs, lit).ToImage(), error)) {
            std::fprintf(stderr, "make_art: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
