#include "UI/Popup/PopupWarning/PopupWarning.h"

#include "UI/Popup/SmallPopupSupport.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

void PopupWarning::Show(const std::string& animTriggerName, std::function<void()> showCallback,
                        std::function<void()> hideCallback) {
    PopupBase::Show(animTriggerName, std::move(showCallback), std::move(hideCallback));
    smallpopups::PlayAudio(AudioClipId::Warning2);
    // Every showing gets its own full time on screen: a second warning restarts the clock
    // instead of being cut short by the first one's timer.
    auto& scheduler = engine::Engine::Get().scheduler();
    if (_hideTimer) scheduler.Cancel(_hideTimer);
    _hideTimer = scheduler.Delay(
        kShowSeconds,
        [this] {
            _hideTimer = 0;
            Hide("");
        },
        gameObject());
}

void PopupWarning::OnDestroy() {
    if (_hideTimer && engine::Engine::Exists()) engine::Engine::Get().scheduler().Cancel(_hideTimer);
    _hideTimer = 0;
    PopupBase::OnDestroy();
}

void WarningBannerBridge::ShowWarning() {
    if (!smallpopups::CanShowPopups()) {
        engine::Log::Info("Warning banner: no popup canvas in this scene");
        return;
    }
    PopupWarning::GetInstance()->ShowWarning();
}
