#pragma once
// The shop, the settings, the language chooser, the small popups, the rating popup and the
// house advert card: their components, and the process-wide presenters other parts of the
// game reach them through (the advert notice, the boss warning, the advert card).
#include "engine/Scene/ComponentRegistry.h"

namespace engine {
class Engine;
}  // namespace engine

void RegisterSmallPopupComponents(engine::ComponentRegistry& registry);

// Registers the presenters in ServiceLocator: the confirm notice and the warning banner
// always, the advert card only when the engine draws into a window (a headless run keeps the
// network's own presenter, since nobody could close a card there). RegisterSmallPopupComponents
// does it for the running engine.
void InstallSmallPopupPresenters(const engine::Engine& engine);
