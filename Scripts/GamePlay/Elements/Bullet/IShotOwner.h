#pragma once
// What fired a tracked bullet: told when the bullet leaves the field, so it can count the shot
// back. Lets the bullet know its gun without knowing the gun's class.
#include <cstdint>

class IShotOwner {
public:
    virtual ~IShotOwner() = default;
    virtual void ReleaseBullet(uint64_t shotId) = 0;
};
