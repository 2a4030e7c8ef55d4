#pragma once
// One row of the targets still to destroy: the target's icon and "x3". It holds the level's
// own record, so it reads the live count on every UpdateUI and hides itself at 0. The row of a
// unit to protect (the headquarters, the ambulance) shows instead the hits that unit still
// stands, once it is on the battlefield, and follows every hit and repair.
#include "Configs/ConfigRef.h"
#include "Configs/ResourceConfigs.h"
#include "SubModule/DefineClasses.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

class ManagerEvents;

class UITargetRemaining : public engine::Component {
public:
    ConfigRef<ResourceConfigs> resourceConfigs;
    engine::Ref<engine::UiImage> image;
    engine::Ref<engine::UiText> text;

    static void Describe(engine::TypeBuilder<UITargetRemaining>& t) {
        t.Field("resourceConfigs", &UITargetRemaining::resourceConfigs)
            .Field("image", &UITargetRemaining::image)
            .Field("text", &UITargetRemaining::text);
    }

    // `target` must outlive the row (the level's target list does).
    void Initialize(EntityBalance& target);
    void UpdateUI();
    const EntityBalance* target() const { return _target; }
    // The hits the protected unit still stands; -1 when the row is no such unit's or the unit
    // is not on the battlefield.
    int32_t UnitHitsLeft() const;

protected:
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    ManagerEvents* _managerEvents = nullptr;
    EntityBalance* _target = nullptr;
    int32_t _shownHits = -2;
};
