#pragma once
// The menu scene: the hub between levels. It shows the classic level, the currency counters,
// the tank carousel and a button for every other screen, with red dots on the buttons whose
// screens hold something for the player. On arrival it opens the doors, then opens automatic
// popups one at a time whenever no popup is showing: the starter-kit offer, the rating prompt,
// then the popup a screen of the game scene asked for (showUI).
//
// Automatic popups are offered at most once per visit of the menu: a declined starter kit comes
// back at the next visit, not at the next check, so it can never hold back the rating prompt or
// the requested popup. The rating prompt is recorded as shown only once its page is up.
//
// Sources: SceneMenu.cpp (start-up), SceneMenu.ButtonEvent.cpp (the screen buttons),
// SceneMenu.CheckAndShowPopup.cpp (automatic popups), SceneMenu.NotifyPoints.cpp (the dots).
#include <cstdint>
#include <string>

#include "Manager/Language/MultiLanguage.h"
#include "SubModule/DefineClasses.h"
#include "UI/Popup/LevelPopupComponents.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/Time/Scheduler.h"
#include "engine/UI/UiButton.h"

class ManagerSound;
class ManagerUi;
class ManagerUserData;
class ManagerEvents;

class SceneMenu : public engine::Component {
public:
    static constexpr float kDoorsOpenAfter = 0.5f;
    static constexpr float kPopupCheckEvery = 0.5f;
    static constexpr float kDotsRefreshEvery = 5.f;
    // The rating prompt waits for this many completed levels.
    static constexpr int32_t kRatePromptLevelTotal = 10;
    // The tutorial page that leads to the rating popup.
    static constexpr const char* kRateTutorialPage = "tutorial_6";

    // The popup the menu opens by itself at its next check; NotSet when none. It outlives
    // scenes (the game session keeps it): the lose popup sets it just before it goes home.
    static void ShowOnArrival(UiName screen);
    static UiName PendingOnArrival();
    static constexpr const char* giftDailyStr = "gift_daily";
    static constexpr const char* giftOnlineStr = "gift_online";

    engine::Ref<MultiLanguage> textLevel;
    engine::Ref<engine::GameObject> notifyQuest, notifySpin, notifyUpgrade, notifyTank, notifyDailyGift,
        notifyOnlineGift;
    engine::Ref<engine::UiButton> buttonStart, buttonWorld, buttonShop, buttonSpin, buttonBag, buttonUpgrade,
        buttonQuest, buttonCity, buttonSetting, buttonTank, buttonDailyGift, buttonOnlineGift, buttonScience;

    static void Describe(engine::TypeBuilder<SceneMenu>& t);

    // --- the screen buttons (SceneMenu.ButtonEvent.cpp)
    void OnBtnStartPressed();
    void OnBtnWorldPressed();
    void OnBtnShopPressed(const std::string& shopName = {});
    void OnBtnSpinPressed();
    void OnBtnBagPressed();
    void OnBtnUpgradePressed();
    void OnBtnQuestPressed();
    void OnButtonCityPressed();
    void OnBtnSettingPressed();
    void OnBtnTankPressed();
    void OnBtnDailyGiftPressed();
    void OnBtnHourlyGiftPressed();
    void OnButtonSciencePressed();
    void OnBtnTestPressed() {}
    void OnBtnTestLevelPressed(int32_t delta);

    // --- automatic popups (SceneMenu.CheckAndShowPopup.cpp)
    // Opens whatever showUI asks for, then forgets it. ArgumentOutOfRangeError naming "showUI"
    // for a screen the menu does not open.
    void ShowUI();
    void CheckAndShowPopup();
    bool ShowOfferGift();
    bool ShowPopupRate();
    bool checking() const { return _checkTimer != 0; }

    // --- dots (SceneMenu.NotifyPoints.cpp)
    void UpdateNotifyPoints();
    void UpdateNotifyGift();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Opens a screen built elsewhere by its class name; a missing one is logged and the player
    // is told the screen cannot open.
    void OpenScreen(const std::string& className, const std::string& trigger, std::function<void()> hideCallback = {});
    void OpenGift(const std::string& giftName);
    void PlayAudio(AudioClipId clip);
    static void SetDot(const engine::Ref<engine::GameObject>& dot, bool on);

    ManagerEvents* _managerEvents = nullptr;
    ManagerSound* _managerSound = nullptr;
    ManagerUi* _managerUi = nullptr;
    ManagerUserData* _managerUserData = nullptr;
    levelpopups::ButtonWiring _buttons;
    engine::TimerId _checkTimer = 0;
    engine::TimerId _dotsTimer = 0;
    // Automatic popups already offered in this visit.
    bool _offerGiftTried = false;
    bool _rateTried = false;
};
