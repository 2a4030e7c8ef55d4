#pragma once
// Whether a tank wants to shoot: the player's fire button (registered in the ServiceLocator
// under this type) or an enemy's trigger module (a component of the enemy tank).
class IFireController {
public:
    virtual ~IFireController() = default;

    // Whether the tank should fire now; asked once per frame.
    virtual bool Fire() = 0;
    // Told after each shot that actually left the tank.
    virtual void RespondAfterFireABullet() = 0;
};
