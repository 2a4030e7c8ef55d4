#pragma once
// The lose popup: the defeat banner, the enemies destroyed and what the level still paid (as
// credited to the profile) counted up, the bonus claim for a rewarded advert, replay (through the
// start popup) or home, and shortcuts that go home and ask the menu to open one of its screens
// on arrival.
#include "UI/Popup/LevelPopupComponents.h"
#include "UI/Popup/PopupWin/PopupWin.h"
#include "UI/PopupBase.h"
#include "engine/Core/Ref.h"
#include "engine/UI/UiButton.h"

class LevelViewController;
class ManagerAdMulti;
class ManagerEvents;
class ManagerGenLevelData;
class ManagerUserData;

class PopupLose : public PopupBase<PopupLose> {
public:
    // A result is answered with one of its buttons; the back key does not skip it.
    void OnBackPressed() override {}

    engine::Ref<engine::Animator> skeletonGraphic;
    engine::TemplateRef rewardRowTemplate;
    engine::TemplateRef doubleRewardRowTemplate;
    engine::Ref<engine::GameObject> x2Reward;
    engine::Ref<engine::GameObject> claim;
    engine::Ref<engine::GameObject> rewardContainer;
    // The destroyed enemies' rows and their header; with nothing destroyed both are left out and
    // the rewards' header and rows (`rewardsHeader`, `rewardContainer`) take their place.
    engine::TemplateRef destroyedTankRowTemplate;
    engine::Ref<engine::GameObject> destroyedTanksContainer;
    engine::Ref<engine::GameObject> destroyedHeader;
    engine::Ref<engine::GameObject> rewardsHeader;
    engine::Ref<engine::UiButton> buttonX2Reward, buttonReplay, buttonHome;
    engine::Ref<engine::UiButton> buttonTank, buttonUpgrade, buttonSpin, buttonScience;

    static void Describe(engine::TypeBuilder<PopupLose>& t);

    void OnShowLoseComplete();
    void OnButtonX2RewardPressed();
    void OnButtonReplayPressed();
    void OnButtonHomePressed();
    // The shortcuts: home, with the menu asked to open that screen.
    void OnButtonShortcutPressed(UiName screen);

    const ResultRows& rows() const { return _rows; }
    bool rowsShown() const { return _rowsShown; }
    void OnAnimationEvent(const std::string& name) override;

protected:
    void Awake() override;
    void Start() override;
    void Ready() override;
    void OnDestroy() override;

private:
    void GoHome();
    void LeaveOutDestroyedSection();

    LevelViewController* _levelViewController = nullptr;
    ManagerAdMulti* _managerAd = nullptr;
    ManagerGenLevelData* _managerGenLevelData = nullptr;
    ManagerEvents* _managerEvents = nullptr;
    ManagerUserData* _managerUserData = nullptr;
    levelpopups::ButtonWiring _buttons;
    ResultRows _rows;
    bool _rowsShown = false;
    bool _bonusTaken = false;
    bool _leaving = false;
};
