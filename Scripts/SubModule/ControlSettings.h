#pragma once
// How the player set up the controls: which side steers, how large and how see-through the
// steering control and the fire button are, where they were dragged to, whether the joystick
// floats, and the keys of a keyboard.
//
// Stored with the profile. A profile from before these settings reads every field as zero, so
// zero always means "as shipped": a size or an opacity of 0 is 100 %, an offset of 0 is the
// home place, a key of 0 is the action's default key.
#include <cstdint>
#include <span>

#include "SubModule/DefineClasses.h"

// What a key can be bound to, in the order the controls screen lists them.
#define IRONBRICK_CONTROL_ACTION(X)                                                                      \
    X(SteerUp, 0)                                                                                        \
    X(SteerDown, 1)                                                                                      \
    X(SteerLeft, 2) X(SteerRight, 3) X(Fire, 4) X(Pause, 5) X(Booster1, 6) X(Booster2, 7) X(Booster3, 8) \
        X(Booster4, 9)
IRONBRICK_DEFINE_ENUM(ControlAction, IRONBRICK_CONTROL_ACTION)

// One key (a keyboard scancode) per action; 0: the action's default key.
struct KeyBindings {
    int32_t steerUp = 0;
    int32_t steerDown = 0;
    int32_t steerLeft = 0;
    int32_t steerRight = 0;
    int32_t fire = 0;
    int32_t pause = 0;
    int32_t booster1 = 0;
    int32_t booster2 = 0;
    int32_t booster3 = 0;
    int32_t booster4 = 0;

    int32_t& At(ControlAction action);
    int32_t At(ControlAction action) const { return const_cast<KeyBindings*>(this)->At(action); }

    bool operator==(const KeyBindings&) const = default;
};

struct ControlSettings {
    static constexpr int32_t kMinSize = 70;  // percent of the shipped size
    static constexpr int32_t kMaxSize = 150;
    static constexpr int32_t kMinOpacity = 20;  // percent; fainter would be lost on the battlefield
    static constexpr int32_t kMaxOpacity = 100;
    // Reference units; far more than any screen, so a stored offset never overflows the layout.
    static constexpr int32_t kMaxOffset = 4'000;

    bool mirrored = false;          // steering on the right, fire on the left
    bool floatingJoystick = false;  // the joystick comes to where the thumb lands
    int32_t steerSize = 0;
    int32_t fireSize = 0;
    int32_t steerOpacity = 0;
    int32_t fireOpacity = 0;
    // From the home place in reference units; x counts towards the middle of the screen, so a
    // control moved inwards stays inwards when the sides are swapped.
    int32_t steerOffsetX = 0;
    int32_t steerOffsetY = 0;
    int32_t fireOffsetX = 0;
    int32_t fireOffsetY = 0;
    KeyBindings keys;

    // Sizes and opacities as factors (1 for a stored 0).
    float SteerScale() const { return Percent(steerSize); }
    float FireScale() const { return Percent(fireSize); }
    float SteerAlpha() const { return Percent(steerOpacity); }
    float FireAlpha() const { return Percent(fireOpacity); }

    static float Percent(int32_t stored) { return (stored == 0 ? 100 : stored) / 100.f; }

    bool operator==(const ControlSettings&) const = default;
};

// Every action in list order.
std::span<const ControlAction> AllControlActions();
