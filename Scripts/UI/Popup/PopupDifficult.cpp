#include "UI/Popup/PopupDifficult.h"

#include "Manager/Data/ManagerUserData.h"
#include "Manager/ServiceLocator.h"

void PopupDifficult::Describe(engine::TypeBuilder<PopupDifficult>& t) {
    DescribePopupBase(t);
    t.Field("buttons", &PopupDifficult::buttons)
        .Field("spriteOn", &PopupDifficult::spriteOn)
        .Field("spriteOff", &PopupDifficult::spriteOff)
        .Field("buttonClose", &PopupDifficult::buttonClose);
}

void PopupDifficult::Awake() {
    PopupBase::Awake();
    _buttons.Wire(buttonClose, [this] { OnButtonClosePressed(); });
    for (size_t i = 0; i < buttons.size(); ++i)
        _buttons.Wire(buttons[i], [this, i] { OnButtonDifficultPressed(static_cast<int>(i)); });
}

void PopupDifficult::Start() { ServiceLocator::GetService<ManagerUserData>()->ShowUI(UiName::PopupDifficult); }

void PopupDifficult::OnDestroy() {
    _buttons.UnwireAll();
    PopupBase::OnDestroy();
}

void PopupDifficult::OnButtonDifficultPressed(int) { levelpopups::PlayAudio(AudioClipId::ButtonBoosterOn); }
