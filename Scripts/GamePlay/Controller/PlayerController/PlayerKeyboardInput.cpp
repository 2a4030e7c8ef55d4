/*
 * Polls keys and gamepads once a frame and passes the result to the on-screen controls. Update
 * reads steering, fire, pause and booster in that order; Steer writes the direction into the
 * registered move control and remembers it in _steered, so that ReleaseSteering can later clear
 * that same control. The flags _steering and _firing hold what was last passed on, and OnDisable
 * undoes both.
 */
#include "GamePlay/Controller/PlayerController/PlayerKeyboardInput.h"

#include <algorithm>
#include <array>
#include <utility>

#include "GamePlay/Controller/PlayerController/DpadController.h"
#include "GamePlay/Controller/PlayerController/FireUIController.h"
#include "GamePlay/Controller/PlayerController/JoystickController.h"
#include "GamePlay/Elements/Tank/IFireController.h"
#include "GamePlay/Elements/Tank/IMoveController.h"
#include "GamePlay/Controller/PlayerController/KeyMap.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"

namespace {

struct DirectionAction {
    ControlAction action;
    engine::Vec2 direction;
};
constexpr std::array<DirectionAction, 4> kDirections{{
    {ControlAction::SteerUp, {0.f, 1.f}},
    {ControlAction::SteerDown, {0.f, -1.f}},
    {ControlAction::SteerLeft, {-1.f, 0.f}},
    {ControlAction::SteerRight, {1.f, 0.f}},
}};

constexpr ControlAction kBoosters[] = {ControlAction::Booster1, ControlAction::Booster2, ControlAction::Booster3,
                                       ControlAction::Booster4};

template <typename T>
T* Registered() {
    return ServiceLocator::TryGetService<T>();
}

}  // namespace

// Returns a reference, so the fallback is a static object that outlives the call. The profile is
// looked up on each call, so changed bindings apply from the next frame.
const KeyBindings& PlayerKeyboardInput::Keys() const {
    static const KeyBindings kShipped{};
    auto* profile = ServiceLocator::TryGetService<ManagerUserData>();
    return profile ? profile->data.controls.keys : kShipped;
}

engine::Vec2 PlayerKeyboardInput::ReadDirection(const engine::Input& input, const KeyBindings& keys) {
    // Keeps _heldOrder in the order of pressing, without duplicates. Hold Left, then Up: the list
    // is Left, Up and the tank steers up; let go of Up and Left is last again. Keys that go down
    // in the same frame join in table order, so Up with Right gives Right.
    for (const auto& d : kDirections) {
        const bool held = KeyMap::Held(keys, d.action, input);
        auto it = std::find(_heldOrder.begin(), _heldOrder.end(), d.action);
        if (held && it == _heldOrder.end()) _heldOrder.push_back(d.action);
        if (!held && it != _heldOrder.end()) _heldOrder.erase(it);
    }
    if (!_heldOrder.empty())
        for (const auto& d : kDirections)
            if (d.action == _heldOrder.back()) return d.direction;
    // All pads are searched for a d-pad direction before any stick is read, so a d-pad on the
    // second gamepad beats a stick on the first.
    for (const engine::Gamepad& pad : input.Gamepads()) {
        engine::Vec2 d = pad.Dpad();
        if (d.x != 0.f || d.y != 0.f) return d;
    }
    for (const engine::Gamepad& pad : input.Gamepads()) {
        engine::Vec2 s = pad.LeftStick(stickDeadZone);
        if (s.x != 0.f || s.y != 0.f) return s;
    }
    return {};
}

bool PlayerKeyboardInput::ReadFire(const engine::Input& input, const KeyBindings& keys) {
    if (KeyMap::Held(keys, ControlAction::Fire, input)) return true;
    for (const engine::Gamepad& pad : input.Gamepads())
        if (pad.Button(engine::GamepadButton::A) || pad.Button(engine::GamepadButton::RightShoulder) ||
            pad.Axis(engine::GamepadAxis::RightTrigger) > 0.5f)
            return true;
    return false;
}

bool PlayerKeyboardInput::ReadPause(const engine::Input& input, const KeyBindings& keys) {
    // Escape is the back key (BackKey), which pauses too when no popup is open.
    if (KeyMap::Pressed(keys, ControlAction::Pause, input)) return true;
    for (const engine::Gamepad& pad : input.Gamepads())
        if (pad.ButtonDown(engine::GamepadButton::Start)) return true;
    return false;
}

