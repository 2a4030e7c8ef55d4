#pragma once
// Marks the battlefield's boundary walls. It has no behaviour: the walls' colliders on the
// "Bound" physics layer do the stopping.
#include "engine/Scene/GameObject.h"

class Bound : public engine::Component {};
