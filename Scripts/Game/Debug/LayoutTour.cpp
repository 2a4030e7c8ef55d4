/*
 * Drives the game through a fixed list of screens, one small step per frame. Step counts down a
 * wait, then either checks and closes the open screen or, once SceneReady agrees, opens the next
 * one. SceneReady moves the game between scenes and may set a wait of its own, so Step must keep
 * being called until Done. Faults and failed pictures are gathered on the way and do not stop the
 * tour.
 */
#include "Game/Debug/LayoutTour.h"

#include <cstdio>

#include "Configs/ConfigRef.h"
#include "Configs/TutorialConfigs.h"
#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "Manager/City/WorldRegions.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerUi.h"
#include "Manager/ServiceLocator.h"
#include "UI/LayoutCheck.h"
#include "UI/Popup/DailyQuest/PopupDailyQuest.h"
#include "UI/Popup/Gift/PopupGift.h"
#include "UI/Popup/LuckyWheel/PopupLuckyWheel.h"
#include "UI/Popup/LuckyWheel2/PopupLuckyWheel2.h"
#include "UI/Popup/PopupBag.h"
#include "UI/Popup/PopupConfirm/PopupConfirm.h"
#include "UI/Popup/PopupScience.h"
#include "UI/Popup/TankCenter/PopupTankCenter.h"
#include "UI/Popup/PopupDifficult.h"
#include "UI/Popup/PopupLanguage/PopupLanguage.h"
#include "UI/Popup/PopupLose/PopupLose.h"
#include "UI/Popup/PopupNotification/PopupNotification.h"
#include "UI/Popup/PopupPause.h"
#include "UI/Popup/PopupQuickNotification/PopupQuickNotification.h"
#include "UI/Popup/PopupRevive.h"
#include "UI/Popup/PopupSetting/PopupSetting.h"
#include "UI/Popup/PopupShop/PopupShop.h"
#include "UI/Popup/PopupWin/PopupWin.h"
#include "UI/Popup/Tutorial/PopupTutorial.h"
#include "UI/Popup/World/PopupWorld.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/Popup/Start/PopupStart.h"
#include "UI/SceneTransition.h"
#include "UI/UiBase.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Scene/World.h"

namespace {
// The doors open, a show animation plays out.
constexpr int kSettleFrames = 50;
// The run draws nothing but the last few frames before each check (main.cpp turns the
// engine's own drawing off): enough for texts, shaped when drawn, to settle their sizes.
constexpr int kDrawnFrames = 3;
}  // namespace

const std::vector<LayoutTour::Screen>& LayoutTour::Screens() {
    // Built on the first call and shared afterwards. Popups are fetched inside the lambdas, so no
    // instance is asked for until its screen's turn comes.
    static const std::vector<Screen> screens = {
        {"Game", [] {}},
        {"Start", [] { PopupStart::GetInstance()->Show("Show"); }},
        {"Pause", [] { PopupPause::OpenOverGame(); }},
        {"Difficult", [] { PopupDifficult::GetInstance()->Show("Show"); }},
        {"Shop", [] { PopupShop::GetInstance()->Show(EShop::Booster); }},
        {"Setting", [] { PopupSetting::GetInstance()->Show("Show"); }},
        {"Language", [] { PopupLanguage::GetInstance()->Show("Show"); }},
        {"Confirm",
         [] {
             PopupConfirm::GetInstance()
                 ->SetTitle(smallpopups::Localize("quit_title"))
                 ->SetDescription(smallpopups::Localize("quit_description"))
                 ->SetButtonText(PopupConfirm::ButtonIndex::BtnGreen, smallpopups::Localize("quit_stay"))
                 ->SetButtonText(PopupConfirm::ButtonIndex::BtnYellow, smallpopups::Localize("quit_leave"))
                 ->Show("Show");
         }},
        {"Notification",
         [] { PopupNotification::GetInstance()->SetKeyAndShow("mode_protect_headquarter_description"); }},
        {"QuickNotification", [] { smallpopups::ShowNotEnough(Items::Gold); }},
        {"Revive", [] { PopupRevive::GetInstance()->SetReviveCallback({}, {})->Show("Show"); }},
        {"Lose", [] { PopupLose::GetInstance()->Show("Show"); }},
        {"Win", [] { PopupWin::GetInstance()->Show("Show"); }},
        {"TankCenter", [] { PopupTankCenter::GetInstance()->Show("Show"); }},
        {"Bag", [] { PopupBag::GetInstance()->Show("Show"); }},
        {"Science", [] { PopupScience::GetInstance()->Show("Show"); }},
        {"Gift", [] { PopupGift::GetInstance()->Show("gift_daily", "Show"); }},
        {"DailyQuest", [] { PopupDailyQuest::GetInstance()->Show("Show"); }},
        {"LuckyWheel", [] { PopupLuckyWheel::GetInstance()->Show("Show"); }},
        {"LuckyWheel2", [] { PopupLuckyWheel2::GetInstance()->Show("Show"); }},
        // The first page of the level's tutorial, with the controller choice, typed out.
        {"Tutorial",
         [] {
             // Without a page nothing is shown, but the check still runs after its 150 frames.
             if (PopupTutorial* page = PopupTutorial::GetInstance()->SetTutorial("tutorial_1")) page->Show("Show");
         },
         "SceneGame", 150},
        {"Menu", [] {}, "SceneMenu"},
        {"World", [] { PopupWorld::GetInstance()->Show("Show"); }, "SceneMenu", 90},
        {"City", [] {}, "SceneCity"},
    };
    return screens;
}

LayoutTour::LayoutTour(engine::Engine& engine, std::filesystem::path folder)
    : _engine(engine), _folder(std::move(folder)) {
    // Taking the error code keeps a folder that cannot be made from throwing here.
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
}

