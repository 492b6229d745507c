#include "engine/assets/data_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/program.h"
#include "support/assets_folder.h"
#include "support/log_capture.h"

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

// The platform's folder follows the base-directory rules: XDG_DATA_HOME when it is an absolute
// path, else $HOME/.local/share, an empty or relative value counting as unset.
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
        {"relative", std::string("relative/xdg"), home / ".local/share/Glimmer/glimmer"},
    };
    engine::Program::Set({"Glimmer", "glimmer", ""});
    engine::DataDirectory::SetOverride({});
    for (const Case& c : cases) {
        ScopedEnvironment homeVariable("HOME", home.c_str());
        ScopedEnvironment xdgVariable("XDG_DATA_HOME", c.xdgValue ? c.xdgValue->c_str() : nullptr);
        EXPECT_EQ(engine::DataDirectory::Path(), c.expected.string()) << c.label;
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.label;
    }
    engine::Program::Set({});
}

// Without an absolute home there is no folder: the game plays without saving rather than
// writing under the filesystem root or under whatever folder it was started from.
TEST(DataDirectory, NoUsableHomeGivesNoFolder) {
    struct Case {
        const char* label;
        const char* home;  // null: unset
        const char* xdg;
    };
    const Case cases[] = {
        {"empty home, no XDG_DATA_HOME", "", nullptr},
        {"empty home, empty XDG_DATA_HOME", "", ""},
        {"no home at all", nullptr, nullptr},
        {"relative home", "home", nullptr},
        {"empty home, relative XDG_DATA_HOME", "", "share"},
    };
    engine::Program::Set({"Glimmer", "glimmer", ""});
    engine::DataDirectory::SetOverride({});
    testing_support::LogCapture log;
    for (const Case& c : cases) {
        ScopedEnvironment homeVariable("HOME", c.home);
        ScopedEnvironment xdgVariable("XDG_DATA_HOME", c.xdg);
        log.Clear();
        EXPECT_EQ(engine::DataDirectory::Path(), "") << c.label;
        ASSERT_EQ(log.Errors().size(), 1u) << c.label;
        EXPECT_NE(log.Errors()[0].find("no per-user data folder: no usable home folder"),
                  std::string::npos)
            << log.Errors()[0];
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
