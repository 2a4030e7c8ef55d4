/*
 * Shows a received equipment piece as a bag cell and tints its effect images by quality.
 */
#include "UI/Popup/ClaimItems/UIClaimBagItemDetail.h"

#include <algorithm>

#include "UI/Popup/SmallPopupSupport.h"

void UIClaimBagItemDetail::Describe(engine::TypeBuilder<UIClaimBagItemDetail>& t) {
    t.Field("bagItem", &UIClaimBagItemDetail::bagItem)
        .Field("qualityColorEffect", &UIClaimBagItemDetail::qualityColorEffect)
        .Field("effects", &UIClaimBagItemDetail::effects);
}

engine::Color UIClaimBagItemDetail::EffectColor(int32_t quality) const {
    if (qualityColorEffect.empty()) return engine::Color{1.f, 1.f, 1.f, 1.f};
    // Qualities count from 1: with four colours, quality 3 takes index 2, 0 takes index 0 and 9
    // takes index 3. The empty list is handled first because the clamp's upper bound would be -1,
    // below its lower one.
    const size_t index =
        static_cast<size_t>(std::clamp<int32_t>(quality - 1, 0, static_cast<int32_t>(qualityColorEffect.size()) - 1));
    return qualityColorEffect[index];
}

void UIClaimBagItemDetail::Initialize(const EquipmentDetail& detail) {
    // The empty callback makes the cell a picture that takes no presses.
    if (BagItem* cell = bagItem.Get()) cell->Initialize(detail, {});
    const engine::Color color = EffectColor(detail.GetQuality());
    for (auto& effect : effects)
        if (engine::UiImage* image = effect.Get()) image->color = color;
    smallpopups::PlayAudio(AudioClipId::ItemShow);
}
