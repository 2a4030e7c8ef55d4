#pragma once
// Deactivates its object as soon as it is created: for objects a template keeps ready but
// hidden until code shows them.
#include "engine/Scene/GameObject.h"

class HideOnAwake : public engine::Component {
protected:
    void Awake() override { gameObject()->SetActive(false); }
};
