#pragma once
// Where the HUD puts the steering control, the fire button, the booster row and the pad /
// joystick switch for the player's control settings, on a safe area of a given size.
//
// Everything is in reference units of the HUD canvas, in the frame of the safe area: origin at
// its lower-left corner, y going up. The shipped layout (steering bottom-left, fire
// bottom-right, the boosters above the middle, the switch between the two) comes out unchanged
// for default settings.
//
// The rules, in order:
//   - each control is centred at its home place (mirrored when the sides are swapped) plus the
//     player's offset, at the player's size, and kept whole inside the safe area, no higher
//     than the booster row can step up over (kMaxLift);
//   - the fire button never covers the steering control: it moves aside, or up or down,
//     whichever is the smaller step;
//   - when a control reaches into the booster row or the switch, the switch joins the end of
//     the row and both step up, just above the controls under them; the battlefield above
//     gives up that much height (bandHeight).
#include "SubModule/ControlSettings.h"
#include "engine/Core/Math.h"
#include "engine/Platform/Device.h"

class ControlsLayout {
public:
    // The shipped HUD: a band 560 high at the bottom of the safe area.
    static constexpr float kBandHeight = 560.f;
    static constexpr float kSteerSize = 380.f;
    static constexpr engine::Vec2 kSteerHome{230.f, 250.f};  // x from the control's own edge
    static constexpr float kFireSize = 310.f;
    static constexpr engine::Vec2 kFireHome{215.f, 250.f};
    static constexpr engine::Vec2 kBoosterRowSize{560.f, 124.f};
    static constexpr float kBoosterRowTopGap = 6.f;  // from the top of the band
    static constexpr float kSwitchSize = 112.f;
    static constexpr float kSwitchHomeY = 110.f;  // centre, from the bottom
    static constexpr float kGap = 10.f;
    // Controls keep this far from the edges of the safe area (the shipped ones are further).
    static constexpr float kEdgeMargin = 16.f;
    // The round controls leave their square's corners empty: obstacles are kept from this share
    // of the half size.
    static constexpr float kBody = 0.94f;
    // At most this much the booster row steps up for the controls below it.
    static constexpr float kMaxLift = 260.f;

    struct Place {
        engine::Vec2 centre;
        float size = 0.f;
        engine::Rect Box() const { return {centre.x - size * 0.5f, centre.y - size * 0.5f, size, size}; }
    };
    struct Result {
        Place steer;
        Place fire;
        engine::Rect boosterRow;  // lower-left corner and size
        engine::Rect chooser;
        float bandHeight = kBandHeight;  // the top of the booster row plus its gap
        float steerAlpha = 1.f;
        float fireAlpha = 1.f;
        // The half of the safe area the floating joystick answers in (lower-left, size).
        engine::Rect steeringHalf;
    };

    // `area`: the safe area's size in reference units.
    static Result Compute(const ControlSettings& settings, engine::Vec2 area);

    // The offsets that put the control's centre at `centre` (what a drag to there asks for);
    // Compute then keeps it inside the rules.
    static void DragSteerTo(ControlSettings& settings, engine::Vec2 area, engine::Vec2 centre);
    static void DragFireTo(ControlSettings& settings, engine::Vec2 area, engine::Vec2 centre);

    // The highest a control's top may reach.
    static float TopLimit(engine::Vec2 area);

    static engine::Vec2 SteerHomeCentre(const ControlSettings& settings, engine::Vec2 area);
    static engine::Vec2 FireHomeCentre(const ControlSettings& settings, engine::Vec2 area);
};
