/*
 * Shows one line of text and counts down the time it may stay. Both entry points end in
 * SetStringAndShow, which sets the label and the time before showing; Update then hides the popup
 * when the time runs out, unless the close button does it first.
 */
#include "UI/Popup/PopupQuickNotification/PopupQuickNotification.h"

#include "Manager/Language/ManagerLanguage.h"
#include "Manager/ServiceLocator.h"
#include "engine/Engine.h"

void PopupQuickNotification::Awake() {
    PopupBase::Awake();
    if (ServiceLocator::ServiceAvailable<ManagerLanguage>())
        if (engine::UiText* label = description.Get())
            label->SetFont(ServiceLocator::GetService<ManagerLanguage>()->GetFont());
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
}

void PopupQuickNotification::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupQuickNotification::SetKeyAndShow(const std::string& key, float showDuration) {
    SetStringAndShow(smallpopups::Localize(key), showDuration);
}

void PopupQuickNotification::SetStringAndShow(const std::string& text, float showDuration) {
    if (engine::UiText* label = description.Get()) label->SetText(text);
    // A new call replaces the time left instead of adding to it: with 2 s left, a call with 3
    // leaves 3.
    _duration = showDuration;
    Show("Show");
    smallpopups::PlayAudio(AudioClipId::MessageNotification);
}

std::string PopupQuickNotification::text() const {
    const engine::UiText* label = description.Get();
    return label ? label->text() : std::string();
}

void PopupQuickNotification::Update(float) {
    // Zero or less means no countdown, so a text shown with a duration of 0 stays until it is
    // closed.
    if (_duration <= 0.f) return;
    // Unscaled: the toast must leave a paused game too.
    _duration -= engine::Engine::Get().time().unscaledDeltaTime;
    if (_duration <= 0.f) Hide("Hide");
}

void PopupQuickNotification::OnButtonClosePressed() {
    // Stops the countdown, so Update does not hide the popup a second time.
    _duration = 0.f;
    Hide("Hide");
}
