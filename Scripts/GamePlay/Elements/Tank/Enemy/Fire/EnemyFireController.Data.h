#pragma once
// The trigger record of an enemy tank: its authored sight and what the module decides.
#include <array>
#include <cstddef>

#include "engine/Physics/Physics.h"
#include "engine/Physics/PhysicsLayers.h"

struct BotRandomFireData {
    static constexpr size_t kHitCapacity = 10;

    // The AI runs only while true.
    bool Ready = false;
    // The tank should fire (the answer of Fire()).
    bool Fire = false;
    // Mean seconds between decisions; fixed when the module gets its tank.
    float Cooldown = 0.f;
    // Seconds to the next decision.
    float RemainingDuration = 0.f;
    // Authored: what the sight probe can see.
    engine::LayerMask layerMask;
    // Authored: radius of the sight probe, world units.
    float checkRadius = 0.2f;
    // Authored: reach of the sight probe, world units.
    float cruiseFindDistance = 3.f;
    // Percent chance to fire at the current decision.
    float firePercent = 0.f;
    // Results of the sight probe.
    std::array<engine::RaycastHit, kHitCapacity> Hits{};
};
