#pragma once
// The settings: music, sounds, vibration and adverts on or off, language, controls, difficulty,
// the colour-blind palette of the battlefield's sides, the store pages, and a hidden debug mode.
//
// Debug mode: for the whole run of the program the popup keeps a sequence of inputs. Each time
// it becomes active it appends the settings file's "openChar", each press of the music, sounds
// or vibration toggle appends that toggle's character. When the popup becomes active and the
// sequence equals the debug code, the profile's debug flag flips; the debug controls show
// exactly while it is set. The sequence is never cleared, so the code only works from the
// start of a run.
#include <memory>
#include <string>
#include <vector>

#include "Configs/GameSettings.h"
#include "UI/Popup/SmallPopupSupport.h"
#include "UI/PopupBase.h"
#include "engine/UI/UiText.h"

class ManagerUserData;

class PopupSetting : public PopupBase<PopupSetting> {
public:
    engine::Ref<engine::GameObject> imgMusicOn, imgMusicOff;
    engine::Ref<engine::GameObject> imgAudioOn, imgAudioOff;
    engine::Ref<engine::GameObject> imgVirbrateOn, imgVirbrateOff;
    engine::Ref<engine::GameObject> imgAdOn, imgAdOff;
    engine::Ref<engine::GameObject> imgSidePaletteOn;
    engine::Ref<engine::GameObject> imgSidePaletteOff;
    std::vector<engine::Ref<engine::GameObject>> debugObjects;
    engine::Ref<engine::UiText> textSetting;
    engine::Ref<engine::UiButton> buttonMusic, buttonAudio, buttonVirbrate, buttonAds, buttonLanguage, buttonDifficult,
        buttonMore, buttonRateUs, buttonClose, buttonVersion;
    engine::Ref<engine::UiButton> buttonSidePalette;
    engine::Ref<engine::UiButton> buttonShowAdsInterstitial, buttonShowAdRewarded, buttonOpenAdInspector;

    // The settings holding the debug code and store pages; null reads the shipped file.
    std::shared_ptr<const GameSettings> settings;

    static void Describe(engine::TypeBuilder<PopupSetting>& t);

    void OnBtnMusicPressed();
    void OnBtnAudioPressed();
    void OnBtnVirbratePressed();
    void OnButtonAdsPressed();
    // Switches between the standard and the colour-blind palette, stores the choice and
    // tells every unit on the field to change at once.
    void OnButtonSidePalettePressed();
    void OnButtonLanguagePressed();
    void OnButtonDifficultPressed();
    void OnButtonMorePressed();
    void OnButtonRateUsPressed();
    void OnButtonShowAdsInterstitial();
    void OnButtonShowAdRewarded();
    void OnBtnOpenAdInspector();
    void OnVersionPressed() {}
    void OnButtonTestPressed() {}
    void TestInputLevel(int) {}

    void RefreshIndicators();
    void RefreshDebugObjects();

    // The debug input sequence of this run.
    static const std::string& TestMode();
    // "v{0}.{1}": version name and build number.
    static std::string VersionText();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    const GameSettings& Settings();
    void AppendInput(const std::string& c);

    ManagerUserData* _managerUserData = nullptr;
    smallpopups::ButtonWiring _buttons;
    bool _started = false;
};
