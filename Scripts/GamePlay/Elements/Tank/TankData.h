#pragma once
// The live numbers of one tank. Everything starts at zero; Default() gives the fields that
// have a default their starting value and leaves the others (move speed, damage, double-damage
// chance, full hit points) to the tank's configuration.
#include <cstdint>

#include "SubModule/DefineClasses.h"
#include "engine/Core/Math.h"

struct TankData {
    // The tank acts (controls read, modules driven) only while true.
    bool ready = false;
    // Read the fire controller each frame.
    bool fireEnable = false;
    // Read the move controller each frame.
    bool moveEnable = false;
    // Facing; bullets leave this way. Zero (no facing) only before Default().
    ObjectDirection viewDirection = static_cast<ObjectDirection>(0);
    // Wanted movement: an axis unit vector or (0, 0).
    engine::Vec2 movementDirection;
    // The fire controller wants to fire this frame.
    bool fire = false;
    // Seconds until the next shot may leave.
    float fireRemainingDuration = 0.f;
    // Bullet power, 1 to 3.
    int32_t bulletLevel = 0;
    // Shots in flight, and their limit.
    int32_t bulletCount = 0;
    int32_t bulletMaxCount = 0;
    // Damage taken.
    int32_t hpLost = 0;
    // Speed factor: the body's velocity is this times the movement direction.
    float moveSpeed = 0.f;
    // Seconds of pause after each shot.
    float fireCooldown = 0.f;
    // World units per second.
    float bulletSpeed = 0.f;
    // Damage of one bullet.
    int32_t damage = 0;
    // Percent chance that a shot deals double damage.
    float doubleDamagePercent = 0.f;
    // Full hit points.
    int32_t originHP = 0;
    // Score unit for destroying this tank (the level adds ten times it).
    int32_t destroyScore = 0;

    int32_t hp() const { return originHP - hpLost; }

    void Default();
    void Initialize() { Default(); }
};
