#pragma once
// The difficulty choice opened from the settings. The choice is not read by any level yet: a
// button only answers with its sound.
#include <vector>

#include "UI/Popup/LevelPopupComponents.h"
#include "UI/PopupBase.h"
#include "engine/Core/Ref.h"
#include "engine/UI/UiButton.h"

class PopupDifficult : public PopupBase<PopupDifficult> {
public:
    std::vector<engine::Ref<engine::UiButton>> buttons;
    engine::Ref<engine::UiButton> buttonClose;
    std::string spriteOn;
    std::string spriteOff;

    static void Describe(engine::TypeBuilder<PopupDifficult>& t);

    void OnButtonDifficultPressed(int index);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    levelpopups::ButtonWiring _buttons;
};
