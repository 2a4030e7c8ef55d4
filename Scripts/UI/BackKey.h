#pragma once
// The back key: Escape on the desktop, the phone's back button, a gamepad's B. One press closes
// the topmost popup the way its close button does (popups that must be answered ignore it); with
// no popup open it pauses the level on the game screen, asks whether to leave the game at the
// menu, and goes back to the menu from the other screens.
//
// Every scene gets it with its popup canvas (the template "CanvasPopup").
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

class BackKey : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<BackKey>&) {}

    // What one press does.
    void Press();

protected:
    void Update(float deltaTime) override;
};
