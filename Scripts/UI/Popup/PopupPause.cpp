/*
 * Holds the game's time while the popup is up and routes each button to its outcome. Show stores
 * the caller's actions, takes the time hold and opens the popup. Continue and Home hide it and
 * then run their stored action once, Home only after an interstitial request. Replay moves the
 * time hold into the close action of the start popup, so the level stays stopped between the two.
 * The toggles write to the sound service or the profile and then redraw the indicators from those
 * values.
 */
#include "UI/Popup/PopupPause.h"

#include "UI/Popup/SmallPopupSupport.h"

#include "GamePlay/Controller/LevelViewController/LevelViewController.h"
#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/AnalyticsService/ManagerAnalytics.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/Popup/Start/PopupStart.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"

namespace {
void ShowPair(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool isOn) {
    if (engine::GameObject* o = on.Get()) o->SetActive(isOn);
    if (engine::GameObject* o = off.Get()) o->SetActive(!isOn);
}

// Moves a stored action out before it runs, so it runs once and may store a new one.
void RunOnce(std::function<void()>& stored) {
    std::function<void()> fn = std::move(stored);
    // A moved-from std::function may hold anything, so it is emptied here; doing it before the
    // call keeps an action that fn stores.
    stored = nullptr;
    if (fn) fn();
}
}  // namespace

void PopupPause::Describe(engine::TypeBuilder<PopupPause>& t) {
    DescribePopupBase(t);
    t.Field("imgMusicOn", &PopupPause::imgMusicOn)
        .Field("imgMusicOff", &PopupPause::imgMusicOff)
        .Field("imgAudioOn", &PopupPause::imgAudioOn)
        .Field("imgAudioOff", &PopupPause::imgAudioOff)
        .Field("imgVirbrateOn", &PopupPause::imgVirbrateOn)
        .Field("imgVirbrateOff", &PopupPause::imgVirbrateOff)
        .Field("imgAdOn", &PopupPause::imgAdOn)
        .Field("imgAdOff", &PopupPause::imgAdOff)
        .Field("buttonContinue", &PopupPause::buttonContinue)
        .Field("buttonHome", &PopupPause::buttonHome)
        .Field("buttonReplay", &PopupPause::buttonReplay)
        .Field("buttonMusic", &PopupPause::buttonMusic)
        .Field("buttonAudio", &PopupPause::buttonAudio)
        .Field("buttonVirbrate", &PopupPause::buttonVirbrate)
        .Field("buttonAd", &PopupPause::buttonAd);
}

void PopupPause::Awake() {
    PopupBase::Awake();
    // RefreshIndicators and the Home button use these pointers without a null check, so they must
    // be set before either runs.
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    _managerAdMulti = ServiceLocator::GetService<ManagerAdMulti>();
    _buttons.Wire(buttonContinue, [this] { OnButtonContinuePressed(); });
    _buttons.Wire(buttonHome, [this] { OnButtonMenuPressed(); });
    _buttons.Wire(buttonReplay, [this] { OnButtonReplayPressed(); });
    _buttons.Wire(buttonMusic, [this] { OnButtonMusicPressed(); });
    _buttons.Wire(buttonAudio, [this] { OnButtonAudioPressed(); });
    _buttons.Wire(buttonVirbrate, [this] { OnButtonVirbratePressed(); });
    _buttons.Wire(buttonAd, [this] { OnButtonAdPressed(); });
}

void PopupPause::Start() { RefreshIndicators(); }

void PopupPause::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupPause::Show(std::function<void()> callbackContinue, std::function<void()> callbackGoHome,
                      std::function<void()> callbackReplay) {
    _callbackContinue = std::move(callbackContinue);
    _callbackGoMenu = std::move(callbackGoHome);
    _callbackReplay = std::move(callbackReplay);
    // Home sets this flag and only Show clears it; left set, it would block Home and Replay on a
    // popup that is opened again.
    _leaving = false;
    // The level waits for as long as the popup (or the start popup it hands over to) is up.
    if (!_timeHold.held()) _timeHold = engine::Engine::Get().time().Hold("pause popup");
    PopupBase::Show("Show", {}, {});
}

PopupPause* PopupPause::OpenOverGame() {
    PopupPause* popup = GetInstance();
    // Continue needs no action of its own here, because the Continue button already releases the
    // time hold.
    popup->Show([] {}, [] { levelpopups::ChangeScene("SceneMenu"); }, [] {});
    return popup;
}

