#pragma once
// The base of every popup, in the curiously recurring form:
//
//   class PopupWin : public PopupBase<PopupWin> { ... };
//   PopupWin::GetInstance()->Show("Show", onShown, onHidden);
//
// A popup class has one instance per scene. GetInstance creates it on first use from the
// template named after the class (assets/templates/ui/popups/PopupWin.json, listed in the
// popup table) under the scene's popup canvas; the new popup registers itself under its own
// class, so the next GetInstance finds it. Loading another scene destroys it with the scene.
//
// Show and Hide fire animator triggers ("Show"/"Hide", "CloseDoor"/"OpenDoor"); the end events
// of those clips ("ShowComplete", "HideComplete") run the stored callbacks once each and, for
// a hide, deactivate the popup. An empty trigger shows the popup as authored, or deactivates it
// at once without running the hide callback.
//
// A template with "lowerMusicVolume": true dims the music while the popup is active. Only a
// popup whose activation lowered the music restores it, so popups that never asked (the
// doors, the lock) cannot take the dim count below zero.
#include <functional>
#include <string>

#include "Manager/ManagerSound.h"
#include "Manager/ServiceLocator.h"
#include "UI/UiBase.h"
#include "engine/Animation/AnimationEvents.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Ref.h"
#include "engine/Engine.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/GameObject.h"

namespace popupdetail {
// The object the scene's CanvasPopup sits on; the registry's missing-service error when the
// scene has no popup canvas.
engine::GameObject* CanvasParent();
// Creates the popup template whose root object is named `className` under `parent`. The
// template comes from ManagerResources when one is registered, else from the shipped popup
// table. KeyNotFoundError when no template has that name; nullptr (logged) when the template
// cannot be built.
engine::GameObject* InstantiatePopup(const std::string& className, engine::GameObject* parent);
// Moves `object` behind its last sibling, so it draws above them.
void BringToFront(engine::GameObject* object);
// Local position (and anchored position of a rectangle) back to the origin.
void ResetLocalPosition(engine::GameObject* object);
}  // namespace popupdetail

// What every popup answers to without its class being known: screens that open a popup named
// by a table or a button (the menu's screen buttons, its pending popup) go through this.
class IPopup {
public:
    virtual ~IPopup() = default;
    // The popup's own InitData, then Show with that trigger; the callback, when given, runs
    // once the popup has hidden.
    virtual void OpenAsPopup(const std::string& animTriggerName, std::function<void()> hideCallback) = 0;
};

namespace popupdetail {
// Fetches the scene's popup whose class (and template) is `className`, creating it first when
// the scene has none, and shows it. False, logged, when no popup template has that name or it
// cannot be built: nothing is shown.
bool OpenPopupByName(const std::string& className, const std::string& animTriggerName,
                     std::function<void()> hideCallback = {});
// Whether a popup template of that name is shipped.
bool HasPopupTemplate(const std::string& className);
}  // namespace popupdetail

template <typename T>
class PopupBase : public UiBase, public engine::AnimationEventReceiver, public IPopup {
public:
    engine::Ref<engine::Animator> baseAnimator;
    bool lowerMusicVolume = false;

    // The authored fields of every popup, for the Describe of the concrete class:
    //   static void Describe(engine::TypeBuilder<PopupWin>& t) { DescribePopupBase(t); ... }
    static void DescribePopupBase(engine::TypeBuilder<T>& t) {
        UiBase::DescribeUiBase(t);
        t.Field("baseAnimator", static_cast<engine::Ref<engine::Animator> T::*>(&PopupBase::baseAnimator));
        t.Field("lowerMusicVolume", static_cast<bool T::*>(&PopupBase::lowerMusicVolume));
    }

    // The scene's instance, created first when there is none; InitData runs on every fetch.
    static T* GetInstance() {
        if (!ServiceLocator::ServiceAvailable<T>()) CreateInstance(popupdetail::CanvasParent());
        T* instance = ServiceLocator::GetService<T>();
        instance->InitData();
        return instance;
    }

