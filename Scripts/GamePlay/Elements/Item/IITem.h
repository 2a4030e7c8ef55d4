#pragma once
// What a pickup is, as the tank that touches it reads it.
#include <cstdint>

#include "SubModule/DefineClasses.h"

class IITem {
public:
    virtual ~IITem() = default;

    virtual Items GetItem() const = 0;
    // The amount; a pickup with a range draws it, so read it once per pickup.
    virtual int32_t GetValue() = 0;
    // A tank took the pickup (its effect is applied): the pickup sounds, counts for the daily
    // quests and leaves the battlefield. Only the tank that accepted it calls this, so a
    // pickup touched by a tank that cannot take it yet stays where it is.
    virtual void Collect() = 0;
};
