// Speaks a language for the life of the object and goes back to Chinese, the game's own,
// after, so that no other test finds the game in English.
#pragma once

#include "core/language.h"

namespace testing_support {

class SpokenLanguage {
  public:
    explicit SpokenLanguage(glimmer::Language language) { glimmer::Languages::Set(language); }
    ~SpokenLanguage() { glimmer::Languages::Set(glimmer::Language::Chinese); }
    SpokenLanguage(const SpokenLanguage&) = delete;
    SpokenLanguage& operator=(const SpokenLanguage&) = delete;
};

}  // namespace testing_support
