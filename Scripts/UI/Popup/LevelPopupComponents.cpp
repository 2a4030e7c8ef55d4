/*
 * Registers the popups around a level with the component registry and connects the level's result
 * screens to them. While a LevelPopupScreens object exists it is the ILevelScreens service, and
 * each of its calls is passed on to the matching popup.
 */
#include "UI/Popup/LevelPopupComponents.h"

#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/PopupDifficult.h"
#include "UI/Popup/PopupLose/PopupLose.h"
#include "UI/Popup/PopupPause.h"
#include "UI/Popup/PopupRevive.h"
#include "UI/Popup/PopupWin/PopupWin.h"
#include "UI/Popup/PopupWin/UIItemCollectDetail.h"
#include "UI/Popup/Start/Elements/UITankDecor.h"
#include "UI/Popup/Start/PopupStart.h"
#include "UI/Scene/CanvasPopup.h"
#include "UI/SceneTransition.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

void RegisterLevelPopupComponents(engine::ComponentRegistry& registry) {
    registry.Register<PopupStart>("PopupStart");
    registry.Register<UITankDecor>("UITankDecor");
    registry.Register<PopupPause>("PopupPause");
    registry.Register<PopupRevive>("PopupRevive");
    registry.Register<PopupWin>("PopupWin");
    registry.Register<UIItemCollectDetail>("UIItemCollectDetail");
    registry.Register<PopupLose>("PopupLose");
    registry.Register<PopupDifficult>("PopupDifficult");
    // The screens object is registered along with the popups, since it is a component of the scene
    // too.
    registry.Register<LevelPopupScreens>("LevelPopupScreens");
}

namespace levelpopups {

void ChangeScene(const std::string& sceneName) {
    if (ServiceLocator::ServiceAvailable<CanvasPopup>())
        SceneTransition::LoadScene(sceneName);
    else
        engine::Engine::Get().world().LoadScene(sceneName);
}

void PlayAudio(AudioClipId clip) {
    if (ManagerSound* sound = ServiceLocator::TryGetService<ManagerSound>()) sound->PlayAudio(clip);
}

}  // namespace levelpopups

void LevelPopupScreens::Awake() {
    ServiceLocator::AddService<ILevelScreens>(this);
    // Runs as each scene with this object starts, so boosters carried over by the start popup are
    // restored there.
    PopupStart::RestoreCarriedBoosters();
}

// Takes the service out again, so the locator does not keep a pointer to a destroyed component.
void LevelPopupScreens::OnDestroy() { ServiceLocator::RemoveService<ILevelScreens>(this); }

void LevelPopupScreens::ShowRevive(std::function<void()> reviveCallback, std::function<void()> timeoutCallback) {
    // The callbacks are set before Show, so the offer never appears without its two outcomes.
    PopupRevive::GetInstance()->SetReviveCallback(std::move(reviveCallback), std::move(timeoutCallback))->Show("Show");
}

void LevelPopupScreens::ShowWin() { PopupWin::GetInstance()->Show("Show"); }

void LevelPopupScreens::ShowLose() { PopupLose::GetInstance()->Show("Show"); }
