/*
 * Answers the menu's buttons, which Awake wires to these handlers; ShowUI calls some of them too,
 * for a screen requested on arrival. Popups known by type are shown through their GetInstance,
 * while the others go by class name through OpenScreen, which can fail and then shows a toast. The
 * city button is the one that leaves the scene, by way of the transition doors. The handlers that
 * use _managerUserData rely on Start having run.
 */
#include "Manager/City/WorldRegions.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/LevelData/ManagerGenLevelData.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/Gift/PopupGift.h"
#include "UI/Popup/PopupNotification/PopupNotification.h"
#include "UI/Popup/PopupQuickNotification/PopupQuickNotification.h"
#include "UI/Popup/PopupSetting/PopupSetting.h"
#include "UI/Popup/PopupShop/PopupShop.h"
#include "UI/Popup/Start/PopupStart.h"
#include "UI/Popup/World/PopupWorld.h"
#include "UI/PopupBase.h"
#include "UI/Scene/MenuScene/SceneMenu.h"
#include "UI/SceneTransition.h"
#include "engine/Core/Log.h"

namespace {
// The toast shown when a screen's popup is not part of this build.
constexpr const char* kScreenUnavailableKey = "menu_screen_unavailable";
constexpr float kScreenUnavailableSeconds = 3.f;
}  // namespace

void SceneMenu::OpenScreen(const std::string& className, const std::string& trigger,
                           std::function<void()> hideCallback) {
    // The hide callback is moved into the opener, so it must not be used after this line; the
    // failure path below never calls it.
    if (popupdetail::OpenPopupByName(className, trigger, std::move(hideCallback))) return;
    engine::Log::Warning("Menu: the screen {0} cannot open", className);
    PopupQuickNotification::GetInstance()->SetKeyAndShow(kScreenUnavailableKey, kScreenUnavailableSeconds);
}

void SceneMenu::OnBtnStartPressed() {
    // The game type is set before the popup shows, so whatever the popup reads while opening is
    // already on Classic.
    _managerUserData->SetGameType(EGameType::Classic);
    PopupStart::GetInstance()->Show("Show");
}

void SceneMenu::OnBtnWorldPressed() {
    PlayAudio(AudioClipId::Button);
    if (!WorldRegions::FromServices().CanOpenWorldMap()) {
        PopupNotification::GetInstance()->SetKeyAndShow(WorldRegions::kWorldMapLockedNotice);
        return;
    }
    PopupWorld::GetInstance()->Show("Show");
}

// The menu's shop button opens the shop where it is; the counters' buttons pick a tab.
void SceneMenu::OnBtnShopPressed(const std::string&) {
    PlayAudio(AudioClipId::TakeGem);
    // The qualified call runs PopupBase's own Show and bypasses any Show that PopupShop declares.
    PopupShop::GetInstance()->PopupBase::Show("");
}

void SceneMenu::OnBtnSpinPressed() {
    PlayAudio(AudioClipId::SpinningWheelQuick);
    OpenScreen("PopupLuckyWheel2", "");
}

void SceneMenu::OnBtnBagPressed() {
    PlayAudio(AudioClipId::ButtonBag);
    OpenScreen("PopupBag", "Show");
}

void SceneMenu::OnBtnUpgradePressed() {
    PlayAudio(AudioClipId::ButtonUpgrade);
    OpenScreen("PopupUpgrade", "Show");
}

void SceneMenu::OnBtnQuestPressed() { OpenScreen("PopupDailyQuest", "Show"); }

void SceneMenu::OnButtonCityPressed() {
    PlayAudio(AudioClipId::Button);
    SceneTransition::LoadScene("SceneCity");
}

void SceneMenu::OnBtnSettingPressed() {
    PlayAudio(AudioClipId::Button);
    PopupSetting::GetInstance()->Show("Show");
}

void SceneMenu::OnBtnTankPressed() {
    PlayAudio(AudioClipId::ButtonTank);
    OpenScreen("PopupTankCenter", "");
}

void SceneMenu::OnBtnDailyGiftPressed() {
    PlayAudio(AudioClipId::SpinningWheelQuick);
    OpenGift(giftDailyStr);
}

void SceneMenu::OnBtnHourlyGiftPressed() {
    PlayAudio(AudioClipId::SpinningWheelQuick);
    OpenGift(giftOnlineStr);
}

void SceneMenu::OpenGift(const std::string& giftName) {
    // The popup keeps this callback and may run it after the menu is gone, so it holds a Ref and
    // checks it instead of capturing this. The callback matters because the repeating dot timer
    // does not cover the gift dots: without it they would stay as Start set them.
    engine::Ref<SceneMenu> self(this);
    PopupGift::GetInstance()->Show(giftName, "Show", {}, [self] {
        if (SceneMenu* menu = self.Get()) menu->UpdateNotifyGift();
    });
}

void SceneMenu::OnButtonSciencePressed() {
    PlayAudio(AudioClipId::ButtonUpgrade);
    OpenScreen("PopupScience", "Show");
}

void SceneMenu::OnBtnTestLevelPressed(int32_t delta) {
    // The level must stay at 1 or above: from level 3 a delta of -2 passes, since it leaves 1, and
    // -3 is refused, since it leaves 0.
    if (_managerUserData->level() + delta <= 0) return;
    _managerUserData->SetLevel(delta);
    auto* levels = ServiceLocator::GetService<ManagerGenLevelData>();
    // A step up passes true; a zero or negative delta passes false.
    levels->UpdateDifficulty(delta > 0);
    levels->Prepare();
}
