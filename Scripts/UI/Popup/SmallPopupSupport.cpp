/*
 * Free functions and a listener holder shared by the small popups. Most look up the service they
 * need on each call and cope when it is absent, by doing nothing, falling back or writing a log
 * line. That lets game code call them in scenes without sound, language or a popup canvas.
 * ButtonWiring is the one part that keeps state.
 */
#include "UI/Popup/SmallPopupSupport.h"

#include <fmt/format.h>

#include "Configs/ConfigRef.h"
#include "Configs/ResourceConfigs.h"
#include "Manager/Language/ManagerLanguage.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "UI/Popup/ClaimItems/PopupClaimItems.h"
#include "UI/Popup/PopupQuickNotification/PopupQuickNotification.h"
#include "UI/Scene/CanvasPopup.h"
#include "UI/Scene/GameScene/GameSceneElements/HudIcons.h"
#include "engine/Core/Log.h"

namespace smallpopups {

void PlayAudio(AudioClipId clip) {
    if (!ServiceLocator::ServiceAvailable<ManagerSound>()) return;
    if (ManagerSound* sound = ServiceLocator::GetService<ManagerSound>()) sound->PlayAudio(clip);
}

std::string Localize(const std::string& key) {
    if (ManagerLanguage* language = ServiceLocator::TryGetService<ManagerLanguage>()) return language->Get(key);
    // Before the language service exists, the lookup goes through ServiceUtils instead.
    return ServiceUtils::Localize(key);
}

std::string ItemDisplayName(Items item) {
    ConfigRef<ResourceConfigs> resources;
    // The name is looked up for an amount of 1, so it does not vary with how many are shown. An
    // entry without a name key falls back to the item's own identifier, untranslated.
    const std::string nameKey = resources->GetData({item, 1}).name;
    return nameKey.empty() ? std::string(ToName(item)) : Localize(nameKey);
}

std::string ItemIcon(Items item, int32_t amount) {
    ConfigRef<ResourceConfigs> resources;
    const std::string table = HudIcons::TableSprite(*resources, item, amount);
    // The table may name a sprite the game does not have, so it is checked before use.
    if (HudIcons::SpriteExists(table)) return table;
    return HudIcons::FallbackItemIcon(item);
}

void DispatchUpdateCurrency() { DispatchEvent(EventId::UpdateCurrency); }

void DispatchEvent(EventId id) {
    if (ManagerEvents* events = ServiceLocator::TryGetService<ManagerEvents>()) events->DispatcherListener(id);
}

void SetLocalizedText(engine::UiText* label, const std::string& text) {
    if (!label) return;
    // The font is set along with each text, so a label follows a change of language the next time
    // it is filled.
    if (ManagerLanguage* language = ServiceLocator::TryGetService<ManagerLanguage>())
        label->SetFont(language->GetFont());
    label->SetText(text);
}

bool CanShowPopups() { return ServiceLocator::ServiceAvailable<CanvasPopup>(); }

void ShowNotEnough(Items item) {
    std::string text;
    try {
        // The pattern is a translation known only at run time, hence fmt::runtime, which moves the
        // format check from compile time to a possible exception. A pattern "Not enough {0}" with
        // Gold gives "Not enough Gold", while an unclosed "{0" throws and is then shown as it
        // stands.
        text = fmt::format(fmt::runtime(Localize("purchase_not_enough")), ItemDisplayName(item));
    } catch (const fmt::format_error&) {
        // A translation with a broken placeholder still tells the player something.
        text = Localize("purchase_not_enough");
    }
    // The text is built before this check, so the log gets the same words the toast would show.
    if (!CanShowPopups()) {
        engine::Log::Info("Quick notification: {0}", text);
        return;
    }
    PopupQuickNotification::GetInstance()->SetStringAndShow(text, 5.f);
}

void ShowQuickNotification(const std::string& key, float seconds) {
    if (!CanShowPopups()) return;
    PopupQuickNotification::GetInstance()->SetKeyAndShow(key, seconds);
}

void ShowClaim(const std::vector<ItemBalance>& items, const std::string& titleKey) {
    if (!CanShowPopups()) {
        // A scene without popups (a tool, a bare test scene): the balances are right anyway.
        for (const auto& item : items) engine::Log::Info("Claimed {0} x{1}", ToName(item.item), item.balance);
        return;
    }
    PopupClaimItems::GetInstance()->Show(items, false, {}, {}, titleKey);
}

void ButtonWiring::Wire(const engine::Ref<engine::UiButton>& button, std::function<void()> onClick) {
    // A button that is not assigned is skipped and leaves no entry. The listener id is kept with
    // the button, since removal needs both.
    if (engine::UiButton* b = button.Get()) _wired.emplace_back(button, b->OnClick().AddListener(std::move(onClick)));
}

// A button may be gone by now, so each reference is resolved again before its listener is removed.
// Clearing the list makes a second call harmless and lets the object be wired anew.
void ButtonWiring::UnwireAll() {
    for (auto& [button, id] : _wired)
        if (engine::UiButton* b = button.Get()) b->OnClick().RemoveListener(id);
    _wired.clear();
}

}  // namespace smallpopups
