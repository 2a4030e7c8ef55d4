#pragma once
// Swallows every touch while it is shown: the lucky wheels spin under it. Shown and hidden
// with an empty trigger; its template is one full-screen, see-through picture that catches
// the pointer.
#include "UI/PopupBase.h"

class PopupLockUI : public PopupBase<PopupLockUI> {
public:
    // The back key waits for it like every other input.
    void OnBackPressed() override {}

    static void Describe(engine::TypeBuilder<PopupLockUI>& t) { DescribePopupBase(t); }
};
