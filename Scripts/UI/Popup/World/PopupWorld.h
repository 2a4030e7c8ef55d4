#pragma once
// The world map: one area per alien region. It leads the player through the first-visit
// warning and tutorial, unveils the final region once the seven others are complete (its own
// warning and tutorial), and marks the end of the campaign with a tutorial and a banner. Each
// of these happens once per profile, until the reset (confirmed in a dialog, since it takes every
// region's progress away) puts the whole world back to its start.
//
// While a warning or a tutorial is on its way, `lockUI` is up and swallows taps on the map. It
// comes down only when no delayed step is left; hiding the popup cancels the steps still
// waiting (they run again at the next opening, since they are recorded only when they run).
// The delays run on unscaled time: the map may open over a finished level.
#include <functional>
#include <string>
#include <vector>

#include "UI/Popup/LevelPopupComponents.h"
#include "UI/PopupBase.h"
#include "engine/Core/Ref.h"
#include "engine/Time/Scheduler.h"
#include "engine/UI/UiButton.h"

class ManagerGenLevelData;
class ManagerUserData;

class PopupWorld : public PopupBase<PopupWorld> {
public:
    static constexpr float kStepDelay = 5.f;
    static constexpr float kBannerDelay = 6.f;

    engine::Ref<engine::GameObject> tamGiacQuy;
    engine::Ref<engine::GameObject> lockUI;
    engine::Ref<engine::GameObject> missionComplete;
    engine::Ref<engine::UiButton> buttonReset, buttonClose;
    std::string tutorial = "tutorial_7";

    static void Describe(engine::TypeBuilder<PopupWorld>& t);

    // The reset button asks first: a reset takes away every region's progress.
    void OnButtonResetPressed();
    // Every alien region back to its start; the map closes and the next opening is a fresh one.
    void ResetWorld();
    void OnButtonClosePressed() override;

    // The timed steps.
    void ShowTamGiacQuy();
    void ShowTutorial();
    void ShowEndGame();
    void ShowMissionComplete();

    // Records and shows a warning once per profile, its tutorial 5 s later.
    void ShowWarning(const std::string& content);

    bool locked() const;
    int pendingSteps() const { return static_cast<int>(_pending.size()); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RaiseLock();
    // Lowers the blocker unless a step is still waiting.
    void LowerLock();
    void Schedule(float seconds, void (PopupWorld::*step)());
    void CancelSteps();

    ManagerGenLevelData* _managerGenLevelData = nullptr;
    ManagerUserData* _managerUserData = nullptr;
    levelpopups::ButtonWiring _buttons;
    std::vector<engine::TimerId> _pending;
};
