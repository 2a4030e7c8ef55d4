#pragma once
// On a tablet (screen sides closer than 1.55 : 1) the canvas of this object scales by its
// width, so a phone layout keeps its full width on a squarer screen; on a phone the authored
// match stays.
#include "engine/Scene/GameObject.h"

class FixCanvasForIpad : public engine::Component {
protected:
    void Awake() override;
};