int PlayerKeyboardInput::ReadBooster(const engine::Input& input, const KeyBindings& keys) {
    // The trigger has no "went down": a press is its crossing of the half-way mark.
    bool trigger = false;
    for (const engine::Gamepad& pad : input.Gamepads())
        trigger = trigger || pad.Axis(engine::GamepadAxis::LeftTrigger) > 0.5f;
    // The held state is stored before any return below, so a pull that coincides with a booster
    // key is used up and not reported a frame later. The pads share one state: a second trigger
    // pulled while the first is held is no new press.
    const bool triggerPressed = trigger && !_leftTriggerHeld;
    _leftTriggerHeld = trigger;

    for (int i = 0; i < 4; ++i)
        if (KeyMap::Pressed(keys, kBoosters[i], input)) return i;
    constexpr engine::GamepadButton kPadButtons[] = {engine::GamepadButton::X, engine::GamepadButton::Y,
                                                     engine::GamepadButton::LeftShoulder};
    for (const engine::Gamepad& pad : input.Gamepads())
        for (int i = 0; i < 3; ++i)
            if (pad.ButtonDown(kPadButtons[i])) return i;
    return triggerPressed ? 3 : -1;
}

void PlayerKeyboardInput::Update(float) {
    const engine::Input& input = engine::Engine::Get().input();

    const KeyBindings& keys = Keys();
    const engine::Vec2 direction = ReadDirection(input, keys);
    // Release happens only on the change from steering to not steering; with no input on later
    // frames nothing is written, so a finger's direction is left alone.
    if (direction.x != 0.f || direction.y != 0.f) {
        _steering = Steer(direction);
    } else if (_steering) {
        ReleaseSteering();
    }

    const bool fire = ReadFire(input, keys);
    // Only a change is passed on: once when fire goes down and once when it is let go.
    if (fire != _firing) {
        if (auto* button = dynamic_cast<FireUIController*>(Registered<IFireController>())) button->SetHeldByKeys(fire);
        _firing = fire;
    }

    if (ReadPause(input, keys))
        if (engine::UiButton* button = pauseButton.Get()) button->Click();
    // A booster is called into a running level only, never under a popup that stopped it.
    const int booster = ReadBooster(input, keys);
    // Read after the pause click, so a booster pressed in the same frame is dropped if that click
    // set the time scale to 0. ReadBooster runs even while time stands still, which keeps the
    // trigger state current: a trigger pulled then and kept down does not fire on resuming.
    const bool running = engine::Engine::Get().time().timeScale() > 0.f;
    if (running && booster >= 0 && booster < static_cast<int>(boosterButtons.size()))
        if (engine::UiButton* button = boosterButtons[booster].Get())
            if (button->isActiveAndEnabled()) button->Click();
}

bool PlayerKeyboardInput::Steer(engine::Vec2 direction) {
    IMoveController* control = Registered<IMoveController>();
    auto* component = dynamic_cast<engine::Component*>(control);
    // The control was switched while a key was held: the one left behind must not keep going.
    if (_steered.Get() && _steered.Get() != component) ReleaseSteering();
    if (auto* pad = dynamic_cast<DpadController*>(control)) {
        // The pad stores a direction already snapped, while the joystick takes the vector as it
        // is, since JoystickController snaps it in MovementDirection.
        pad->input = DpadController::SnapDirection(direction, {1.f, 1.f});
    } else if (auto* stick = dynamic_cast<JoystickController*>(control)) {
        stick->SetInput(direction);
    } else {
        return false;
    }
    _steered = component;
    return true;
}

// Works on the remembered control, not the registered one, because another may have been
// registered since. If _steered is empty, only the flags are reset.
void PlayerKeyboardInput::ReleaseSteering() {
    if (engine::Component* c = _steered.Get()) {
        if (auto* pad = dynamic_cast<DpadController*>(c)) pad->input = {};
        if (auto* stick = dynamic_cast<JoystickController*>(c)) stick->SetInput({});
    }
    _steered.Reset();
    _steering = false;
}

void PlayerKeyboardInput::ReleaseFire() {
    if (!_firing) return;
    if (auto* button = dynamic_cast<FireUIController*>(Registered<IFireController>())) button->SetHeldByKeys(false);
    _firing = false;
}

// Update no longer runs while this is disabled, so held input has to be let go here. Keys still
// down on re-enabling enter _heldOrder afresh.
void PlayerKeyboardInput::OnDisable() {
    ReleaseSteering();
    ReleaseFire();
    _heldOrder.clear();
}
