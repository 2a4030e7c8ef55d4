#include "GamePlay/Controller/PlayerController/PlayerKeyboardInput.h"

#include <algorithm>
#include <array>
#include <utility>

#include "GamePlay/Controller/PlayerController/DpadController.h"
#include "GamePlay/Controller/PlayerController/FireUIController.h"
#include "GamePlay/Controller/PlayerController/JoystickController.h"
#include "GamePlay/Elements/Tank/IFireController.h"
#include "GamePlay/Elements/Tank/IMoveController.h"
#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"

namespace {

// Scancode of the keypad's Enter, which the key names leave out.
constexpr auto kKeypadEnter = static_cast<engine::Key>(88);

struct DirectionKey {
    engine::Key key;
    engine::Vec2 direction;
};
constexpr std::array<DirectionKey, 8> kDirectionKeys{{
    {engine::Key::Up, {0.f, 1.f}},
    {engine::Key::W, {0.f, 1.f}},
    {engine::Key::Down, {0.f, -1.f}},
    {engine::Key::S, {0.f, -1.f}},
    {engine::Key::Left, {-1.f, 0.f}},
    {engine::Key::A, {-1.f, 0.f}},
    {engine::Key::Right, {1.f, 0.f}},
    {engine::Key::D, {1.f, 0.f}},
}};

template <typename T>
T* Registered() {
    return ServiceLocator::TryGetService<T>();
}

}  // namespace

engine::Vec2 PlayerKeyboardInput::ReadDirection(const engine::Input& input) {
    for (const auto& k : kDirectionKeys) {
        const bool held = input.GetKey(k.key);
        auto it = std::find(_heldOrder.begin(), _heldOrder.end(), k.key);
        if (held && it == _heldOrder.end()) _heldOrder.push_back(k.key);
        if (!held && it != _heldOrder.end()) _heldOrder.erase(it);
    }
    if (!_heldOrder.empty())
        for (const auto& k : kDirectionKeys)
            if (k.key == _heldOrder.back()) return k.direction;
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

bool PlayerKeyboardInput::ReadFire(const engine::Input& input) {
    if (input.GetKey(engine::Key::Space) || input.GetKey(engine::Key::Return) || input.GetKey(kKeypadEnter))
        return true;
    for (const engine::Gamepad& pad : input.Gamepads())
        if (pad.Button(engine::GamepadButton::A) || pad.Button(engine::GamepadButton::RightShoulder) ||
            pad.Axis(engine::GamepadAxis::RightTrigger) > 0.5f)
            return true;
    return false;
}

bool PlayerKeyboardInput::ReadPause(const engine::Input& input) {
    // Escape is the back key (BackKey), which pauses too when no popup is open.
    if (input.GetKeyDown(engine::Key::P)) return true;
    for (const engine::Gamepad& pad : input.Gamepads())
        if (pad.ButtonDown(engine::GamepadButton::Start)) return true;
    return false;
}

void PlayerKeyboardInput::Update(float) {
    const engine::Input& input = engine::Engine::Get().input();

    const engine::Vec2 direction = ReadDirection(input);
    if (direction.x != 0.f || direction.y != 0.f) {
        _steering = Steer(direction);
    } else if (_steering) {
        ReleaseSteering();
    }

    const bool fire = ReadFire(input);
    if (fire != _firing) {
        if (auto* button = dynamic_cast<FireUIController*>(Registered<IFireController>())) button->SetHeldByKeys(fire);
        _firing = fire;
    }

    if (ReadPause(input))
        if (engine::UiButton* button = pauseButton.Get()) button->Click();
}

bool PlayerKeyboardInput::Steer(engine::Vec2 direction) {
    IMoveController* control = Registered<IMoveController>();
    auto* component = dynamic_cast<engine::Component*>(control);
    // The control was switched while a key was held: the one left behind must not keep going.
    if (_steered.Get() && _steered.Get() != component) ReleaseSteering();
    if (auto* pad = dynamic_cast<DpadController*>(control)) {
        pad->input = DpadController::SnapDirection(direction, {1.f, 1.f});
    } else if (auto* stick = dynamic_cast<JoystickController*>(control)) {
        stick->SetInput(direction);
    } else {
        return false;
    }
    _steered = component;
    return true;
}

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

void PlayerKeyboardInput::OnDisable() {
    ReleaseSteering();
    ReleaseFire();
    _heldOrder.clear();
}
