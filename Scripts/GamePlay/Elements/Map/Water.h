#pragma once
// The element of the water layer. Water has no code of its own: it stops tanks and lets bullets
// pass through its physics layer, and is drawn under the tanks by its sorting layer.
#include "GamePlay/Elements/IElement.h"
#include "engine/Scene/GameObject.h"

class Water : public engine::Component, public IElement {
public:
    void Begin() override {}
    void End() override {}
};
