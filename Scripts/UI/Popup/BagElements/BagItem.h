#pragma once
// One cell of a list of equipment pieces (the bag, the upgrade list, the piece view, the claim
// popup): the frame of the piece's quality, the highlighted icon of its main property, its level
// and, for a piece fitted in a hole, the fitted marker. A cell with a callback reacts to presses
// and hands the piece and itself to it; a cell without one is only a picture.
#include <functional>

#include "Configs/ConfigRef.h"
#include "Configs/ResourceConfigs.h"
#include "SubModule/ProfileRecords.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

class BagItem;
using BagItemCallback = std::function<void(const EquipmentDetail&, BagItem&)>;

class BagItem : public engine::Component {
public:
    static constexpr float kSelectedScale = 0.9f;

    ConfigRef<ResourceConfigs> resourceConfigs;
    engine::Ref<engine::UiImage> background;
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::UiText> textLevel;
    engine::Ref<engine::GameObject> equippedMarker;
    engine::Ref<engine::UiButton> button;

    static void Describe(engine::TypeBuilder<BagItem>& t);

    // Shows `detail` (a copy is kept: the bag's own list may move under it).
    void Initialize(const EquipmentDetail& detail, BagItemCallback callback);
    void NormalSize();
    void SelectedSize();

    const EquipmentDetail& cachedEquipmentDetail() const { return _cachedEquipmentDetail; }
    bool pressable() const { return static_cast<bool>(_callback); }

    // The sprite name of a table picture path ("sprites/ui/equipment/hp_glow.svg" -> "hp_glow").
    static std::string SpriteName(const std::string& path);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPressed();

    EquipmentDetail _cachedEquipmentDetail;
    BagItemCallback _callback;
    uint64_t _clickListener = 0;
};
