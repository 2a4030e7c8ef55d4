#pragma once
// The doors that close over a scene that is being left: shown with "CloseDoor" and a show
// callback that loads the next scene once they have shut. The first activation plays the
// closing sound, the motion this popup makes.
#include "UI/PopupBase.h"

class PopupTransitionDoorOpen : public PopupBase<PopupTransitionDoorOpen> {
public:
    // The back key waits for it like every other input.
    void OnBackPressed() override {}

    static void Describe(engine::TypeBuilder<PopupTransitionDoorOpen>& t) { DescribePopupBase(t); }

protected:
    void OnEnable() override;

private:
    bool _soundPlayed = false;
};
