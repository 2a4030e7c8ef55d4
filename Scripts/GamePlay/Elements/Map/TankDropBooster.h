#pragma once
// The delivery craft that flies across the battlefield, right to left, when the starting
// boosters are dropped. It plays its engine sound when it appears and removes itself after
// `destroyDuration` seconds.
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class TankDropBooster : public engine::Component {
public:
    // World units per second, to the left.
    float speed = 10.f;
    // Seconds left to live.
    float destroyDuration = 10.f;

    static void Describe(engine::TypeBuilder<TankDropBooster>& t);

protected:
    void OnEnable() override;
    void Update(float deltaTime) override;
};
