#pragma once
// One row of the targets still to destroy: the target's icon and "x3". It holds the level's
// own record, so it reads the live count on every UpdateUI and hides itself at 0.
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

protected:
    void OnDestroy() override;

private:
    ManagerEvents* _managerEvents = nullptr;
    EntityBalance* _target = nullptr;
};
