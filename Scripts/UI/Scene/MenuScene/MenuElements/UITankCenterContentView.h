#pragma once
// The menu's tank showcase: a horizontal scroll view with one card per player tank, in tank
// order. It opens on the selected tank, previews the next one every 5 s until the player first
// presses an arrow, and wraps round at both ends. A press while a glide is running is let go.
#include <cstdint>

#include "UI/CommonElements/ScrollGlide.h"
#include "UI/Popup/LevelPopupComponents.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiButton.h"
#include "engine/UI/UiScrollView.h"

class ManagerEvents;
class ManagerSound;
class ManagerUserData;

class UITankCenterContentView : public engine::Component {
public:
    static constexpr float kPreviewFirst = 3.f;
    static constexpr float kPreviewEvery = 5.f;
    static constexpr float kGlideSpeed = 2.f;

    engine::Ref<engine::UiScrollView> scrollView;
    engine::Ref<engine::RectTransform> contentPanel;
    engine::Ref<engine::UiButton> buttonPrevious, buttonNext;

    static void Describe(engine::TypeBuilder<UITankCenterContentView>& t) {
        t.Field("scrollView", &UITankCenterContentView::scrollView)
            .Field("contentPanel", &UITankCenterContentView::contentPanel)
            .Field("buttonPrevious", &UITankCenterContentView::buttonPrevious)
            .Field("buttonNext", &UITankCenterContentView::buttonNext);
    }

    // The arrows: -1 and +1. Stops the automatic preview for good.
    void OnChangeTankPressed(int32_t delta);
    void Change(int32_t delta);
    void AutoPreview();

    int32_t index() const { return _index; }
    bool moving() const { return _moving; }
    bool previewing() const { return _preview; }

protected:
    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    int32_t CardCount() const;
    engine::RectTransform* Card(int32_t index) const;
    void JumpTo(int32_t index);

    ManagerEvents* _managerEvents = nullptr;
    ManagerSound* _managerSound = nullptr;
    ManagerUserData* _managerUserData = nullptr;
    levelpopups::ButtonWiring _buttons;
    ScrollGlide _glide;
    int32_t _index = 0;
    bool _preview = true;
    bool _moving = false;
};