void PopupPause::RefreshIndicators() {
    ManagerSound* sound = managerSound();
    // Without a sound service both the music and the sound pair show their "off" picture.
    ShowPair(imgMusicOn, imgMusicOff, sound && sound->GetMusicVolume() > 0.f);
    ShowPair(imgAudioOn, imgAudioOff, sound && sound->GetAudioVolume() > 0.f);
    ShowPair(imgVirbrateOn, imgVirbrateOff, _managerUserData->data.virbrate);
    ShowPair(imgAdOn, imgAdOff, _managerUserData->tmpData.adOn);
}

void PopupPause::OnButtonContinuePressed() {
    levelpopups::PlayAudio(AudioClipId::Button);
    Hide("Hide", [this] {
        // The hold goes before the action, so the continue action runs when this popup no longer
        // stops time.
        _timeHold.Release();
        RunOnce(_callbackContinue);
    });
}

void PopupPause::OnButtonMenuPressed() {
    // A second press is ignored while the interstitial is pending, and a refused press leaves the
    // bullet data and the flag as they were.
    if (_leaving || !LevelMayBeLeft("home")) return;
    _leaving = true;
    _managerUserData->data.bulletData.Default();
    levelpopups::PlayAudio(AudioClipId::Button);
    // The advert can end after the popup is gone, so the callback holds a Ref and looks the popup
    // up again instead of using this.
    engine::Ref<PopupPause> self(this);
    _managerAdMulti->ShowInterstitialAd(
        [self] {
            if (PopupPause* popup = self.Get()) popup->Hide("Hide", [popup] { RunOnce(popup->_callbackGoMenu); });
        },
        UiName::PopupPause, "go_menu");
}

// A decided level whose result flow has not run yet must reach its end first: leaving it now
// (home, or a replay of it) would drop the win or the loss that has been decided.
bool PopupPause::LevelMayBeLeft(const char* way) {
    // With no level service, or a null one, there is no level result to lose and leaving is
    // allowed.
    if (!ServiceLocator::ServiceAvailable<LevelViewController>()) return true;
    auto* level = ServiceLocator::GetService<LevelViewController>();
    if (!level || level->CanLeaveLevel()) return true;
    engine::Log::Info("Pause: the level is ending, {} waits", way);
    return false;
}

void PopupPause::OnButtonReplayPressed() {
    if (_leaving || !LevelMayBeLeft("replay")) return;
    // The stored replay action is dropped without being run: the start popup takes over, and
    // closing it runs the continue action.
    _callbackReplay = nullptr;
    Hide("Hide", [this] {
        // The stop passes to the start popup: the level goes on when that one closes.
        auto hold = std::make_shared<engine::TimeHold>(std::move(_timeHold));
        // A std::function can be copied, so the hold sits in a shared_ptr and every copy releases
        // the same one. The continue action is captured by value, so this closure does not need
        // the pause popup to be alive later.
        std::function<void()> onClosed = [hold, resume = _callbackContinue] {
            hold->Release();
            if (resume) resume();
        };
        PopupStart::GetInstance()->Show("Show", {}, std::move(onClosed));
        engine::Log::Info("Popup start show ad on play");
    });
}

void PopupPause::OnButtonMusicPressed() {
    levelpopups::PlayAudio(AudioClipId::Button);
    // The toggle knows only 0 and 1: a volume of 0.4 goes to 0 on the first press and to 1 on the
    // second, so the partial level is not kept.
    if (ManagerSound* sound = managerSound()) sound->SetMusicVolume(sound->GetMusicVolume() > 0.f ? 0.f : 1.f);
    RefreshIndicators();
}

void PopupPause::OnButtonAudioPressed() {
    levelpopups::PlayAudio(AudioClipId::Button);
    if (ManagerSound* sound = managerSound()) sound->SetAudioVolume(sound->GetAudioVolume() > 0.f ? 0.f : 1.f);
    RefreshIndicators();
}

void PopupPause::OnButtonVirbratePressed() {
    levelpopups::PlayAudio(AudioClipId::Button);
    _managerUserData->data.virbrate = !_managerUserData->data.virbrate;
    RefreshIndicators();
}

void PopupPause::OnButtonAdPressed() {
    // A reference, so the flip writes to the profile's temporary data, and the notification, the
    // indicator and the event below all read the new value.
    bool& adOn = _managerUserData->tmpData.adOn;
    adOn = !adOn;
    smallpopups::ShowQuickNotification(adOn ? "ads_on" : "ads_off", 5.f);
    RefreshIndicators();
    if (auto* service = ServiceLocator::TryGetService<ManagerAnalytics>())
        service->LogEvent(std::string("conversion_ad_") + (adOn ? "on" : "off"));
}
