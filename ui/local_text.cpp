/*
 * Rewrites the text from its word when enabled and on each language change.
 */
#include "ui/local_text.h"

#include <string>

namespace glimmer {

void LocalText::Awake() {
    connections_.Listen(signals::languageChanged, this, &LocalText::Refresh);
}

void LocalText::Refresh() {
    if (text) text->set_text(std::string(Say(word)));
}

}  // namespace glimmer
