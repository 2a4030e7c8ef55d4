#pragma once
// The pause popup over a stopped game (time scale 0): continue, back to the menu, replay from
// the start popup, and the music, sound, vibration and advert toggles. Each toggle pair shows
// exactly one of its two pictures.
#include <functional>

#include "engine/Time/Time.h"
#include "UI/Popup/LevelPopupComponents.h"
#include "UI/PopupBase.h"
#include "engine/Core/Ref.h"
#include "engine/UI/UiButton.h"

class ManagerAdMulti;
class ManagerUserData;

class PopupPause : public PopupBase<PopupPause> {
public:
    // The back key resumes the level.
    void OnBackPressed() override { OnButtonContinuePressed(); }

    engine::Ref<engine::GameObject> imgMusicOn, imgMusicOff;
    engine::Ref<engine::GameObject> imgAudioOn, imgAudioOff;
    engine::Ref<engine::GameObject> imgVirbrateOn, imgVirbrateOff;
    engine::Ref<engine::GameObject> imgAdOn, imgAdOff;
    engine::Ref<engine::UiButton> buttonContinue, buttonHome, buttonReplay;
    engine::Ref<engine::UiButton> buttonMusic, buttonAudio, buttonVirbrate, buttonAd;

    static void Describe(engine::TypeBuilder<PopupPause>& t);

    // Keeps the three actions and shows with "Show".
    void Show(std::function<void()> callbackContinue, std::function<void()> callbackGoHome,
              std::function<void()> callbackReplay);
    using PopupBase::Show;

    // The game screen's pause: stops time and opens the popup with the game screen's actions
    // (continue puts time back to 1, home changes to the menu).
    static PopupPause* OpenOverGame();

    void OnButtonContinuePressed();
    void OnButtonMenuPressed();
    void OnButtonReplayPressed();
    static bool LevelMayBeLeft(const char* way);
    void OnButtonMusicPressed();
    void OnButtonAudioPressed();
    void OnButtonVirbratePressed();
    void OnButtonAdPressed();
    void RefreshIndicators();

    bool hasContinueCallback() const { return static_cast<bool>(_callbackContinue); }
    bool hasGoMenuCallback() const { return static_cast<bool>(_callbackGoMenu); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::function<void()> _callbackContinue;
    std::function<void()> _callbackGoMenu;
    std::function<void()> _callbackReplay;
    ManagerUserData* _managerUserData = nullptr;
    ManagerAdMulti* _managerAdMulti = nullptr;
    levelpopups::ButtonWiring _buttons;
    // The home button's interstitial is on its way.
    bool _leaving = false;
    engine::TimeHold _timeHold;
};
