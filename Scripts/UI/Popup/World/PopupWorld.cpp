/*
 * Sequences the one-off announcements of the world map. Activation checks region progress and the
 * content flags in ManagerUserData, then either shows the final region and banner at once or
 * queues delayed steps. A step runs from the scheduler and may queue another. The steps share
 * `_pending`, which decides whether the tap blocker may come down, and `tutorial`, the page name
 * read when ShowTutorial runs. Awake has to fetch the managers first, since OnEnable and Start use
 * them unchecked.
 */
#include "UI/Popup/World/PopupWorld.h"

#include <algorithm>

#include "Manager/City/WorldRegions.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/PopupConfirm/PopupConfirm.h"
#include "UI/Popup/PopupWarning/PopupWarning.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/Popup/Tutorial/PopupTutorial.h"
#include "engine/Engine.h"

void PopupWorld::Describe(engine::TypeBuilder<PopupWorld>& t) {
    DescribePopupBase(t);
    t.Field("tamGiacQuy", &PopupWorld::tamGiacQuy)
        .Field("lockUI", &PopupWorld::lockUI)
        .Field("missionComplete", &PopupWorld::missionComplete)
        .Field("buttonReset", &PopupWorld::buttonReset)
        .Field("buttonClose", &PopupWorld::buttonClose)
        .Field("tutorial", &PopupWorld::tutorial);
}

void PopupWorld::Awake() {
    PopupBase::Awake();
    _managerGenLevelData = ServiceLocator::GetService<ManagerGenLevelData>();
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    _buttons.Wire(buttonReset, [this] { OnButtonResetPressed(); });
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
}

void PopupWorld::OnDestroy() {
    CancelSteps();
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupWorld::OnEnable() {
    PopupBase::OnEnable();
    WorldRegions world(*_managerUserData, *_managerGenLevelData);
    if (world.IsFinalRegionAvailable()) {
        // Already announced: ShowWarning will find the flag set, so the area appears at once with
        // no warning or delay.
        if (_managerUserData->IsShowedContent(WorldRegions::kWorldWarningTamGiacQuy)) {
            ShowTamGiacQuy();
        } else {
            // The flag is still unset, so the reveal and its warning come after 5 s and the
            // tutorial 5 s later, about 10 s from opening.
            RaiseLock();
            tutorial = "tutorial_8";
            Schedule(kStepDelay, &PopupWorld::ShowTamGiacQuy);
        }
    } else if (engine::GameObject* area = tamGiacQuy.Get()) {
        area->SetActive(false);
    }
    const bool finished = world.IsGameFinished();
    if (finished && !_managerUserData->IsShowedContent(WorldRegions::kEndGameTutorial)) {
        RaiseLock();
        if (engine::GameObject* banner = missionComplete.Get()) banner->SetActive(false);
        // The tutorial step at 5 s calls LowerLock while the banner step at 6 s is still pending,
        // so the blocker stays up until the banner shows.
        Schedule(kStepDelay, &PopupWorld::ShowEndGame);
        Schedule(kBannerDelay, &PopupWorld::ShowMissionComplete);
        return;
    }
    if (engine::GameObject* banner = missionComplete.Get()) banner->SetActive(finished);
}

void PopupWorld::Start() { ShowWarning(WorldRegions::kWorldWarning); }

void PopupWorld::OnDisable() {
    CancelSteps();
    if (engine::GameObject* blocker = lockUI.Get()) blocker->SetActive(false);
    PopupBase::OnDisable();
}

bool PopupWorld::locked() const {
    engine::GameObject* blocker = lockUI.Get();
    return blocker && blocker->activeSelf();
}

void PopupWorld::RaiseLock() {
    if (engine::GameObject* blocker = lockUI.Get()) blocker->SetActive(true);
}

void PopupWorld::LowerLock() {
    if (!_pending.empty()) return;
    if (engine::GameObject* blocker = lockUI.Get()) blocker->SetActive(false);
}

void PopupWorld::Schedule(float seconds, void (PopupWorld::*step)()) {
    // The id is known only once Delay returns, so the callback reads it through shared storage
    // that is filled in afterwards.
    auto id = std::make_shared<engine::TimerId>(0);
    *id = engine::Engine::Get().scheduler().Delay(
        seconds,
        [this, step, id] {
            // Removed before the step runs: the step may call LowerLock, which would otherwise
            // count this timer as still waiting and leave the blocker up.
            _pending.erase(std::remove(_pending.begin(), _pending.end(), *id), _pending.end());
            (this->*step)();
        },
        gameObject(), true);
    _pending.push_back(*id);
}

void PopupWorld::CancelSteps() {
    // OnDestroy also comes through here, so the scheduler is touched only while the engine exists.
    if (engine::Engine::Exists())
        for (engine::TimerId id : _pending) engine::Engine::Get().scheduler().Cancel(id);
    _pending.clear();
}

void PopupWorld::ShowWarning(const std::string& content) {
    if (_managerUserData->IsShowedContent(content)) {
        LowerLock();
        return;
    }
    _managerUserData->ShowContent(content);
    _managerUserData->RequestSave();
    PopupWarning::GetInstance()->Show("");
    RaiseLock();
    Schedule(kStepDelay, &PopupWorld::ShowTutorial);
}

void PopupWorld::ShowTamGiacQuy() {
    if (engine::GameObject* area = tamGiacQuy.Get()) area->SetActive(true);
    ShowWarning(WorldRegions::kWorldWarningTamGiacQuy);
}

void PopupWorld::ShowTutorial() {
    LowerLock();
    if (PopupTutorial* page = PopupTutorial::GetInstance()->SetTutorial(tutorial)) page->Show("");
}

void PopupWorld::ShowEndGame() {
    _managerUserData->ShowContent(WorldRegions::kEndGameTutorial);
    _managerUserData->RequestSave();
    // ShowTutorial takes the page name from this field, so it has to be set before the call.
    tutorial = "tutorial_9";
    ShowTutorial();
}

void PopupWorld::ShowMissionComplete() {
    if (engine::GameObject* banner = missionComplete.Get()) banner->SetActive(true);
    LowerLock();
}

void PopupWorld::OnButtonClosePressed() { PopupBase::OnButtonClosePressed(); }

void PopupWorld::OnButtonResetPressed() {
    levelpopups::PlayAudio(AudioClipId::Button);
    // The dialog's callback holds a Ref, not a bare pointer, so confirming after the map is gone
    // does nothing.
    engine::Ref<PopupWorld> self(this);
    PopupConfirm::GetInstance()
        ->SetTitle(smallpopups::Localize("world_reset_title"))
        ->SetDescription(smallpopups::Localize("world_reset_description"))
        ->SetButtonText(PopupConfirm::ButtonIndex::BtnGreen, smallpopups::Localize("no"))
        ->SetButtonText(PopupConfirm::ButtonIndex::BtnYellow, smallpopups::Localize("world_reset"),
                        [self] {
                            if (PopupWorld* popup = self.Get()) popup->ResetWorld();
                        })
        ->Show("Show");
}

void PopupWorld::ResetWorld() {
    WorldRegions(*_managerUserData, *_managerGenLevelData).ResetWorld();
    // Hide stores the callback and HideComplete runs it when the clip ends, so the progress is
    // already reset while the map is still closing.
    engine::Ref<PopupWorld> self(this);
    // A fresh map at the next opening: every area plays its first visit again.
    Hide("Hide", [self] {
        if (PopupWorld* popup = self.Get()) popup->Destroy();
    });
}
