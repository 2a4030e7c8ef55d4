/*
 * Turns the profile's key bindings into answers about actions. A stored 0 means the action is
 * unchanged, and KeyOf turns it into the default key; Held and Pressed ask for that key first and
 * then for the second keys that Usable still allows. Bind is the one writer here, and it keeps the
 * rule that unchanged actions are stored as 0.
 */
#include "GamePlay/Controller/PlayerController/KeyMap.h"

#include "Manager/Data/ProfileSanitizer.h"

namespace {
// Scancode of the keypad's Enter, which the key names leave out.
constexpr auto kKeypadEnter = static_cast<engine::Key>(88);

using engine::Key;
constexpr Key kUpSecond[] = {Key::W};
constexpr Key kDownSecond[] = {Key::S};
constexpr Key kLeftSecond[] = {Key::A};
constexpr Key kRightSecond[] = {Key::D};
constexpr Key kFireSecond[] = {Key::Return, kKeypadEnter};
}  // namespace

engine::Key KeyMap::DefaultKey(ControlAction action) {
    switch (action) {
        case ControlAction::SteerUp:
            return Key::Up;
        case ControlAction::SteerDown:
            return Key::Down;
        case ControlAction::SteerLeft:
            return Key::Left;
        case ControlAction::SteerRight:
            return Key::Right;
        case ControlAction::Fire:
            return Key::Space;
        case ControlAction::Pause:
            return Key::P;
        case ControlAction::Booster1:
            return Key::Num1;
        case ControlAction::Booster2:
            return Key::Num2;
        case ControlAction::Booster3:
            return Key::Num3;
        case ControlAction::Booster4:
            return Key::Num4;
    }
    return Key::Unknown;
}

engine::Key KeyMap::KeyOf(const KeyBindings& keys, ControlAction action) {
    const int32_t bound = keys.At(action);
    return bound == 0 ? DefaultKey(action) : static_cast<Key>(bound);
}

std::span<const engine::Key> KeyMap::SecondKeys(ControlAction action) {
    switch (action) {
        case ControlAction::SteerUp:
            return kUpSecond;
        case ControlAction::SteerDown:
            return kDownSecond;
        case ControlAction::SteerLeft:
            return kLeftSecond;
        case ControlAction::SteerRight:
            return kRightSecond;
        case ControlAction::Fire:
            return kFireSecond;
        default:
            return {};
    }
}

// A second key counts only while its own action is unchanged and no action has it as its main key.
// With Fire bound to W, W no longer steers up, although SteerUp itself is still unchanged.
bool KeyMap::Usable(const KeyBindings& keys, ControlAction action, engine::Key second) {
    if (keys.At(action) != 0) return false;
    for (ControlAction other : AllControlActions())
        if (KeyOf(keys, other) == second) return false;
    return true;
}

bool KeyMap::Held(const KeyBindings& keys, ControlAction action, const engine::Input& input) {
    if (input.GetKey(KeyOf(keys, action))) return true;
    for (Key second : SecondKeys(action))
        if (input.GetKey(second) && Usable(keys, action, second)) return true;
    return false;
}

// Each key is tested for going down by itself, so pressing Enter while Space is already held
// counts as a new press of an unchanged Fire.
bool KeyMap::Pressed(const KeyBindings& keys, ControlAction action, const engine::Input& input) {
    if (input.GetKeyDown(KeyOf(keys, action))) return true;
    for (Key second : SecondKeys(action))
        if (input.GetKeyDown(second) && Usable(keys, action, second)) return true;
    return false;
}

bool KeyMap::Bindable(engine::Key key) {
    const int code = static_cast<int>(key);
    return code > 0 && code <= ProfileSanitizer::kMaxKey && !ProfileSanitizer::IsReservedKey(code);
}

bool KeyMap::Bind(KeyBindings& keys, ControlAction action, engine::Key key) {
    if (!Bindable(key)) return false;
    // The old key must be read before anything is written, because the action that loses its key
    // receives it.
    const Key old = KeyOf(keys, action);
    for (ControlAction other : AllControlActions()) {
        if (other == action || KeyOf(keys, other) != key) continue;
        // Storing 0 for a default key, not its code, is what keeps the second keys alive. Binding
        // Fire to Up gives SteerUp the Space key; binding Fire back to Space returns Up to
        // SteerUp, and both end at 0 again.
        keys.At(other) = old == DefaultKey(other) ? 0 : static_cast<int32_t>(old);
    }
    keys.At(action) = key == DefaultKey(action) ? 0 : static_cast<int32_t>(key);
    return true;
}

engine::Key KeyMap::FirstKeyDown(const engine::Input& input) {
    // Starts at 1 because 0 is no key in the bindings. If several keys go down in one frame, the
    // lowest code wins.
    for (int code = 1; code < engine::kKeyCount; ++code)
        if (input.GetKeyDown(static_cast<Key>(code))) return static_cast<Key>(code);
    return Key::Unknown;
}

std::string KeyMap::Name(engine::Key key) {
    std::string name = engine::KeyName(key);
    return name.empty() ? "#" + std::to_string(static_cast<int>(key)) : name;
}
