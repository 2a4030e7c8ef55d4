#pragma once
// A diagnostic: runs, every frame, the same four probes the enemy steering uses (a circle of
// the tank's radius swept a short way up, down, left and right), so the probes can be watched
// in a debugger or profiler on a real tank. It keeps no result. When it starts it gives its
// object a square collider as wide as the tank's circle.
#include <array>

#include "engine/Core/Math.h"
#include "engine/Physics/Physics.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class TankController;

class TestRaycast : public engine::Component {
public:
    static constexpr size_t kHitBuffer = 10;

    // How far each probe sweeps.
    float checkDistance = 0.1f;
    // The circle collider's radius, read at start.
    float radius = 0.f;

    static void Describe(engine::TypeBuilder<TestRaycast>& t) { t.Field("checkDistance", &TestRaycast::checkDistance); }

    // Whether the last probe in `direction` met something other than this object (for tests).
    bool Probe(engine::Vec2 direction);

protected:
    void Start() override;
    void Update(float deltaTime) override;

private:
    TankController* _tankController = nullptr;
    engine::LayerMask _layerMask;
    std::array<engine::RaycastHit, kHitBuffer> _hits{};
};
