#pragma once
// Which keyboard key does what, from the profile's bindings.
//
// Every action has one key the player can change; until it is changed it is the shipped key
// (the arrows, Space, P, 1 to 4). The shipped second keys (W A S D for steering, Enter and the
// keypad's Enter for fire) keep working beside an unchanged action, unless the player has put
// one of them on another action: then it does only that.
#include <span>
#include <string>

#include "SubModule/ControlSettings.h"
#include "engine/Input/Input.h"

class KeyMap {
public:
    static engine::Key DefaultKey(ControlAction action);
    // The one key of the action: the bound one, else the default.
    static engine::Key KeyOf(const KeyBindings& keys, ControlAction action);
    // Held / went down this frame, by the action's key or a second key it still has.
    static bool Held(const KeyBindings& keys, ControlAction action, const engine::Input& input);
    static bool Pressed(const KeyBindings& keys, ControlAction action, const engine::Input& input);

    // Puts `key` on `action`. An action that had the key takes the action's old key instead,
    // so no key does two things. False (nothing changed) for a key that cannot be bound: the
    // back key, or none.
    static bool Bind(KeyBindings& keys, ControlAction action, engine::Key key);
    static bool Bindable(engine::Key key);
    // The first key that went down this frame, if any (Unknown otherwise).
    static engine::Key FirstKeyDown(const engine::Input& input);
    // The key's printed name, upper-case letters and all.
    static std::string Name(engine::Key key);

private:
    static std::span<const engine::Key> SecondKeys(ControlAction action);
    static bool Usable(const KeyBindings& keys, ControlAction action, engine::Key second);
};
