#pragma once
// The steering record of an enemy tank: its authored behaviour list and probe settings, and
// what the module measures and decides every physics step.
#include <array>
#include <cstddef>
#include <vector>

#include "SubModule/DefineClasses.h"
#include "engine/Core/Math.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/PhysicsLayers.h"

// The free axis directions of one step: at most four, kept in place so that refreshing them
// every step never allocates.
class AxisDirectionList {
public:
    static constexpr size_t kCapacity = 4;

    void Clear() { _count = 0; }
    void Add(engine::Vec2 direction) {
        if (_count < kCapacity) _items[_count++] = direction;
    }
    size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    engine::Vec2 operator[](size_t i) const { return _items[i]; }
    const engine::Vec2* begin() const { return _items.data(); }
    const engine::Vec2* end() const { return _items.data() + _count; }

private:
    std::array<engine::Vec2, kCapacity> _items{};
    size_t _count = 0;
};

struct EnemyMoveData {
    // Every probe of one tank sees at most this many colliders.
    static constexpr size_t kHitCapacity = 10;

    // Authored: the behaviours, in the order they are asked.
    std::vector<EEnemyMovement> movements;
    // Authored: obstacles for the free-direction probes.
    engine::LayerMask layerMask;
    // The current wanted direction (the move controller's answer).
    engine::Vec2 movementDirection{0.f, 0.f};
    // Seconds until the behaviours are asked again.
    float delayNextMove = 0.f;
    // Seconds of calm after each decision.
    float defaultDelayNextMove = 0.1f;
    // Mean interval of the Random behaviour.
    float randomDelayTime = 5.f;
    // How far the Cruise behaviour looks, in world units.
    float cruiseFindDistance = 1.5f;
    // Authored: what the Cruise behaviour can see.
    engine::LayerMask cruiseLayerMask;
    // The free axis directions, up, down, left, right order, refreshed every physics step.
    AxisDirectionList availableDirections;
    // The tank moved since the previous physics step and is not blocked.
    bool moving = false;
    // The tank's position at the previous physics step.
    engine::Vec2 prevPosition;
    // Shared by all probes of this tank.
    std::array<engine::RaycastHit, kHitCapacity> Hits{};
};
