/*
 * Turns pointer events into the look and clicks of buttons and toggles. The pointer handlers only
 * set flags and then call ApplyState, which works out tint, sprite and scale from those flags and
 * interactable. It remembers the normal sprite and scale so it can put them back, and it can run
 * any number of times. Clicks take a separate path: both controls check their own state, run one
 * shared sound hook, then notify.
 */
#include "engine/UI/UiSelectable.h"

#include "engine/UI/UiButton.h"
#include "engine/UI/UiToggle.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

UiImage* UiSelectable::graphic() const {
    if (UiImage* g = targetGraphic.Get()) return g;
    return gameObject() ? gameObject()->GetComponent<UiImage>() : nullptr;
}

void UiSelectable::SetInteractable(bool value) {
    interactable = value;
    // Drops the press, so enabling the element again under a held finger doesn't bring the pressed
    // look back.
    if (!value) pressed_ = false;
    ApplyState();
}

void UiSelectable::Start() { ApplyState(); }

// The look follows the state every frame, so a flag set from code shows without a call.
void UiSelectable::LateUpdate(float) { ApplyState(); }

void UiSelectable::OnDisable() {
    // UiSystem skips disabled components when the pointer goes up, so the press has to end here.
    pressed_ = false;
    ApplyState();
}

void UiSelectable::OnPointerDown(const PointerEventData&) {
    if (!interactable) return;
    pressed_ = true;
    // UiSystem sends enter and exit only for changes after the press, so a press itself counts as
    // inside.
    inside_ = true;
    ApplyState();
}

void UiSelectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyState();
}

void UiSelectable::OnPointerEnter(const PointerEventData&) {
    inside_ = true;
    ApplyState();
}

void UiSelectable::OnPointerExit(const PointerEventData&) {
    // pressed_ stays set, so sliding back onto the element shows it pressed again.
    inside_ = false;
    ApplyState();
}

void UiSelectable::ApplyState() {
    GameObject* o = gameObject();
    if (!o) return;
    UiImage* g = graphic();
    if (g) {
        const bool down = isPressed() && interactable;
        g->stateTint = !interactable ? disabledColor : down ? pressedColor : normalColor;
        // Whatever sprite is not one of the state sprites is the normal one (code may change it).
        if (!haveNormalSprite_ || (g->sprite != pressedSprite && g->sprite != disabledSprite)) {
            normalSprite_ = g->sprite;
            haveNormalSprite_ = true;
        }
        g->sprite = !interactable && !disabledSprite.empty() ? disabledSprite
                    : down && !pressedSprite.empty()         ? pressedSprite
                                                             : normalSprite_;
    }
    if (pressScale != 1.f) {
        bool down = isPressed() && interactable;
        // Scales once per press. Without scaled_, a pressScale of 0.9 would shrink a scale of 1 to
        // 0.9, then 0.81 on the next frame.
        if (down && !scaled_) {
            normalScale_ = o->localScale();
            o->SetLocalScale(normalScale_ * pressScale);
            scaled_ = true;
        } else if (!down && scaled_) {
            o->SetLocalScale(normalScale_);
            scaled_ = false;
        }
    }
}

// ---------------------------------------------------------------- UiButton

namespace {
std::function<void()>& SoundHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void UiButton::Describe(TypeBuilder<UiButton>& t) { DescribeSelectable(t); }

void UiButton::SetClickSoundHook(std::function<void()> hook) { SoundHook() = std::move(hook); }
const std::function<void()>& UiButton::ClickSoundHook() { return SoundHook(); }

void UiButton::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    if (auto& hook = SoundHook()) hook();
    onClick_.Invoke();
}

void UiButton::OnPointerClick(const PointerEventData&) { Click(); }

// ---------------------------------------------------------------- UiToggle

void UiToggle::Describe(TypeBuilder<UiToggle>& t) {
    DescribeSelectable(t);
    t.Field("isOn", &UiToggle::isOn).Field("checkmark", &UiToggle::checkmark);
}

void UiToggle::Start() {
    UiSelectable::Start();
    ShowCheckmark();
}

void UiToggle::SetIsOn(bool value, bool notify) {
    bool changed = value != isOn;
    isOn = value;
    ShowCheckmark();
    // Listeners run last, when isOn and the checkmark already agree; setting the same value again
    // doesn't notify.
    if (changed && notify) onValueChanged.Invoke(value);
}

void UiToggle::OnPointerClick(const PointerEventData&) {
    if (!interactable || !isActiveAndEnabled()) return;
    if (auto& hook = UiButton::ClickSoundHook()) hook();
    Toggle();
}

void UiToggle::ShowCheckmark() {
    if (GameObject* c = checkmark.Get())
        if (c->activeSelf() != isOn) c->SetActive(isOn);
}

}  // namespace engine
