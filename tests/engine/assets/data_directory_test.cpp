/*
 * Checks which folder engine::DataDirectory::Path() returns and that this folder exists on disk
 * afterwards. One test steers the choice through environment variables with the override cleared,
 * the other through the override itself. The program identity and the override are static state
 * that outlives a test, so a test that sets one hands back an empty value at its end.
 */
#include "engine/assets/data_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/program.h"
#include "support/assets_folder.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before anything is changed, because setenv and
        // unsetenv may invalidate the pointer getenv returned. A variable that was not set leaves
        // old_ empty, which the destructor tells apart from one set to "".
        if (const char* old = ::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// The platform's folder follows the base-directory rules: XDG_DATA_HOME when it has a value,
// else $HOME/.local/share, an empty value counting as unset.
TEST(DataDirectory, ThePlatformFolderFollowsXdgDataHome) {
    testing_support::AssetsFolder scratch;  // only for a temporary base folder
    const fs::path home = fs::path(scratch.base()) / "home";
    const fs::path xdg = fs::path(scratch.base()) / "xdg";
    struct Case {
        const char* label;
        std::optional<std::string> xdgValue;
        fs::path expected;
    };
    const Case cases[] = {
        {"unset", std::nullopt, home / ".local/share/Glimmer/glimmer"},
        {"empty", std::string(), home / ".local/share/Glimmer/glimmer"},
        {"set", xdg.string(), xdg / "Glimmer/glimmer"},
    };
    engine::Program::Set({"Glimmer", "glimmer", ""});
    engine::DataDirectory::SetOverride({});
    for (const Case& c : cases) {
        ScopedEnvironment homeVariable("HOME", home.c_str());
        // An empty string is passed as "" and sets the variable to nothing, while nullopt becomes
        // a null pointer and removes it. Both guards end with the loop body, so each case starts
        // from the real environment.
        ScopedEnvironment xdgVariable("XDG_DATA_HOME", c.xdgValue ? c.xdgValue->c_str() : nullptr);
        EXPECT_EQ(engine::DataDirectory::Path(), c.expected.string()) << c.label;
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.label;
    }
    engine::Program::Set({});
}

TEST(DataDirectory, AnOverrideWinsAndLosesItsTrailingSlashes) {
    testing_support::AssetsFolder scratch;
    const fs::path chosen = fs::path(scratch.base()) / "chosen";
    engine::DataDirectory::SetOverride(chosen.string() + "//");
    EXPECT_EQ(engine::DataDirectory::Path(), chosen.string());
    EXPECT_TRUE(fs::is_directory(chosen));
    engine::DataDirectory::SetOverride({});
}

}  // namespace
