#pragma once
// A piece of equipment among received items: a bag cell of the piece with a glow behind it in
// the colour of the piece's quality (entry quality - 1 of qualityColorEffect; the last colour
// for qualities beyond the list). It plays ItemShow as it appears.
#include <vector>

#include "UI/Popup/BagElements/BagItem.h"
#include "engine/Core/Math.h"

class UIClaimBagItemDetail : public engine::Component {
public:
    engine::Ref<BagItem> bagItem;
    std::vector<engine::Color> qualityColorEffect;
    // Tinted with the quality's colour.
    std::vector<engine::Ref<engine::UiImage>> effects;

    static void Describe(engine::TypeBuilder<UIClaimBagItemDetail>& t);

    void Initialize(const EquipmentDetail& detail);
    engine::Color EffectColor(int32_t quality) const;
};
