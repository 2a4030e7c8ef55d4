/*
 * Keeps the table of popups that can be opened by name, and the opener that plays one entry over
 * many frames. Find turns a name into a pointer to a table entry, and an Opener works from such a
 * pointer. Its Step polls SceneReady until the right scene has settled, calls the entry's open
 * function once, and from the next frame on calls the follow-up until that returns true.
 * SceneReady also acts: it requests the scene change and counts the settled frames.
 */
#include "UI/Popup/DebugPopups.h"

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/ClaimItems/PopupClaimItems.h"
#include "UI/Popup/DailyQuest/PopupDailyQuest.h"
#include "UI/Popup/Gift/PopupGift.h"
#include "UI/Popup/LuckyWheel/PopupLuckyWheel.h"
#include "UI/Popup/LuckyWheel2/PopupLuckyWheel2.h"
#include "UI/Popup/Equipment/PopupEquipment.h"
#include "UI/Popup/PopupBag.h"
#include "UI/Popup/PopupScience.h"
#include "UI/Popup/PopupUpgrade.h"
#include "UI/Popup/TankCenter/PopupTankCenter.h"
#include "UI/Popup/TankInfo/PopupTankInfo.h"
#include "UI/Popup/LevelPopupComponents.h"
#include "UI/Popup/PopupConfirm/PopupConfirm.h"
#include "UI/Popup/PopupDifficult.h"
#include "UI/Popup/PopupLanguage/PopupLanguage.h"
#include "UI/Popup/PopupNotification/PopupNotification.h"
#include "UI/Popup/PopupOfferStarterKit/PopupOfferStarterKit.h"
#include "UI/Popup/PopupPause.h"
#include "UI/Popup/PopupQuickNotification/PopupQuickNotification.h"
#include "UI/Popup/PopupRate/PopupRate.h"
#include "UI/Popup/PopupSetting/PopupSetting.h"
#include "UI/Popup/PopupShop/PopupShop.h"
#include "UI/Popup/PopupWarning/PopupWarning.h"
#include "UI/Popup/Start/PopupStart.h"
#include "UI/Popup/Tutorial/PopupTutorial.h"
#include "UI/Popup/World/PopupWorld.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/World.h"

