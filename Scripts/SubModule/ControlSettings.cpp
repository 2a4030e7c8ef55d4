/*
 * Links each control action to the field that stores its key, and lists the actions in a fixed
 * order, so code can walk the list and read or change bindings through At.
 */
#include "SubModule/ControlSettings.h"

int32_t& KeyBindings::At(ControlAction action) {
    switch (action) {
        case ControlAction::SteerUp:
            return steerUp;
        case ControlAction::SteerDown:
            return steerDown;
        case ControlAction::SteerLeft:
            return steerLeft;
        case ControlAction::SteerRight:
            return steerRight;
        case ControlAction::Fire:
            return fire;
        case ControlAction::Pause:
            return pause;
        case ControlAction::Booster1:
            return booster1;
        case ControlAction::Booster2:
            return booster2;
        case ControlAction::Booster3:
            return booster3;
        case ControlAction::Booster4:
            return booster4;
    }
    // Reached only by a value without a case above; writing through this result changes steerUp.
    return steerUp;
}

std::span<const ControlAction> AllControlActions() {
    // Static, because the returned span only points at the array. A new action needs an entry here
    // and a case in At.
    static constexpr ControlAction kAll[] = {
        ControlAction::SteerUp,  ControlAction::SteerDown, ControlAction::SteerLeft, ControlAction::SteerRight,
        ControlAction::Fire,     ControlAction::Pause,     ControlAction::Booster1,  ControlAction::Booster2,
        ControlAction::Booster3, ControlAction::Booster4,
    };
    return kAll;
}
