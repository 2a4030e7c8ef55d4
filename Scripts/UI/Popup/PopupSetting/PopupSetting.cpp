/*
 * Shows and changes the player's settings, and feeds some of the presses into the debug sequence.
 * A toggle handler changes the value where it lives (sound manager, saved profile or temporary
 * data) and then calls RefreshIndicators, which redraws the on/off pairs from those sources, so
 * the popup holds no copy that could drift. OnEnable extends the sequence, compares it with the
 * code and only then refreshes the debug controls. Sound, adverts, events and analytics are
 * optional services, while the profile must be there.
 */
#include "UI/Popup/PopupSetting/PopupSetting.h"

#include <fmt/format.h>

#include "Manager/AdMulti/ManagerAdMulti.h"
#include "Manager/AnalyticsService/ManagerAnalytics.h"
#include "Manager/Data/ManagerUserData.h"
#include "Manager/InAppReviewController/ReviewController.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "UI/Popup/PopupDifficult.h"
#include "UI/Popup/PopupLanguage/PopupLanguage.h"
#include "UI/Popup/PopupQuickNotification/PopupQuickNotification.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "Manager/SessionState.h"

namespace {
// Keeps the two pictures opposite to each other; one that is not assigned is skipped.
void ShowPair(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool isOn) {
    if (engine::GameObject* o = on.Get()) o->SetActive(isOn);
    if (engine::GameObject* o = off.Get()) o->SetActive(!isOn);
}

// May be null, so each caller checks it before use.
ManagerAdMulti* AdService() { return ServiceLocator::TryGetService<ManagerAdMulti>(); }
}  // namespace

void PopupSetting::Describe(engine::TypeBuilder<PopupSetting>& t) {
    DescribePopupBase(t);
    t.Field("imgMusicOn", &PopupSetting::imgMusicOn)
        .Field("imgMusicOff", &PopupSetting::imgMusicOff)
        .Field("imgAudioOn", &PopupSetting::imgAudioOn)
        .Field("imgAudioOff", &PopupSetting::imgAudioOff)
        .Field("imgVirbrateOn", &PopupSetting::imgVirbrateOn)
        .Field("imgVirbrateOff", &PopupSetting::imgVirbrateOff)
        .Field("imgAdOn", &PopupSetting::imgAdOn)
        .Field("imgAdOff", &PopupSetting::imgAdOff)
        .Field("imgSidePaletteOn", &PopupSetting::imgSidePaletteOn)
        .Field("imgSidePaletteOff", &PopupSetting::imgSidePaletteOff)
        .Field("debugObjects", &PopupSetting::debugObjects)
        .Field("textSetting", &PopupSetting::textSetting)
        .Field("buttonMusic", &PopupSetting::buttonMusic)
        .Field("buttonAudio", &PopupSetting::buttonAudio)
        .Field("buttonVirbrate", &PopupSetting::buttonVirbrate)
        .Field("buttonAds", &PopupSetting::buttonAds)
        .Field("buttonSidePalette", &PopupSetting::buttonSidePalette)
        .Field("buttonLanguage", &PopupSetting::buttonLanguage)
        .Field("buttonDifficult", &PopupSetting::buttonDifficult)
        .Field("buttonMore", &PopupSetting::buttonMore)
        .Field("buttonRateUs", &PopupSetting::buttonRateUs)
        .Field("buttonClose", &PopupSetting::buttonClose)
        .Field("buttonVersion", &PopupSetting::buttonVersion)
        .Field("buttonShowAdsInterstitial", &PopupSetting::buttonShowAdsInterstitial)
        .Field("buttonShowAdRewarded", &PopupSetting::buttonShowAdRewarded)
        .Field("buttonOpenAdInspector", &PopupSetting::buttonOpenAdInspector);
}

// Settings assigned from outside before the first use win; otherwise the shipped ones are loaded
// once and kept for later calls.
const GameSettings& PopupSetting::Settings() {
    if (!settings) settings = GameSettings::Shipped();
    return *settings;
}

