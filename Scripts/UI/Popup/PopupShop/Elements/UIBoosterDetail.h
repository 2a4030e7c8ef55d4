#pragma once
// One line of a pack's contents: the booster's picture and "x" with its amount in the pack.
#include <vector>

#include "SubModule/DefineClasses.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

class UIBoosterDetail : public engine::Component {
public:
    Items boosterId = Items::ItemShieldTank;
    engine::Ref<engine::UiImage> image;
    engine::Ref<engine::UiText> text;

    static void Describe(engine::TypeBuilder<UIBoosterDetail>& t);

    // Finds this booster in the pack; a pack without it leaves the line as it is (false).
    bool Initialize(const std::vector<ItemBalance>& commodity);
};
