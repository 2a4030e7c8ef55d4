#include "engine/Physics/Physics.h"

namespace engine {

Physics::Physics() = default;
Physics::~Physics() = default;
void Physics::Step(float) {}

}  // namespace engine
