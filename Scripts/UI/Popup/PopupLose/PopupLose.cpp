/*
 * Runs the defeat screen from its banner to the scene change. Start fetches the services, plays
 * the defeat sound and announces EndGame; the result rows follow when the show animation reports
 * its end or Ready is called, whichever comes first. A watched advert adds the bonus rows once.
 * Three flags keep the steps from repeating: _rowsShown for the rows, _bonusTaken for the bonus
 * and _leaving for the way back to the menu.
 */
#include "UI/Popup/PopupLose/PopupLose.h"

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/Start/PopupStart.h"
#include "UI/Scene/MenuScene/SceneMenu.h"
#include "engine/Engine.h"
#include "engine/Time/Scheduler.h"
#include "engine/UI/RectTransform.h"

void PopupLose::Describe(engine::TypeBuilder<PopupLose>& t) {
    DescribePopupBase(t);
    t.Field("skeletonGraphic", &PopupLose::skeletonGraphic)
        .Field("rewardRowTemplate", &PopupLose::rewardRowTemplate)
        .Field("doubleRewardRowTemplate", &PopupLose::doubleRewardRowTemplate)
        .Field("x2Reward", &PopupLose::x2Reward)
        .Field("claim", &PopupLose::claim)
        .Field("rewardContainer", &PopupLose::rewardContainer)
        .Field("destroyedTankRowTemplate", &PopupLose::destroyedTankRowTemplate)
        .Field("destroyedTanksContainer", &PopupLose::destroyedTanksContainer)
        .Field("destroyedHeader", &PopupLose::destroyedHeader)
        .Field("rewardsHeader", &PopupLose::rewardsHeader)
        .Field("buttonX2Reward", &PopupLose::buttonX2Reward)
        .Field("buttonReplay", &PopupLose::buttonReplay)
        .Field("buttonHome", &PopupLose::buttonHome)
        .Field("buttonTank", &PopupLose::buttonTank)
        .Field("buttonUpgrade", &PopupLose::buttonUpgrade)
        .Field("buttonSpin", &PopupLose::buttonSpin)
        .Field("buttonScience", &PopupLose::buttonScience);
}

void PopupLose::Awake() {
    PopupBase::Awake();
    _buttons.Wire(buttonX2Reward, [this] { OnButtonX2RewardPressed(); });
    _buttons.Wire(buttonReplay, [this] { OnButtonReplayPressed(); });
    _buttons.Wire(buttonHome, [this] { OnButtonHomePressed(); });
    _buttons.Wire(buttonTank, [this] { OnButtonShortcutPressed(UiName::PopupTankCenter); });
    _buttons.Wire(buttonUpgrade, [this] { OnButtonShortcutPressed(UiName::PopupUpgrade); });
    _buttons.Wire(buttonSpin, [this] { OnButtonShortcutPressed(UiName::PopupLuckyWheel); });
    _buttons.Wire(buttonScience, [this] { OnButtonShortcutPressed(UiName::PopupScience); });
}

void PopupLose::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupLose::Start() {
    _levelViewController = ServiceLocator::GetService<LevelViewController>();
    _managerAd = ServiceLocator::GetService<ManagerAdMulti>();
    _managerGenLevelData = ServiceLocator::GetService<ManagerGenLevelData>();
    _managerEvents = ServiceLocator::GetService<ManagerEvents>();
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    if (ManagerSound* sound = managerSound()) {
        sound->PlayAudio(AudioClipId::BattleDefeat);
        sound->StopMusicWithEffect();
    }
    // The banner is held through a Ref and looked up again when the delay ends, since it may have
    // been destroyed by then.
    engine::Ref<engine::Animator> banner = skeletonGraphic;
    engine::Engine::Get().scheduler().Delay(
        PopupWin::kBannerIdleAfter,
        [banner] {
            if (engine::Animator* a = banner.Get())
                if (a->HasParameter("idle")) a->SetTrigger("idle");
        },
        gameObject(), true);
    // The claim object stays hidden until the advert's reward has been given.
    if (engine::GameObject* c = claim.Get()) c->SetActive(false);
    _managerEvents->DispatcherListener(EventId::EndGame);
}

// The show animation's closing event starts the rows; other names go on to the base class, which
// would miss its own events otherwise.
void PopupLose::OnAnimationEvent(const std::string& name) {
    if (name == "ShowLoseComplete")
        OnShowLoseComplete();
    else
        PopupBase::OnAnimationEvent(name);
}

void PopupLose::Ready() { OnShowLoseComplete(); }

// Fills both lists from the level's data, once. Before Start there is no level controller, and the
// call returns without setting _rowsShown, so a later call can still fill them.
void PopupLose::OnShowLoseComplete() {
    if (_rowsShown || !_levelViewController) return;
    _rowsShown = true;
    const LevelData& data = _levelViewController->Data();
    float delay = 0.f;
    // Each destroyed type starts one step after the one before it: with three types the delays are
    // 0, 1 and 2 times kDestroyedRowStep. The reward rows below all start at 0.
    for (const auto& [tankItem, count] : data.DestroyedTanks) {
        _rows.Add(destroyedTankRowTemplate, destroyedTanksContainer.Get(), tankItem, count, delay, true);
        delay += PopupWin::kDestroyedRowStep;
    }
    if (data.DestroyedTanks.empty()) LeaveOutDestroyedSection();
    // What the defeat credited, as credited (science bonuses included), not what was picked up.
    for (const auto& [item, amount] : data.EarnedItems)
        _rows.Add(rewardRowTemplate, rewardContainer.Get(), item, amount, 0.f, true);
}

