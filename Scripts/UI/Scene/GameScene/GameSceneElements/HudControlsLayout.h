#pragma once
// Lays the HUD's controls out as the player set them (ControlsLayout): swaps the sides, sizes
// the steering control and the fire button, fades them, moves them where they were dragged,
// steps the booster row and the switch up when large controls need the room, and turns the
// floating joystick's catch area on or off. Sits on the HUD's control band; applies at once
// when the settings change (ChangeControls, ChangeController) and when the screen changes
// size.
#include <vector>

#include "GamePlay/Controller/PlayerController/FloatingJoystickZone.h"
#include "SubModule/ControlSettings.h"
#include "UI/Scene/GameScene/GameSceneElements/ControlsLayout.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"

class ManagerEvents;

class HudControlsLayout : public engine::Component {
public:
    engine::Ref<engine::RectTransform> safe;
    engine::Ref<engine::RectTransform> dpadSlot;
    engine::Ref<engine::RectTransform> joystickSlot;
    engine::Ref<engine::RectTransform> fireSlot;
    engine::Ref<engine::RectTransform> boosterRow;
    engine::Ref<engine::RectTransform> chooser;
    engine::Ref<FloatingJoystickZone> floatingZone;

    static void Describe(engine::TypeBuilder<HudControlsLayout>& t) {
        t.Field("safe", &HudControlsLayout::safe)
            .Field("dpadSlot", &HudControlsLayout::dpadSlot)
            .Field("joystickSlot", &HudControlsLayout::joystickSlot)
            .Field("fireSlot", &HudControlsLayout::fireSlot)
            .Field("boosterRow", &HudControlsLayout::boosterRow)
            .Field("chooser", &HudControlsLayout::chooser)
            .Field("floatingZone", &HudControlsLayout::floatingZone);
    }

    // Lays out for the profile's settings (the shipped ones without a profile).
    void Apply();
    void Apply(const ControlSettings& settings);
    const ControlsLayout::Result& layout() const { return _layout; }

    // Pins `rt` by its centre to a point of its parent measured from the parent's lower-left.
    static void PinCentre(engine::RectTransform* rt, engine::Vec2 centre);
    // Pins `rt` by its lower-left corner there, at the rectangle's size.
    static void PinRect(engine::RectTransform* rt, const engine::Rect& r);
    // The opacity of every picture and text of `object` and below.
    static void Fade(engine::GameObject* object, float alpha);

protected:
    void Awake() override;
    void Start() override { Apply(); }
    void LateUpdate(float deltaTime) override;
    void OnDestroy() override;

private:
    ManagerEvents* _events = nullptr;
    ControlsLayout::Result _layout;
    engine::Vec2 _laidOutFor;
};