// The profile is fetched before the base class runs, since OnEnable and the indicators depend on
// it. The handlers capture this popup and stay wired until OnDestroy.
void PopupSetting::Awake() {
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    PopupBase::Awake();
    _buttons.Wire(buttonMusic, [this] { OnBtnMusicPressed(); });
    _buttons.Wire(buttonAudio, [this] { OnBtnAudioPressed(); });
    _buttons.Wire(buttonVirbrate, [this] { OnBtnVirbratePressed(); });
    _buttons.Wire(buttonAds, [this] { OnButtonAdsPressed(); });
    _buttons.Wire(buttonSidePalette, [this] { OnButtonSidePalettePressed(); });
    _buttons.Wire(buttonLanguage, [this] { OnButtonLanguagePressed(); });
    _buttons.Wire(buttonDifficult, [this] { OnButtonDifficultPressed(); });
    _buttons.Wire(buttonMore, [this] { OnButtonMorePressed(); });
    _buttons.Wire(buttonRateUs, [this] { OnButtonRateUsPressed(); });
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
    _buttons.Wire(buttonVersion, [this] { OnVersionPressed(); });
    _buttons.Wire(buttonShowAdsInterstitial, [this] { OnButtonShowAdsInterstitial(); });
    _buttons.Wire(buttonShowAdRewarded, [this] { OnButtonShowAdRewarded(); });
    _buttons.Wire(buttonOpenAdInspector, [this] { OnBtnOpenAdInspector(); });
}

// Draws the indicators for the first opening; _started tells later OnEnable calls that they must
// do it themselves.
void PopupSetting::Start() {
    _started = true;
    RefreshIndicators();
    if (engine::UiText* version = textSetting.Get()) version->SetText(VersionText());
}

// The build number follows the version after a dot: version "1.4" with build 27 gives "v1.4.27".
std::string PopupSetting::VersionText() {
    const auto& device = engine::Engine::Get().device();
    return fmt::format("v{0}.{1}", device.appVersion, device.versionCode);
}

void PopupSetting::OnEnable() {
    PopupBase::OnEnable();
    // The profile is the popup's first service; the awake order of a fresh popup runs this
    // after Awake has fetched it.
    if (!_managerUserData) _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    // The character is appended before the comparison, so a code has to end with the opening
    // character. If that were "o" and the music character "m", opening, pressing music, closing
    // and opening again would give "omo". The next opening makes the sequence longer than the
    // code, so the flag does not flip back.
    AppendInput(Settings().debugCode.openChar);
    // An empty code in the settings turns the debug switch off altogether.
    if (!Settings().debugCode.code.empty() && SessionState::Current().settingsTestMode == Settings().debugCode.code) {
        _managerUserData->data._debug = !_managerUserData->data._debug;
        engine::Log::Info("Debug mode {0}", _managerUserData->data._debug ? "on" : "off");
    }
    // Must follow the flip above, so that the debug controls appear or vanish in this same
    // opening.
    RefreshDebugObjects();
    if (_started) RefreshIndicators();
}

// The handlers point at this popup, so they are removed before it goes away.
void PopupSetting::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

// The sequence lives in the session state and not in the popup, so it outlasts a popup that is
// destroyed and created again.
void PopupSetting::AppendInput(const std::string& c) { SessionState::Current().settingsTestMode += c; }

// Volumes count as "on" when above zero, and without a sound manager both show as off. The profile
// is used unchecked here, so _managerUserData must be set before any call.
void PopupSetting::RefreshIndicators() {
    ManagerSound* sound = managerSound();
    ShowPair(imgMusicOn, imgMusicOff, sound && sound->GetMusicVolume() > 0.f);
    ShowPair(imgAudioOn, imgAudioOff, sound && sound->GetAudioVolume() > 0.f);
    ShowPair(imgVirbrateOn, imgVirbrateOff, _managerUserData->data.virbrate);
    ShowPair(imgAdOn, imgAdOff, _managerUserData->tmpData.adOn);
    ShowPair(imgSidePaletteOn, imgSidePaletteOff, _managerUserData->data.sidePalette == ESidePalette::ColourBlind);
}

// Without a profile the debug controls are hidden.
void PopupSetting::RefreshDebugObjects() {
    const bool debug = _managerUserData && _managerUserData->data._debug;
    for (auto& object : debugObjects)
        if (engine::GameObject* o = object.Get()) o->SetActive(debug);
}

