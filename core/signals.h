// Every signal of the game, once: its sign on the bus, its payload and, where the order of
// its hearers matters, the stages they run in. Raise with signals::x.Trigger(...); hear with a
// Connections member: connections_.Listen(signals::x, this, &Owner::Method). Who raises and
// who hears each one is drawn in docs/architecture.md.
#pragma once

#include "core/signal.h"
#include "core/signal_payloads.h"

namespace glimmer::signals {

// Back to the start menu. The level is left first (the root hides, the rain ends, the hero,
// the beloved and the memory lights are put away, the interlude and the widgets reset); then
// the menu's room is laid in the root, which shows it again and begins its rain.
enum class BackMenuStage { leaveLevel, menuRoom };
inline constexpr Signal<void, BackMenuStage> backMenu{GenericSign::backMenu};

// The pledge interlude begins. The root hides with everything else the interlude begins;
// then the menu's room goes, and ends the rain of a root it finds hidden.
enum class SwearStage { beginInterlude, menuRoom };
inline constexpr Signal<void, SwearStage> level_swear{GenericSign::level_swear};

// The pledge's progress, 0 to 100, each time it is set.
inline constexpr Signal<float> pledgeProgress{GenericSign::level_swear};

// The interlude is over. The saved level is loaded first (loadLevel, loadFlower and
// startLevel are raised inside); then the root shows, which it does only for a level that
// loaded, and the interlude clears; then the menu's room goes, keeping the rain of a root it
// finds shown.
enum class SwearEndStage { loadLevel, enterLevel, menuRoom };
inline constexpr Signal<void, SwearEndStage> level_swear_end{GenericSign::level_swear_end};

// The hero reached the beloved.
inline constexpr Signal<void> nextLevel{GenericSign::nextLevel};

// The hero died, at the moment of his death, before his fade.
inline constexpr Signal<void> playerDie{GenericSign::playerDie};

// His fade has ended: the path of the life that ended, for the memory lights.
inline constexpr Signal<PathRef> lifePath{GenericSign::playerDie};

// The level starts, or starts again after a death.
inline constexpr Signal<void> startLevel{GenericSign::startLevel};

// The loaded level's "level" grid, and its "flower" grid of markers.
inline constexpr Signal<TileBlock> loadLevel{GenericSign::loadLevel};
inline constexpr Signal<TileBlock> loadFlower{GenericSign::loadFlower};

// A change of screen, made while the interface is faded out.
inline constexpr Signal<UiAction> uiInterfaceChange{GenericSign::uiInterfaceChange};

// The player gives up this life (the reset button, the corner button in play).
inline constexpr Signal<void> giveUpLife{GenericSign::giveUpLife};

// The hero jumped off or landed: the water under him is pushed.
inline constexpr Signal<WaterPush> waterPush{GenericSign::waterPush};

// The language the game speaks changed: every text reads its words again.
inline constexpr Signal<void> languageChanged{GenericSign::languageChanged};

}  // namespace glimmer::signals
