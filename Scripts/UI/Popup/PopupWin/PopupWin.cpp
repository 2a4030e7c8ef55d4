/*
 * Presents a won level: plays the victory sound, counts up the rewards and leads on to the next
 * level, the world map or home. Start fetches the services and sets the buttons; the reward rows
 * wait for the opening animation, which reaches OnShowVictoryComplete through Ready or an
 * animation event. ResultRows keeps one row per item so that several gains add up in it, while the
 * doubled reward gets rows of its own. The flags _rowsShown, _bonusTaken and _leaving keep the
 * rows, the bonus and the way home from running twice.
 */
#include "UI/Popup/PopupWin/PopupWin.h"

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "GamePlay/Elements/Item/IDailyQuestTracker.h"
#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "Manager/ServiceUtils.h"
#include "UI/Popup/Start/PopupStart.h"
#include "UI/Popup/World/PopupWorld.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"
#include "engine/Time/Scheduler.h"

// Null both when the item never had a cached row and when its row has since been destroyed.
UIItemCollectDetail* ResultRows::Cached(Items item) const {
    auto it = _cachedDetails.find(item);
    return it == _cachedDetails.end() ? nullptr : it->second.Get();
}

UIItemCollectDetail* ResultRows::Add(const engine::TemplateRef& rowTemplate, engine::GameObject* container, Items item,
                                     int32_t amount, float delay, bool cached) {
    // With cached set, a second amount for the same item is added to its existing row: 20 and then
    // 30 gold share one row. Without it, a new row is made each time and is not remembered for
    // later additions.
    if (cached)
        if (UIItemCollectDetail* row = Cached(item)) {
            row->AddBalance(amount, delay);
            return row;
        }
    // A template or container left unset in the popup just means no row; callers ignore the null.
    if (!rowTemplate || !container) return nullptr;
    engine::GameObject* object = engine::Engine::Get().templates().Instantiate(*rowTemplate.target, container);
    UIItemCollectDetail* row = object ? object->GetComponent<UIItemCollectDetail>() : nullptr;
    if (!row) {
        engine::Log::Error("Result row template {0} has no UIItemCollectDetail", rowTemplate.name);
        return nullptr;
    }
    row->Initialize(item, amount, delay);
    _all.emplace_back(row);
    if (cached) _cachedDetails.emplace(item, row);
    return row;
}

void PopupWin::Describe(engine::TypeBuilder<PopupWin>& t) {
    DescribePopupBase(t);
    t.Field("skeletonGraphic", &PopupWin::skeletonGraphic)
        .Field("destroyedTanksContainer", &PopupWin::destroyedTanksContainer)
        .Field("rewardContainer", &PopupWin::rewardContainer)
        .Field("rewardRowTemplate", &PopupWin::rewardRowTemplate)
        .Field("doubleRewardRowTemplate", &PopupWin::doubleRewardRowTemplate)
        .Field("destroyedTankRowTemplate", &PopupWin::destroyedTankRowTemplate)
        .Field("x2Reward", &PopupWin::x2Reward)
        .Field("btnNextLevel", &PopupWin::btnNextLevel)
        .Field("btnWorld", &PopupWin::btnWorld)
        .Field("buttonX2Reward", &PopupWin::buttonX2Reward)
        .Field("buttonNext", &PopupWin::buttonNext)
        .Field("buttonWorld", &PopupWin::buttonWorld)
        .Field("buttonHome", &PopupWin::buttonHome);
}

void PopupWin::Awake() {
    PopupBase::Awake();
    _buttons.Wire(buttonX2Reward, [this] { OnButtonX2RewardPressed(); });
    _buttons.Wire(buttonNext, [this] { OnButtonNextPressed(); });
    _buttons.Wire(buttonWorld, [this] { OnButtonWorldPressed(); });
    _buttons.Wire(buttonHome, [this] { OnButtonHomePressed(); });
}

void PopupWin::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupWin::Start() {
    _levelViewController = ServiceLocator::GetService<LevelViewController>();
    _managerAd = ServiceLocator::GetService<ManagerAdMulti>();
    _managerEvents = ServiceLocator::GetService<ManagerEvents>();
    _managerGenLevelData = ServiceLocator::GetService<ManagerGenLevelData>();
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();

    if (ManagerSound* sound = managerSound()) {
        sound->PlayAudio(AudioClipId::BattleVictory);
        sound->StopMusicWithEffect();
    }
    // The delayed callback holds its own Ref to the animator, and skips banners that are gone or
    // have no "idle" parameter.
    engine::Ref<engine::Animator> banner = skeletonGraphic;
    engine::Engine::Get().scheduler().Delay(
        kBannerIdleAfter,
        [banner] {
            if (engine::Animator* a = banner.Get())
                if (a->HasParameter("idle")) a->SetTrigger("idle");
        },
        gameObject(), true);
    TrackDailyQuest(QuestEnum::Win);
    _managerEvents->DispatcherListener(EventId::EndGame);
    // Must follow the service lookups above, since it uses two of them without a null check.
    SetButtons();
}

