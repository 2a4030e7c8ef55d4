#pragma once
#include <functional>
#include <string>

#include "Manager/IService.h"
#include "SubModule/DefineClasses.h"
#include "engine/Scene/GameObject.h"

// The advert service. For now it only holds its place in the boot order and the two requests
// the game's hooks call: no interstitial is ever due (the close action runs at once) and no
// rewarded advert is available (the reward action never runs).
class ManagerAdMulti : public engine::Component, public IService {
public:
    engine::Task<bool> Initialize() override { return engine::Task<bool>::FromResult(true); }
    void Destroy() override {}

    // `closeCallback` runs exactly once: when the advert has ended, whatever its result, or at
    // once when no interstitial is due.
    void ShowInterstitialAd(std::function<void()> closeCallback, UiName uiName, const std::string& description) {
        (void)uiName;
        (void)description;
        if (closeCallback) closeCallback();
    }
    // `userRewardEarnedCallback` runs only when the reward is earned or a skip-ad item is spent.
    void ShowRewardedAd(std::function<void()> userRewardEarnedCallback, UiName uiName, const std::string& description,
                        bool useSkipAd) {
        (void)userRewardEarnedCallback;
        (void)uiName;
        (void)description;
        (void)useSkipAd;
    }
};
