#pragma once
// One page of the tutorial: the guide speaks in `tutorialCount` steps, each typed out letter
// by letter from its text key. The page's animator plays a step's entrance ("1", "2", ...)
// and calls back through animation events:
//   Ready                  the step has arrived and may be advanced;
//   AutoPlayNextTutorial   the step goes on by itself;
//   OnHideCompleted        the page has hidden (the popup then closes);
//   PlayWarningSound       the siren of the warning pages;
//   SelectController       the controller choice is made: show its confirm button.
// A tap while a step is still arriving does nothing, and every step has to arrive before the
// next tap counts, so taps can never run past the last step. The rate button, too, only acts
// once the step has arrived, so one prompt sends one review request.
#include <functional>
#include <string>
#include <vector>

#include "UI/Popup/LevelPopupComponents.h"
#include "UI/Popup/PopupNotification/TextRunEffect.h"
#include "UI/Popup/Tutorial/ITutorial.h"
#include "engine/Animation/AnimationEvents.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/UiButton.h"

class ManagerLanguage;
class ManagerSound;

class Tutorial1 : public engine::Component, public ITutorial, public engine::AnimationEventReceiver {
public:
    static constexpr float kTypingSeconds = 1.f;

    engine::Ref<TextRunEffect> text;
    std::vector<std::string> description;
    int32_t tutorialCount = 1;
    engine::Ref<engine::GameObject> btnSelectControllerComplete;
    engine::Ref<engine::Animator> animator;
    // The page's continue control (the whole page), the controller choice's confirm button
    // and the rating page's rate button.
    engine::Ref<engine::UiButton> buttonNext, buttonSelectComplete, buttonRate;

    static void Describe(engine::TypeBuilder<Tutorial1>& t);

    void SetHideCallback(std::function<void()> hideCallback) override { _hideCallback = std::move(hideCallback); }

    void Next();
    void Ready() { _ready = true; }
    void AutoPlayNextTutorial();
    void OnHideCompleted();
    void PlayWarningSound();
    void SelectController();
    void RateNow();

    void OnAnimationEvent(const std::string& name) override;

    int32_t count() const { return _count; }
    bool ready() const { return _ready; }
    bool hiding() const { return _hiding; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void TypeStep(int32_t step);
    void PlayAudio(AudioClipId clip);

    int32_t _count = 0;
    std::function<void()> _hideCallback;
    bool _ready = false;
    bool _hiding = false;
    ManagerSound* _managerSound = nullptr;
    ManagerLanguage* _managerLanguage = nullptr;
    levelpopups::ButtonWiring _buttons;
};
