#pragma once
namespace engine {

// The 2D physics world. The engine steps it once per fixed step, after FixedUpdate.
class Physics {
public:
    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void Step(float fixedDelta);
};

}  // namespace engine