// The toggle knows only silence and full volume: a volume of 0.4 goes to 0, and the next press
// sets 1, not 0.4. The input counts for the debug sequence even when there is no sound manager.
void PopupSetting::OnBtnMusicPressed() {
    smallpopups::PlayAudio(AudioClipId::Button);
    AppendInput(Settings().debugCode.musicChar);
    if (ManagerSound* sound = managerSound()) sound->SetMusicVolume(sound->GetMusicVolume() > 0.f ? 0.f : 1.f);
    RefreshIndicators();
}

// The click is requested before the volume changes, so it is played under the old setting.
// Otherwise this works like the music toggle, with its own character.
void PopupSetting::OnBtnAudioPressed() {
    smallpopups::PlayAudio(AudioClipId::Button);
    AppendInput(Settings().debugCode.audioChar);
    if (ManagerSound* sound = managerSound()) sound->SetAudioVolume(sound->GetAudioVolume() > 0.f ? 0.f : 1.f);
    RefreshIndicators();
}

// This flag is part of the saved profile, hence the save request, which the volume toggles leave
// out.
void PopupSetting::OnBtnVirbratePressed() {
    smallpopups::PlayAudio(AudioClipId::Button);
    AppendInput(Settings().debugCode.vibrateChar);
    _managerUserData->data.virbrate = !_managerUserData->data.virbrate;
    _managerUserData->RequestSave();
    RefreshIndicators();
}

// adOn is a reference, so the flip changes the temporary data directly, and the notice and the
// event name below see the new value. No save is requested, and the press adds nothing to the
// debug sequence. Switching on logs "conversion_ad_on", switching off "conversion_ad_off".
void PopupSetting::OnButtonAdsPressed() {
    bool& adOn = _managerUserData->tmpData.adOn;
    adOn = !adOn;
    smallpopups::ShowQuickNotification(adOn ? "ads_on" : "ads_off", 5.f);
    RefreshIndicators();
    if (auto* service = ServiceLocator::TryGetService<ManagerAnalytics>())
        service->LogEvent(std::string("conversion_ad_") + (adOn ? "on" : "off"));
}

void PopupSetting::OnButtonSidePalettePressed() {
    smallpopups::PlayAudio(AudioClipId::Button);
    // A reference into the profile: the new palette is in place before the event goes out, so a
    // listener that reads the profile finds the new value.
    ESidePalette& palette = _managerUserData->data.sidePalette;
    palette = palette == ESidePalette::ColourBlind ? ESidePalette::Standard : ESidePalette::ColourBlind;
    _managerUserData->RequestSave();
    if (auto* events = ServiceLocator::TryGetService<ManagerEvents>())
        events->DispatcherListener(EventId::SidePaletteChanged);
    smallpopups::ShowQuickNotification(palette == ESidePalette::ColourBlind ? "side_palette_on" : "side_palette_off",
                                       5.f);
    RefreshIndicators();
}

// Opens the language popup without hiding this one; the difficulty button does the same.
void PopupSetting::OnButtonLanguagePressed() {
    smallpopups::PlayAudio(AudioClipId::Button);
    PopupLanguage::GetInstance()->Show("Show");
}

void PopupSetting::OnButtonDifficultPressed() {
    smallpopups::PlayAudio(AudioClipId::Button);
    PopupDifficult::GetInstance()->Show("Show");
}

void PopupSetting::OnButtonMorePressed() {
    smallpopups::PlayAudio(AudioClipId::Button);
    ReviewController::OpenStorePage(Settings().makerStorePage);
}

void PopupSetting::OnButtonRateUsPressed() {
    smallpopups::PlayAudio(AudioClipId::Button);
    ReviewController::OpenStorePage(Settings().gameStorePage);
}

// The three advert debug buttons go straight to the service's test and debug calls and do nothing
// when it is absent.
void PopupSetting::OnButtonShowAdsInterstitial() {
    if (ManagerAdMulti* ads = AdService()) ads->ShowInterstitialAdTest();
}

void PopupSetting::OnButtonShowAdRewarded() {
    if (ManagerAdMulti* ads = AdService()) ads->ShowRewardedAdTest();
}

void PopupSetting::OnBtnOpenAdInspector() {
    if (ManagerAdMulti* ads = AdService()) ads->OnDebug();
}

// Returns a reference to the live sequence, so later presses show through it; copy it to compare
// before and after.
const std::string& PopupSetting::TestMode() { return SessionState::Current().settingsTestMode; }
