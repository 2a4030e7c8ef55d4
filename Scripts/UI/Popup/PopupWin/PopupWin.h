#pragma once
// The win popup: the victory banner, the rewards the level credited counted up row by row (the
// items picked up, then each kind of destroyed tank and what it paid), the bonus claim that
// pays the level's rewards three times more for a rewarded advert, and the way on: the next
// level through the start popup, the world map when the region has no level left, or home.
#include <map>
#include <vector>

#include "SubModule/DefineClasses.h"
#include "UI/Popup/LevelPopupComponents.h"
#include "UI/Popup/PopupWin/UIItemCollectDetail.h"
#include "UI/PopupBase.h"
#include "engine/Core/Ref.h"
#include "engine/UI/UiButton.h"

class LevelViewController;
class ManagerAdMulti;
class ManagerEvents;
class ManagerGenLevelData;
class ManagerUserData;

// The counting rows of a result popup, at most one per item where the popup asks for it.
class ResultRows {
public:
    // Adds `amount` to the cached row of `item` (after `delay`) or makes a new row under
    // `container`; a new row is remembered for the item when `cached` (an existing entry stays).
    UIItemCollectDetail* Add(const engine::TemplateRef& rowTemplate, engine::GameObject* container, Items item,
                             int32_t amount, float delay, bool cached);
    UIItemCollectDetail* Cached(Items item) const;
    const std::vector<engine::Ref<UIItemCollectDetail>>& all() const { return _all; }

private:
    std::map<Items, engine::Ref<UIItemCollectDetail>> _cachedDetails;
    std::vector<engine::Ref<UIItemCollectDetail>> _all;
};

class PopupWin : public PopupBase<PopupWin> {
public:
    // A result is answered with one of its buttons; the back key does not skip it.
    void OnBackPressed() override {}

    static constexpr float kBannerIdleAfter = 2.16f;
    static constexpr float kDestroyedRowStep = 0.5f;
    static constexpr int32_t kBonusMultiplier = 3;

    // The victory banner's animator ("idle" once the entrance has played).
    engine::Ref<engine::Animator> skeletonGraphic;
    engine::Ref<engine::GameObject> destroyedTanksContainer;
    engine::Ref<engine::GameObject> rewardContainer;
    engine::TemplateRef rewardRowTemplate;
    engine::TemplateRef doubleRewardRowTemplate;
    engine::TemplateRef destroyedTankRowTemplate;
    engine::Ref<engine::GameObject> x2Reward;
    engine::Ref<engine::GameObject> btnNextLevel;
    engine::Ref<engine::GameObject> btnWorld;
    engine::Ref<engine::UiButton> buttonX2Reward, buttonNext, buttonWorld, buttonHome;

    static void Describe(engine::TypeBuilder<PopupWin>& t);

    // The show animation's end: the rows of the level's rewards.
    void OnShowVictoryComplete();
    void OnButtonX2RewardPressed();
    void OnButtonNextPressed();
    void OnButtonWorldPressed();
    void OnButtonHomePressed();

    const ResultRows& rows() const { return _rows; }
    bool rowsShown() const { return _rowsShown; }

    void OnAnimationEvent(const std::string& name) override;

protected:
    void Awake() override;
    void Start() override;
    void Ready() override;
    void OnDestroy() override;

private:
    void SetButtons();

    LevelViewController* _levelViewController = nullptr;
    ManagerAdMulti* _managerAd = nullptr;
    ManagerEvents* _managerEvents = nullptr;
    ManagerGenLevelData* _managerGenLevelData = nullptr;
    ManagerUserData* _managerUserData = nullptr;
    levelpopups::ButtonWiring _buttons;
    ResultRows _rows;
    bool _rowsShown = false;
    bool _bonusTaken = false;
    bool _leaving = false;
};
