/*
 * Fills and runs a dialog whose buttons are addressed by ButtonIndex. InitData empties it, the
 * chained setters show the wanted buttons and store their actions, and a press hides the dialog
 * and runs the stored action afterwards. Button and Label are the one place where an index is
 * turned into a widget, and the other methods go through them. ConfirmNoticePresenter uses the
 * same chain for a notice with a single green button.
 */
#include "UI/Popup/PopupConfirm/PopupConfirm.h"

#include "engine/Core/Errors.h"
#include "engine/Core/Log.h"

void PopupConfirm::Describe(engine::TypeBuilder<PopupConfirm>& t) {
    DescribePopupBase(t);
    t.Field("title", &PopupConfirm::title)
        .Field("description", &PopupConfirm::description)
        .Field("textYellow", &PopupConfirm::textYellow)
        .Field("textGreen", &PopupConfirm::textGreen)
        .Field("textPurple", &PopupConfirm::textPurple)
        .Field("buttonClose", &PopupConfirm::buttonClose)
        .Field("buttonYellow", &PopupConfirm::buttonYellow)
        .Field("buttonGreen", &PopupConfirm::buttonGreen)
        .Field("buttonPurple", &PopupConfirm::buttonPurple);
}

void PopupConfirm::Awake() {
    PopupBase::Awake();
    _buttons.Wire(buttonClose, [this] { OnButtonPressed(ButtonIndex::BtnClose); });
    _buttons.Wire(buttonYellow, [this] { OnButtonPressed(ButtonIndex::BtnYellow); });
    _buttons.Wire(buttonGreen, [this] { OnButtonPressed(ButtonIndex::BtnGreen); });
    _buttons.Wire(buttonPurple, [this] { OnButtonPressed(ButtonIndex::BtnPurple); });
}

void PopupConfirm::OnDestroy() {
    // The handlers capture `this` and must not outlive the popup.
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

engine::UiButton* PopupConfirm::Button(ButtonIndex index) const {
    switch (index) {
        case ButtonIndex::BtnClose:
            return buttonClose.Get();
        case ButtonIndex::BtnYellow:
            return buttonYellow.Get();
        case ButtonIndex::BtnGreen:
            return buttonGreen.Get();
        case ButtonIndex::BtnPurple:
            return buttonPurple.Get();
    }
    // Reached just by a value outside the enum, such as a wrong cast from int; a null return means
    // instead that the widget is not assigned.
    throw engine::ArgumentOutOfRangeError("buttonIndex", static_cast<long long>(index));
}

engine::UiText* PopupConfirm::Label(ButtonIndex index) const {
    switch (index) {
        case ButtonIndex::BtnClose:
            // Null here makes SetButtonText skip the text for the close button and ButtonLabel
            // return an empty string.
            return nullptr;
        case ButtonIndex::BtnYellow:
            return textYellow.Get();
        case ButtonIndex::BtnGreen:
            return textGreen.Get();
        case ButtonIndex::BtnPurple:
            return textPurple.Get();
    }
    throw engine::ArgumentOutOfRangeError("buttonIndex", static_cast<long long>(index));
}

void PopupConfirm::InitData() {
    actions.clear();
    // The loop casts 0 to 3 to ButtonIndex, so kButtonCount has to grow with the enum, or a new
    // button would stay visible from the last use. Title and description keep their old text until
    // they are set again.
    for (int i = 0; i < kButtonCount; ++i)
        if (engine::UiButton* b = Button(static_cast<ButtonIndex>(i))) b->gameObject()->SetActive(false);
}

PopupConfirm* PopupConfirm::SetTitle(const std::string& text) {
    if (engine::UiText* t = title.Get()) t->SetText(text);
    return this;
}

PopupConfirm* PopupConfirm::SetDescription(const std::string& text) {
    if (engine::UiText* t = description.Get()) t->SetText(text);
    return this;
}

PopupConfirm* PopupConfirm::SetButtonText(ButtonIndex buttonIndex, const std::string& text,
                                          std::function<void()> action) {
    // The text is replaced on every call, even when the button keeps its earlier action. An empty
    // action takes no place, so a later call can still supply one.
    if (engine::UiText* label = Label(buttonIndex)) label->SetText(text);
    if (engine::UiButton* b = Button(buttonIndex)) b->gameObject()->SetActive(true);
    // The first action given for a button stays: a second caller cannot take it over.
    if (action && !actions.count(buttonIndex)) actions.emplace(buttonIndex, std::move(action));
    return this;
}

void PopupConfirm::OnButtonPressed(ButtonIndex buttonIndex) {
    std::function<void()> action;
    // The action is copied out because it runs after the hide, when `actions` may have been
    // cleared. An action that fetches this same dialog again empties the map while it is still
    // running.
    if (auto it = actions.find(buttonIndex); it != actions.end()) action = it->second;
    // A button without an action still closes the dialog.
    Hide("Hide", [action = std::move(action)] {
        if (action) action();
    });
    smallpopups::PlayAudio(AudioClipId::Button);
}

bool PopupConfirm::IsButtonShown(ButtonIndex buttonIndex) const {
    engine::UiButton* b = Button(buttonIndex);
    return b && b->gameObject()->activeSelf();
}

std::string PopupConfirm::ButtonLabel(ButtonIndex buttonIndex) const {
    engine::UiText* label = Label(buttonIndex);
    return label ? label->text() : std::string();
}

std::string PopupConfirm::TitleText() const {
    const engine::UiText* t = title.Get();
    return t ? t->text() : std::string();
}

std::string PopupConfirm::DescriptionText() const {
    const engine::UiText* t = description.Get();
    return t ? t->text() : std::string();
}

bool ConfirmNoticePresenter::CanShow() const { return smallpopups::CanShowPopups(); }

void ConfirmNoticePresenter::ShowConfirm(const std::string& descriptionKey, const std::string& buttonKey) {
    // The check is made here as well as in CanShow, so a caller that did not ask first still gets
    // the log line and no dialog.
    if (!smallpopups::CanShowPopups()) {
        engine::Log::Info("Ad notice: {0} [{1}]", smallpopups::Localize(descriptionKey),
                          smallpopups::Localize(buttonKey));
        return;
    }
    // The green button is given no action, so pressing it simply closes the notice.
    PopupConfirm::GetInstance()
        ->SetTitle(smallpopups::Localize("notice"))
        ->SetDescription(smallpopups::Localize(descriptionKey))
        ->SetButtonText(PopupConfirm::ButtonIndex::BtnGreen, smallpopups::Localize(buttonKey))
        ->Show("Show");
}
