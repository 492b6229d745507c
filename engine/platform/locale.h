// The languages the user prefers, as the platform knows them.
#pragma once

#include <string>
#include <vector>

namespace engine {

// The user's preferred locales, most preferred first, each as "language" or
// "language_COUNTRY" ("zh_CN", "en"); empty when the platform tells none.
std::vector<std::string> PreferredLocales();

}  // namespace engine
