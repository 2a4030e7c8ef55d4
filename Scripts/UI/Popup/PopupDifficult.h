#pragma once
// The difficulty choice opened from the settings: three buttons, the chosen one drawn with
// spriteOn and the others with spriteOff, the choice kept in the key-value store under
// "Difficult" (Normal until the player picks). No level reads the choice yet.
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

    static constexpr const char* kStoreKey = "Difficult";

    void OnButtonDifficultPressed(int index);
    // The stored choice; Normal when none is stored or the stored one is out of range.
    static Difficult Current();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();

    levelpopups::ButtonWiring _buttons;
};
