#pragma once
// The revive offer after a defeat: a countdown bar, a revive for gold, a revive for a rewarded
// advert, and "no thanks". Exactly one of the level controller's two actions runs: the revive
// or the time-out.
//
// Once either has started (the hide animation is running) further presses do nothing, and a
// price is taken only while the revive is still to come, so a second tap cannot pay twice. The
// countdown stops while an advert plays, so a watched advert cannot arrive after the time-out;
// an advert that brings no reward starts it again from the full length.
#include <functional>

#include "UI/Popup/LevelPopupComponents.h"
#include "UI/PopupBase.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiText.h"

class ManagerAdMulti;
class ManagerUserData;

class PopupRevive : public PopupBase<PopupRevive> {
public:
    engine::Ref<engine::RectTransform> progressBar;
    engine::Ref<engine::UiText> textCost;
    engine::Ref<engine::UiButton> buttonReviveGold;
    engine::Ref<engine::UiButton> buttonReviveAd;
    engine::Ref<engine::UiButton> buttonNoThanks;
    float defaultProgress = 5.f;

    static void Describe(engine::TypeBuilder<PopupRevive>& t);

    // Keeps both actions (replacing earlier ones) and returns the popup for the caller's Show.
    PopupRevive* SetReviveCallback(std::function<void()> reviveCallback, std::function<void()> timeoutCallback);

    void OnButtonReviveByGoldPressed();
    void OnButtonReviveByAdPressed();
    // "No thanks": the time-out at once.
    void OnButtonClosePressed() override;

    float progress() const { return _progress; }
    bool progressing() const { return _progressing; }
    // A revive or the time-out has started; the offer is answered.
    bool answered() const { return _answered; }
    bool waitingForAd() const { return _waitingForAd; }

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void TimeOut();
    void Revive();
    // Pays the price if the revive is still to come and the gold is there.
    bool PayAndRevive();
    void RestartCountdown();
    void DrawBar(float fraction);
    void OnAdvertEnded(bool rewarded);

    ManagerAdMulti* _managerAd = nullptr;
    ManagerUserData* _managerUserData = nullptr;
    float _progress = 0.f;
    bool _progressing = false;
    engine::Vec2 _progressOriginSize;
    std::function<void()> _reviveCallback;
    std::function<void()> _timeoutCallback;
    levelpopups::ButtonWiring _buttons;
    bool _answered = false;
    bool _waitingForAd = false;
};
