#pragma once
// The joystick as the player's move controller: the tank still moves only along the four
// axes, so the stick's vector snaps to the axis of its larger component (the vertical one on a
// tie). Registered as the move controller while it is shown.
#include "GamePlay/Controller/PlayerController/Joystick.h"
#include "GamePlay/Elements/Tank/IMoveController.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/UI/UiImage.h"

class JoystickController : public Joystick, public IMoveController {
public:
    static void Describe(engine::TypeBuilder<JoystickController>& t) { DescribeJoystick(t); }

    engine::Vec2 MovementDirection() override { return Snap(Direction()); }
    // Tints both the background and the handle.
    void SetColor(engine::Color color);

    static engine::Vec2 Snap(engine::Vec2 v);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
