#pragma once
// Marks the one object of a scene under which every popup of that scene is created. Scenes
// get it from the template "CanvasPopup" (a screen canvas with this component); it registers
// itself while it exists, replacing the entry of an earlier scene's canvas.
#include "engine/Scene/GameObject.h"

class CanvasPopup : public engine::Component {
protected:
    void Awake() override;
    void OnDestroy() override;
};
