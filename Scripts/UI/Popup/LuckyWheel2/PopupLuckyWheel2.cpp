/*
 * Runs the second wheel's popup: a press asks the wheel service for a spin, TurnOrRefuse either
 * turns the wheel or opens the out-of-tickets dialog, and OnWheelStopped then updates the screen
 * and shows the prize. Show restarts the spin count and the idle rotation, and Update drives both
 * kinds of turning through the same WheelTurn.
 */
#include "UI/Popup/LuckyWheel2/PopupLuckyWheel2.h"

#include <fmt/format.h>

#include "Manager/AnalyticsService/ManagerAnalytics.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/LuckyWheel2/ManagerLuckyWheel2.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/ClaimItems/PopupClaimItems.h"
#include "UI/Popup/LuckyWheel/PopupLuckyWheel.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

void PopupLuckyWheel2::Describe(engine::TypeBuilder<PopupLuckyWheel2>& t) {
    DescribePopupBase(t);
    t.Field("wheel", &PopupLuckyWheel2::wheel)
        .Field("segmentIcons", &PopupLuckyWheel2::segmentIcons)
        .Field("costIcon", &PopupLuckyWheel2::costIcon)
        .Field("costBalance", &PopupLuckyWheel2::costBalance)
        .Field("buttonSpin", &PopupLuckyWheel2::buttonSpin)
        .Field("buttonClose", &PopupLuckyWheel2::buttonClose);
}

void PopupLuckyWheel2::Awake() {
    PopupBase::Awake();
    _turn.SetWheel(wheel.Get());
    _buttons.Wire(buttonSpin, [this] { OnButtonSpinPressed(); });
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
}

void PopupLuckyWheel2::OnDestroy() {
    // The handlers capture `this`, so they come off the buttons before the popup goes.
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupLuckyWheel2::Show(const std::string& animTriggerName, std::function<void()> showCallback,
                            std::function<void()> hideCallback) {
    PopupBase::Show(animTriggerName, std::move(showCallback), std::move(hideCallback));
    Refresh();
    // A new show starts the count again, so its first two spins are long ones.
    _turn.ResetSpinCount();
    _turn.SetIdle(true);
}

void PopupLuckyWheel2::Update(float) { _turn.Step(engine::Engine::Get().time().unscaledDeltaTime); }

void PopupLuckyWheel2::Refresh() {
    if (auto* icon = costIcon.Get()) icon->SetSprite(smallpopups::ItemIcon(Items::SpinEquipment));
    if (auto* text = costBalance.Get())
        text->SetText(
            fmt::format("x{0}", ServiceLocator::GetService<ManagerUserData>()->GetBalance(Items::SpinEquipment)));
    const auto& segments = ServiceLocator::GetService<ManagerLuckyWheel2>()->configs->data;
    // Icons are paired with segments by index, so with unequal counts they are left as they were;
    // the cost icon and balance above are already set by then.
    if (segments.size() != segmentIcons.size()) {
        engine::Log::Warning("Cau hinh lucky wheel sai.");
        return;
    }
    for (size_t i = 0; i < segments.size(); ++i)
        if (engine::UiImage* icon = segmentIcons[i].Get()) icon->SetSprite(segments[i].icon);
}

void PopupLuckyWheel2::OnButtonSpinPressed() {
    // This has to come before SpinLuckyWheel2, which pays at once: a press during a turn would
    // otherwise take a second spin.
    if (_turn.turning()) return;
    TurnOrRefuse(this, _turn, ServiceLocator::GetService<ManagerLuckyWheel2>()->SpinLuckyWheel2(),
                 static_cast<int32_t>(segmentIcons.size()), [this](const WheelSpin& won) { OnWheelStopped(won); });
}

void PopupLuckyWheel2::OnWheelStopped(const WheelSpin& spin) {
    Refresh();
    smallpopups::DispatchUpdateCurrency();
    if (ServiceLocator::ServiceAvailable<ManagerAnalytics>())
        if (ManagerAnalytics* analytics = ServiceLocator::GetService<ManagerAnalytics>())
            analytics->LogEvent("conversion_lucky_wheel_2");
    // The prize was credited when the spin began, so a scene without popups skips just the
    // display.
    if (smallpopups::CanShowPopups()) PopupClaimItems::GetInstance()->Show(std::vector<ItemBalance>{spin.paid}, true);
}