void LayoutTour::Step() {
    if (_done) return;
    // The tour looks at the screens themselves: a fresh profile's tutorial pages and the world
    // map's first-visit warning would cover them, so they count as seen for the tour.
    if (!_firstVisitsSeen) {
        // Tried again every frame until the profile service exists, then done once for the whole
        // tour.
        if (auto* profile = ServiceLocator::TryGetService<ManagerUserData>()) {
            for (const TutorialConfigData& row : ConfigRef<TutorialConfigs>()->data)
                profile->data.showedTutorial.push_back(row.tutorialName);
            profile->ShowContent(WorldRegions::kWorldWarning);
            _firstVisitsSeen = true;
        }
    }
    // With 50 settle frames, 49 calls return here and the 50th goes on to the check. When no wait
    // is set the counter just drops below zero and falls through, so SceneReady is polled every
    // frame.
    if (--_wait > 0) {
        // Draws at 3, 2 and 1 frames left; CheckScreen then draws once more for the picture
        // itself.
        if (_open && _wait <= kDrawnFrames) _engine.renderer().Render(_engine.world());
        return;
    }
    const std::vector<Screen>& screens = Screens();
    if (_open) {
        CheckScreen(screens[_next]);
        CloseAll();
        _open = false;
        ++_next;
        // Gives the closed screen 25 frames before the next one is considered.
        _wait = kSettleFrames / 2;
        return;
    }
    if (_next >= screens.size()) {
        _done = true;
        return;
    }
    const Screen& screen = screens[_next];
    // Leaves _next and _open untouched, so the same screen is tried again on the next frame.
    if (!SceneReady(screen.scene)) return;
    engine::Log::Info("Layout tour: {0}", screen.name);
    screen.open();
    _open = true;
    _wait = screen.settleFrames;
}

bool LayoutTour::SceneReady(const std::string& scene) {
    engine::World& world = _engine.world();
    ManagerUserData* profile = ServiceLocator::TryGetService<ManagerUserData>();
    // Nothing is judged while the profile is still loading or a scene change is pending, which
    // also keeps the tour from asking for a second scene on top of the first.
    if (!profile || !profile->tmpData.ready || !world.PendingSceneLoad().empty()) return false;
    const std::string& shown = world.ActiveScene().name();
    if (shown != scene) {
        // Makes the next arrival count as new, so the long wait below applies again after every
        // scene change.
        _arrived = false;
        // The boot scene hands over by itself; from any other the tour takes the doors.
        if (shown != "SceneBoot" && _sceneAsked != scene && ServiceLocator::ServiceAvailable<ManagerUi>()) {
            // Remembered so that the doors are asked for once, not on every frame until the scene
            // changes.
            _sceneAsked = scene;
            SceneTransition::LoadScene(scene);
        }
        return false;
    }
    if (scene == "SceneGame") {
        auto* level = ServiceLocator::TryGetService<LevelViewController>();
        // The level screens open only over a level in play, so the tour holds here as long as it
        // is in another state.
        if (!level || level->levelState() != LevelState::Playing) return false;
    }
    if (!_arrived) {
        // The doors open and what the scene offers on arrival (a gift, an offer) comes up.
        _arrived = true;
        // Set while Step is still running, so 100 frames pass before this is asked again. Later
        // screens of the same scene skip it because _arrived stays true.
        _wait = kSettleFrames * 2;
        return false;
    }
    // Offered once a visit, so put away it stays away.
    if (scene != "SceneGame") CloseAll();
    return true;
}

void LayoutTour::CheckScreen(const Screen& screen) {
    // Drawn right before saving, so the picture and the elements collected below show the same
    // frame.
    _engine.renderer().Render(_engine.world());
    const std::filesystem::path picture = _folder / (std::string(screen.name) + ".png");
    // Only marks the run as failed; the layout is still checked without the picture.
    if (!_engine.renderer().SaveScreenshot(picture)) _failed = true;
    std::vector<layoutcheck::Element> elements;
    // Elements of all the front roots go into one list, so Check sees them together rather than
    // root by root.
    for (engine::GameObject* root : layoutcheck::FrontRoots(_engine.world())) {
        std::vector<layoutcheck::Element> more = layoutcheck::Collect(root);
        elements.insert(elements.end(), more.begin(), more.end());
    }
    const engine::Device& device = _engine.device();
    const engine::Rect screenRect{0.f, 0.f, static_cast<float>(device.screenWidth),
                                  static_cast<float>(device.screenHeight)};
    for (const std::string& fault : layoutcheck::Check(elements, screenRect, device.safeArea))
        _faults.push_back(std::string(screen.name) + ": " + fault);
    // A screen that failed to open would otherwise have no elements to find fault with and could
    // pass unnoticed.
    if (elements.empty()) _faults.push_back(std::string(screen.name) + ": nothing to check was shown");
}

void LayoutTour::CloseAll() {
    // The back key's way out first (it lets go of a paused level); what ignores it is put away.
    for (int guard = 0; guard < 8 && ServiceLocator::ServiceAvailable<ManagerUi>(); ++guard) {
        // Looked up anew each round, as hiding one popup can bring another to the top. The limit
        // of eight keeps a popup that stays on top from looping forever.
        auto* top = dynamic_cast<UiBase*>(ServiceLocator::GetService<ManagerUi>()->Peek(UiCategory::Popup));
        if (!top) return;
        if (auto* pause = dynamic_cast<PopupPause*>(top)) {
            // Continue comes before hiding, so the pause popup does its own resuming rather than
            // just vanishing.
            pause->OnButtonContinuePressed();
            pause->gameObject()->SetActive(false);
        } else {
            top->gameObject()->SetActive(false);
        }
    }
}
