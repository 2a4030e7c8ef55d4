#pragma once
// Keeps the canvas of this object's reference layout whole on every screen shape. A canvas
// matched by height shows its full height but loses width on a screen narrower than the
// reference (a tall phone cuts the sides of a 1080-wide popup); matched by width it loses
// height on a squarer screen (a tablet cuts the top and bottom). So the canvas scales by
// whichever side is the tighter one: by width on screens narrower than the reference shape,
// by height on wider ones (tablets in both orientations, landscape windows). The reference
// rectangle then always fits, with room to spare along the other side.
#include "engine/Scene/GameObject.h"

class FixCanvasForIpad : public engine::Component {
public:
    // The match (0: by width, 1: by height) that keeps a reference of refWidth x refHeight
    // whole on a width x height screen.
    static float MatchFor(float width, float height, float refWidth, float refHeight);

protected:
    void Awake() override;
};
