#pragma once
// The popups around one level (start, pause, revive, win, lose, difficulty), the game scene's
// result screens that the level controller opens through ILevelScreens, and the menu scene.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GamePlay/Controller/ILevelScreens.h"
#include "SubModule/DefineClasses.h"
#include "UI/Popup/DebugPopups.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiButton.h"
#include "UI/Popup/SmallPopupSupport.h"

void RegisterLevelPopupComponents(engine::ComponentRegistry& registry);

namespace levelpopups {

// Every scene change from these screens goes through the doors; a scene without a popup
// canvas (a bare tool scene) loads directly.
void ChangeScene(const std::string& sceneName);
// The sound service's clip, silent in a process without one.
void PlayAudio(AudioClipId clip);
// The click listeners a screen adds to its authored buttons: one kind for every popup.
using ButtonWiring = smallpopups::ButtonWiring;

// The ways of the --popup aid (DebugPopups.h) to the result popups: the revive offer after the
// level is lost, the win once a few enemies are down, the lose popup after the revive offer is
// declined.
debugpopups::FollowUp DebugLoseTheLevel();
debugpopups::FollowUp DebugWinTheLevel();
debugpopups::FollowUp DebugLoseAndDecline();

}  // namespace levelpopups

// The game scene's result screens: the revive offer, the win and the lose popups. One object of
// the game scene carries it; it registers itself for the level controller while it exists.
class LevelPopupScreens : public engine::Component, public ILevelScreens {
public:
    static void Describe(engine::TypeBuilder<LevelPopupScreens>&) {}

    void ShowRevive(std::function<void()> reviveCallback, std::function<void()> timeoutCallback) override;
    void ShowWin() override;
    void ShowLose() override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
