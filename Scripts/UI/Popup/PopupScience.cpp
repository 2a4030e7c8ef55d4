/*
 * Turns a chosen science into a description, a price and a purchase. A press on an element reaches
 * Select, which stores it in _selected; ShowSelected then reads that science's value and cost from
 * ManagerScience and fills in the texts and the upgrade button. OnButtonUpgradePressed works on
 * the same _selected and, after a successful purchase, calls ShowSelected again to draw the new
 * level. Becoming active goes through Deselect, so a choice does not carry over from one opening
 * to the next.
 */
#include "UI/Popup/PopupScience.h"

#include <fmt/format.h>

#include "Manager/AnalyticsService/ManagerAnalytics.h"
#include "Manager/Science/ManagerScience.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"

void PopupScience::Describe(engine::TypeBuilder<PopupScience>& t) {
    DescribePopupBase(t);
    t.Field("elements", &PopupScience::elements)
        .Field("description", &PopupScience::description)
        .Field("descriptionRun", &PopupScience::descriptionRun)
        .Field("upgrade", &PopupScience::upgrade)
        .Field("buttonUpgrade", &PopupScience::buttonUpgrade)
        .Field("buttonClose", &PopupScience::buttonClose)
        .Field("priceText", &PopupScience::priceText)
        .Field("priceIcon", &PopupScience::priceIcon)
        .Field("effects", &PopupScience::effects);
}

// The handlers capture this popup, so OnDestroy unwires the buttons before the base class is torn
// down.
void PopupScience::Awake() {
    PopupBase::Awake();
    _buttons.Wire(buttonUpgrade, [this] { OnButtonUpgradePressed(); });
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
    for (auto& ref : elements)
        if (ScienceElement* element = ref.Get()) element->SetCallback([this](ScienceElement& e) { Select(e); });
}

void PopupScience::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupScience::OnEnable() {
    PopupBase::OnEnable();
    Deselect();
}

// The upgrade button is hidden together with the selection, so nothing can be bought before a
// science is chosen. Switching the effects off makes all of them free again for the next
// purchases.
void PopupScience::Deselect() {
    for (auto& ref : elements)
        if (ScienceElement* element = ref.Get()) element->SetSelected(false);
    _selected.Reset();
    smallpopups::SetLocalizedText(description.Get(), smallpopups::Localize("science_not_set"));
    if (engine::GameObject* button = upgrade.Get()) button->SetActive(false);
    for (auto& ref : effects)
        if (engine::GameObject* effect = ref.Get()) effect->SetActive(false);
}

// A science without a text of its own falls back to the key Deselect uses for "nothing chosen".
std::string PopupScience::DescriptionKey(EScienceID scienceID) {
    switch (scienceID) {
        case EScienceID::Life:
            return "science_life";
        case EScienceID::Armor:
            return "science_armor";
        case EScienceID::Bullet:
            return "science_bullet";
        case EScienceID::Damage:
            return "science_damage";
        case EScienceID::Ice:
            return "science_ice";
        case EScienceID::TankArmor:
            return "science_tankarmor";
        case EScienceID::HomeArmor:
            return "science_homearmor";
        case EScienceID::HomeHP:
            return "science_homehp";
        case EScienceID::Gold:
            return "science_gold";
        case EScienceID::Gem:
            return "science_gem";
        default:
            return "science_not_set";
    }
}

// The cast drops the fraction, so 4.9 shows as 4; for lives, a value of 5 shows as 4. Gold and
// gems take their percentage from the untruncated value, because a fractional bonus would already
// be lost in the cast.
std::string PopupScience::Description(EScienceID scienceID, float value) {
    int32_t shown = static_cast<int32_t>(value);
    // The lives count the tank in play as well; the text tells the spare ones.
    if (scienceID == EScienceID::Life) shown -= 1;
    if (scienceID == EScienceID::Gold || scienceID == EScienceID::Gem) shown = ManagerScience::PercentOf(value);
    const std::string text = smallpopups::Localize(DescriptionKey(scienceID));
    // The pattern comes from the translations and is known only at run time. A malformed
    // placeholder makes fmt throw, and the raw text is then shown instead of the error leaving the
    // popup.
    try {
        return fmt::format(fmt::runtime(text), shown);
    } catch (const fmt::format_error&) {
        return text;
    }
}

// _selected has to be set before ShowSelected, which reads the science from it. Elements are
// compared by address, so choosing one clears the mark on the others.
void PopupScience::Select(ScienceElement& element) {
    smallpopups::PlayAudio(AudioClipId::Button);
    _selected = engine::Ref<ScienceElement>(&element);
    for (auto& ref : elements)
        if (ScienceElement* e = ref.Get()) e->SetSelected(e == &element);
    ShowSelected(true);
}

// With typeIn the label is emptied first and the run effect writes the text; without it the text
// is replaced at once, as after an upgrade.
void PopupScience::ShowSelected(bool typeIn) {
    ScienceElement* element = _selected.Get();
    if (!element) return;
    auto* science = ServiceLocator::GetService<ManagerScience>();
    const std::string text = Description(element->scienceID, science->GetStats(element->scienceID));
    if (engine::UiText* label = description.Get()) smallpopups::SetLocalizedText(label, typeIn ? std::string() : text);
    if (TextRunEffect* run = descriptionRun.Get(); run && typeIn) run->Run(text, kTypeSeconds);
    const ItemBalance price = science->GetCost(element->scienceID);
    if (engine::GameObject* button = upgrade.Get()) button->SetActive(true);
    if (engine::UiText* label = priceText.Get()) label->SetText(ServiceUtils::ToString(price.balance, true));
    if (engine::UiImage* icon = priceIcon.Get()) icon->SetSprite(smallpopups::ItemIcon(price.item, price.balance));
}

// Any refusal by Upgrade is reported as a shortage of the price's currency, which is why the price
// is fetched before the attempt.
void PopupScience::OnButtonUpgradePressed() {
    ScienceElement* element = _selected.Get();
    if (!element) return;
    auto* science = ServiceLocator::GetService<ManagerScience>();
    const ItemBalance price = science->GetCost(element->scienceID);
    if (!science->Upgrade(element->scienceID)) {
        smallpopups::PlayAudio(AudioClipId::ButtonFailed);
        smallpopups::ShowNotEnough(price.item);
        return;
    }
    smallpopups::PlayAudio(AudioClipId::UpgradeLevelUp_2);
    // Stats and cost are read afresh here, so the button now carries the price of the level after
    // the one just bought.
    ShowSelected(false);
    smallpopups::DispatchEvent(EventId::UpdateUI);
    smallpopups::DispatchUpdateCurrency();
    // Analytics is optional: without the service the purchase still completes.
    if (ManagerAnalytics* analytics = ServiceLocator::TryGetService<ManagerAnalytics>())
        analytics->LogEvent("science_upgrade", {EventParameter("science_id", std::string(ToName(element->scienceID)))});
    // The effects serve as a small pool: the first inactive one is started, so quick purchases can
    // overlap. With the first still active the second starts; with all active none is added.
    for (auto& ref : effects)
        if (engine::GameObject* effect = ref.Get(); effect && !effect->activeSelf()) {
            effect->SetActive(true);
            break;
        }
}
