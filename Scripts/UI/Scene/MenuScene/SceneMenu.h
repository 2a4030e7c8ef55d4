#pragma once
// The menu scene: the hub between levels. Today it carries what the play loop needs: the doors,
// the home music, the classic level, the currency counters, the start button, and the popup a
// screen of the game scene asked for on arrival (showUI). The places of the screens still to
// come stay empty in its layout.
#include <cstdint>

#include "Configs/ConfigRef.h"
#include "Configs/ResourceConfigs.h"
#include "Manager/Language/MultiLanguage.h"
#include "SubModule/DefineClasses.h"
#include "UI/Popup/LevelPopupComponents.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/Time/Scheduler.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiImage.h"
#include "engine/UI/UiText.h"

class ManagerEvents;
class ManagerSound;
class ManagerUi;
class ManagerUserData;

class SceneMenu : public engine::Component {
public:
    static constexpr float kDoorsOpenAfter = 0.5f;
    static constexpr float kPopupCheckEvery = 0.5f;

    // The popup the menu opens by itself at its next check; NotSet when none. It outlives
    // scenes (the game session keeps it): the lose popup sets it just before it goes home.
    static void ShowOnArrival(UiName screen);
    static UiName PendingOnArrival();

    engine::Ref<MultiLanguage> textLevel;
    engine::Ref<engine::UiButton> buttonStart;

    static void Describe(engine::TypeBuilder<SceneMenu>& t) {
        t.Field("textLevel", &SceneMenu::textLevel).Field("buttonStart", &SceneMenu::buttonStart);
    }

    void OnBtnStartPressed();
    // Opens whatever showUI asks for, then forgets it. ArgumentOutOfRangeError naming "showUI"
    // for a screen the menu does not open.
    void ShowUI();
    void CheckAndShowPopup();
    bool checking() const { return _checkTimer != 0; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ManagerSound* _managerSound = nullptr;
    ManagerUi* _managerUi = nullptr;
    ManagerUserData* _managerUserData = nullptr;
    levelpopups::ButtonWiring _buttons;
    engine::TimerId _checkTimer = 0;
};

// One currency counter of the menu: its icon and the player's balance, shortened ("12.5K"),
// refreshed on every UpdateCurrency.
class UICurrency : public engine::Component {
public:
    ConfigRef<ResourceConfigs> resourceConfigs;
    Items currency = Items::Gold;
    engine::Ref<engine::UiText> textBalance;
    engine::Ref<engine::UiImage> icon;

    static void Describe(engine::TypeBuilder<UICurrency>& t) {
        t.Field("resourceConfigs", &UICurrency::resourceConfigs)
            .Field("currency", &UICurrency::currency).Field("textBalance", &UICurrency::textBalance).Field("icon", &UICurrency::icon);
    }

    void UpdateBalance();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    ManagerEvents* _managerEvents = nullptr;
    ManagerUserData* _managerUserData = nullptr;
};
