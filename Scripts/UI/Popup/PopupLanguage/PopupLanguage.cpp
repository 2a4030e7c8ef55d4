/*
 * Builds a button from the template for each entry of the language manager's list, and turns a
 * press into a stored profile language followed by a LanguageChanged event. Start fetches the
 * services and fills the list; OnDestroy unwires the buttons.
 */
#include "UI/Popup/PopupLanguage/PopupLanguage.h"

#include "Manager/Data/ManagerUserData.h"
#include "Manager/Language/ManagerLanguage.h"
#include "Manager/ManagerEvents.h"
#include "Manager/ServiceLocator.h"
#include "engine/Core/Log.h"
#include "engine/Engine.h"
#include "engine/Scene/Template.h"
#include "engine/UI/UiText.h"

void PopupLanguage::Start() {
    _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    _managerLanguage = ServiceLocator::GetService<ManagerLanguage>();
    _managerEvents = ServiceLocator::GetService<ManagerEvents>();
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
    engine::GameObject* parent = content.Get() ? content.Get()->gameObject() : gameObject();
    // The close button is wired before this check, so a popup without a template can still be
    // closed.
    if (!buttonTemplate) {
        engine::Log::Error("PopupLanguage: no language button template");
        return;
    }
    for (const auto& [code, displayName] : _managerLanguage->languages()) {
        engine::GameObject* made = engine::Engine::Get().templates().Instantiate(*buttonTemplate.target, parent);
        if (!made) continue;
        made->SetName("Language_" + code);
        if (engine::UiText* label = made->GetComponentInChildren<engine::UiText>()) {
            label->SetFont(_managerLanguage->GetFont(code));
            label->SetText(displayName);
        }
        engine::Ref<engine::UiButton> button(made->GetComponent<engine::UiButton>());
        // The code is captured by copy, because the press comes long after the loop variable is
        // gone.
        _buttons.Wire(button, [this, code = code] { OnLanguagePressed(code); });
        _created.emplace_back(code, button);
    }
}

void PopupLanguage::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupLanguage::OnLanguagePressed(const std::string& code) {
    smallpopups::PlayAudio(AudioClipId::Button);
    // A press handled before Start finds no services yet, so they are fetched here on demand.
    if (!_managerUserData) _managerUserData = ServiceLocator::GetService<ManagerUserData>();
    _managerUserData->data.language = code;
    _managerUserData->RequestSave();
    if (!_managerEvents) _managerEvents = ServiceLocator::GetService<ManagerEvents>();
    // Sent after the profile holds the new code, so a listener that reads it there finds the new
    // language.
    _managerEvents->DispatcherListener(EventId::LanguageChanged);
}
