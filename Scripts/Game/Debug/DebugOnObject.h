#pragma once
#include "engine/Scene/GameObject.h"

// Hides objects that were authored for development only.
class DebugOnObject : public engine::Component {
protected:
    void Start() override { gameObject()->SetActive(false); }
};
