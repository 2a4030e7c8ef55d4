#pragma once
// The hold-to-fire button: the tank keeps firing while a finger is on it. It shrinks to 90 %
// while held so the thumb feels it took. Registered as the player's fire controller for the
// life of the game screen.
#include "GamePlay/Elements/Tank/IFireController.h"
#include "engine/Core/Math.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiEvents.h"

class FireUIController : public engine::Component,
                         public IFireController,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
public:
    static constexpr float kPressedScale = 0.9f;

    static void Describe(engine::TypeBuilder<FireUIController>&) {}

    bool Fire() override { return _fire || _heldByKeys; }
    void RespondAfterFireABullet() override {}

    void OnPointerDown(const engine::PointerEventData& baseEventData) override;
    void OnPointerUp(const engine::PointerEventData& baseEventData) override;

    // A key or gamepad button held down counts as a finger on the button.
    void SetHeldByKeys(bool held);
    bool heldByKeys() const { return _heldByKeys; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyScale();

    bool _fire = false;
    engine::Vec2 _originScale = engine::Vec2::One();
    bool _heldByKeys = false;
};
