#pragma once
// Marks the one object of a scene under which every popup of that scene is created. A scene
// gets it from the template "CanvasPopup" (a screen canvas over the scene's own canvases, with
// this component, the canvas scaler and the tablet fix), listed first among the scene's
// objects so it exists before any start-up code asks for a popup:
//
//   "objects": [ { "template": "CanvasPopup", "name": "CanvasPopup" }, ... ]
//
// It registers itself while it exists, replacing the entry of an earlier scene's canvas, and
// covers a scene entered through the doors in the frame it is created.
#include "engine/Scene/GameObject.h"

class CanvasPopup : public engine::Component {
protected:
    void Awake() override;
    void OnDestroy() override;
};