namespace debugpopups {

namespace {

// The doors take about half a second to open; a popup over closed doors shows nothing.
constexpr int kFramesBeforeOpening = 60;

// Each instantiation is a plain function that fits DebugPopup::open. The empty follow-up it
// returns tells Step that nothing is left to play.
template <typename T>
FollowUp ShowPopup() {
    T::GetInstance()->Show("Show");
    return {};
}

// One page of the tutorial popup, as the level, the menu or the world map brings it up.
FollowUp ShowTutorialPage(const char* page) {
    // SetTutorial can return null, in which case no page is shown and the entry still counts as
    // opened.
    if (PopupTutorial* tutorial = PopupTutorial::GetInstance()->SetTutorial(page)) tutorial->Show("Show");
    return {};
}

// What a sale of two pieces brings, to look at the claim popup with its doubling button.
FollowUp ShowSampleClaim() {
    PopupClaimItems::GetInstance()->Show(
        {{Items::Gold, 460}, {Items::PieceEquipmentHPIncrease, 12}, {Items::BlueGem, 5}}, true);
    return {};
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the pointers that Find
// hands out stay valid for an Opener to keep. Order matters where a class name occurs more than
// once: the first entry is the one the class name finds.
const std::vector<DebugPopup>& All() {
    static const std::vector<DebugPopup> list = {
        // Around a level.
        {"PopupStart", "Start", "SceneGame", ShowPopup<PopupStart>},
        {"PopupPause", "Pause", "SceneGame",
         [] {
             PopupPause::OpenOverGame();
             return FollowUp{};
         }},
        {"PopupRevive", "Revive", "SceneGame", levelpopups::DebugLoseTheLevel},
        {"PopupWin", "Win", "SceneGame", levelpopups::DebugWinTheLevel},
        {"PopupLose", "Lose", "SceneGame", levelpopups::DebugLoseAndDecline},
        {"PopupDifficult", "Difficult", "SceneGame", ShowPopup<PopupDifficult>},
        {"PopupWarning", "", "SceneGame",
         [] {
             PopupWarning::GetInstance()->ShowWarning();
             return FollowUp{};
         }},
        // Shop, settings and small popups.
        {"PopupShop", "", "SceneMenu",
         [] {
             PopupShop::GetInstance()->Show("");
             return FollowUp{};
         }},
        // Over a level, on its booster tab, as the HUD's booster button opens it.
        {"PopupShop", "GameShop", "SceneGame",
         [] {
             PopupShop::GetInstance()->Show(EShop::Booster);
             return FollowUp{};
         }},
        {"PopupSetting", "", "SceneMenu", ShowPopup<PopupSetting>},
        {"PopupLanguage", "", "SceneMenu", ShowPopup<PopupLanguage>},
        {"PopupConfirm", "", "SceneMenu",
         [] {
             ConfirmNoticePresenter().ShowConfirm("ad_not_ready", "ok");
             return FollowUp{};
         }},
        {"PopupRate", "", "SceneMenu", ShowPopup<PopupRate>},
        {"PopupQuickNotification", "", "SceneMenu",
         [] {
             PopupQuickNotification::GetInstance()->SetKeyAndShow("ads_on", 5.f);
             return FollowUp{};
         }},
        {"PopupNotification", "", "SceneMenu",
         [] {
             PopupNotification::GetInstance()->SetKeyAndShow("tutorial_boosters");
             return FollowUp{};
         }},
        {"PopupOfferStarterKit", "", "SceneMenu", ShowPopup<PopupOfferStarterKit>},
        // Rewards.
        {"PopupClaimItems", "", "SceneMenu", ShowSampleClaim},
        {"PopupGift", "", "SceneMenu",
         [] {
             PopupGift::GetInstance()->Show("gift_daily", "Show");
             return FollowUp{};
         }},
        {"PopupGift", "GiftOnline", "SceneMenu",
         [] {
             // Reached only by the short name "GiftOnline": the class name PopupGift stops at the
             // daily gift above.
             PopupGift::GetInstance()->Show("gift_online", "Show");
             return FollowUp{};
         }},
        {"PopupDailyQuest", "", "SceneMenu", ShowPopup<PopupDailyQuest>},
        {"PopupLuckyWheel", "", "SceneMenu", ShowPopup<PopupLuckyWheel>},
        {"PopupLuckyWheel2", "", "SceneMenu", ShowPopup<PopupLuckyWheel2>},
        // The tank between levels.
        {"PopupTankCenter", "", "SceneMenu", ShowPopup<PopupTankCenter>},
        {"PopupEquipment", "", "SceneMenu",
         [] {
             // Over the tank centre, for its first hole, as pressing the hole opens it.
             PopupTankCenter::GetInstance()->Show("Show");
             // The hide callback is empty, so closing this popup triggers no hole refresh from
             // here.
             PopupEquipment::OpenForHole(0, {});
             return FollowUp{};
         }},
        {"PopupBag", "", "SceneMenu", ShowPopup<PopupBag>},
        {"PopupUpgrade", "", "SceneMenu", ShowPopup<PopupUpgrade>},
        {"PopupTankInfo", "", "SceneMenu", ShowPopup<PopupTankInfo>},
        {"PopupScience", "", "SceneMenu", ShowPopup<PopupScience>},
        // The hub: the world map, the scenes on their own, and the tutorial's pages where they
        // come up (the level's first five, the rating prompt in the menu, the world map's three).
        {"PopupWorld", "", "SceneMenu", ShowPopup<PopupWorld>},
        {"SceneMenu", "", "SceneMenu", [] { return FollowUp{}; }},
        {"SceneCity", "", "SceneCity", [] { return FollowUp{}; }},
        {"PopupTutorial", "tutorial_1", "SceneGame", [] { return ShowTutorialPage("tutorial_1"); }},
        {"PopupTutorial", "tutorial_2", "SceneGame", [] { return ShowTutorialPage("tutorial_2"); }},
        {"PopupTutorial", "tutorial_3", "SceneGame", [] { return ShowTutorialPage("tutorial_3"); }},
        {"PopupTutorial", "tutorial_4", "SceneGame", [] { return ShowTutorialPage("tutorial_4"); }},
        {"PopupTutorial", "tutorial_5", "SceneGame", [] { return ShowTutorialPage("tutorial_5"); }},
        {"PopupTutorial", "tutorial_6", "SceneMenu", [] { return ShowTutorialPage("tutorial_6"); }},
        {"PopupTutorial", "tutorial_7", "SceneMenu", [] { return ShowTutorialPage("tutorial_7"); }},
        {"PopupTutorial", "tutorial_8", "SceneMenu", [] { return ShowTutorialPage("tutorial_8"); }},
        {"PopupTutorial", "tutorial_9", "SceneMenu", [] { return ShowTutorialPage("tutorial_9"); }},
    };
    return list;
}

// Exact, case-sensitive match, first hit wins. "PopupShop" gives the menu entry and "GameShop" the
// one over a level; "PopupTutorial" gives tutorial_1, and the other pages need their short names.
// The test for an empty short name keeps an empty `name` from matching the first entry that has
// none.
const DebugPopup* Find(const std::string& name) {
    for (const DebugPopup& popup : All())
        if (popup.className == name || (!popup.shortName.empty() && popup.shortName == name)) return &popup;
    return nullptr;
}

// Goes through the table in order, so a class with several entries is listed several times, as in
// "PopupShop, PopupShop (GameShop)".
std::string KnownNames() {
    std::string names;
    for (const DebugPopup& popup : All()) {
        if (!names.empty()) names += ", ";
        names += popup.className;
        if (!popup.shortName.empty()) names += " (" + popup.shortName + ")";
    }
    return names;
}

// Called once per frame until it returns true. The checks run from the profile to the scene to the
// level, and each failed one ends the frame's attempt, so the settling count at the end advances
// only on frames that pass them all.
bool Opener::SceneReady(engine::Engine& engine) {
    ManagerUserData* profile = ServiceLocator::TryGetService<ManagerUserData>();
    if (!profile || !profile->tmpData.ready) return false;
    auto& world = engine.world();
    // While a load is pending the active scene is about to be replaced, so neither its name nor
    // its frames may be counted.
    if (!world.PendingSceneLoad().empty()) return false;
    if (world.ActiveScene().name() != _popup->scene) {
        // Boot has gone to the other scene: take the game where the popup belongs.
        if (!_sceneRequested && world.ActiveScene().name() != "SceneBoot") {
            // Set once and never cleared, so an opener asks for its scene a single time and then
            // just waits for it. SceneBoot is left to finish by itself; a request made there would
            // cut into the boot.
            _sceneRequested = true;
            engine::Log::Info("Going to {0} for popup {1}", _popup->scene, _popup->className);
            world.LoadScene(_popup->scene);
        }
        // Frames counted in the right scene are dropped when another scene is active, so the doors
        // get their full time after a return.
        _readyFrames = 0;
        return false;
    }
    // A level that is loaded but not yet playing holds the popup back. These frames are not
    // counted, but they do not reset the count either.
    if (_popup->scene == "SceneGame") {
        LevelViewController* level = ServiceLocator::TryGetService<LevelViewController>();
        if (!level || level->levelState() != LevelState::Playing) return false;
    }
    // The increment comes first: the first 59 passing calls return false and the 60th returns
    // true.
    return ++_readyFrames >= kFramesBeforeOpening;
}

// Three stages, told apart by _opened and _followUp: waiting for the scene, opening, and playing
// the follow-up. With a null popup every call returns at once, so an Opener can be stepped without
// a popup to show.
void Opener::Step(engine::Engine& engine) {
    if (!_popup) return;
    if (!_opened) {
        if (!SceneReady(engine)) return;
        // Set before the attempt, so a popup that throws is not tried again on each later frame.
        // opened() therefore means that the attempt was made, not that it succeeded.
        _opened = true;
        engine::Log::Info("Opening popup {0} for a look", _popup->className);
        try {
            // If open throws, the assignment never happens and _followUp stays empty, so later
            // steps do nothing.
            _followUp = _popup->open();
        } catch (const std::exception& e) {
            // A look-aid must not take the game down: say what is wrong with the popup.
            engine::Log::Error("Popup {0} cannot be opened: {1}", _popup->className, e.what());
        }
        // The follow-up gets its first call on the next frame, after the engine has stepped with
        // the popup open.
        return;
    }
    // The emptiness test comes first because calling an empty std::function throws. Once the
    // follow-up returns true it is dropped, along with whatever it captured.
    if (_followUp && _followUp()) _followUp = nullptr;
}

}  // namespace debugpopups
