#pragma once
// The element of the cover layer (foliage). Cover has no code of its own: it has no collider,
// so it stops nothing, and its sorting layer draws it above the tanks to hide them.
#include "GamePlay/Elements/IElement.h"
#include "engine/Scene/GameObject.h"

class Cloud : public engine::Component, public IElement {
public:
    void Begin() override {}
    void End() override {}
};
