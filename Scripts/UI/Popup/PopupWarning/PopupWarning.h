#pragma once
// The boss warning banner. It appears without an animation, plays the warning siren and takes
// itself away 6.5 s (scaled game time: it belongs to the battle) after each showing.
#include "GamePlay/Elements/IWarningBanner.h"
#include "UI/PopupBase.h"
#include "engine/Time/Scheduler.h"

class PopupWarning : public PopupBase<PopupWarning>, public IWarningBanner {
public:
    static constexpr float kShowSeconds = 6.5f;

    static void Describe(engine::TypeBuilder<PopupWarning>& t) { DescribePopupBase(t); }

    // Shows the banner with an empty trigger.
    void ShowWarning() override { Show(""); }
    void Show(const std::string& animTriggerName = "", std::function<void()> showCallback = {},
              std::function<void()> hideCallback = {}) override;

protected:
    void OnDestroy() override;

private:
    engine::TimerId _hideTimer = 0;
};

// Registered as IWarningBanner for the whole process: the battlefield asks for the banner
// before any scene has created the popup, so this finds (or creates) the scene's PopupWarning
// at the moment of the warning. In a scene without a popup canvas nothing is shown.
class WarningBannerBridge : public IWarningBanner {
public:
    void ShowWarning() override;
};
