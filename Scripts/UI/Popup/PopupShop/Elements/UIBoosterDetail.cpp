/*
 * Fills one content line from a pack and tells the caller, by its result, whether the line
 * applies.
 */
#include "UI/Popup/PopupShop/Elements/UIBoosterDetail.h"

#include "UI/Popup/SmallPopupSupport.h"

void UIBoosterDetail::Describe(engine::TypeBuilder<UIBoosterDetail>& t) {
    // The booster by its number (ItemShieldTank is 100).
    t.Field("boosterId", &UIBoosterDetail::boosterId)
        .Field("image", &UIBoosterDetail::image)
        .Field("text", &UIBoosterDetail::text);
}

// The first matching entry wins; a second one for the same booster is not added to the amount.
bool UIBoosterDetail::Initialize(const std::vector<ItemBalance>& commodity) {
    for (const auto& entry : commodity) {
        if (entry.item != boosterId) continue;
        if (engine::UiImage* picture = image.Get()) picture->sprite = smallpopups::ItemIcon(entry.item, 1);
        if (engine::UiText* label = text.Get()) label->SetText("x" + std::to_string(entry.balance));
        return true;
    }
    return false;
}