// Closes the hole left by an empty destroyed list. It needs both headers and both containers, and
// rects on the headers and the panel; if one is missing it returns before changing anything, so
// the layout is never half moved. Calling it twice would shrink the panel again, which the
// _rowsShown guard prevents.
void PopupLose::LeaveOutDestroyedSection() {
    engine::GameObject* header = destroyedHeader.Get();
    engine::GameObject* tanks = destroyedTanksContainer.Get();
    engine::GameObject* rewards = rewardContainer.Get();
    engine::GameObject* rewardsTitle = rewardsHeader.Get();
    if (!header || !tanks || !rewards || !rewardsTitle || !header->parent()) return;
    auto* place = header->GetComponent<engine::RectTransform>();
    auto* moved = rewardsTitle->GetComponent<engine::RectTransform>();
    auto* panel = header->parent()->GetComponent<engine::RectTransform>();
    if (!place || !moved || !panel) return;
    // The rewards move up into the section's place and the panel closes the gap: what hangs
    // from its top stays, what is centred moves up by half.
    const float gap = place->anchoredPosition.y - moved->anchoredPosition.y;
    // The gap has to be measured before the loop, which moves the rewards header. With the
    // destroyed header at -200 and the rewards header at -500 the gap is 300: the rewards rise by
    // 300, vertically centred children by 150, and the panel loses 300 of height. Shrinking brings
    // the panel's centre 150 nearer its top, so a centred child also ends up 300 closer to the top
    // edge.
    header->SetActive(false);
    tanks->SetActive(false);
    for (engine::GameObject* child : header->parent()->children()) {
        auto* rect = child->GetComponent<engine::RectTransform>();
        if (!rect || child == header || child == tanks) continue;
        if (child == rewards || child == rewardsTitle)
            rect->anchoredPosition.y += gap;
        else if (rect->anchorMin.y == 0.5f && rect->anchorMax.y == 0.5f)
            rect->anchoredPosition.y += gap / 2.f;
    }
    panel->sizeDelta.y -= gap;
}

// Pays nothing by itself: the bonus is granted in the callback handed to the advert.
void PopupLose::OnButtonX2RewardPressed() {
    if (_bonusTaken) return;
    levelpopups::PlayAudio(AudioClipId::Button);
    engine::Ref<PopupLose> self(this);
    _managerAd->ShowRewardedAd(
        [self] {
            PopupLose* popup = self.Get();
            // The popup may be gone when the advert reports back, and two presses may each have
            // started a request, so both are checked again here. The flag is set before the claim,
            // so a second callback cannot pay twice.
            if (!popup || popup->_bonusTaken || !popup->_levelViewController) return;
            popup->_bonusTaken = true;
            popup->_levelViewController->ClaimX2Reward(PopupWin::kBonusMultiplier);
            // The amounts are read after ClaimX2Reward, so the rows show what the level data holds
            // once the claim has run.
            for (const auto& [item, amount] : popup->_levelViewController->Data().EarnedItems)
                popup->_rows.Add(popup->doubleRewardRowTemplate, popup->rewardContainer.Get(), item, amount, 0.f,
                                 false);
            if (engine::GameObject* button = popup->x2Reward.Get()) button->SetActive(false);
            if (engine::GameObject* c = popup->claim.Get()) c->SetActive(true);
            popup->_managerEvents->DispatcherListener(EventId::UpdateCurrency);
            popup->_managerUserData->RequestSave();
        },
        UiName::PopupLose, "double_reward", true);
}

// Replay goes through the start popup, which receives the scene change as a callback. It is
// refused once Home or a shortcut has begun to leave.
void PopupLose::OnButtonReplayPressed() {
    if (_leaving) return;
    PopupStart::GetInstance()->Show("Show", {}, [] { levelpopups::ChangeScene("SceneMenu"); });
}

void PopupLose::OnButtonHomePressed() {
    if (_leaving) return;
    levelpopups::PlayAudio(AudioClipId::Button);
    GoHome();
}

void PopupLose::OnButtonShortcutPressed(UiName screen) {
    if (_leaving) return;
    levelpopups::PlayAudio(AudioClipId::Button);
    // The wish is left with the menu before the scene change starts, so it is already there when
    // the menu arrives.
    SceneMenu::ShowOnArrival(screen);
    GoHome();
}

// Home and the shortcuts end here. The flag goes up first, so further presses on them or on replay
// cannot ask for a second scene change.
void PopupLose::GoHome() {
    _leaving = true;
    levelpopups::ChangeScene("SceneMenu");
}
