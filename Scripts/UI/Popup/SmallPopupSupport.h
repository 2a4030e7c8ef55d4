#pragma once
// What the shop, the settings and the small popups share: sounds, translated texts, item icons,
// the currency refresh, button wiring, and the few places where they hand over to screens that
// may not be in the scene (a scene without a popup canvas).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "SubModule/DefineClasses.h"
#include "engine/Core/Ref.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiText.h"

namespace smallpopups {

// The sound service's clip; silent in a process without one.
void PlayAudio(AudioClipId clip);
// The translation of `key` in the player's language (the key itself before the language
// service is up).
std::string Localize(const std::string& key);
// The item's translated display name ("Gold", "Diamond"), from the resource table's name key.
std::string ItemDisplayName(Items item);
// The sprite of an item's icon for `amount`: the resource table's picture when it is in the
// game, else the battlefield's icon of the item.
std::string ItemIcon(Items item, int32_t amount = 1);
// Tells every counter on screen that a balance changed.
void DispatchUpdateCurrency();
// Raises `id` on the event bus; nothing in a process without one.
void DispatchEvent(EventId id);
// Shows a text made in code (a translation with numbers in it) in the player's language's font.
void SetLocalizedText(engine::UiText* label, const std::string& text);
// Whether this scene can show popups at all (it has a popup canvas).
bool CanShowPopups();
// The self-hiding toast with the translation of `key` for `seconds`; nothing in a scene
// without a popup canvas (a level played by the simulator has nobody to tell).
void ShowQuickNotification(const std::string& key, float seconds);
// The "purchase_not_enough" notice, formatted with the item's display name, for 5 s.
void ShowNotEnough(Items item);
// The "you got these" step after a purchase, without the doubling offer: the claim popup
// (PopupClaimItems), or a log line in a scene that cannot show popups.
void ShowClaim(const std::vector<ItemBalance>& items, const std::string& titleKey = "YOUR ITEMS");

// The click listeners a popup adds to its authored buttons, removed again when it goes.
class ButtonWiring {
public:
    void Wire(const engine::Ref<engine::UiButton>& button, std::function<void()> onClick);
    void UnwireAll();

private:
    std::vector<std::pair<engine::Ref<engine::UiButton>, uint64_t>> _wired;
};

// Moves a stored action out before it runs, so it runs once and may store a new one.
inline void RunOnce(std::function<void()>& stored) {
    std::function<void()> fn = std::move(stored);
    stored = nullptr;
    if (fn) fn();
}

}  // namespace smallpopups
