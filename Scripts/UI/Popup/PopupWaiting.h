#pragma once
// A spinner over a dim backdrop. Its picture starts turning the first time the popup becomes
// active and keeps turning, on unscaled time, until the popup is destroyed.
#include "UI/PopupBase.h"
#include "engine/Time/Tween.h"

class PopupWaiting : public PopupBase<PopupWaiting> {
public:
    // The back key waits for it like every other input.
    void OnBackPressed() override {}

    // The object that spins.
    engine::Ref<engine::GameObject> image;

    static void Describe(engine::TypeBuilder<PopupWaiting>& t) {
        DescribePopupBase(t);
        t.Field("image", &PopupWaiting::image);
    }

    const engine::TweenHandle& RotateTween() const { return rotate; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::TweenHandle rotate;
    bool _started = false;
};
