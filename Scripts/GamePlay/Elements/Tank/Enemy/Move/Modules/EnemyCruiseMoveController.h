#pragma once
// The hunter's rule: look along the four axes for an allied object (tag "Ally") in plain
// sight within cruiseFindDistance; drive toward the first one seen, or, once it is within four
// collider radii, stop and face it so the gun bears on it.
#include <array>

#include "GamePlay/Elements/Tank/Enemy/Move/Modules/BaseEnemyMoveModules.h"

namespace engine {
class GameObject;
}

class EnemyCruiseMoveController : public BaseEnemyMoveModules {
public:
    // The tag of what the hunter goes after.
    static constexpr const char* kTargetTag = "Ally";
    // Closer than this many (unscaled) collider radii the hunter stops and aims.
    static constexpr float kStopRadii = 4.f;

    bool Update(float deltaTime, engine::Vec2& direction) override;

private:
    // The first object the ray along `direction` meets that is not the tank itself; null when
    // it meets none.
    const engine::GameObject* FirstSeen(engine::Vec2 direction);

    std::array<engine::Vec2, 4> _cruiseDirections{engine::Vec2::Up(), engine::Vec2::Down(), engine::Vec2::Left(),
                                                  engine::Vec2::Right()};
};
