#pragma once
// What the things a bullet touches read from it. Implemented by the bullet components; a block
// layer finds it on the touching object and reads the flight direction and the power level.
#include <cstdint>

#include "engine/Core/Math.h"

class TankController;

class IBullet {
public:
    virtual ~IBullet() = default;

    // Arms a bullet taken from the pool: the tank that fired it, its damage before doubling,
    // speed in world units per second, power level (1 to 3), whether it deals double damage,
    // and the unit direction of flight.
    virtual void Initialize(TankController* tankController, int32_t damageData, float speed, int32_t level,
                            bool doubleDamage, engine::Vec2 velocityData) = 0;
    // The unit direction of flight (one of the four axis directions), not the speed.
    virtual engine::Vec2 GetVelocity() const = 0;
    virtual int32_t GetDamage() const = 0;
    virtual int32_t GetLevel() const = 0;
};