void PopupWin::SetButtons() {
    // Next shows while levels remain, and World once they run out. In a Classic game that has run
    // out, neither shows.
    const bool outOfLevel = _managerGenLevelData->IsOutOfLevel();
    if (engine::GameObject* next = btnNextLevel.Get()) next->SetActive(!outOfLevel);
    if (engine::GameObject* world = btnWorld.Get())
        world->SetActive(outOfLevel && _managerUserData->tmpData.gameType != EGameType::Classic);
}

void PopupWin::OnAnimationEvent(const std::string& name) {
    // Other event names must still reach the base class, which handles the events of the shared
    // popup clip.
    if (name == "ShowVictoryComplete")
        OnShowVictoryComplete();
    else
        PopupBase::OnAnimationEvent(name);
}

// The shared popup clip ends in ShowComplete; the rows follow it.
void PopupWin::Ready() { OnShowVictoryComplete(); }

void PopupWin::OnShowVictoryComplete() {
    // Both the animation event and Ready can lead here, and the first to arrive adds the rows. A
    // call before Start has found the level does not set the flag, so a later one can still
    // succeed.
    if (_rowsShown || !_levelViewController) return;
    _rowsShown = true;
    // The rows count up what the win's claim credited, part by part as it was credited (each
    // raised by the science on its own), so the totals are the profile's gains to the coin.
    LevelViewController& level = *_levelViewController;
    const LevelData& data = level.Data();
    for (const auto& [item, count] : data.CollectedItems)
        _rows.Add(rewardRowTemplate, rewardContainer.Get(), item, level.CreditedReward(item, count), 0.f, true);

    // Each kind of tank starts one step after the previous one, and its reward counts up with the
    // same delay as its own row.
    float delay = kDestroyedRowStep;
    for (const auto& [tankItem, count] : data.DestroyedTanks) {
        _rows.Add(destroyedTankRowTemplate, destroyedTanksContainer.Get(), tankItem, count, delay, true);
        const ItemBalance reward = level.GetTankDestroyReward(ServiceUtils::ItemToEntity(tankItem));
        // A currency without a row gets one at 0 first, so the real amount below always arrives as
        // an addition to an existing row, just as it does for items collected in the level.
        if (!_rows.Cached(reward.item))
            _rows.Add(rewardRowTemplate, rewardContainer.Get(), reward.item, 0, delay, true);
        // The kind's whole reward is passed in at once: 3 tanks worth 50 each go in as 150, not as
        // 50 three times.
        _rows.Add(rewardRowTemplate, rewardContainer.Get(), reward.item,
                  level.CreditedReward(reward.item, count * reward.balance), delay, true);
        delay += kDestroyedRowStep;
    }
}

void PopupWin::OnButtonX2RewardPressed() {
    if (_bonusTaken) return;
    levelpopups::PlayAudio(AudioClipId::Button);
    engine::Ref<PopupWin> self(this);
    _managerAd->ShowRewardedAd(
        [self] {
            PopupWin* popup = self.Get();
            // Checked again here because the button can be pressed twice before the first advert
            // pays out; only one reward may claim the bonus.
            if (!popup || popup->_bonusTaken || !popup->_levelViewController) return;
            popup->_bonusTaken = true;
            popup->_levelViewController->ClaimX2Reward(kBonusMultiplier);
            // These rows are not cached, so the bonus stands beside the first totals instead of
            // being added to them.
            for (const auto& [item, amount] : popup->_levelViewController->Data().EarnedItems)
                popup->_rows.Add(popup->doubleRewardRowTemplate, popup->rewardContainer.Get(), item, amount, 0.f,
                                 false);
            if (engine::GameObject* button = popup->x2Reward.Get()) button->SetActive(false);
            popup->_managerEvents->DispatcherListener(EventId::UpdateCurrency);
            popup->_managerUserData->RequestSave();
        },
        UiName::PopupWin, "double_reward", true);
}

void PopupWin::OnButtonNextPressed() {
    if (_leaving) return;
    // With a level total of 1 the start popup is skipped. _leaving must not be set before this
    // call, or OnButtonHomePressed would return at once.
    if (_managerUserData->levelTotal() == 1) {
        OnButtonHomePressed();
        return;
    }
    // The last argument is the hide callback, so the scene changes when the start popup is closed,
    // not when it opens.
    PopupStart::GetInstance()->Show("Show", {}, [] { levelpopups::ChangeScene("SceneMenu"); });
}

void PopupWin::OnButtonWorldPressed() {
    levelpopups::PlayAudio(AudioClipId::Button);
    // The region is done: the map shows it completed and lets the player pick the next one;
    // closing the map goes home.
    PopupWorld::GetInstance()->Show("Show", {}, [] { levelpopups::ChangeScene("SceneMenu"); });
}

void PopupWin::OnButtonHomePressed() {
    if (_leaving) return;
    // Set before the scene change, so further presses of Home or Next during it do nothing. It is
    // never cleared, as this popup is being left for good.
    _leaving = true;
    levelpopups::PlayAudio(AudioClipId::Button);
    levelpopups::ChangeScene("SceneMenu");
}
