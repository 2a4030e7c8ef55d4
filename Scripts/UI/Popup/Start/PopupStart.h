#pragma once
// Before a level: its mission and targets as the level generator prepared them, the starting
// boosters to take along (ButtonBooster buttons of the layout), and play. It opens in the menu
// and in the game scene (after a win, a defeat or a replay from the pause popup); its content is
// rebuilt every time it becomes active.
//
// The booster choice is kept by the level controller's static list, not here, so it survives
// the change to the game scene. Closing the popup puts every chosen booster back.
#include <vector>

#include "Configs/ConfigRef.h"
#include "Configs/GamePlayConfigs.h"
#include "Manager/Language/MultiLanguage.h"
#include "UI/Popup/LevelPopupComponents.h"
#include "UI/PopupBase.h"
#include "engine/Core/Ref.h"
#include "engine/UI/UiButton.h"

class ManagerAdMulti;
class ManagerGenLevelData;
class ManagerUserData;
class UITargetRemaining;

class PopupStart : public PopupBase<PopupStart> {
public:
    ConfigRef<GamePlayConfigs> gameplayConfigs;
    engine::TemplateRef targetRowTemplate;
    engine::Ref<engine::GameObject> container;
    engine::Ref<MultiLanguage> title;
    engine::Ref<MultiLanguage> textLevel;
    engine::Ref<engine::UiButton> buttonPlay;
    engine::Ref<engine::UiButton> buttonPlayByAd;
    engine::Ref<engine::UiButton> buttonClose;
    // Play shows a "replay" interstitial first. Cleared on every activation; nothing sets it
    // today, the pause popup's replay only logs that it would.
    bool showAdOnPlay = false;

    static void Describe(engine::TypeBuilder<PopupStart>& t);

    // The language key of a mission's title.
    static const char* TitleKey(EGameMode gameMode);

    void OnButtonPlayPressed();
    void OnButtonPlayByAdPressed();
    // Puts the chosen boosters back, then the ordinary close.
    void OnButtonClosePressed() override;

    // A level left while its own booster drop still runs (a replay from the pause popup) empties
    // the booster list as it goes; the choice made here is carried over the change and handed
    // back as the next scene starts. With no drop running the list survives by itself and the
    // hand-back adds nothing (a booster is listed once).
    static void RestoreCarriedBoosters();

    const std::vector<engine::Ref<UITargetRemaining>>& targetRows() const { return _targetRows; }
    // The scene change has been asked for (a second tap on Play does nothing).
    bool entering() const { return _entering; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Refresh();
    void EnterLevel();

    ManagerAdMulti* _managerAd = nullptr;
    ManagerGenLevelData* _managerGenLevelData = nullptr;
    ManagerUserData* _managerUserData = nullptr;
    levelpopups::ButtonWiring _buttons;
    std::vector<engine::Ref<UITargetRemaining>> _targetRows;
    bool _entering = false;
};
