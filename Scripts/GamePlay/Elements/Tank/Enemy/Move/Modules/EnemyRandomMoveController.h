#pragma once
// The roamer's rule: every few seconds, at a crossing (three or more free directions), turn a
// random way. A timer that runs out in a corridor waits for the next crossing.
#include "GamePlay/Elements/Tank/Enemy/Move/Modules/BaseEnemyMoveModules.h"

class EnemyRandomMoveController : public BaseEnemyMoveModules {
public:
    // Free directions that make a crossing.
    static constexpr size_t kCrossingDirections = 3;
    // The interval is randomDelayTime times a factor in this range.
    static constexpr float kMinDelayFactor = 0.8f;
    static constexpr float kMaxDelayFactor = 1.2f;

    bool Update(float deltaTime, engine::Vec2& direction) override;

    float NextRandomTime() const { return _nextRandomTime; }

private:
    float _nextRandomTime = 0.f;
};