    // A registered instance that is active and enabled.
    static bool IsShowing() {
        if (!ServiceLocator::ServiceAvailable<T>()) return false;
        T* instance = ServiceLocator::GetService<T>();
        return instance && instance->isActiveAndEnabled();
    }

    void OpenAsPopup(const std::string& animTriggerName, std::function<void()> hideCallback) override {
        InitData();
        Show(animTriggerName, {}, std::move(hideCallback));
    }

    virtual void InitData() {}
    // After the show animation has completed.
    virtual void Ready() {}

    // Brings the popup to the front, activates it, keeps the callbacks that are given (an
    // empty one leaves the stored one alone) and fires the trigger, if any.
    virtual void Show(const std::string& animTriggerName = "Show", std::function<void()> showCallback = {},
                      std::function<void()> hideCallback = {}) {
        ShowAtTopUI();
        if (showCallback) _showCallBack = std::move(showCallback);
        if (hideCallback) _hideCallback = std::move(hideCallback);
        if (!animTriggerName.empty())
            if (engine::Animator* animator = baseAnimator.Get()) animator->SetTrigger(animTriggerName);
    }

    // The close button: a click and the ordinary hide.
    virtual void OnButtonClosePressed() {
        if (ManagerSound* sound = managerSound()) sound->PlayAudio(AudioClipId::Button);
        Hide("Hide", {});
    }

    // The back key closes a popup as its close button does; popups without a way out override
    // this with nothing.
    void OnBackPressed() override { OnButtonClosePressed(); }

    // Keeps the callback if given. With a trigger the popup stays active until the hide
    // animation ends; without one it goes at once and the stored callback does not run.
    virtual void Hide(const std::string& animTriggerName = "Hide", std::function<void()> hideCallback = {}) {
        if (hideCallback) _hideCallback = std::move(hideCallback);
        if (animTriggerName.empty()) {
            gameObject()->SetActive(false);
            return;
        }
        if (engine::Animator* animator = baseAnimator.Get()) animator->SetTrigger(animTriggerName);
    }

    virtual void Destroy() { engine::Engine::Get().world().Destroy(gameObject()); }

    // The end events of the show and hide clips.
    void OnAnimationEvent(const std::string& name) override {
        if (name == "ShowComplete")
            ShowComplete();
        else if (name == "HideComplete")
            HideComplete();
    }

    bool HasShowCallback() const { return static_cast<bool>(_showCallBack); }
    bool HasHideCallback() const { return static_cast<bool>(_hideCallback); }

protected:
    // Creation: services, then the registry entry of this class (replacing an earlier one).
    void Awake() override {
        UiBase::Awake();
        ServiceLocator::AddService<T>(static_cast<T*>(this));
    }
    void OnEnable() override {
        UiBase::OnEnable();
        if (lowerMusicVolume && !_loweredMusic)
            if (ManagerSound* sound = managerSound()) {
                sound->MusicVolumeLower();
                _loweredMusic = true;
            }
    }
    void OnDisable() override {
        UiBase::OnDisable();
        if (_loweredMusic) {
            _loweredMusic = false;
            if (ManagerSound* sound = managerSound()) sound->MusicVolumeNormal();
        }
    }
    // Leaves the registry only if the entry is this popup.
    void OnDestroy() override { ServiceLocator::RemoveService<T>(static_cast<T*>(this)); }

private:
    static void CreateInstance(engine::GameObject* popupParent) {
        popupdetail::InstantiatePopup(ServiceLocator::TypeName<T>(), popupParent);
    }

    void ShowAtTopUI() {
        popupdetail::BringToFront(gameObject());
        gameObject()->SetActive(true);
        popupdetail::ResetLocalPosition(gameObject());
    }

    void ShowComplete() {
        std::function<void()> callback = std::move(_showCallBack);
        _showCallBack = nullptr;
        if (callback) callback();
        Ready();
    }

    void HideComplete() {
        std::function<void()> callback = std::move(_hideCallback);
        _hideCallback = nullptr;
        if (callback) callback();
        gameObject()->SetActive(false);
    }

    std::function<void()> _hideCallback;
    std::function<void()> _showCallBack;
    // This activation lowered the music and owes the sound service one restore.
    bool _loweredMusic = false;
};
