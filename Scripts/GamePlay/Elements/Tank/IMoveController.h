#pragma once
// Where a tank wants to go: the player's on-screen controls (registered in the ServiceLocator
// under this type) or an enemy's steering module (a component of the enemy tank).
#include "engine/Core/Math.h"

class IMoveController {
public:
    virtual ~IMoveController() = default;

    // The direction the tank should move now: one of the four axis unit vectors, or (0, 0).
    virtual engine::Vec2 MovementDirection() = 0;
};
