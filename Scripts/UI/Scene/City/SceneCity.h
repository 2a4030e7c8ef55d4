#pragma once
// The city scene: the city's plots on their tile map and one way back to the menu. It opens
// its doors half a second after it starts, like the menu.
#include "UI/Popup/LevelPopupComponents.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiButton.h"

class ManagerSound;

class SceneCity : public engine::Component {
public:
    static constexpr float kDoorsOpenAfter = 0.5f;

    engine::Ref<engine::UiButton> buttonMenu;

    static void Describe(engine::TypeBuilder<SceneCity>& t) { t.Field("buttonMenu", &SceneCity::buttonMenu); }

    void OnButtonMenuScenePressed();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ManagerSound* _managerSound = nullptr;
    levelpopups::ButtonWiring _buttons;
    bool _leaving = false;
};
