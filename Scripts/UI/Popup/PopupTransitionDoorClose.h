#pragma once
// The closed doors a scene starts behind. The scene shows them with an empty trigger as soon
// as it starts and hides them with "OpenDoor" when it is ready; the opened doors deactivate
// themselves when their animation ends. The first activation plays the opening sound, the
// motion this popup makes.
#include "UI/PopupBase.h"

class PopupTransitionDoorClose : public PopupBase<PopupTransitionDoorClose> {
public:
    // The back key waits for it like every other input.
    void OnBackPressed() override {}

    static void Describe(engine::TypeBuilder<PopupTransitionDoorClose>& t) { DescribePopupBase(t); }

protected:
    void OnEnable() override;

private:
    bool _soundPlayed = false;
};
